// A first opinion of an edge component from its proportions and density.
#include "layout/edges/detection.h"

namespace qavlexo::edges {
namespace {

constexpr int kLargestGlyphSide = 80;
// Above this count a component skips the tests for compact shapes and fragments.
constexpr int kMostGlyphPixels = 6000;
constexpr int kBorderBand = 2;

struct Shape {
  int width;
  int height;
  int pixels;
  int density;
  bool atSide;  // of the page
  bool atTopOrBottom;
  bool quarterPageWide;  // and more than a hairline, as is the next
  bool quarterPageHigh;
};

// The sides are spans, so a line one pixel thick has a side of 0; the tests for a side above 0
// exclude such hairlines. On a page 1000 wide, a component touches the side if it starts before
// column 2 or reaches column 998.
Shape MeasureShape(const RegionRecord& component, const BoxRect& page) {
  const int width = SpanX(component);
  const int height = SpanY(component);
  return {width,
          height,
          component.pixelCount,
          EdgeDensity(component),
          component.left < kBorderBand || component.right >= page.right - kBorderBand,
          component.top < kBorderBand || component.bottom >= page.bottom - kBorderBand,
          width > Width(page) / 4 && height > 0,
          height > Height(page) / 4 && width > 0};
}

int ShorterSide(const Shape& shape) { return std::min(shape.width, shape.height); }
int LongerSide(const Shape& shape) { return std::max(shape.width, shape.height); }
bool IsTooWide(const Shape& shape) { return shape.width > kLargestGlyphSide; }
bool IsTooHigh(const Shape& shape) { return shape.height > kLargestGlyphSide; }
bool FitsGlyph(const Shape& shape) { return !IsTooWide(shape) && !IsTooHigh(shape); }
bool IsOversized(const Shape& shape) { return IsTooWide(shape) && IsTooHigh(shape); }

bool RunsAlongSide(const Shape& shape) { return shape.atSide && shape.height >= kLargestGlyphSide; }
bool RunsAlongTopOrBottom(const Shape& shape) { return shape.atTopOrBottom && shape.width >= kLargestGlyphSide; }

// A piece of the page's own edge, of a shadow along it, or of a frame.
bool BelongsToPageOutline(const Shape& shape) {
  const bool isBlotAtBorder = (shape.atSide || shape.atTopOrBottom) && ShorterSide(shape) >= 60;
  return isBlotAtBorder || RunsAlongSide(shape) || RunsAlongTopOrBottom(shape) || shape.quarterPageWide ||
         shape.quarterPageHigh;
}

bool IsBar(int length, int thickness) { return thickness > 3 && length >= 10 * thickness; }

// Stricter than IsBar: 40 by 4 is a bar but no rule, whereas 90 by 4 is both. A shape across a
// quarter of the page may be thinner.
bool IsRule(int length, int thickness, bool spansQuarterPage) {
  return length > 10 * thickness && (spansQuarterPage || (thickness > 3 && length > kLargestGlyphSide));
}

// Rules are taken out first, since the density test would otherwise turn a thin one into an
// outline.
int16_t KindOfLargeShape(const Shape& shape) {
  if (IsRule(shape.width, shape.height, shape.quarterPageWide)) return EdgeKind::kFlatStroke;
  if (IsRule(shape.height, shape.width, shape.quarterPageHigh)) return EdgeKind::kUprightStroke;
  if (shape.density <= 30) return EdgeKind::kOutline;
  return FitsGlyph(shape) ? EdgeKind::kText : EdgeKind::kRejected;
}

bool IsCompact(const Shape& shape) {
  const int shorter = ShorterSide(shape);
  const int longer = LongerSide(shape);
  // A box of 100 by 300 with 500 pixels is sparse, as 30000 exceeds 58 times 500. From a shorter
  // side of 200 the factor falls to 20, so large boxes need more pixels.
  const bool isSparse = shorter * longer > (shorter < 200 ? 58 : 20) * shape.pixels;
  const bool isLongStrip = longer > kLargestGlyphSide && shorter > 0 && longer > 5 * shorter;
  return longer > 9 && !isSparse && !isLongStrip && !IsBar(longer, shorter) && !BelongsToPageOutline(shape);
}

// A density of exactly 30 rejects an oversized shape here, though it makes an outline in the other
// two branches.
int16_t KindOfCompactShape(const Shape& shape) {
  if (IsOversized(shape)) return shape.density < 30 ? EdgeKind::kOutline : EdgeKind::kRejected;
  // Density above 80 only matters for a shape with one side beyond glyph size.
  return shape.density <= 80 || FitsGlyph(shape) ? EdgeKind::kText : EdgeKind::kRejected;
}

// A width over 80 is enough by itself because KindOfOtherShape has already dealt with shapes large
// in both directions.
bool IsFlatStroke(const Shape& shape) {
  const bool isFlat = shape.height > 0 && (IsTooWide(shape) || shape.width >= 10 * shape.height);
  return isFlat || shape.quarterPageWide || RunsAlongTopOrBottom(shape);
}

bool IsLongUprightLine(const Shape& shape) {
  return IsTooHigh(shape) && shape.width > 0 && shape.height >= 10 * shape.width;
}

// A post under 6 wide needs more support: a height over 80, or a place along the page's side.
bool IsUprightStroke(const Shape& shape) {
  const bool isThickPost = shape.width >= 6 && (IsTooHigh(shape) || shape.height > 10 * shape.width);
  const bool isSlender = shape.height >= 10 * shape.width;
  return isThickPost || IsLongUprightLine(shape) || (isSlender && (RunsAlongSide(shape) || shape.quarterPageHigh));
}

// Small or thin, but no rule: perhaps a mark or a single stroke of a character.
bool IsFragment(const Shape& shape) {
  const bool isLongFlatLine = IsTooWide(shape) && shape.height > 0 && shape.width > 10 * shape.height;
  return (FitsGlyph(shape) || ShorterSide(shape) <= 10) && !IsBar(shape.width, shape.height) && !isLongFlatLine &&
         !IsLongUprightLine(shape) && !BelongsToPageOutline(shape);
}

// The order decides: fragments with a longer side of 2 to 19 become text before any stroke test,
// and larger ones are uncertain only if no stroke test claimed them.
int16_t KindOfOtherShape(const Shape& shape) {
  if (LongerSide(shape) < 2) return EdgeKind::kSpeck;
  if (IsOversized(shape)) return shape.density > 30 ? EdgeKind::kRejected : EdgeKind::kOutline;
  if (IsFragment(shape) && LongerSide(shape) < 20) return EdgeKind::kText;
  if (IsFlatStroke(shape)) return EdgeKind::kFlatStroke;
  if (IsUprightStroke(shape)) return EdgeKind::kUprightStroke;
  if (IsFragment(shape)) return EdgeKind::kUncertain;
  // All three conditions are needed to reject; whatever is left over passes as text.
  const bool isTexture = shape.density > 30 && shape.pixels > 800 && !FitsGlyph(shape);
  return isTexture ? EdgeKind::kRejected : EdgeKind::kText;
}

}  // namespace

// A component of exactly 6000 pixels still takes the second path, where shapes that are not
// compact go on to the finer tests for strokes and fragments.
int16_t ClassifyEdgeShape(const RegionRecord& component, const BoxRect& page) {
  const Shape shape = MeasureShape(component, page);
  if (shape.pixels > kMostGlyphPixels) return KindOfLargeShape(shape);
  return IsCompact(shape) ? KindOfCompactShape(shape) : KindOfOtherShape(shape);
}

}  // namespace qavlexo::edges
