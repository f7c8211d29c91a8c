/*
 * Builds the layout of a page from a flat list of entries. Consecutive entries are gathered into
 * lines, lines into zones, and zones of cells into tables, which then receive their rules;
 * pictures are kept apart. The steps must run in this order, since each uses the counts and
 * indices left by the one before. LayoutBuilder holds what the layout itself doesn't keep: the
 * identity of each zone, the original table numbers, and the line and zone numbers already used,
 * by which a repeated number is refused.
 */
#include "page/build_layout.h"

#include <bitset>

#include "base/arithmetic.h"
#include "base/memory.h"
#include "page/checks.h"

namespace qavlexo {
namespace {

using Entries = std::span<const ZoneEntry>;

struct LayoutBuilder {
  PageLayout& layout;
  std::array<ZoneIdentity, kMaxZonesPerPage> identities;  // of the layout's zones
  std::array<int16_t, kMaxTablesPerPage> tableIndices;    // layout analysis's number for each of its tables
  std::bitset<kMaxLinesPerPage> usedLineNumbers;
  std::bitset<kMaxZonesPerPage> usedZoneNumbers;
};

bool IsPicture(const ZoneEntry& entry) { return entry.zone.kind == ZoneEntryKind::kPicture; }

// False when the number had been used before.
template <size_t Count>
bool Claim(std::bitset<Count>& used, int number) {
  // The number must be below Count, as operator[] doesn't test it. After set() the bitset has a
  // bit on, so any() is true and merely makes the result a bool.
  return !used[number] && used.set(number).any();
}

void KeepLargestPictures(Entries entries, PageLayout& layout) {
  BoundedList<PictureBox> kept{layout.pictures};
  for (const ZoneEntry& entry : entries) {
    if (!IsPicture(entry)) continue;
    // With a full list whose smallest area is 200, a picture of 300 takes that one's place, while
    // one of 200 removes nothing and finds the list still full.
    if (IsFull(kept)) {
      const PictureBox* smallest = std::ranges::min_element(kept, {}, [](const PictureBox& box) { return Area(box); });
      if (Area(entry) > Area(*smallest)) RemoveAt(kept, smallest - kept.begin());
    }
    Append(kept, BoxOf(entry));
  }
  layout.pictureCount = kept.count;
}

// Empty when the first entry is a picture. A picture amid a line also ends it, and the rest of
// that line is then refused because its line number has been used.
Entries FirstLine(Entries entries) {
  const auto end = std::ranges::find_if(
      entries, [&](const ZoneEntry& entry) { return IsPicture(entry) || entry.lineNumber != entries[0].lineNumber; });
  return {entries.begin(), end};
}

// All pieces must agree on their zone and have different piece numbers, and an empty cell has just
// one.
bool IsSoundLine(Entries line) {
  std::bitset<kMaxPiecesPerLine> usedPieces;
  const auto belongs = [&](const ZoneEntry& e) { return e.zone == line[0].zone && Claim(usedPieces, e.pieceNumber); };
  return std::ranges::all_of(line, belongs) && (!line[0].zone.emptyCell || line.size() == 1);
}

bool StartZone(LayoutBuilder& builder, const ZoneEntry& first) {
  PageLayout& layout = builder.layout;
  // As each zone needs a number of its own below kMaxZonesPerPage, this claim also keeps zoneCount
  // within the arrays.
  if (!Claim(builder.usedZoneNumbers, first.zone.zoneNumber)) return false;
  builder.identities[layout.zoneCount] = first.zone;
  LayoutZone& zone = layout.zones[layout.zoneCount++];
  BoxOf(zone) = first;
  // Both spans start out empty at the next free record. AppendLineToLastZone lengthens them, which
  // works because only the last zone ever grows.
  zone.lines = std::span(layout.lines).subspan(layout.lineCount, 0);
  zone.pieces = std::span(layout.pieces).subspan(layout.pieceCount, 0);
  zone.table = zone.cellNumber = kNoTable;
  zone.tableRow = first.zone.tableRow;
  zone.blockIndex = first.zone.zoneNumber;
  zone.rowEnd = first.zone.rowEnd;
  zone.recognise = !first.zone.emptyCell;
  zone.vertical = first.zone.vertical;
  return true;
}

void AppendLineToLastZone(PageLayout& layout, Entries entries) {
  const auto lineIndex = int16_t(layout.lineCount++);
  LayoutLine& line = layout.lines[lineIndex];
  // The piece count is read before the loop raises it, and so is the index of the line's first
  // piece.
  line = {entries[0], lineIndex, int16_t(layout.zoneCount - 1), int16_t(entries.size()), int16_t(layout.pieceCount)};
  for (const ZoneEntry& entry : entries) {
    layout.pieces[layout.pieceCount] = {entry, int16_t(layout.pieceCount), lineIndex, entry.textHeight, entry.polarity};
    ++layout.pieceCount;
    GrowToCover(line, entry);
  }
  LayoutZone& zone = layout.zones[line.zoneIndex];
  zone.lines = {zone.lines.data(), zone.lines.size() + 1};
  zone.pieces = {zone.pieces.data(), zone.pieces.size() + entries.size()};
  GrowToCover(zone, line);
}

bool AddLine(LayoutBuilder& builder, Entries line) {
  const ZoneEntry& first = line[0];
  if (!IsSoundLine(line) || !Claim(builder.usedLineNumbers, first.lineNumber)) return false;
  const int zoneCount = builder.layout.zoneCount;
  // An empty cell is never continued: a second line for it goes to StartZone, which refuses the
  // zone number as used. The same happens to a zone that resumes after another one.
  const bool continuesZone = zoneCount > 0 && builder.identities[zoneCount - 1] == first.zone && !first.zone.emptyCell;
  if (!continuesZone && !StartZone(builder, first)) return false;
  AppendLineToLastZone(builder.layout, line);
  return true;
}

bool AddZones(LayoutBuilder& builder, Entries entries) {
  while (!entries.empty() && builder.layout.lineCount < kMaxLinesPerPage) {
    const Entries line = FirstLine(entries);
    if (!line.empty() && !AddLine(builder, line)) return false;
    // An empty line means a picture at the front, which is stepped over; without the minimum of 1
    // the loop would never end.
    entries = entries.subspan(std::max<size_t>(line.size(), 1));
  }
  // Heights wait until the zones have all their pieces.
  for (LayoutZone& zone : Zones(builder.layout)) zone.textHeight = MeasureZoneTextHeight(zone.pieces, zone.vertical);
  return true;
}

// Every run of cells with the same table index becomes a table, and each cell's zone takes the cell's box.
bool AddTables(LayoutBuilder& builder, std::span<const LayoutCell> cells) {
  PageLayout& layout = builder.layout;
  std::bitset<kMaxTablesPerPage> usedTables;
  // Runs on from table to table, so that a cell's number is unique on the page.
  int cellNumber = 0;
  for (int index = 0; index < layout.zoneCount; ++index) {
    const ZoneIdentity& identity = builder.identities[index];
    if (identity.kind != ZoneEntryKind::kTableCell) continue;
    LayoutZone& zone = layout.zones[index];
    if (std::max(identity.tableRow, identity.cellIndex) >= std::ssize(cells)) return false;
    // The zone must lie in its cell while it still has the box of its text, which the next step
    // replaces.
    if (!Contains(cells[identity.cellIndex], zone)) return false;
    BoxOf(zone) = SameSides<PageRect>(cells[identity.cellIndex]);
    // A table number that comes back after its run has ended is refused by the claim, which also
    // bounds tableCount.
    if (index == 0 || builder.identities[index - 1].tableIndex != identity.tableIndex) {
      if (!Claim(usedTables, identity.tableIndex)) return false;
      builder.tableIndices[layout.tableCount] = identity.tableIndex;
      layout.tables[layout.tableCount++] = {BoxOf(zone), int16_t(index)};
    }
    // From here on tables go by their order on the page: if layout analysis numbered them 4 and 2,
    // they become 0 and 1, and tableIndices keeps 4 and 2 for matching the rules.
    zone.table = layout.tableCount - 1;
    zone.cellNumber = cellNumber++;
    ++layout.tables[zone.table].zoneCount;
    GrowToCover(layout.tables[zone.table], zone);
  }
  // Fails too when cells were given but no zone is a cell.
  return cellNumber == std::ssize(cells);
}

bool IsUsable(const LayoutRule& rule, PageRect page) {
  return Contains(page, Bounds(rule)) && !IsSinglePoint(rule) && InRange(rule.table, 0, kMaxTablesPerPage - 1);
}

// Takes the first unbroken run of the table's rules. Unusable rules neither start nor end a run.
// With usable rules of tables 2, 4, 4, 2, 4, table 4 gets the second and third; the last stays
// behind, which AddRules notices by the count.
bool AddFirstRunOfRules(LayoutBuilder& builder, int ordinal, std::span<const LayoutRule> rules, PageRect page) {
  PageLayout& layout = builder.layout;
  LayoutTable& table = layout.tables[ordinal];
  table.firstRule = layout.ruleCount;
  // Each rule is a copy, so renumbering its table leaves the input alone.
  for (LayoutRule rule : rules) {
    if (!IsUsable(rule, page)) continue;
    if (rule.table == builder.tableIndices[ordinal]) {
      rule.table = ordinal;
      layout.rules[layout.ruleCount++] = rule;
      ++table.ruleCount;
      GrowToCover(table, Bounds(rule));
    } else if (table.ruleCount > 0) {
      break;
    }
  }
  return table.ruleCount > 0;
}

Status AddRules(LayoutBuilder& builder, std::span<const LayoutRule> rules, PageRect page) {
  if (rules.empty()) return Status::kInconsistentLayout;
  const int usable = std::ranges::count_if(rules, [&](const LayoutRule& rule) { return IsUsable(rule, page); });
  if (usable == 0) return Status::kInconsistentState;
  for (int ordinal = 0; ordinal < builder.layout.tableCount; ++ordinal) {
    if (!AddFirstRunOfRules(builder, ordinal, rules, page)) return Status::kInconsistentLayout;
  }
  // Tables have different original numbers, so no rule is taken twice and equal counts mean that
  // none was left over. Overlap is tested last because tables grow to cover their rules.
  const bool sound = builder.layout.ruleCount == usable && !AnyTablesOverlap(builder.layout);
  return sound ? Status::kOk : Status::kInconsistentLayout;
}

}  // namespace

Status BuildPageLayout(PageRect page, Entries entries, std::span<const LayoutRule> rules,
                       std::span<const LayoutCell> cells, PageLayout& layout) {
  // The returns before ZeroRecord leave the layout untouched.
  if (!InRange(entries.size(), 1, kMaxZoneEntries) || rules.size() > kMaxLayoutRules ||
      cells.size() > kMaxLayoutCells || !FitsPageBuffers(page)) {
    return Status::kBadArgument;
  }
  const auto isSound = [&](const ZoneEntry& entry) { return CheckZoneRecord(entry, page); };
  // Comes first because the later steps index arrays and bitsets by the numbers in the entries.
  if (!std::ranges::all_of(entries, isSound)) return Status::kInconsistentLayout;
  if (std::ranges::all_of(entries, IsPicture)) return Status::kOnlyPictures;

  ZeroRecord(layout);
  KeepLargestPictures(entries, layout);
  LayoutBuilder builder{layout};
  if (!AddZones(builder, entries) || !AddTables(builder, cells)) return Status::kInconsistentLayout;
  return layout.tableCount > 0 ? AddRules(builder, rules, page) : Status::kOk;
}

}  // namespace qavlexo
