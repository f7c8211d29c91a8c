/*
 * Decides from the boxes of two pieces whether they form a line, a shape or a character. The tests
 * keep no state and can be asked in any order, but several also depend on the global
 * `g_languageId`. For neighbours in a line a usable character size sets the permitted gap; without
 * one, or with a large one, the measured sizes of the pieces do. Slacks come from whole-number
 * divisions and round down.
 */
#include "layout/edges/zone_pairs.h"

#include "base/arithmetic.h"
#include "base/language.h"

namespace qavlexo::zoning {
namespace {

// Up to these sizes the gaps are measured by the region's character size, and beyond them by the zones themselves.
constexpr int kLargestSizeForNeighbours = 39;
constexpr int kLargestSizeForRows = 46;

bool CoversRows(const Piece& outer, const Piece& inner) {
  return outer.top <= inner.top && inner.bottom <= outer.bottom;
}
bool CoversColumns(const Piece& outer, const Piece& inner) {
  return outer.left <= inner.left && inner.right <= outer.right;
}

// One matching edge is enough, so a low piece may sit at the top or at the bottom of the zone.
bool IsInBand(const Piece& piece, const Piece& zone, int topSlack, int bottomSlack) {
  return CoversRows(zone, piece) || DifferByAtMost(piece.top, zone.top, topSlack) ||
         DifferByAtMost(piece.bottom, zone.bottom, bottomSlack);
}

bool IsMuchTallerAndCovers(const Piece& tall, const Piece& low) {
  return CoversRows(tall, low) && 2 * SpanY(tall) >= 5 * SpanY(low);
}

bool AreBothWide(const Piece& a, const Piece& b, int bodySize) { return std::min(Width(a), Width(b)) >= 3 * bodySize; }

bool AreTooWideToStack(const Piece& a, const Piece& b, int bodySize) {
  const int wider = std::max(Width(a), Width(b));
  // With a body size of 10 Japanese refuses only if both pieces reach 30. Below, the wider one
  // alone decides: 70 is too wide in Korean, 24 in other languages.
  if (g_languageId == LanguageId::kJapanese) return AreBothWide(a, b, bodySize);
  return wider >= (IsKorean(g_languageId) ? 7 * bodySize : 12 * bodySize / 5);
}

bool AreSidesAligned(const Piece& a, const Piece& b, int slack) {
  return DifferByAtMost(a.left, b.left, slack) && DifferByAtMost(a.right, b.right, slack - 1);
}

// An accent or a dot.
bool IsSmallPartOf(const Piece& small, const Piece& body) {
  return 5 * Height(body) >= 17 * Height(small) && CoversColumns(body, small);
}

bool IsNarrowPartOf(const Piece& narrow, const Piece& body) {
  return 10 * Width(body) >= 13 * Width(narrow) && CoversColumns(body, narrow);
}

bool AreStackedHangulParts(const Piece& a, const Piece& b, int bodySize) {
  const int height = std::max(Height(a), Height(b));
  const bool areWide = AreBothWide(a, b, bodySize);
  // An aligned pair is settled here and does not go on to the test for narrow parts, even if its
  // gap is too large. At a height of 30 and a body size of 20, wide pieces may be 2 apart and
  // others 6.
  if (AreSidesAligned(a, b, areWide ? height / 2 : height)) {
    return GapY(a, b) <= (areWide ? height / 15 : std::max(bodySize, height) / 5);
  }
  return (IsNarrowPartOf(a, b) || IsNarrowPartOf(b, a)) && GapY(a, b) <= 2 * height / 17;
}

}  // namespace

bool IsMarkBeside(const Piece& piece, const Piece& zone, int charSize) {
  const int height = SpanY(zone);
  const int quarter = height / 4;
  if (ColumnsCross(piece, zone) || height < 2 * SpanY(piece)) return false;
  if (InRange(charSize, 1, kLargestSizeForNeighbours)) {
    // The bottom gets less slack than the top: in a zone 56 tall, 8 against 14.
    return GapX(piece, zone) <= charSize && IsInBand(piece, zone, quarter, 4 * quarter / 7) &&
           SpanX(piece) <= 2 * SpanY(piece);
  }
  // Also reached when there is no character size. A zone 50 tall then allows a gap of 60, or 30 in
  // Korean.
  return GapX(piece, zone) <= (IsKorean(g_languageId) ? 3 : 6) * height / 5 &&
         IsInBand(piece, zone, quarter, quarter) && height >= 2 * SpanX(piece);
}

bool IsTextBeside(const Piece& piece, const Piece& zone, int charSize) {
  // The height of a dash says nothing about its line, so its width stands in.
  const bool isDash = SpanY(zone) <= 5 && SpanX(zone) >= 3 * SpanY(zone);
  // A dash 20 wide and 4 tall gets a slack of 10, where a quarter of its height would leave 1.
  if (ColumnsCross(piece, zone) || Misalignment(piece, zone) > (isDash ? SpanX(zone) / 2 : SpanY(zone) / 4)) {
    return false;
  }
  const int lesser = LesserSpanY(piece, zone);
  const int greater = GreaterSpanY(piece, zone);
  if (InRange(charSize, 1, kLargestSizeForNeighbours)) {
    return 9 * GapX(piece, zone) <= 10 * charSize && (isDash || 2 * lesser >= greater);
  }
  return GapX(piece, zone) <= 2 * (isDash ? SpanX(zone) : SpanY(zone)) && (isDash || 9 * lesser >= 5 * greater);
}

bool AreAlignedInRow(const Piece& a, const Piece& b, int charSize) {
  const int height = std::min(Height(a), Height(b));
  const auto liesWithin = [&](int gap, int topSlack, int bottomSlack) {
    return FacingDistanceX(a, b) <= gap && DifferByAtMost(a.top, b.top, topSlack) &&
           DifferByAtMost(a.bottom, b.bottom, bottomSlack);
  };
  if (InRange(charSize, 1, kLargestSizeForRows)) {
    // Unlike in IsInBand both edges must agree. At a height of 20 the tops may differ by 12 and
    // the bottoms by 15.
    const int slack = 3 * height / 5;
    return liesWithin(3 * charSize / 2, slack, 5 * slack / 4);
  }
  if (IsKorean(g_languageId)) return liesWithin(3 * height / 2, 7 * height / 10, 7 * height / 10);
  return liesWithin(5 * height / 2, 13 * height / 20, 13 * height / 20);
}

bool OverlapAsOneShape(const Piece& a, const Piece& b) {
  if (!BoxesMeet(a, b)) return false;
  const int width = LesserSpanX(a, b);
  const int height = LesserSpanY(a, b);
  return IsMuchTallerAndCovers(a, b) || IsMuchTallerAndCovers(b, a) ||
         (SharedSpanY(a, b) > height / 3 && SharedSpanX(a, b) > 9 * width / 10) ||
         (SharedSpanY(a, b) > 7 * height / 10 && SharedSpanX(a, b) > 7 * width / 10);
}

bool IsOneMostlyCovered(const Piece& a, const Piece& b) {
  if (!BoxesCross(a, b)) return false;
  const int64_t smaller = std::min(Area(a), Area(b));
  const int64_t larger = std::max(Area(a), Area(b));
  // A smaller area of 110 needs 50 in common and a larger area of at least 253, so two boxes of
  // equal size fail even when they coincide.
  return 11 * int64_t{Area(Intersection(a, b))} >= 5 * smaller && 10 * larger >= 23 * smaller;
}

bool AreStackedParts(const Piece& a, const Piece& b, int bodySize) {
  if (IsChinese(g_languageId) || AreTooWideToStack(a, b, bodySize)) return false;
  if (IsKorean(g_languageId)) return AreStackedHangulParts(a, b, bodySize);
  const int height = std::max(Height(a), Height(b));
  // A height of 40 allows a gap of 7. Overlapping pieces pass here, which is why the last line
  // asks for a gap of at least 0.
  if (GapY(a, b) > 10 * height / 57) return false;
  // A mark over its body may dip into it; two aligned pieces that overlap are two lines.
  if (IsSmallPartOf(a, b) || IsSmallPartOf(b, a)) return true;
  return AreSidesAligned(a, b, 5 * height / 22) && GapY(a, b) >= 0;
}

}  // namespace qavlexo::zoning
