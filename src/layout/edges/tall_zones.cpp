// A group that a tall neighbour has pulled together from several lines is taken apart again.
#include <array>

#include "layout/edges/zoning.h"
#include "layout/work_list.h"

namespace qavlexo::zoning {
namespace {

// About twice the commonest height of a glyph.
int TallestSingleLine(std::span<const Piece> glyphs) {
  constexpr int kBinHeight = 4;
  constexpr int kBinWithoutGlyphs = 10;
  std::array<int, 128> counts{};
  for (const Piece& glyph : glyphs) ++counts[std::min<size_t>(SpanY(glyph) / kBinHeight, counts.size() - 1)];
  const int commonest = glyphs.empty() ? kBinWithoutGlyphs : int(std::ranges::max_element(counts) - counts.begin());
  return 2 * kBinHeight * commonest;
}

bool ContinuesLine(const Piece& a, const Piece& b) {
  return SharedSpanY(a, b) > LesserSpanY(a, b) / 2 && GapX(a, b) < LesserSpanY(a, b);
}

// The lines among the low members of the zone; none when its tall members carry it.
Pieces GroupRegionComponentsIntoLines(const Piece& zone, Pieces members) {
  const int tallHeight = 2 * SpanY(zone) / 3;
  const Pieces low = MoveToFront(members, [=](const Piece& member) { return SpanY(member) < tallHeight; });
  const Pieces tall = members.subspan(low.size());
  int tallWidth = 0;
  for (const Piece& member : tall) tallWidth += SpanX(member);
  if (tallWidth > SpanX(zone) / 2 || (tall.size() > 1 && tallWidth > tallHeight)) return {};

  GroupRecordsIntoLines(low);
  const Pieces lines = MoveToFront(low, [](const Piece& group) { return IsLoose(group) && group.members > 1; });
  for (Piece& line : lines) {
    const auto taker = std::ranges::find_if(
        lines, [&](const Piece& other) { return &other != &line && IsLoose(other) && ContinuesLine(line, other); });
    if (taker != lines.end()) Absorb(*taker, line);
  }
  return lines;
}

// The further lines take the places of records that are no longer needed, as far as there are any.
void ReplaceByLines(Pieces pieces, Piece& zone, Pieces lines) {
  for (Piece& line : lines) {
    line.kind = ComponentKind::kLineGroup;
    SetPolarity(line, PolarityOf(zone));
  }
  zone = lines.front();
  auto next = lines.begin() + 1;
  for (Piece& piece : pieces) {
    if (next != lines.end() && (piece.kind == ComponentKind::kRejected || !IsLive(piece))) piece = *next++;
  }
}

}  // namespace

bool SplitTallRegionsIntoLines(Pieces pieces, std::span<const Piece> glyphs) {
  const ArenaMark mark;
  BoundedList<Piece*> tallZones;
  BoundedList<Piece> members;
  if (!TakeWorkList(tallZones, pieces.size()) || !TakeWorkList(members, glyphs.size())) return false;
  const int tallestLine = TallestSingleLine(glyphs);
  for (Piece& zone : pieces) {
    if (zone.kind == ComponentKind::kLineGroup && SpanY(zone) > tallestLine) Append(tallZones, &zone);
  }
  for (Piece* zone : tallZones) {
    members.count = 0;
    for (const Piece& glyph : glyphs) {
      if (Contains(*zone, glyph)) Append(members, glyph);
    }
    const Pieces lines = GroupRegionComponentsIntoLines(*zone, Items(members));
    if (lines.size() > 1) ReplaceByLines(pieces, *zone, lines);
  }
  return true;
}

}  // namespace qavlexo::zoning
