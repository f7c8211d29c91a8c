/*
 * Turns raw blank bands into the few that can part blocks. Within one direction, bands first gain
 * thickness from those beside them, and after that the ones still too thin are removed. The two
 * directions are then played off against each other: a band is trimmed to the outermost bands that
 * cross it, or dropped when fewer than two do. Dropped bands stay in the list with an empty extent
 * until the pass over it ends.
 */
#include "layout/regions/blank_bands.h"

namespace qavlexo::segmentation {
namespace {

// Trimming or dropping a band can take a crossing away from one of the other direction, which the
// next round then notices. The number of rounds is fixed, whether or not anything still changes.
constexpr int kRelatingRounds = 3;

bool LieSideBySide(const BlankBand& a, const BlankBand& b) {
  return Meet(a.lines, {b.lines.first - 1, b.lines.last + 1}) && b.extent.first < a.extent.last &&
         a.extent.first < b.extent.last;
}

// A band takes in the thickness of a neighbour that runs along nearly all of it.
void Join(BlankBand& band, const BlankBand& neighbour) {
  if (!LieSideBySide(band, neighbour)) return;
  // These tell how far the band sticks out beyond the neighbour, negative where the neighbour
  // reaches further. A band of 100 to 500 beside one of 110 to 700 has 10 and -200, so it joins
  // and keeps 110 to 500. The neighbour itself stays unchanged.
  const int before = neighbour.extent.first - band.extent.first, after = band.extent.last - neighbour.extent.last;
  const int maxOverhang = before > 0 && after > 0 ? kBandEndTolerance - 1 : kBandEndTolerance;
  if (std::max(before, after) > maxOverhang) return;
  band = {Hull(band.lines, neighbour.lines), Shared(band.extent, neighbour.extent)};
}

void JoinNeighbours(BlankBands& bands) {
  for (int index = 0; index < bands.list.count; ++index) {
    BlankBand& band = bands.list[index];
    if (IsMargin(bands, band) || Length(band.extent) == bands.lineLength) continue;
    for (int other = index - 1; other >= 0; --other) Join(band, bands.list[other]);
    for (int other = index + 1; other < bands.list.count; ++other) Join(band, bands.list[other]);
  }
}

// A band that runs across much of the page may be somewhat thinner than the threshold.
bool IsSeparator(const BlankBands& bands, const BlankBand& band, int gapThreshold) {
  const int thickness = Length(band.lines), length = Length(band.extent);
  if (IsMargin(bands, band) || thickness > gapThreshold) return true;
  // With a threshold of 12, a horizontal band of 11 or 12 lines passes if it spans more than half
  // the line.
  if (bands.axis == Axis::kRows) return thickness > 8 && thickness > gapThreshold - 2 && length > bands.lineLength / 2;
  return thickness > 9 && length >= 2 * bands.lineLength / 5;
}

// A band that is too thin trades length for the thickness of its neighbours.
void ThickenThinBands(BlankBands& bands, int gapThreshold) {
  for (int index = 0; index < bands.list.count; ++index) {
    BlankBand& band = bands.list[index];
    if (IsSeparator(bands, band, gapThreshold)) continue;
    for (const BlankBand& later : Items(bands.list).subspan(index + 1)) {
      if (!LieSideBySide(band, later)) continue;
      const BlankBand both = {Hull(band.lines, later.lines), Shared(band.extent, later.extent)};
      if (Length(both.lines) >= gapThreshold && Length(both.extent) >= ShortRunLimit(bands)) band = both;
    }
  }
}

void Drop(BlankBand& band) { band.extent = {0, -1}; }
bool IsDropped(const BlankBand& band) { return Length(band.extent) <= 0; }

void TrimToCrossingBands(BlankBands& bands, const BlankBands& crossing) {
  for (BlankBand& band : bands.list) {
    int crossings = 0;
    // Empty at first, so that the first crossing band sets both ends. Crossings at 90 to 120 and
    // 700 to 740 trim an extent of 0 to 1500 to 90 to 740.
    Interval reach = {bands.lineLength, -1};
    for (const BlankBand& other : crossing.list) {
      if (!Meet(band.lines, other.extent) || !Meet(band.extent, other.lines)) continue;
      ++crossings;
      reach = Hull(reach, other.lines);
    }
    band.extent = Shared(band.extent, reach);
    if (crossings < 2 || Length(band.extent) <= ShortRunLimit(bands)) Drop(band);
  }
  RemoveIf(bands.list, IsDropped);
}

// A band may stick out of the outer one by a line.
void DropNestedBands(BlankBands& bands) {
  // Of two equal bands the earlier stays, since the later one is dropped before its turn as the
  // outer.
  for (const BlankBand& outer : bands.list) {
    if (IsDropped(outer)) continue;
    for (BlankBand& inner : bands.list) {
      if (&inner == &outer || IsDropped(inner) || !Covers(outer.extent, inner.extent)) continue;
      if (inner.lines.first == outer.lines.first - 1) ++inner.lines.first;
      if (inner.lines.last == outer.lines.last + 1) --inner.lines.last;
      if (Covers(outer.lines, inner.lines)) Drop(inner);
    }
  }
  RemoveIf(bands.list, IsDropped);
}

}  // namespace

void MergeBlankBands(BlankBands& bands, int gapThreshold) {
  JoinNeighbours(bands);
  ThickenThinBands(bands, gapThreshold);
  // Filtering waits until now because thin bands, too, lend their thickness to others.
  RemoveIf(bands.list, [&](const BlankBand& band) { return !IsSeparator(bands, band, gapThreshold); });
}

void RelateBlankBands(BlankBands& horizontal, BlankBands& vertical) {
  for (int round = 0; round < kRelatingRounds; ++round) {
    TrimToCrossingBands(horizontal, vertical);
    TrimToCrossingBands(vertical, horizontal);
    DropNestedBands(horizontal);
    DropNestedBands(vertical);
  }
}

}  // namespace qavlexo::segmentation
