#include "layout/lines/segmentation.h"

#include "base/language.h"
#include "layout/lines/cell_room.h"
#include "layout/profiles.h"

namespace qavlexo {
namespace {

enum class Across { kRows, kColumns };

// A band is a run of rows, or of columns, whose ink reaches a share of the mean.
struct BandRule {
  Across across;
  int shareNumerator;
  int shareDenominator;
  int leastThreshold;
  int smallestSpan;
};

constexpr BandRule kTextLineBands{Across::kRows, 5, 26, 1, 5};
// Columns set far apart bring the mean of a block under ten; blank columns still part them.
constexpr BandRule kTextColumnBands{Across::kColumns, 1, 10, 1, 6};
constexpr BandRule kZoneLineBands{Across::kRows, 2, 15, 0, 5};
constexpr BandRule kZoneColumnBands{Across::kColumns, 1, 10, 0, 0};

// The ink that counts: all of the image, or what lies in the pieces of one block.
struct InkSource {
  ConstImageView image;
  const BoundedList<BlockPiece>* pieces = nullptr;
  int block = 0;
};

// The first and the last side of a box in one direction.
int16_t& StartOf(BoxRect& box, Across across) { return across == Across::kRows ? box.top : box.left; }
int16_t& EndOf(BoxRect& box, Across across) { return across == Across::kRows ? box.bottom : box.right; }

std::span<const uint16_t> Project(const InkSource& ink, BoxRect box, Across across, ProfileBuffer& buffer) {
  if (IsEmpty(box)) return {};
  const auto profile = std::span(buffer).first(EndOf(box, across) - StartOf(box, across));
  std::ranges::fill(profile, 0);
  const auto add = [&](BoxRect part) {
    if (IsEmpty(part)) return;
    const auto counts = profile.subspan(StartOf(part, across) - StartOf(box, across));
    (across == Across::kRows ? AddZeroPerRow : AddZeroPerColumn)(ink.image, part, counts);
  };
  if (!ink.pieces) {
    add(box);
    return profile;
  }
  for (const BlockPiece& piece : *ink.pieces) {
    if (piece.block == ink.block) add(Intersection(box, piece));
  }
  return profile;
}

BoxRect Slice(BoxRect box, Across across, int start, int end) {
  EndOf(box, across) = int16_t(StartOf(box, across) + end);
  StartOf(box, across) += int16_t(start);
  return box;
}

// Cuts off both ends of a band where it holds no ink. A band without ink stays whole.
InclusiveBox TrimToInk(const InkSource& ink, const BoxRect& band, const BandRule& rule) {
  const Across along = rule.across == Across::kRows ? Across::kColumns : Across::kRows;
  ProfileBuffer buffer;
  const ProfileRange inked = NonZeroRange(Project(ink, band, along, buffer));
  return SameSides<InclusiveBox>(Length(inked) > 0 ? Slice(band, along, inked.first, inked.end) : band);
}

// The line groups stay in their places.
void ReverseOrder(std::span<LayoutRegion> lines) {
  for (size_t i = 0; i < lines.size() / 2; ++i) std::swap(BoxOf(lines[i]), BoxOf(lines[lines.size() - 1 - i]));
}

int BandThreshold(std::span<const uint16_t> profile, ProfileRange range, const BandRule& rule) {
  return std::max(MeanOfRange(profile, range) * rule.shareNumerator / rule.shareDenominator, rule.leastThreshold);
}

// Of the band that holds the most ink in one row; the profile is not empty.
int DensestBandLength(std::span<const uint16_t> profile, int threshold) {
  const auto isGap = [=](int count) { return count < threshold; };
  const auto peak = std::ranges::max_element(profile);
  return int(std::find_if(peak, profile.end(), isGap) -
             std::find_if(std::reverse_iterator(peak), profile.rend(), isGap).base());
}

// A line of a word or two stays under a threshold that long lines have set, and would be lost or cut into slices. So a
// stretch between blank rows that is thick enough for a line is also measured by its own mean.
template <class Visit>
void ForEachBand(std::span<const uint16_t> profile, ProfileRange inked, const BandRule& rule, Visit visit) {
  const int common = BandThreshold(profile, inked, rule);
  if (Length(inked) == 0) return;
  if (common == 0) return visit(inked);
  const int lineThickness = DensestBandLength(profile, common);
  const auto visitStretch = [&](ProfileRange stretch) {
    const bool mayBeLine = 2 * Length(stretch) >= lineThickness;
    const int threshold = mayBeLine ? std::min(BandThreshold(profile, stretch, rule), common) : common;
    ForEachProfileRun(
        profile, stretch, [=](int count) { return count >= threshold; }, visit);
  };
  ForEachProfileRun(
      profile, inked, [](int count) { return count > 0; }, visitStretch);
}

// Every band of the box becomes a copy of `line` with the band's box. False when there is none.
bool AppendBands(const InkSource& ink, const BoxRect& box, const BandRule& rule, LayoutRegion line, LineList& lines) {
  ProfileBuffer buffer;
  const auto profile = Project(ink, box, rule.across, buffer);
  const ProfileRange inked = NonZeroRange(profile);
  const int countBefore = lines.count;
  ForEachBand(profile, inked, rule, [&](ProfileRange band) {
    const int end = BoxEndOfRun(band, inked);
    if (end - band.first < rule.smallestSpan || IsFull(lines)) return;
    BoxOf(line) = TrimToInk(ink, Slice(box, rule.across, band.first, end), rule);
    AppendLine(lines, line);
  });
  if (rule.across == Across::kColumns) ReverseOrder(Items(lines).subspan(countBefore));
  return lines.count > countBefore;
}

void AppendBandsOrWhole(const InkSource& ink, const BoxRect& box, const BandRule& rule, LayoutRegion line,
                        LineList& lines) {
  if (AppendBands(ink, box, rule, line, lines)) return;
  BoxOf(line) = TrimToInk(ink, box, rule);
  AppendLine(lines, line);
}

void AppendLinesOfCell(ConstImageView image, TableCell& cell, int cellIndex, LineList& lines) {
  LayoutRegion line = MakeLayoutRegion(cell, LayoutRegionKind::kCellText, cellIndex);
  line.tableIndex = cell.tableIndex;
  line.cellIndex = int16_t(cellIndex);
  const BoxRect inside = Intersection(SameSides<BoxRect>(InsideOfBorders(cell)), Bounds(image));
  const int countBefore = lines.count;
  if (AppendBands({image}, inside, kZoneLineBands, line, lines)) {
    GiveCellLinesRoom(image, inside, Items(lines).subspan(countBefore));
  } else {
    line.kind = LayoutRegionKind::kEmptyCell;
    BoxOf(line) = TrimToInk({image}, SameSides<BoxRect>(cell), kZoneLineBands);
    AppendLine(lines, line);
  }
  cell.contentKind = line.kind;
}

}  // namespace

LayoutRegion MakeLayoutRegion(const InclusiveBox& box, LayoutRegionKind kind, int blockIndex) {
  LayoutRegion region{box};
  region.kind = kind;
  region.blockIndex = int16_t(blockIndex);
  return region;
}

void AppendLine(LineList& lines, LayoutRegion line) {
  line.lineGroup = int16_t(lines.count);
  Append(lines, line);
}

void SegmentBlockLines(ConstImageView image, PageBlocks& page, LineList& lines) {
  const bool isJapanese = g_languageId == LanguageId::kJapanese;
  int16_t zoneCount = 0;
  for (int index = 0; index < page.blocks.count; ++index) {
    LayoutBlock& block = page.blocks[index];
    block.zoneNumber = isJapanese ? int16_t(index) : kNoZoneNumber;
    if (block.direction != TextDirection::kHorizontal) continue;

    const InkSource ink{image, &page.pieces, index};
    const BoxRect box = SameSides<BoxRect>(block);
    const LayoutRegion line =
        MakeLayoutRegion(block, LayoutRegionKind::kHorizontalText, isJapanese ? index : zoneCount);
    if (isJapanese) {
      AppendBandsOrWhole(ink, box, kTextLineBands, line, lines);
    } else if (AppendBands(ink, box, kTextLineBands, line, lines)) {
      block.zoneNumber = zoneCount++;
    }
  }
}

void SegmentVerticalLines(ConstImageView image, const PageBlocks& page, LineList& lines) {
  for (int index = 0; index < page.blocks.count; ++index) {
    const LayoutBlock& block = page.blocks[index];
    if (block.direction != TextDirection::kVertical) continue;
    AppendBandsOrWhole({image, &page.pieces, index}, SameSides<BoxRect>(block), kTextColumnBands,
                       MakeLayoutRegion(block, LayoutRegionKind::kVerticalText, index), lines);
  }
}

void SegmentCellLines(ConstImageView image, std::span<TableCell> cells, LineList& lines) {
  const std::span<LayoutRegion> allSlots = lines.slots;
  for (size_t index = 0; index < cells.size(); ++index) {
    const size_t cellsToCome = cells.size() - index - 1;
    lines.slots = allSlots.first(allSlots.size() - cellsToCome);
    AppendLinesOfCell(image, cells[index], int(index), lines);
  }
}

void SegmentZoneLines(ConstImageView image, const BoxRect& zone, int zoneIndex, LineList& lines) {
  AppendBands({image}, zone, kZoneLineBands, MakeLayoutRegion({}, LayoutRegionKind::kHorizontalText, zoneIndex), lines);
}

void SegmentZoneLinesVertical(ConstImageView image, const BoxRect& zone, int zoneIndex, LineList& lines) {
  AppendBands({image}, zone, kZoneColumnBands, MakeLayoutRegion({}, LayoutRegionKind::kVerticalText, zoneIndex), lines);
}

}  // namespace qavlexo
