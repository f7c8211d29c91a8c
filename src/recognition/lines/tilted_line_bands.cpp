// Lines of heavy typewriting set close together on a slightly tilted page leave no blank row between them, even in
// narrow strips, so a stack of them reaches the line finder as one line and is read as nothing. Their rows still
// thin out between the lines along the tilt: this finds that tilt and cuts the stack where the ink thins.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "recognition/cells/ink.h"
#include "recognition/lines/strips.h"

namespace qavlexo {
namespace {

constexpr int kLanes = 16;
constexpr int kMaxStackHeight = 512;
constexpr int kMinStackHeight = 80;
constexpr int kMinLinePitch = 20;
// Tilts tried either way, in thousandths of a row per column: up to about two degrees.
constexpr int kMaxTiltMilli = 35;
constexpr int kTiltStepMilli = 2;

struct LaneProfiles {
  std::array<std::array<int16_t, kMaxStackHeight>, kLanes> ink;
  std::array<int, kLanes> centre;  // columns, from the middle of the box
  int height;
};

int ShiftAt(int tiltMilli, int offset) { return int(std::lround(double(tiltMilli) * offset / 1000.0)); }

void MeasureLanes(ConstImageView bitmap, const BoxRect& box, LaneProfiles& lanes) {
  lanes.height = Height(box);
  const int middle = (box.left + box.right) / 2;
  for (int k = 0; k < kLanes; ++k) {
    const int left = box.left + k * Width(box) / kLanes;
    const int right = box.left + (k + 1) * Width(box) / kLanes;
    lanes.centre[k] = (left + right) / 2 - middle;
    for (int y = 0; y < lanes.height; ++y) lanes.ink[k][y] = int16_t(CountRowInk(bitmap, box.top + y, left, right));
  }
}

// The ink of the rows of the box once each lane is shifted by the tilt; rows are counted from the box's top.
void ShearedProfile(const LaneProfiles& lanes, int tiltMilli, std::span<int> profile) {
  std::fill(profile.begin(), profile.end(), 0);
  for (int k = 0; k < kLanes; ++k) {
    const int shift = ShiftAt(tiltMilli, lanes.centre[k]);
    for (int y = 0; y < lanes.height; ++y) {
      const int from = y + shift;
      if (from >= 0 && from < lanes.height) profile[y] += lanes.ink[k][from];
    }
  }
}

// The tilt at which the rows gather their ink most sharply.
int FindTilt(const LaneProfiles& lanes, std::span<int> profile) {
  int best = 0;
  int64_t bestScore = -1;
  for (int tilt = -kMaxTiltMilli; tilt <= kMaxTiltMilli; tilt += kTiltStepMilli) {
    ShearedProfile(lanes, tilt, profile);
    int64_t score = 0;
    for (const int ink : profile) score += int64_t(ink) * ink;
    if (score > bestScore) {
      bestScore = score;
      best = tilt;
    }
  }
  return best;
}

// Between two stretches of rows that carry a line's body, the least-ink row, when it is nearly blank. A ragged edge
// that thins out twice between two bodies gives one cut.
int FindThinRows(std::span<const int> profile, std::span<int> boundaries) {
  const int peak = *std::max_element(profile.begin(), profile.end());
  const auto isBody = [&](int y) { return 3 * profile[y] > peak; };
  const int height = int(profile.size());
  int y = 0;
  while (y < height && !isBody(y)) ++y;
  int count = 0;
  while (y < height && count < int(boundaries.size())) {
    while (y < height && isBody(y)) ++y;
    int least = y;
    for (; y < height && !isBody(y); ++y) {
      if (profile[y] < profile[least]) least = y;
    }
    if (y < height && 8 * profile[least] <= peak) boundaries[count++] = least;
  }
  return count;
}

// Rows that are more than nearly blank, once sheared: the box's own margins and the rows that the tilt moves past its
// top and bottom are not.
bool IsInkedRow(std::span<const int> profile, int y, int peak) { return 8 * profile[y] > peak; }

// A stack of lines has lines of one pitch: every band between the cuts, and the first and last from the inked rows,
// is about as high as the others. A single line of large letters, whose ascenders thin out above the body, fails this.
bool AreEvenlySpaced(std::span<const int> cuts, std::span<const int> profile) {
  const int peak = *std::max_element(profile.begin(), profile.end());
  int top = 0;
  while (!IsInkedRow(profile, top, peak)) ++top;
  int bottom = int(profile.size());
  while (!IsInkedRow(profile, bottom - 1, peak)) --bottom;

  std::array<int, kMaxBandsPerStrip> pitches;
  const int bands = int(cuts.size()) + 1;
  for (int i = 0; i < bands; ++i) pitches[i] = (i < int(cuts.size()) ? cuts[i] : bottom) - (i > 0 ? cuts[i - 1] : top);
  std::array<int, kMaxBandsPerStrip> sorted = pitches;
  std::nth_element(sorted.begin(), sorted.begin() + bands / 2, sorted.begin() + bands);
  const int median = sorted[bands / 2];
  if (median < kMinLinePitch) return false;
  for (int i = 1; i + 1 < bands; ++i) {
    if (10 * pitches[i] < 7 * median || 10 * pitches[i] > 13 * median) return false;
  }
  // The outer lines lack the half of a gap, and a last line may have no descenders.
  return 10 * pitches[0] >= 5 * median && 10 * pitches[0] <= 14 * median && 10 * pitches[bands - 1] >= 5 * median &&
         10 * pitches[bands - 1] <= 14 * median;
}

// Runs of inked columns within one band of each strip: about one for each sign of the line.
int CountSignsOfLine(ConstImageView bitmap, const BandDivision& division, int line) {
  int signs = 0;
  for (const Strip& strip : std::span(division.strips).first(division.stripCount)) {
    const BandRange band = strip.bands[line];
    bool inSign = false;
    for (int x = strip.extent.start; x < strip.extent.end; ++x) {
      const bool inked = CountColumnInk(bitmap, x, band.start, band.end) > 0;
      signs += inked && !inSign;
      inSign = inked;
    }
  }
  return signs;
}

// A line of typewriting is many times longer than its pitch and holds a sign or a word for every pitch or so of its
// width; a stamp or a signature whose strokes happen to thin out at one pitch is short for it, or holds far fewer.
bool AreLinesOfText(ConstImageView bitmap, const BoxRect& box, const BandDivision& division) {
  const int pitch = Height(box) / division.lineCount;
  if (Width(box) < 8 * pitch) return false;
  const int least = std::max(3, Width(box) / (3 * pitch));
  for (int line = 0; line < division.lineCount; ++line) {
    if (CountSignsOfLine(bitmap, division, line) < least) return false;
  }
  return true;
}

int TallestBand(const BandDivision& division) {
  int tallest = 0;
  for (const Strip& strip : std::span(division.strips).first(division.stripCount)) {
    for (const BandRange& band : std::span(strip.bands).first(strip.bandCount))
      tallest = std::max(tallest, Length(band));
  }
  return tallest;
}

// A horizontal box several text lines high, of which the blank rows of the strips made one line, or lines of which one
// at least is as high as a stack.
bool MayHoldTouchingLines(const BoxRect& box, const BandDivision& division) {
  if (Height(box) < kMinStackHeight || Height(box) > kMaxStackHeight || Width(box) < 2 * Height(box)) return false;
  return division.lineCount == 1 || TallestBand(division) >= kMinStackHeight;
}

// The cut along the tilt replaces the first division only where it finds more lines, and the first left a band that
// holds one and a half of them or more.
bool SplitsMergedLines(const BandDivision& first, const BandDivision& alongTilt, const BoxRect& box) {
  const int pitch = Height(box) / alongTilt.lineCount;
  return alongTilt.lineCount > first.lineCount && (first.lineCount == 1 || 2 * TallestBand(first) >= 3 * pitch);
}

}  // namespace

void SplitTouchingLinesAlongTilt(ConstImageView bitmap, const BoxRect& box, BandDivision& division) {
  if (!MayHoldTouchingLines(box, division)) return;
  LaneProfiles lanes;
  MeasureLanes(bitmap, box, lanes);
  std::array<int, kMaxStackHeight> rows;
  const std::span<int> profile = std::span(rows).first(lanes.height);
  const int tilt = FindTilt(lanes, profile);
  ShearedProfile(lanes, tilt, profile);

  std::array<int, kMaxBandsPerStrip - 1> slots;
  const int cutCount = FindThinRows(profile, slots);
  const std::span<const int> cuts = std::span(slots).first(cutCount);
  if (cutCount == 0 || !AreEvenlySpaced(cuts, profile)) return;

  // Each strip is narrow enough that the tilt moves a cut by only a few rows within it.
  const int stripCount = std::clamp(Width(box) / 256, 2, kMaxStrips);
  const int middle = (box.left + box.right) / 2;
  BandDivision split{.stripCount = stripCount, .lineCount = cutCount + 1};
  for (int i = 0; i < stripCount; ++i) {
    Strip& strip = split.strips[i];
    strip.extent = MakeRange(box.left + i * Width(box) / stripCount, box.left + (i + 1) * Width(box) / stripCount);
    const int shift = ShiftAt(tilt, (strip.extent.start + strip.extent.end) / 2 - middle);
    int start = box.top;
    for (const int cut : cuts) {
      // Near a corner the tilt may move a cut out of the box; the band there is empty.
      const int row = std::clamp(box.top + cut + shift, start, int(box.bottom));
      AppendBand(strip, MakeRange(start, row));
      start = row;
    }
    AppendBand(strip, MakeRange(start, box.bottom));
  }
  if (AreLinesOfText(bitmap, box, split) && SplitsMergedLines(division, split, box)) division = split;
}

}  // namespace qavlexo
