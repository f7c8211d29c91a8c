// The steps of SegmentTextRegion. All work on one list of constant length, which starts as the components of a region
// with horizontal lines; a record that takes in others grows into a group, and those stay behind as absorbed. Most
// steps take the first match in the list, so its order matters.
#pragma once

#include <span>

#include "base/bounded_list.h"
#include "layout/box_relations.h"
#include "layout/edges/edges.h"
#include "layout/merging.h"

namespace qavlexo::zoning {

// `charHeight` is the height of the tallest member, `meanHeight` their mean and `members` their number. `fill` starts
// as the density of the edges; in a zone it is the polarity.
using Piece = RegionRecord;
using Pieces = std::span<Piece>;

struct ComponentKind {
  static constexpr int16_t kRejected = 0;
  static constexpr int16_t kLoose = 1;  // text that belongs to no zone yet
  static constexpr int16_t kLineGroup = 2;
  static constexpr int16_t kSparseGroup = 3;  // a line group that may be a picture
  static constexpr int16_t kSpacedGroup = 4;  // from the second, wider grouping
  static constexpr int16_t kSingle = 8;
  static constexpr int16_t kDropCap = 48;
  static constexpr int16_t kInsideSingle = 0x4000;
  static constexpr int16_t kAbsorbed = kAbsorbedKind;
};

// Nothing taller is a character.
constexpr int kTallestGlyph = 400;

constexpr bool IsLoose(const Piece& piece) { return piece.kind == ComponentKind::kLoose; }
constexpr bool IsLive(const Piece& piece) { return piece.kind != ComponentKind::kAbsorbed; }

// The kinds that are reported.
constexpr bool IsZone(const Piece& piece) {
  return piece.kind == ComponentKind::kLineGroup || piece.kind == ComponentKind::kSpacedGroup ||
         piece.kind == ComponentKind::kSingle;
}

constexpr ZonePolarity PolarityOf(const Piece& zone) { return ZonePolarity(zone.fill); }
constexpr void SetPolarity(Piece& zone, ZonePolarity polarity) { zone.fill = int16_t(polarity); }

constexpr int SharedSpanX(const Piece& a, const Piece& b) { return SpanX(Intersection(a, b)); }
constexpr int SharedSpanY(const Piece& a, const Piece& b) { return SpanY(Intersection(a, b)); }
constexpr int LesserSpanX(const Piece& a, const Piece& b) { return std::min(SpanX(a), SpanX(b)); }
constexpr int LesserSpanY(const Piece& a, const Piece& b) { return std::min(SpanY(a), SpanY(b)); }
constexpr int GreaterSpanY(const Piece& a, const Piece& b) { return std::max(SpanY(a), SpanY(b)); }

// How far apart the tops or the bottoms are, whichever agree better.
inline int Misalignment(const Piece& a, const Piece& b) {
  return std::min(std::abs(a.top - b.top), std::abs(a.bottom - b.bottom));
}

constexpr void Absorb(Piece& taker, Piece& piece) {
  GrowToCover(taker, piece);
  piece.kind = ComponentKind::kAbsorbed;
}

// The same, for a piece whose characters count towards the taker's text height.
constexpr void Join(Piece& taker, Piece& piece) {
  Absorb(taker, piece);
  taker.charHeight = std::max(taker.charHeight, piece.charHeight);
}

// Returns the chosen pieces, which keep their order.
template <class Chosen>
Pieces MoveToFront(Pieces pieces, Chosen isChosen) {
  size_t count = 0;
  for (Piece& piece : pieces) {
    if (isChosen(piece)) std::swap(pieces[count++], piece);
  }
  return pieces.first(count);
}

// Gives `kind` to the pieces that pass `isInner` and lie inside another that passes `isOuter`.
template <class Outer, class Inner>
void MarkContained(Pieces pieces, Outer isOuter, Inner isInner, int16_t kind) {
  for (const Piece& outer : pieces) {
    if (!isOuter(outer)) continue;
    for (Piece& inner : pieces) {
      if (&inner != &outer && isInner(inner) && Contains(outer, inner)) inner.kind = kind;
    }
  }
}

// line_groups.cpp
void GroupComponentsIntoLinesTwoPass(Pieces pieces, int imageHeight);
// False when the arena is exhausted, like every other bool here.
[[nodiscard]] bool RegroupRemainingTextComponents(Pieces pieces);
// Sorts the pieces by their left side and groups them whatever their kind; the groups are left loose.
void GroupRecordsIntoLines(Pieces pieces);

// piece_kinds.cpp
void FilterTextComponents(Pieces pieces, const BoxRect& image);
void MarkLineGroups(Pieces pieces);
void MarkSingleComponents(Pieces pieces, ConstImageView edgeMap);
void MarkSpacedGroups(Pieces pieces);
void MarkSparseTextGroups(Pieces pieces);

// picture_tests.cpp
void TestAllRegionGreyLevels(Pieces pieces, ConstImageView grey);
void RejectFaintSpacedGroups(Pieces pieces, ConstImageView grey);
[[nodiscard]] bool CheckPictureCandidates(Pieces pieces, const ZoningImages& images);
[[nodiscard]] bool CheckPictureRegionsByComponents(Pieces pieces, ConstImageView grey);

// tall_zones.cpp. Here and below, `glyphs` are copies of the text components as they were before any grouping.
[[nodiscard]] bool SplitTallRegionsIntoLines(Pieces pieces, std::span<const Piece> glyphs);

// attachment.cpp
void AttachPiecesToZones(Pieces pieces, Pieces glyphs);
void MergeCrossingZones(Pieces pieces);

// merge_rounds.cpp. Leaves the zones of the second round in `pieces`, and those of the first, which are the lines that
// hold them, in `lines` of the same length.
void MergeZonesInTwoRounds(Pieces pieces, ConstImageView edgeMap, Pieces lines);

}  // namespace qavlexo::zoning
