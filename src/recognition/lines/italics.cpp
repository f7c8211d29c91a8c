#include "recognition/lines/italics.h"

#include <array>
#include <climits>
#include <optional>

#include "base/language.h"

namespace qavlexo {
namespace {

// Of 5, 10, 15 and 20 degrees, in 16.16 fixed point.
constexpr std::array<int, 4> kSlantTangents = {5734, 11556, 17560, 23853};
constexpr int kMinProfileColumns = 8;

constexpr int Shift(int tangent, int rowsAboveBottom) { return (tangent * rowsAboveBottom + 32768) >> 16; }

struct Sharpness {
  int64_t spread;  // 256 times the variance of the column profile
  int emptyColumns;
};

std::optional<Sharpness> MeasureSharpness(std::span<const uint16_t> profile) {
  while (!profile.empty() && profile.front() == 0) profile = profile.subspan(1);
  while (!profile.empty() && profile.back() == 0) profile = profile.first(profile.size() - 1);
  const int64_t length = profile.size();
  if (length < kMinProfileColumns) return std::nullopt;
  int64_t sum = 0;
  int64_t sumOfSquares = 0;
  int emptyColumns = 0;
  for (const int64_t ink : profile) {
    sum += ink;
    sumOfSquares += ink * ink;
    emptyColumns += ink == 0;
  }
  const int64_t mean = (16 * sum + length / 2) / length;
  return Sharpness{std::max<int64_t>(0, (256 * sumOfSquares + length / 2) / length - mean * mean), emptyColumns};
}

// `profile` has room for the ink's columns and, before them, for the largest shift.
std::optional<Sharpness> MeasureSheared(ConstImageView ink, int tangent, std::span<uint16_t> profile) {
  std::ranges::fill(profile, 0);
  for (int y = 0; y < ink.height; ++y) {
    const uint8_t* row = Row(ink, y).data();
    uint16_t* columns = profile.last(ink.width + Shift(tangent, ink.height - y)).data();
    for (int x = 0; x < ink.width; ++x) columns[x] += row[x] == kInk;
  }
  return MeasureSharpness(profile);
}

bool IsClearlySharper(Sharpness sheared, Sharpness upright, const BoxRect& box) {
  if (sheared.spread > 3 * upright.spread / 2) return true;
  if (sheared.spread > 4 * upright.spread / 3 && upright.spread >= 12'800) return true;
  if (sheared.spread > 5 * upright.spread / 4 && sheared.emptyColumns > 4 * upright.emptyColumns / 5) return true;
  if (sheared.spread < 7 * upright.spread / 6) return false;
  if (sheared.emptyColumns > 7 * upright.emptyColumns / 6) return true;
  return sheared.emptyColumns > upright.emptyColumns && !IsCjk(g_languageId) && 10 * Height(box) < Width(box);
}

struct RunsOfInk {
  int lone = 0;
  int other = 0;
};

// Marks in `lone` the columns of each run of the profile that is a lone stroke: no wider than a third of the line's
// height, and holding ink over two thirds of it or more. Counts those runs and the others.
RunsOfInk MarkLoneStrokes(std::span<const uint16_t> profile, int height, std::span<uint8_t> lone) {
  std::ranges::fill(lone, 0);
  RunsOfInk runs;
  for (size_t start = 0; start < profile.size();) {
    if (profile[start] == 0) {
      ++start;
      continue;
    }
    size_t end = start;
    int tallest = 0;
    while (end < profile.size() && profile[end] != 0) tallest = std::max<int>(tallest, profile[end++]);
    if (3 * static_cast<int>(end - start) <= height && 3 * tallest >= 2 * height) {
      std::fill(lone.begin() + start, lone.begin() + end, 1);
      ++runs.lone;
    } else {
      ++runs.other;
    }
    start = end;
  }
  return runs;
}

// The letters and figures of an upright face hold no stroke that leans, but a slash does, and on a short line of
// dates, fractions or codes ("7/3/98", "3/16", "K/20/5") its two or three slashes stand upright under the shear and
// sharpen the profile as much as a line of italic would. Sheared, such a stroke stands alone: a narrow run of columns
// holding ink over most of the line's height. The shear is kept only when some slant also sharpens the ink outside
// those strokes, by a tenth or more, as it does every letter of an italic line: italic figures lean with the slashes
// beside them, upright ones sheared at any slant only blur (on drawn dates, at most 1.08 upright against at least 1.12
// italic).
bool IsSharpenedOnlyByLoneStrokes(ConstImageView ink, int tangent, std::span<uint16_t> profile, WorkMemory scratch) {
  if (!MeasureSheared(ink, tangent, profile)) return false;
  const auto lone = CarveArray<uint8_t>(scratch, profile.size());
  const auto rest = CarveArray<uint16_t>(scratch, profile.size());
  if (AnyMissing(lone, rest)) return false;
  const RunsOfInk runs = MarkLoneStrokes(profile, ink.height, lone);
  // Slashes stand between groups of figures, so they are outnumbered by the other runs. Where the lone strokes are
  // the most, the line is one of tall thin letters ("Illinois" in italic): each of them was righted by the shear too,
  // and the few left over are too small a part of the ink to judge the slant by.
  if (runs.lone == 0 || runs.lone >= runs.other) return false;

  // The profiles of the ink left once the lone strokes are set aside, upright and sheared.
  const auto measureRest = [&](int restTangent) {
    std::ranges::fill(rest, 0);
    for (int y = 0; y < ink.height; ++y) {
      const uint8_t* row = Row(ink, y).data();
      const size_t shearedBase = profile.size() - ink.width - Shift(tangent, ink.height - y);
      uint16_t* columns = rest.last(ink.width + Shift(restTangent, ink.height - y)).data();
      for (int x = 0; x < ink.width; ++x) columns[x] += row[x] == kInk && !lone[shearedBase + x];
    }
    return MeasureSharpness(rest);
  };
  const std::optional<Sharpness> upright = measureRest(0);
  if (!upright) return true;
  for (const int restTangent : kSlantTangents) {
    const std::optional<Sharpness> sheared = measureRest(restTangent);
    if (sheared && 10 * sheared->spread > 11 * upright->spread) return false;
  }
  return true;
}

std::optional<int> FindSlant(ConstImageView bitmap, const BoxRect& box, WorkMemory scratch) {
  const auto profile = CarveArray<uint16_t>(scratch, Width(box) + Shift(kSlantTangents.back(), Height(box)));
  if (AnyMissing(profile)) return std::nullopt;
  const ConstImageView ink = Crop(bitmap, box);
  const std::optional<Sharpness> upright = MeasureSheared(ink, 0, profile);
  if (!upright) return std::nullopt;

  Sharpness best{};
  int bestSlant = 0;
  for (int slant = 0; slant < std::ssize(kSlantTangents); ++slant) {
    const std::optional<Sharpness> sheared = MeasureSheared(ink, kSlantTangents[slant], profile);
    if (!sheared) return std::nullopt;
    if (sheared->spread > best.spread) {
      best = *sheared;
      bestSlant = slant;
    }
  }
  if (!IsClearlySharper(best, *upright, box)) return std::nullopt;
  if (IsSharpenedOnlyByLoneStrokes(ink, kSlantTangents[bestSlant], profile, scratch)) return std::nullopt;
  return bestSlant;
}

// How far the shear would carry ink past the bitmap's left edge. A line's image is cut tight, so it mostly does.
int MeasureOverhang(ConstImageView bitmap, const BoxRect& box, int tangent) {
  int overhang = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    const int shift = Shift(tangent, box.bottom - y);
    while (!IsRowBlank(bitmap, y, 0, shift - overhang)) ++overhang;
  }
  return overhang;
}

bool AddLeftMargin(RegionImage& region, int margin, WorkMemory& work) {
  RegionImage wider = region;
  wider.right += margin;
  wider.bitmap = CarveArray<uint8_t>(work, Area(wider)).data();
  if (!wider.bitmap) return false;
  FillImage(PixelsOf(wider), kPaper);
  CopyImage(Crop(PixelsOf(wider), MakeBoxRect(margin, Width(wider), 0, Height(wider))), PixelsOf(region));
  region = wider;
  return true;
}

void Shear(ImageView bitmap, BoxRect& box, int tangent) {
  for (int y = box.top; y < box.bottom; ++y) {
    const auto row = Row(bitmap, y);
    const int shift = Shift(tangent, box.bottom - y);
    for (int x = box.left; x < box.right; ++x) {
      if (row[x] != kInk) continue;
      const int target = std::max(x - shift, 0);
      row[x] = kPaper;
      row[target] = kInk;
      box.left = std::min<int>(box.left, target);
    }
  }
}

void ReslantCharacter(const RegionImage& region, ResultChar& character, int tangent) {
  int left = INT_MAX;
  int right = INT_MIN;
  for (int y = character.top; y < character.bottom; ++y) {
    const int shift = Shift(tangent, character.bottom - y);
    for (int x = character.left; x < character.right; ++x) {
      if (!IsInkAt(region, x, y)) continue;
      left = std::min(left, x + shift);
      right = std::max(right, x + shift);
    }
  }
  if (left > right) return;
  character.left = std::min<int>(left, character.right);
  character.right = right;
}

}  // namespace

void DeslantItalicRegion(ZoneState& zone, RegionImage& region, BoxRect& box, WorkMemory& work) {
  const std::optional<int> slant = FindSlant(PixelsOf(region), box, work);
  if (!slant) return;
  zone.slantIndex = *slant;
  const int overhang = MeasureOverhang(PixelsOf(region), box, kSlantTangents[*slant]);
  if (overhang > 0 && AddLeftMargin(region, overhang, work)) {
    zone.shearMargin = overhang;
    MoveBy(box, overhang, 0);
  }
  Shear(PixelsOf(region), box, kSlantTangents[*slant]);
}

void ReslantSingleLine(ZoneState& zone, ResultLine& line) {
  for (ResultChar& character : Chars(line)) {
    if (SelectRegionForRect(zone, character)) ReslantCharacter(zone.region, character, kSlantTangents[zone.slantIndex]);
  }
  if (line.charCount > 0) line.right = std::max(line.right, Chars(line).back().right);
}

void RemoveShearMargin(const ZoneState& zone, ResultLine& line) {
  if (zone.shearMargin == 0) return;
  const auto moveBack = [&](BoxRect& box) {
    box.left = std::max(box.left - zone.shearMargin, 0);
    box.right = std::max(box.right - zone.shearMargin, 1);
  };
  moveBack(line);
  std::ranges::for_each(Chars(line), moveBack);
}

}  // namespace qavlexo
