/*
 * Turns the regions of layout analysis into zone entries, keeping their order. Each region first
 * gets an identity from its kind and, in a table, from its cell; a region without one fails the
 * whole page. Entries that then fail CheckZoneRecord are merely dropped, except that the last
 * piece of a cell with nothing kept is replaced by the cell itself. The padded page height must be
 * set beforehand, as text heights are tested against it.
 */
#include "page/zone_entry.h"

#include <optional>

#include "base/arithmetic.h"
#include "page/page_descriptor.h"

namespace qavlexo {
namespace {

constexpr int kMinPictureSide = 4;
constexpr int kMinTextSide = 8;
constexpr int kMinCellLength = 6;

bool IsSoundText(const ZoneEntry& entry) {
  const ZoneIdentity& zone = entry.zone;
  return std::min(Width(entry), Height(entry)) >= kMinTextSide && !zone.emptyCell && !zone.rowEnd &&
         zone.tableIndex < 0 && zone.tableRow < 0 && zone.cellIndex < 0;
}

// Only the longer side has a minimum, so a thin 6 by 1 piece passes while a 5 by 5 one fails.
bool IsSoundCell(const ZoneEntry& entry) {
  const ZoneIdentity& zone = entry.zone;
  return !IsEmpty(entry) && std::max(Width(entry), Height(entry)) >= kMinCellLength && !zone.vertical &&
         InRange(zone.tableIndex, 0, kMaxTablesPerPage - 1) && InRange(zone.tableRow, 0, kMaxLayoutCells - 1) &&
         InRange(zone.cellIndex, 0, kMaxLayoutCells - 1);
}

bool IsKnown(ZonePolarity polarity) {
  return polarity == ZonePolarity::kDarkOnLight || polarity == ZonePolarity::kLightOnDark ||
         polarity == ZonePolarity::kUndecided;
}

// The text height must stay below g_paddedHeight, so no text or cell passes while that is 0.
bool HasSoundNumbers(const ZoneEntry& entry) {
  return InRange(entry.textHeight, 0, g_paddedHeight - 1) && IsKnown(entry.polarity) &&
         InRange(entry.zone.zoneNumber, 0, kMaxZonesPerPage - 1) &&
         InRange(entry.lineNumber, 0, kMaxLinesPerPage - 1) && InRange(entry.pieceNumber, 0, kMaxPiecesPerLine - 1);
}

// No value means that the region contradicts the cell list: its index is out of range, it sticks
// out of its cell, or the row number is not below the number of cells.
std::optional<ZoneIdentity> CellIdentity(const LayoutRegion& region, std::span<const LayoutCell> cells) {
  if (!InRange(region.cellIndex, 0, std::ssize(cells) - 1)) return std::nullopt;
  const LayoutCell& cell = cells[region.cellIndex];
  if (!Contains(cell, region) || cell.row >= std::ssize(cells)) return std::nullopt;
  return ZoneIdentity{.kind = ZoneEntryKind::kTableCell,
                      .zoneNumber = region.blockIndex,
                      .tableIndex = region.tableIndex,
                      .tableRow = cell.row,
                      .cellIndex = region.cellIndex,
                      .emptyCell = region.kind == LayoutRegionKind::kEmptyCell,
                      .rowEnd = cell.rowEnd};
}

std::optional<ZoneIdentity> IdentityOf(const LayoutRegion& region, std::span<const LayoutCell> cells) {
  // Pictures leave before the polarity test, so theirs may be unset.
  if (region.kind == LayoutRegionKind::kNonText) return ZoneIdentity{ZoneEntryKind::kPicture, region.blockIndex};
  if (!IsKnown(region.polarity)) return std::nullopt;
  switch (region.kind) {
    case LayoutRegionKind::kHorizontalText:
    case LayoutRegionKind::kVerticalText:
      return ZoneIdentity{.zoneNumber = region.blockIndex, .vertical = region.kind == LayoutRegionKind::kVerticalText};
    case LayoutRegionKind::kCellText:
    case LayoutRegionKind::kEmptyCell:
      return CellIdentity(region, cells);
    default:
      return std::nullopt;
  }
}

// A cell without any entry would cost the whole page its text.
bool IsLastHopeOfCell(std::span<const LayoutRegion> remaining, const ZoneEntry& entry,
                      const BoundedList<ZoneEntry>& kept) {
  if (entry.zone.kind != ZoneEntryKind::kTableCell) return false;
  // The front of `remaining` is the region in hand, and only direct neighbours are compared, so a
  // cell's regions must stand together. If all three pieces of a cell are unfit, the first two are
  // dropped and the third stands in for the cell.
  const bool moreFollow = remaining.size() > 1 && remaining[1].blockIndex == entry.zone.zoneNumber;
  return !moreFollow && (kept.count == 0 || kept[kept.count - 1].zone.cellIndex != entry.zone.cellIndex);
}

}  // namespace

bool CheckZoneRecord(const ZoneEntry& entry, PageRect page) {
  if (!Contains(page, entry)) return false;
  if (entry.zone.kind == ZoneEntryKind::kPicture) return std::min(Width(entry), Height(entry)) >= kMinPictureSide;
  return (entry.zone.kind == ZoneEntryKind::kText ? IsSoundText(entry) : IsSoundCell(entry)) && HasSoundNumbers(entry);
}

Status CollectZoneEntries(std::span<const LayoutRegion> regions, std::span<const LayoutCell> cells, PageRect page,
                          BoundedList<ZoneEntry>& entries) {
  // A full list also ends the walk with kOk, and the regions left get no entry.
  for (; !regions.empty() && !IsFull(entries); regions = regions.subspan(1)) {
    const LayoutRegion& region = regions.front();
    const std::optional<ZoneIdentity> zone = IdentityOf(region, cells);
    if (!zone) return Status::kInconsistentLayout;
    ZoneEntry entry{SameSides<PageRect>(region), *zone,          region.lineGroup, region.pieceIndex,
                    region.textHeight,           region.polarity};
    if (!CheckZoneRecord(entry, page) && IsLastHopeOfCell(regions, entry, entries)) {
      // CellIdentity has already tested this index. A 5 by 4 piece of a 40 by 20 cell is too
      // short, so the entry takes the cell's box and is checked again below.
      BoxOf(entry) = SameSides<PageRect>(cells[region.cellIndex]);
      entry.zone.emptyCell = true;
    }
    if (CheckZoneRecord(entry, page)) Append(entries, entry);
  }
  return Status::kOk;
}

}  // namespace qavlexo
