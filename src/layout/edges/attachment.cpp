// Gives the zones the glyphs that grouping has left beside them, and settles which of two overlapping zones stays.
#include "base/arithmetic.h"
#include "base/language.h"
#include "layout/edges/zoning.h"
#include "preprocess/raster/box_pixels.h"

namespace qavlexo::zoning {
namespace {

// Marks the loose glyphs for which `isPartOf(glyph, zone)` holds with some zone.
template <class IsPartOf>
void DropGlyphsOfZones(Pieces pieces, Pieces glyphs, IsPartOf isPartOf) {
  for (const Piece& zone : pieces) {
    if (!IsZone(zone)) continue;
    for (Piece& glyph : glyphs) {
      if (isPartOf(glyph, zone)) glyph.kind = ComponentKind::kAbsorbed;
    }
  }
}

bool LiesWellInside(const Piece& glyph, const Piece& zone) { return Contains(zone, WithMargin(glyph, 1)); }
bool IsLesserPart(const Piece& glyph, const Piece& zone) {
  return Contains(zone, glyph) && 2 * Area(glyph) <= Area(zone);
}

// Joins each of the loose `candidates` to the first zone among `pieces` for which `belongsTo(candidate, zone)` holds.
template <class BelongsTo>
void AttachToFirstZone(Pieces pieces, Pieces candidates, BelongsTo belongsTo) {
  // Zones are tested as they stand after earlier joins, so the order of the candidates matters:
  // one taken early can bring the next within reach.
  for (Piece& candidate : candidates) {
    if (!IsLoose(candidate)) continue;
    const auto zone =
        std::ranges::find_if(pieces, [&](const Piece& piece) { return IsZone(piece) && belongsTo(candidate, piece); });
    if (zone != pieces.end()) Join(*zone, candidate);
  }
}

bool StaysInBand(const Piece& piece, const Piece& zone, int slack) {
  return piece.top > zone.top - slack && piece.bottom < zone.bottom + slack;
}

bool IsDashAtEnd(const Piece& glyph, const Piece& zone) {
  // For a zone 30 tall, the dash must be 16 to 59 wide, less than half as tall as wide, and under
  // 15 from the zone.
  const int width = SpanX(glyph);
  return 2 * SpanY(glyph) < width && SpanY(zone) < 2 * width && width < 2 * SpanY(zone) &&
         StaysInBand(glyph, zone, 0) && GapX(glyph, zone) < SpanY(zone) / 2;
}

bool IsLetterAtEnd(const Piece& glyph, const Piece& zone) {
  // Beside a zone 30 tall, a glyph 11 to 39 tall qualifies; one of 20 must lie less than 20 away
  // and stick out by less than 10.
  const int slack = LesserSpanY(glyph, zone) / 2;
  return GapX(glyph, zone) < LesserSpanY(glyph, zone) && StaysInBand(glyph, zone, slack) &&
         SpanY(zone) < 3 * SpanY(glyph) && 3 * SpanY(glyph) < 4 * SpanY(zone) && Misalignment(glyph, zone) < slack;
}

void AttachComponentsToRegions(Pieces pieces, Pieces glyphs) {
  // The first condition turns away a glyph that reaches deeper into the zone than half its own
  // width, as it lies within the line rather than at its end.
  AttachToFirstZone(MoveToFront(pieces, IsZone), glyphs, [](const Piece& glyph, const Piece& zone) {
    return GapX(glyph, zone) >= -(SpanX(glyph) / 2) && (IsDashAtEnd(glyph, zone) || IsLetterAtEnd(glyph, zone));
  });
}

bool IsWordNearEnd(const Piece& piece, const Piece& zone) {
  const int slack = SpanY(zone) / 3;
  return GapX(piece, zone) < 3 * LesserSpanY(piece, zone) / 2 && StaysInBand(piece, zone, slack) &&
         2 * GreaterSpanY(piece, zone) < 3 * LesserSpanY(piece, zone) && Misalignment(piece, zone) < slack;
}

// A quotation mark at the top, or a stop or comma at the bottom.
bool IsPunctuationAtEnd(const Piece& piece, const Piece& zone) {
  // For a zone 30 tall, a piece 6 to 19 tall fits if its top lies 0 to 9 below the zone's top, or
  // its bottom 0 to 9 above the zone's bottom.
  const int slack = SpanY(zone) / 3;
  return GapX(piece, zone) < slack && 3 * SpanY(piece) < 2 * SpanY(zone) && SpanY(zone) < 6 * SpanY(piece) &&
         (InRange(piece.top - zone.top, 0, slack - 1) || InRange(zone.bottom - piece.bottom, 0, slack - 1));
}

void AttachLooseTextToRegions(Pieces pieces) {
  AttachToFirstZone(pieces, pieces, [](const Piece& piece, const Piece& zone) {
    return IsWordNearEnd(piece, zone) || IsPunctuationAtEnd(piece, zone);
  });
}

bool ContinuesBand(const Piece& zone, const Piece& taker) {
  // The test is one-sided: the taker must cover the zone's middle, whatever its own height. A zone
  // from 100 to 130 needs a taker that starts no lower than 115 and ends no higher than 115.
  const int half = SpanY(zone) / 2;
  return taker.top <= zone.top + half && taker.bottom >= zone.bottom - half && GapX(zone, taker) < SpanY(zone);
}

// The union may not touch a third zone, nor cut through anything but loose text.
bool IsUnionClear(const Piece& a, const Piece& b, Pieces zones, Pieces others) {
  const InclusiveBox both = Union(a, b);
  const auto isThirdZone = [&](const Piece& zone) {
    return &zone != &a && &zone != &b && IsZone(zone) && BoxesMeet(zone, both);
  };
  const auto isCut = [&](const Piece& piece) {
    return !IsLoose(piece) && BoxesMeet(piece, both) && !Contains(both, piece);
  };
  return std::ranges::none_of(zones, isThirdZone) && std::ranges::none_of(others, isCut);
}

void MergeOverlappingZoneBands(Pieces pieces) {
  const Pieces zones = MoveToFront(pieces, IsZone);
  for (Piece& zone : zones) {
    // Zones before this one may already have been joined to others, hence the IsZone test on the
    // taker; this zone itself can be given away only at its own turn.
    const auto taker = std::ranges::find_if(zones, [&](const Piece& other) {
      return &other != &zone && IsZone(other) && ContinuesBand(zone, other) &&
             IsUnionClear(zone, other, zones, pieces.subspan(zones.size()));
    });
    if (taker != zones.end()) Join(*taker, zone);
  }
}

// The parts of a Hangul syllable overlap far less than two pieces of one line do.
int RowsToShare(const Piece& a, const Piece& b) {
  // Heights of 40 and 60 must share more than 20 rows, or in Korean more than 8 between syllable
  // parts and more than 36 otherwise.
  if (!IsKorean(g_languageId)) return LesserSpanY(a, b) / 2;
  const auto isLine = [](const Piece& zone) { return 2 * SpanX(zone) > 13 * SpanY(zone); };
  const bool areSyllableParts = !isLine(a) && !isLine(b) && GreaterSpanY(a, b) <= 200;
  return areSyllableParts ? LesserSpanY(a, b) / 5 : 9 * LesserSpanY(a, b) / 10;
}

bool CrossInOneLine(const Piece& a, const Piece& b) {
  const int mostHalves = IsKorean(g_languageId) ? 17 : 7;
  const bool areAlike = mostHalves * LesserSpanY(a, b) >= 2 * GreaterSpanY(a, b);
  // Once enough rows are shared, the heights alone decide, even where one box contains the other:
  // 20 goes with up to 70, or up to 170 in Korean.
  if (ColumnsMeet(a, b) && SharedSpanY(a, b) > RowsToShare(a, b)) return areAlike;
  return Contains(a, b) || Contains(b, a);
}

bool IsLargePicture(const Piece& piece) {
  const bool isLargeForKorean = IsKorean(g_languageId) && SpanX(piece) >= 231 && SpanY(piece) >= 139;
  return piece.kind == ComponentKind::kRejected && (SpanY(piece) > kTallestGlyph || isLargeForKorean);
}

}  // namespace

// `spare` notes whether a zone crossed another before any of them grew.
void MergeCrossingZones(Pieces pieces) {
  const Pieces zones = MoveToFront(pieces, IsZone);
  for (Piece& zone : zones) {
    zone.spare =
        std::ranges::any_of(zones, [&](const Piece& other) { return &other != &zone && BoxesCross(zone, other); });
  }
  // Joining forwards lets a chain collapse in one pass, since the taker's own turn is still to
  // come. Zones that crossed nothing at the start stay out, even if a grown zone now reaches them.
  for (auto zone = zones.begin(); zone != zones.end(); ++zone) {
    if (!zone->spare) continue;
    const auto taker = std::find_if(zone + 1, zones.end(),
                                    [&](const Piece& later) { return later.spare && CrossInOneLine(*zone, later); });
    if (taker != zones.end()) Join(*taker, *zone);
  }
}

void AttachPiecesToZones(Pieces pieces, Pieces glyphs) {
  DropGlyphsOfZones(pieces, glyphs, LiesWellInside);
  DropGlyphsOfZones(pieces, glyphs, IsLesserPart);
  AttachComponentsToRegions(pieces, glyphs);
  // The zones may have grown in the first run, so glyphs that were out of reach when their turn
  // came get a second chance.
  AttachComponentsToRegions(pieces, glyphs);
  AttachLooseTextToRegions(pieces);
  MergeOverlappingZoneBands(pieces);
  DropGlyphsOfZones(pieces, glyphs, LiesWellInside);
  AttachComponentsToRegions(pieces, glyphs);
  MergeCrossingZones(pieces);
  MergeOverlappingZoneBands(pieces);
  // Pictures go first, so that a zone inside one is marked before the zones claim what lies inside
  // them.
  MarkContained(pieces, IsLargePicture, IsLive, ComponentKind::kAbsorbed);
  MarkContained(pieces, IsZone, IsLive, ComponentKind::kAbsorbed);
}

}  // namespace qavlexo::zoning
