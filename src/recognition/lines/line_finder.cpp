#include "recognition/lines/line_finder.h"

#include "base/language.h"
#include "recognition/cells/box_trimming.h"
#include "recognition/lines/box_cutting.h"
#include "recognition/lines/edge_pieces.h"
#include "recognition/lines/edge_smoothing.h"
#include "recognition/lines/italics.h"

namespace qavlexo {
namespace {

// Ink this close to the top or bottom of a line's image, and apart from the rest, belongs to a neighbouring line.
constexpr int kMarginRows = 10;
constexpr int kMaxItalicHeight = 150;

// One region on its way into lines. Boxes are in its bitmap's coordinates until they go into a line.
struct RegionInk {
  const RegionImage& region;
  BoxRect box;
  bool vertical;
  BandDivision division;
  LineSource source;
};

// The box starts one row above the ink.
std::optional<BoxRect> FindRegionInkBox(ConstImageView bitmap, bool vertical) {
  const auto isBlank = [&](int y) { return IsRowBlank(bitmap, y, 0, bitmap.width); };
  int top = 0;
  int bottom = bitmap.height;
  if (bitmap.height < bitmap.width) {
    for (int y = 0; y <= std::min(kMarginRows, bitmap.height - 1); ++y) top = isBlank(y) ? y : top;
    for (int y = bitmap.height - 1; y >= std::max(bitmap.height - kMarginRows, 0); --y)
      bottom = isBlank(y) ? y : bottom;
  }
  while (top + 1 < bottom && isBlank(top + 1)) ++top;
  while (bottom > top && isBlank(bottom - 1)) --bottom;
  if (bottom - top < (vertical ? 20 : 11)) return std::nullopt;

  const BoxRect ink = InkBounds(bitmap, MakeBoxRect(0, bitmap.width, top + 1, bottom));
  if (Width(ink) < (vertical ? 3 : 2)) return std::nullopt;
  return MakeBoxRect(ink.left, ink.right, top, bottom);
}

bool IsLargeText(const BoxRect& box, bool vertical) {
  return IsCjk(g_languageId) ? (vertical ? Width(box) : Height(box)) >= 64 : Height(box) >= 40;
}

bool CutBand(const RegionInk& ink, int band, BoxList& boxes) {
  const ImageView bitmap = PixelsOf(ink.region);
  const bool cut = ink.vertical ? CutColumnBandIntoCharBoxes(bitmap, ink.division, band, boxes)
                   : ink.division.lineCount == 1
                       ? CutLineIntoCharBoxes(bitmap, ink.box, ink.division, boxes, ink.source)
                       : CutBandIntoCharBoxes(bitmap, ink.division, band, boxes);
  if (!cut || boxes.count == 0) return false;
  const BoxRect& last = boxes[boxes.count - 1];
  return (ink.vertical ? last.bottom - boxes[0].top : last.right - boxes[0].left) > 2;
}

bool IsFlat(const BoxRect& box) { return Width(box) > (Height(box) > 3 ? 12 : 16) * Height(box); }

bool IsLoneSpeck(const BoxList& boxes, int i) {
  const BoxRect& box = boxes[i];
  return Width(box) < 5 && Height(box) < 5 && i > 0 && i < boxes.count - 1 && box.left - boxes[i - 1].right > 20 &&
         boxes[i + 1].left - box.right > 20;
}

// The boxes of a column have been trimmed already.
void DropRulesAndSpecks(ConstImageView bitmap, BoxList& boxes, bool vertical) {
  int kept = 0;
  for (int i = 0; i < boxes.count; ++i) {
    if (IsFlat(boxes[i])) continue;
    if (!vertical) ShrinkRectToInk(bitmap, boxes[i]);
    if (Height(boxes[i]) != 0 && !IsLoneSpeck(boxes, i)) boxes[kept++] = boxes[i];
  }
  boxes.count = kept;
}

bool MayHoldSmallLines(const RegionInk& ink, const BoxList& boxes) {
  const int height = Height(ink.box) - 1;
  return !ink.vertical && !IsKorean(g_languageId) && ink.division.lineCount == 1 && height > 50 &&
         Width(ink.box) - 1 > 2 * height && boxes.count > 2;
}

// The line built last continues the one before it, when their groups fit into one line.
void JoinLastTwoLines(LineFinderState& state) {
  TextLine& line = state.lines[state.lineCount - 2];
  const TextLine& last = state.lines[state.lineCount - 1];
  if (line.groupCount + last.groupCount >= kMaxGroupsPerLine) return;
  AppendGroups(line, Groups(last));
  BoxOf(line) = MakeBoxRect(std::min(line.left, last.left), std::max(line.right, last.right), last.top, line.bottom);
  --state.lineCount;
}

bool BuildThreePartLine(LineFinderState& state, std::span<const BoxRect> boxes, SplitPoints split) {
  const auto second = boxes.subspan(split.first, split.second - split.first);
  const auto third = boxes.subspan(split.second);
  const BoxRect& endOfFirst = boxes[split.first - 1];
  const BoxRect& endOfSecond = boxes[split.second - 1];
  const auto meetsThird = [&](const BoxRect& box) {
    return !third.empty() && box.right > third[0].left - Height(third[0]);
  };

  if (!BuildRowLines(state, boxes.first(split.first), false)) return false;
  if (!second.empty()) {
    if (!BuildRowLines(state, second, false)) return false;
    if (second[0].bottom <= boxes[0].top && meetsThird(endOfFirst)) JoinLastTwoLines(state);
  }
  if (!BuildRowLines(state, third, false)) return false;
  if (endOfSecond.bottom <= endOfFirst.top && meetsThird(endOfSecond)) JoinLastTwoLines(state);
  return true;
}

bool BuildBand(LineFinderState& state, const RegionInk& ink, int band) {
  std::array<BoxRect, kMaxCellsPerZone> slots;
  BoxList boxes{slots};
  const ImageView bitmap = PixelsOf(ink.region);
  if (!CutBand(ink, band, boxes)) return false;
  DropRulesAndSpecks(bitmap, boxes, ink.vertical);
  if (!ink.vertical) RecutTouchingLines(bitmap, boxes);

  const int countBefore = boxes.count;
  std::optional<SplitPoints> split;
  if (MayHoldSmallLines(ink, boxes)) split = ResplitTallLine(bitmap, ink.box, ink.division, boxes);

  for (BoxRect& box : boxes) MoveBy(box, ink.region.left, ink.region.top);
  if (split && split->first > 0 && boxes.count > countBefore) return BuildThreePartLine(state, Items(boxes), *split);
  return BuildRowLines(state, Items(boxes), ink.vertical);
}

// Returns how many bands became lines.
int FindRegionLines(LineFinderState& state, ZoneState& zone, RegionImage& region, BoxRect box, WorkMemory& work) {
  const bool vertical = zone.verticalZone;
  if (!vertical && Width(box) > 3 * Height(box) && Height(box) <= kMaxItalicHeight) {
    DeslantItalicRegion(zone, region, box, work);
  }
  zone.region = region;
  const ImageView bitmap = PixelsOf(region);
  if (zone.lineImageScale != kScaleDoubled && IsLargeText(box, vertical)) SmoothGlyphEdges(bitmap, box);
  // Doubled, a pixel of the page keeps its grey at one pixel and gives half of it to the pixels beside it and a quarter
  // to those at its corners. A pixel as dark as the ink mostly comes out as a cross three pixels a side; a speck that
  // fits within two is a grain of the paper far lighter than the ink, that the threshold took for ink only at its core,
  // and left alone it joins the letter below it as an accent, or stands in a space as a sign.
  if (zone.lineImageScale == kScaleDoubled) EraseSpecks(bitmap, box, 2);

  RegionInk ink{region, box, vertical, SplitRegionIntoLineBands(bitmap, box, vertical),
                zone.tableCell ? LineSource::kTableCell : LineSource::kText};
  if (!vertical && !IsCjk(g_languageId)) {
    SplitRegionByRowInk(bitmap, box, zone.zoneTextHeight, ink.division);
    SplitTouchingLinesAlongTilt(bitmap, box, ink.division);
  }
  int built = 0;
  for (int band = 0; band < ink.division.lineCount; ++band) built += BuildBand(state, ink, band);
  return built;
}

}  // namespace

bool FindBlockLines(LineFinderState& state, ZoneState& zone, WorkMemory& work) {
  int tried = 0;
  int built = 0;
  for (RegionImage& region : Regions(zone)) {
    if (zone.alphabeticZone && !zone.verticalZone) {
      ClearNeighbourPiecesAtEdges(PixelsOf(region), kMarginRows, {zone.reachedFromAbove, zone.reachedFromBelow}, work);
    }
    const std::optional<BoxRect> box = FindRegionInkBox(PixelsOf(region), zone.verticalZone);
    if (!box) continue;
    ++tried;
    built += FindRegionLines(state, zone, region, *box, work);
  }
  return built > tried / 2;
}

}  // namespace qavlexo
