#include <optional>

#include "recognition/lines/strips.h"

namespace qavlexo {
namespace {

constexpr int kMinReach = 17;
constexpr int kSparseLaneInk = 10;
constexpr int kMinSplitLineHeight = 15;

struct Alignment {
  ConstImageView bitmap;
  bool vertical;
  std::span<Strip> strips;
};

// Whether bands `index` and `index + 1` of the strip both lie beside the one band of its neighbour.
bool TwoBandsReachInto(const Strip& strip, int index, BandRange wide) {
  if (index + 1 >= strip.bandCount) return false;
  const BandRange first = strip.bands[index];
  const BandRange second = strip.bands[index + 1];
  return first.end > wide.start && second.start < wide.end && wide.end - first.end >= kMinReach &&
         second.start - wide.start >= kMinReach;
}

// Splits band `index` of `joined` at a lane with little ink, where `parted` shows a boundary. False without such a
// lane.
bool SplitLikeNeighbour(const Alignment& alignment, Strip& joined, const Strip& parted, int index, int inkLimit) {
  const BandRange first = parted.bands[index];
  const BandRange second = parted.bands[index + 1];
  const BandRange band = joined.bands[index];
  // Rows drift with the skew, so the search reaches a quarter into both lines.
  const int from = second.start - 1 + (alignment.vertical ? 0 : Length(second) / 4);
  const int downTo = first.end - (alignment.vertical ? 0 : Length(first) / 4);
  for (int lane = std::min(from, band.end - 1); lane >= std::max(downTo, band.start + 1); --lane) {
    if (CountLaneInk(alignment.bitmap, alignment.vertical, joined, lane) >= inkLimit) continue;
    if (InsertBand(joined, index, MakeRange(band.start, lane))) joined.bands[index + 1].start = lane;
    return true;
  }
  return false;
}

// The last of the strips that has a part of line `index`.
std::optional<BandRange> LastPartOfLine(std::span<const Strip> strips, int index) {
  for (int i = std::ssize(strips) - 1; i >= 0; --i) {
    if (Length(strips[i].bands[index]) > 0) return strips[i].bands[index];
  }
  return std::nullopt;
}

// A band beside no earlier one is another line: empty bands keep the two apart.
bool KeepOtherLineApart(std::span<Strip> earlier, Strip& strip, int index, bool vertical) {
  const std::optional<BandRange> line = LastPartOfLine(earlier, index);
  if (!line) return false;
  const BandRange band = strip.bands[index];
  if (band.start > (vertical ? line->end : (line->start + line->end) / 2)) {
    InsertBand(strip, index, {});
    return true;
  }
  if (band.end > line->start) return false;
  for (Strip& other : earlier) InsertBand(other, index, {});
  return true;
}

void JoinInEarlierStrips(std::span<Strip> earlier, int index, BandRange wide) {
  for (int i = std::ssize(earlier) - 1; i >= 0; --i) {
    if (index + 1 >= earlier[i].bandCount || earlier[i].bands[index].end <= wide.start) return;
    JoinBands(earlier[i], index);
  }
}

void AlignBand(const Alignment& alignment, int stripIndex, int index) {
  const std::span<Strip> earlier = alignment.strips.first(stripIndex);
  Strip& previous = earlier.back();
  Strip& strip = alignment.strips[stripIndex];
  if (index >= strip.bandCount) {
    AppendBand(strip, {});
    return;
  }
  if (KeepOtherLineApart(earlier, strip, index, alignment.vertical)) return;

  if (TwoBandsReachInto(strip, index, previous.bands[index])) {
    if (SplitLikeNeighbour(alignment, previous, strip, index, kSparseLaneInk)) return;
    JoinBands(strip, index);
  }
  if (TwoBandsReachInto(previous, index, strip.bands[index])) {
    const bool maySplit = alignment.vertical || Length(previous.bands[index]) >= kMinSplitLineHeight;
    const int inkLimit = alignment.vertical ? kSparseLaneInk : Length(strip.extent) / 16;
    if (maySplit && SplitLikeNeighbour(alignment, strip, previous, index, inkLimit)) return;
    JoinInEarlierStrips(earlier, index, strip.bands[index]);
  }
}

}  // namespace

void AlignStripBands(ConstImageView bitmap, bool vertical, BandDivision& division) {
  const Alignment alignment{bitmap, vertical, Strips(division)};
  for (int index = 0; index < division.strips[0].bandCount; ++index) {
    for (int strip = 1; strip < division.stripCount; ++strip) AlignBand(alignment, strip, index);
  }
  division.lineCount = division.strips[0].bandCount;
}

}  // namespace qavlexo
