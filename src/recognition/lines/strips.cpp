#include "recognition/lines/strips.h"

#include <climits>
#include <cstdlib>

#include "base/language.h"

namespace qavlexo {
namespace {

constexpr int kValleySearchLanes = 10;
constexpr int kValleyMargin = 4;
constexpr int kMinLineHeight = 15;

// A lane is a row of the strip or, for vertical text, a column.
struct Lanes {
  ConstImageView bitmap;
  bool vertical;
  const Strip& strip;
};

int InkOf(const Lanes& lanes, int lane) { return CountLaneInk(lanes.bitmap, lanes.vertical, lanes.strip, lane); }

// Five ink pixels in a straight line through the lane.
bool IsCrossedByStroke(const Lanes& lanes, int lane) {
  for (int along = lanes.strip.extent.start; along < lanes.strip.extent.end; ++along) {
    int across = lane - 2;
    while (across <= lane + 2 &&
           (lanes.vertical ? IsInk(lanes.bitmap, across, along) : IsInk(lanes.bitmap, along, across))) {
      ++across;
    }
    if (across > lane + 2) return true;
  }
  return false;
}

// Leaves one blank lane before the ink.
BandRange TrimToInk(const Lanes& lanes, BandRange range) {
  while (range.end - 1 > range.start && InkOf(lanes, range.end - 1) == 0) --range.end;
  while (range.start + 1 < range.end && InkOf(lanes, range.start + 1) == 0) ++range.start;
  return range;
}

struct Valley {
  int lane;
  int ink;
};

Valley FindValley(const Lanes& lanes, int from, int downTo) {
  Valley best{from, InkOf(lanes, from)};
  for (int lane = from - 1; lane >= downTo; --lane) {
    const int ink = InkOf(lanes, lane);
    if (ink == 0) return {lane, 0};
    if (ink < best.ink) best = {lane, ink};
  }
  return best;
}

// Ideographs have rows that only horizontal strokes run through. So have letters: the row just above their feet.
bool RunsThroughCharacters(const Lanes& lanes, const Valley& valley, bool startedOnStroke) {
  if (IsCjk(g_languageId)) return !startedOnStroke && valley.ink >= 5;
  return 10 * valley.ink >= Length(lanes.strip.extent);
}

// Walks from the far side of `range` to the near one and cuts wherever no stroke crosses. The bands come out in the
// order of the walk.
void CutIntoBands(const Lanes& lanes, BandRange range, Strip& strip) {
  const int walkMargin = lanes.vertical ? 5 : 4;
  const int thinnestBand = lanes.vertical ? 6 : 2;
  strip.bandCount = 0;
  AppendBand(strip, range);
  int lane = range.end - walkMargin;
  while (lane >= range.start + walkMargin && strip.bandCount < kMaxBandsPerStrip) {
    const bool crossed = IsCrossedByStroke(lanes, lane);
    if (crossed && InkOf(lanes, lane) >= 2) {
      --lane;
      continue;
    }
    const int searchEnd = std::max(lane - kValleySearchLanes, range.start + kValleyMargin);
    const Valley valley = FindValley(lanes, lane, searchEnd);
    if (!lanes.vertical && RunsThroughCharacters(lanes, valley, crossed)) {
      lane = searchEnd - 1;
      continue;
    }
    strip.bands[strip.bandCount - 1].start = valley.lane;
    int end = valley.lane;
    while (end > range.start + thinnestBand && InkOf(lanes, end - 1) == 0) --end;
    AppendBand(strip, MakeRange(range.start, end));
    lane = end - 7;
  }
}

void ReverseBands(Strip& strip) { std::reverse(strip.bands.begin(), strip.bands.begin() + strip.bandCount); }

// Removes or joins the bands that are too low to be lines. They run from the bottom up here.
void FilterLineBands(ImageView bitmap, const BoxRect& box, Strip& strip) {
  const int halfShare = Height(box) / strip.bandCount / 2;
  for (int i = 0; i < strip.bandCount && strip.bandCount > 1;) {
    const BandRange band = strip.bands[i];
    const int height = Length(band);
    const int gapBelow = i > 0 ? strip.bands[i - 1].start - band.end : INT_MAX;
    const int gapAbove = i + 1 < strip.bandCount ? band.start - strip.bands[i + 1].end : INT_MAX;
    const bool lineSized = height >= kMinLineHeight && height > halfShare;
    if (!lineSized && height < gapBelow && height < gapAbove) {
      if (height < kMinLineHeight) {
        EraseInk(bitmap, MakeBoxRect(strip.extent.start, strip.extent.end, band.start, band.end));
      }
      RemoveBand(strip, i);
    } else if (height > 10 && height >= halfShare) {
      ++i;
    } else {
      JoinBands(strip, gapBelow <= gapAbove ? i - 1 : i);
    }
  }
}

// Drops ruby beside a column, and rejoins the strokes of a column that fell apart.
void FilterColumnBands(Strip& strip) {
  const int span = strip.bands[strip.bandCount - 1].end - strip.bands[0].start;
  if (strip.bandCount == 2) {
    const int left = Length(strip.bands[0]);
    const int right = Length(strip.bands[1]);
    const int gap = strip.bands[1].start - strip.bands[0].end;
    const bool twoColumns = std::abs(left - right) <= 2 * span / 3 && std::min(left, right) >= std::min(span / 5, gap);
    if (!twoColumns) RemoveBand(strip, left < right ? 0 : 1);
  } else if (3 * span < 40 * strip.bandCount) {
    JoinAllBands(strip);
  }
}

}  // namespace

void FindLineBandsInStrip(ImageView bitmap, const BoxRect& box, Strip& strip) {
  BandRange& extent = strip.extent;
  while (extent.start < extent.end && IsColumnBlank(bitmap, extent.start, box.top + 1, box.bottom)) ++extent.start;
  while (extent.end > extent.start && IsColumnBlank(bitmap, extent.end - 1, box.top + 1, box.bottom)) --extent.end;
  const Lanes rows{bitmap, false, strip};
  CutIntoBands(rows, TrimToInk(rows, {box.top, box.bottom}), strip);
  FilterLineBands(bitmap, box, strip);
  ReverseBands(strip);
}

void FindColumnBandsInStrip(ConstImageView bitmap, const BoxRect& box, Strip& strip) {
  const Lanes columns{bitmap, true, strip};
  CutIntoBands(columns, TrimToInk(columns, {box.left, box.right}), strip);
  ReverseBands(strip);
  FilterColumnBands(strip);
}

}  // namespace qavlexo
