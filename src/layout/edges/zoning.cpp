// From the components of a text region to the pieces of its lines.
#include "layout/edges/zoning.h"

#include "base/language.h"
#include "layout/sorting.h"
#include "layout/work_list.h"

namespace qavlexo {
namespace {

using namespace zoning;

constexpr int kMaxPiecesOfLine = 16;

bool CopyGlyphs(Pieces pieces, BoundedList<Piece>& glyphs) {
  if (!TakeWorkList(glyphs, pieces.size())) return false;
  for (const Piece& piece : pieces) {
    if (!IsLoose(piece)) continue;
    Piece glyph{BoxOf(piece)};
    glyph.kind = piece.kind;
    glyph.charHeight = int16_t(SpanY(piece));
    Append(glyphs, glyph);
  }
  return true;
}

bool FormZones(const ZoningImages& images, Pieces pieces) {
  GroupComponentsIntoLinesTwoPass(pieces, images.grey.height);
  MarkLineGroups(pieces);
  MarkSingleComponents(pieces, images.edgeMap);
  if (!RegroupRemainingTextComponents(pieces)) return false;
  MarkSpacedGroups(pieces);
  return true;
}

bool RejectPictures(const ZoningImages& images, Pieces pieces) {
  TestAllRegionGreyLevels(pieces, images.grey);
  RejectFaintSpacedGroups(pieces, images.grey);
  MarkSparseTextGroups(pieces);
  return CheckPictureCandidates(pieces, images) && CheckPictureRegionsByComponents(pieces, images.grey);
}

bool IsTooSmallToRead(const Piece& zone) {
  return std::min(SpanX(zone), SpanY(zone)) < (g_languageId == LanguageId::kJapanese ? 10 : 6);
}

// Drops the zones met on the way that are too small.
bool HoldsZone(const Piece& line, Pieces pieces) {
  for (Piece& zone : pieces) {
    if (IsZone(zone) && IsTooSmallToRead(zone)) zone.kind = ComponentKind::kLoose;
    if (IsZone(zone) && Contains(line, zone)) return true;
  }
  return false;
}

// Numbers the lines that hold a zone from the top and returns their count. A zone gets the polarity of its line, that
// line's number in `link` and its own place in the line in `members`; one without a line is left loose.
int NumberZonesByLine(Pieces pieces, Pieces lines) {
  constexpr int kNoLine = -1;
  SortRecordsByTopThenLeft(lines, 0);
  lines = MoveToFront(lines, [&](const Piece& line) { return IsZone(line) && HoldsZone(line, pieces); });
  const int lineCount = std::min(int(lines.size()), kMaxLayoutRegions);

  for (Piece& zone : pieces) zone.link = kNoLine;
  for (int number = 0; number < lineCount; ++number) {
    int16_t place = 0;
    for (Piece& zone : pieces) {
      if (!IsZone(zone) || !Contains(lines[number], zone)) continue;
      if (place == kMaxPiecesOfLine) {
        zone.kind = ComponentKind::kLoose;
        continue;
      }
      SetPolarity(zone, PolarityOf(lines[number]));
      zone.link = number;
      zone.members = place++;
    }
  }
  for (Piece& zone : pieces) {
    if (IsZone(zone) && zone.link == kNoLine) zone.kind = ComponentKind::kLoose;
  }
  return lineCount;
}

// A zone that a rejected shape holds, inked enough to be a picture and five times as tall, is part of that picture.
bool LiesInPicture(const Piece& zone, Pieces pieces) {
  return std::ranges::any_of(pieces, [&](const Piece& picture) {
    return picture.kind == ComponentKind::kRejected && Contains(picture, zone) && Height(picture) >= 5 * Height(zone) &&
           100 * int64_t{picture.pixelCount} >= Area(picture);
  });
}

LayoutRegion RegionOfZone(const Piece& zone) {
  LayoutRegion region{BoxOf(zone), zone.charHeight, PolarityOf(zone), LayoutRegionKind::kHorizontalText};
  region.lineGroup = int16_t(zone.link);
  region.pieceIndex = zone.members;
  return region;
}

}  // namespace

LayoutStatus SegmentTextRegion(const ZoningImages& images, std::span<RegionRecord> components,
                               BoundedList<LayoutRegion>& zones, int& groupCount) {
  const ArenaMark mark;
  FilterTextComponents(components, Bounds(images.grey));
  BoundedList<Piece> glyphs;
  const Pieces lines = AllocWorkArray<Piece>(components.size());
  if (AnyMissing(lines) || !CopyGlyphs(components, glyphs) || !FormZones(images, components) ||
      !RejectPictures(images, components) || !SplitTallRegionsIntoLines(components, Items(glyphs))) {
    return LayoutStatus::kArenaExhausted;
  }
  AttachPiecesToZones(components, Items(glyphs));
  MergeZonesInTwoRounds(components, images.edgeMap, lines);
  TestAllRegionGreyLevels(lines, images.grey);
  groupCount = NumberZonesByLine(components, lines);

  for (const Piece& zone : components) {
    if (IsZone(zone) && !LiesInPicture(zone, components)) Append(zones, RegionOfZone(zone));
  }
  SortRegionsByTopLeft(Items(zones));
  return LayoutStatus::kOk;
}

}  // namespace qavlexo
