// Zones are merged twice from the same start. The first round is free and finds the lines; the second stays inside
// those lines and keeps clear of the others' text, so that a slanted or crowded line is left in several pieces.
#include <optional>

#include "base/language.h"
#include "layout/edges/zone_pairs.h"
#include "layout/regions/raster.h"
#include "layout/size_statistics.h"

namespace qavlexo::zoning {
namespace {

// Lower limit for the size by which stacked parts are judged: a mean height of 30 still counts as
// 50.
constexpr int kLeastBodySize = 50;

// The merge steps get their rules from here. As `pieces` is a view, they change the caller's
// records even through a const Round.
struct Round {
  Pieces pieces;
  ConstImageView edgeMap;
  std::optional<Pieces> lines;  // what the first round made; none during that round
};

// The first zone that contains the whole box, or null. Pieces already merged into others are
// passed over.
const Piece* FindLineHolding(Pieces lines, const InclusiveBox& box) {
  const auto line =
      std::ranges::find_if(lines, [&](const Piece& piece) { return IsZone(piece) && Contains(piece, box); });
  return line == lines.end() ? nullptr : &*line;
}

bool ReachesIntoText(const InclusiveBox& box, const Piece& line, ConstImageView edgeMap) {
  InclusiveBox shared = Intersection(box, line);
  --shared.right;
  // Overlapping boxes alone do no harm; there must be edge pixels in the shared part, which has to
  // be at least 2 high.
  return Height(shared) >= 2 && segmentation::BoxHolds(edgeMap, shared, kInk);
}

bool MayUniteZones(const Round& round, const Piece& taker, const Piece& piece) {
  if (!round.lines) return true;
  const Piece* ownLine = IsZone(piece) ? FindLineHolding(*round.lines, taker) : nullptr;
  // In the second round both parts must lie in the same line of the first. A loose piece has no
  // line here and is refused.
  if (!ownLine || !Contains(*ownLine, piece)) return false;
  const InclusiveBox both = Union(taker, piece);
  // The union can cover ground that neither part did. On a slanted line its corner may reach the
  // text of the next line, and then the two stay apart.
  return std::ranges::none_of(*round.lines, [&](const Piece& line) {
    return &line != ownLine && IsZone(line) && ReachesIntoText(both, line, round.edgeMap);
  });
}

bool MayTakeNeighbour(const Round& round, const Piece& zone, const Piece& piece, int charSize) {
  if (IsMarkBeside(piece, zone, charSize) && MayUniteZones(round, zone, piece)) return true;
  // A loose piece is held to a milder rule than a zone: one line must contain the union, but other
  // lines' text is not looked at.
  return IsLoose(piece) && IsTextBeside(piece, zone, charSize) &&
         (!round.lines || FindLineHolding(*round.lines, Union(zone, piece)));
}

void MergeRegionsSideBySide(const Round& round, int charSize) {
  for (Piece& zone : round.pieces) {
    if (!IsZone(zone)) continue;
    for (auto piece = round.pieces.begin(); piece != round.pieces.end();) {
      if (&*piece != &zone && IsLive(*piece) && MayTakeNeighbour(round, zone, *piece, charSize)) {
        Absorb(zone, *piece);
        // The zone has grown, so pieces passed over before may now be within reach. Each restart
        // costs one live piece, which ends the loop.
        piece = round.pieces.begin();
      } else {
        ++piece;
      }
    }
  }
}

// A zone that `visit` absorbs during its own turn still meets the later ones.
template <class Visit>
void ForEachZonePair(Pieces pieces, Visit visit) {
  for (auto zone = pieces.begin(); zone != pieces.end(); ++zone) {
    if (!IsZone(*zone)) continue;
    for (auto later = zone + 1; later != pieces.end(); ++later) {
      if (IsZone(*later)) visit(*zone, *later);
    }
  }
}

template <class BelongTogether>
void MergeZonePairs(const Round& round, BelongTogether belongTogether) {
  ForEachZonePair(round.pieces, [&](Piece& zone, Piece& later) {
    // The earlier zone of the pair takes the later one and is compared with the rest in its grown
    // form.
    if (belongTogether(zone, later) && MayUniteZones(round, zone, later)) Join(zone, later);
  });
}

void AbsorbNestedRegions(Pieces pieces) {
  ForEachZonePair(pieces, [](Piece& zone, Piece& later) {
    if (Contains(zone, later)) {
      // Of two equal boxes the earlier one takes the other. The round is not consulted, since the
      // union is no larger than the outer box.
      Join(zone, later);
    } else if (Contains(later, zone)) {
      Join(later, zone);
    }
  });
}

bool MergesByShape(LanguageId language) {
  return language == LanguageId::kEnglish || language == LanguageId::kFrench || language == LanguageId::kJapanese;
}

void MergeAlongRows(const Round& round, int charSize) {
  // Marks and loose text come first, so that the pair tests below compare zones at their full
  // extent.
  MergeRegionsSideBySide(round, charSize);
  MergeZonePairs(round, [=](const Piece& a, const Piece& b) { return AreAlignedInRow(a, b, charSize); });
  MergeCrossingZones(round.pieces);
  if (MergesByShape(g_languageId)) MergeZonePairs(round, OverlapAsOneShape);
  // Zones enlarged by the shape test may cross others anew. This step gets the pieces alone, so
  // the lines of the first round do not restrict it.
  MergeCrossingZones(round.pieces);
  MergeZonePairs(round, IsOneMostlyCovered);
}

void MergeAcrossRows(const Round& round, int bodySize) {
  MergeZonePairs(round, [=](const Piece& a, const Piece& b) { return AreStackedParts(a, b, bodySize); });
  if (IsKorean(g_languageId)) MergeCrossingZones(round.pieces);
  AbsorbNestedRegions(round.pieces);
}

}  // namespace

void MergeZonesInTwoRounds(Pieces pieces, ConstImageView edgeMap, Pieces lines) {
  const int charSize = FindDominantCharSize(pieces);
  // The first round works on this copy, which needs room for all pieces; `pieces` itself stays
  // untouched as the start of the second round.
  std::ranges::copy(pieces, lines.begin());
  const Round first{lines, edgeMap};
  MergeAlongRows(first, charSize);
  // Measured after the merges along rows, when `lines` holds whole lines, and before those across
  // rows. The second round uses the same value, so both judge stacked parts alike.
  const int bodySize = std::max(ComputeMeanHeight(lines), kLeastBodySize);
  MergeAcrossRows(first, bodySize);

  // From here on `lines` is only read, as the limits within which `pieces` may merge.
  const Round second{pieces, edgeMap, lines};
  MergeAlongRows(second, charSize);
  MergeAcrossRows(second, bodySize);
}

}  // namespace qavlexo::zoning
