#include "layout/regions/components.h"

#include "base/arithmetic.h"
#include "base/language.h"

namespace qavlexo::segmentation {
namespace {

// The measures that the rules compare.
struct Shape {
  int width, height;
  int halfPerimeter;
  int64_t pixels;
  int pageWidth, pageHeight;
  int64_t borderPixels = 0;  // 0 for shapes too small to be measured
  int64_t bulk = 0;          // 200 for strokes that are all border, more for thicker ones
};

Shape ShapeOf(const Component& component) {
  const RegionRecord& region = component.region;
  return {Width(region),     Height(region),        Width(region) + Height(region),
          region.pixelCount, component.image.width, component.image.height};
}

void MeasureBorder(const Component& component, Shape& shape) {
  if (!(shape.width > 40 && shape.height > 12) && !(shape.height > 40 && shape.width > 12)) return;
  const auto isOutside = [&](int x, int y) { return At(component.image, x, y) != kExamined; };
  shape.borderPixels = std::ranges::count_if(component.points, [&](InkPoint at) {
    return isOutside(at.x - 1, at.y) || isOutside(at.x + 1, at.y) || isOutside(at.x, at.y - 1) ||
           isOutside(at.x, at.y + 1);
  });
  shape.bulk = 200 * shape.pixels / shape.borderPixels;
}

int PixelsInRow(const Component& component, int y) {
  return std::ranges::count(RowPart(component.image, y, ColumnsOf(component.region)), kExamined);
}

// Leaves out the pixels that were split off.
void Settle(const Component& component, int16_t kind, uint8_t label) {
  component.region.kind = kind;
  for (const InkPoint point : component.points) {
    uint8_t& pixel = At(component.image, point.x, point.y);
    if (pixel == kExamined) pixel = label;
  }
}

void SettleAsNonText(const Component& component) { Settle(component, RegionKind::kNonText, InkLabel::kNonText); }

bool IsTiny(const Shape& shape) { return shape.pixels <= 8 || (shape.width <= 5 && shape.height <= 5); }

bool StandsRightOfText(const Component& component) {
  const RegionRecord& region = component.region;
  const std::span<const uint8_t> row = Row(component.image, region.top);
  const int limit = std::max(region.left - 9, 0);
  const int column = SkipWhile(region.left - 1, limit, -1, [&](int x) { return row[x] == kPaper; });
  return column >= limit && row[column] == kLabelledText;
}

bool IsMostlyInk(const Shape& shape) { return shape.width * shape.height < 2 * shape.pixels; }

bool IsHorizontalRule(const Shape& shape) {
  const int length = shape.width, thickness = shape.height;
  if (thickness > 10) {
    return thickness <= 20 && (length > shape.pageWidth / 2 || length >= 15 * thickness) && IsMostlyInk(shape);
  }
  return length > shape.pageWidth / 6 || (thickness <= 5 && length >= 20 && length >= 15 * thickness) ||
         (InRange(thickness, 6, 9) && length >= 10 * thickness);
}

// On a page the shares of its height are far longer than any letter, and a stroke that long is slender too. On a crop
// of a line or two they are not: the stem of an l or an i would pass for a rule and cut its word apart. The slender
// shape asked for here holds for every stroke the shares pass on a page at least 600 pixels high.
bool IsVerticalRule(const Shape& shape, const InclusiveBox& box) {
  const int length = shape.height, thickness = shape.width;
  const bool atPageEdge = box.left < 50 || shape.pageWidth - box.right < 50;
  const bool slender = length > 6 * thickness;
  const bool pageLong = slender && ((length > shape.pageHeight / 10 && thickness <= 10) ||
                                    (length > shape.pageHeight / 4 && thickness <= 20) ||
                                    (length > shape.pageHeight / 2 && thickness <= 50 && atPageEdge));
  return pageLong || (thickness <= 9 && length >= 20 && length >= 15 * thickness);
}

bool IsThinOutline(const Shape& shape) {
  return shape.halfPerimeter > shape.pageWidth / 8 && 2 * shape.pixels < 7 * shape.halfPerimeter;
}

bool IsHollow(const Component& component) {
  const InclusiveBox interior = Inset(component.region, 8);
  return std::ranges::none_of(component.points, [&](InkPoint at) { return Contains(interior, PixelBox(at.x, at.y)); });
}

bool HasFrameProportions(const Shape& shape) {
  const auto exceeds = [&](int widthShare, int heightShare) {
    return shape.width > shape.pageWidth / widthShare && shape.height > shape.pageWidth / heightShare;
  };
  return shape.halfPerimeter > shape.pageWidth / 4 && (exceeds(8, 8) || exceeds(4, 10) || exceeds(10, 4)) &&
         shape.pixels < 8 * shape.halfPerimeter;
}

bool IsLineDrawing(const Component& component, const Shape& shape) {
  const bool spansHalfThePage = shape.width > shape.pageWidth / 2 || shape.height > shape.pageHeight / 2;
  if (shape.borderPixels < 28 * shape.halfPerimeter / 10 && shape.bulk <= (spansHalfThePage ? 500 : 250)) return true;
  return (spansHalfThePage || (shape.width >= 100 && shape.height >= 100)) &&
         shape.borderPixels < 4 * shape.halfPerimeter && shape.borderPixels > 2 * shape.pixels * 47 / 100 &&
         IsHollow(component);
}

// The first row from `from` on with at least `minPixels`, when at most `maxThickness` rows are left from there.
std::optional<int> FindUnderline(const Component& component, int from, int minPixels, int maxThickness) {
  const int bottom = component.region.bottom;
  const int row = SkipWhile(from, bottom, 1, [&](int y) { return PixelsInRow(component, y) < minPixels; });
  return InRange(bottom - row + 1, 1, maxThickness) ? std::optional(row) : std::nullopt;
}

std::optional<int> FindUnderlineOfThinShape(const Component& component, const Shape& shape) {
  const RegionRecord& region = component.region;
  const bool peaksInside = InRange(component.points.front().x, region.left + 20, region.right - 20);
  if (shape.width <= 6 * shape.height || shape.height >= 32 || !peaksInside) return std::nullopt;
  return FindUnderline(component, region.top, shape.pixels / shape.height, std::min(5, shape.height / 4));
}

std::optional<int> FindUnderlineOfIdeographs(const Component& component, const Shape& shape) {
  const bool isFlatAndThin =
      shape.width > 10 * shape.height && shape.height < 48 && shape.borderPixels < 4 * shape.width && shape.bulk <= 300;
  if (!IsCjk(g_languageId) || !isFlatAndThin) return std::nullopt;
  return FindUnderline(component, component.region.top + 3 * shape.height / 4, 4 * shape.width / 5, 5);
}

// The region keeps the underline; the letters on it are labelled anew.
void SplitAtUnderline(const Component& component, int row) {
  RegionRecord& region = component.region;
  ReplaceInBox(component.image, Slice(region, Axis::kRows, {region.top, row - 1}), kExamined, kInk);
  region.top = row;
  Settle(component, RegionKind::kHorizontalRule, InkLabel::kHorizontalRule);
}

// A rule drawn close between the rows of a table touches the letters above or below it, and the whole would pass for
// a drawing. The rule is the band of rows that the ink fills from end to end; a frame has sides, and keeps them.
std::optional<Interval> FindRuleAcrossRows(const Component& component, const Shape& shape) {
  constexpr int kShortestRule = 100;
  constexpr int kTallestShape = 48;
  constexpr int kThickestRule = 5;
  const RegionRecord& region = component.region;
  if (shape.width < kShortestRule || shape.width <= 6 * shape.height || shape.height > kTallestShape)
    return std::nullopt;
  const auto inkInColumn = [&](int x) {
    return CountWhere(RowsOf(region), [&](int y) { return At(component.image, x, y) == kExamined; });
  };
  if (2 * inkInColumn(region.left) > shape.height || 2 * inkInColumn(region.right) > shape.height) return std::nullopt;
  const auto isFull = [&](int y) { return 100 * PixelsInRow(component, y) >= 95 * shape.width; };
  const int first = SkipWhile(region.top, region.bottom + 1, 1, [&](int y) { return !isFull(y); });
  if (first > region.bottom) return std::nullopt;
  const int last = SkipWhile(first, region.bottom + 1, 1, isFull) - 1;
  if (Length({first, last}) > kThickestRule || (first == region.top && last == region.bottom)) return std::nullopt;
  return Interval{first, last};
}

// The region keeps the rule; the letters on either side are labelled anew.
void SplitAtRuleAcrossRows(const Component& component, Interval rule) {
  RegionRecord& region = component.region;
  if (rule.first > region.top)
    ReplaceInBox(component.image, Slice(region, Axis::kRows, {region.top, rule.first - 1}), kExamined, kInk);
  if (rule.last < region.bottom)
    ReplaceInBox(component.image, Slice(region, Axis::kRows, {rule.last + 1, region.bottom}), kExamined, kInk);
  region.top = rule.first;
  region.bottom = rule.last;
  Settle(component, RegionKind::kHorizontalRule, InkLabel::kHorizontalRule);
}

// A box drawn in heavy rules around a column of a table has too much ink for the frame above, and would be read as a
// letter. Its sides are rules: the box is as hollow as a frame, and no thicker than a heavy rule.
bool IsHeavyFrame(const Component& component, const Shape& shape) {
  constexpr int kThickestSide = 8;
  const int side = std::min(shape.width, shape.height);
  return side > 6 * kThickestSide && shape.halfPerimeter > shape.pageWidth / 8 &&
         shape.pixels < 2 * kThickestSide * shape.halfPerimeter && IsHollow(component);
}

bool MayHoldRuleStroke(const Shape& shape) {
  if (shape.width > shape.pageWidth / 2 || shape.height > shape.pageHeight / 3) return true;
  return (shape.width > shape.pageWidth / 5 || shape.height > shape.pageHeight / 5) && shape.borderPixels > 0 &&
         shape.borderPixels < 2 * shape.halfPerimeter &&
         (shape.width > 6 * shape.height || shape.height > 6 * shape.width);
}

bool IsLarge(const Shape& shape) {
  struct Share {
    int ofWidth, ofHeight;  // sixtieths of the page
  };
  constexpr Share kLargeShares[] = {{24, 24}, {40, 20}, {20, 40}, {48, 15}, {15, 48}};
  return std::ranges::any_of(kLargeShares, [&](Share share) {
    return shape.width > share.ofWidth * shape.pageWidth / 60 && shape.height > share.ofHeight * shape.pageHeight / 60;
  });
}

bool IsSolidCharacterCell(const Component& component, const Shape& shape) {
  const int width = shape.width, height = shape.height;
  if (!InRange(height, 15, 48) || !IsMostlyInk(shape) || width <= height || width >= 5 * height) return false;
  const int fullRows =
      CountWhere(RowsOf(component.region), [&](int y) { return 4 * PixelsInRow(component, y) >= 3 * width; });
  return fullRows >= (width <= height + height / 4 ? 2 * height / 3 : height / 2);
}

void SettleAsText(const Component& component, const Shape& shape) {
  Settle(component, IsSolidCharacterCell(component, shape) ? RegionKind::kSolid : RegionKind::kText, kLabelledText);
}

// For what is neither a speck, a rule nor a frame.
void ClassifyByStrokes(const Component& component, Shape shape, const Outlines& scratch) {
  MeasureBorder(component, shape);
  if (shape.borderPixels > 0) {
    if (IsLineDrawing(component, shape)) return SettleAsNonText(component);
    if (const auto row = FindUnderlineOfIdeographs(component, shape)) return SplitAtUnderline(component, *row);
  }
  if (MayHoldRuleStroke(shape)) {
    if (SplitRuleStrokes(component.image, component.region, scratch)) return;
    shape.width = Width(component.region);
    if (IsLarge(shape)) return Settle(component, RegionKind::kLarge, InkLabel::kLarge);
  }
  SettleAsText(component, shape);
}

}  // namespace

void ClassifyComponent(const Component& component, const Outlines& scratch) {
  const Shape shape = ShapeOf(component);
  if (IsTiny(shape)) {
    if (StandsRightOfText(component)) return SettleAsText(component, shape);
    return Settle(component, RegionKind::kSpeck, InkLabel::kSpeck);
  }
  if (IsHorizontalRule(shape)) {
    // A row of small letters that touches a rule is no thicker than some rules are; a thin rule is left whole.
    constexpr int kThinnestWithLetters = 6;
    if (shape.height >= kThinnestWithLetters) {
      if (const auto rule = FindRuleAcrossRows(component, shape)) return SplitAtRuleAcrossRows(component, *rule);
    }
    return Settle(component, RegionKind::kHorizontalRule, InkLabel::kHorizontalRule);
  }
  if (IsVerticalRule(shape, component.region)) {
    return Settle(component, RegionKind::kVerticalRule, InkLabel::kVerticalRule);
  }
  if (IsThinOutline(shape)) {
    if (const auto row = FindUnderlineOfThinShape(component, shape)) return SplitAtUnderline(component, *row);
  }
  if (const auto rule = FindRuleAcrossRows(component, shape)) return SplitAtRuleAcrossRows(component, *rule);
  if (IsThinOutline(shape)) return SettleAsNonText(component);
  if (HasFrameProportions(shape) && IsHollow(component)) return SettleAsNonText(component);
  if (IsHeavyFrame(component, shape)) return SettleAsNonText(component);
  ClassifyByStrokes(component, shape, scratch);
}

}  // namespace qavlexo::segmentation
