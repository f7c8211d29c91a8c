#include <algorithm>
#include <cstring>

#include "preprocess/components/flood_fill.h"
#include "preprocess/raster/filters.h"
#include "preprocess/zone_binarisation.h"

namespace qavlexo {
namespace {

// A speck is a small component: no more ink than a square of a tenth of the line's height (at least two pixels a side),
// within a box at most three times that side.
// A halftoned or dithered line breaks into specks: at least 5 % of its ink lies in them, and there are five or more for
// every line height along it. Decimal points, commas and the dots of i and j stay well below both.
constexpr int kSpeckSideDivisor = 10;
constexpr int kLeastSpeckInkPercent = 5;
constexpr int kLeastSpecksPerHeight = 5;
// Blurred over the dots' spacing, halftoned letters close into strokes whose rough edges leave a few specks. A line
// that keeps four or more for every line height was a photograph, or a ground whose dots the blur turned into a grey
// as dark as the threshold; the blur gained nothing there.
constexpr int kMostSpecksLeftPerHeight = 4;

// Letters printed as a dither, or struck through a worn ribbon onto grainy paper, hold together but keep pinholes of
// paper in their strokes, which solid ink never leaves and which the letters' own counters are far too large to be. One
// for every two line heights along a line is reason enough to read it from its blurred grey.
constexpr int kLineHeightsPerPinhole = 2;

// Grey text of about half tone, dithered to black and white, prints every other pixel of its strokes: the dots meet
// only at their corners, so they form neither the specks of a halftone nor pinholes in solid strokes, and one ink
// pixel in two to four touches ink so. Solid type does so only where a stroke one pixel thick runs at about 45
// degrees: small print at 150 dpi has one such pixel in 18 of its ink or fewer, though print that a light scan thinned
// to hairlines comes to one in 8 on some lines, which read no worse blurred on the whole. Grainy paper has its specks
// stand alone. Where one ink pixel of the page in sixteen, and one for every line height along the line, touches ink
// at a corner alone, the line is a dither of light grey.
constexpr int kInkPerCornerDot = 16;

struct Specks {
  int64_t count = 0;
  int64_t ink = 0;
};

int InkInBox(ConstImageView bilevel, const InclusiveBox& box) {
  return CountInkPixels(Crop(bilevel, MakeBoxRect(box.left, box.right + 1, box.top, box.bottom + 1)));
}

bool AtLeastPerHeight(int64_t count, int perHeight, ConstImageView line) {
  return count * line.height >= int64_t{perHeight} * line.width;
}

int SpeckSide(ConstImageView line) { return std::max(2, line.height / kSpeckSideDivisor); }

// Every speck has a topmost run of ink, narrower than its box, with no ink in the row above it; these runs number at
// least as many as the specks. Counting them needs neither a copy nor a fill; stops at `enough`.
int64_t CountNarrowTopRuns(ConstImageView bilevel, int64_t enough) {
  const int widest = 3 * SpeckSide(bilevel);
  int64_t tops = 0;
  for (int y = 0; y < bilevel.height && tops < enough; ++y) {
    const uint8_t* row = Row(bilevel, y).data();
    const uint8_t* above = y > 0 ? Row(bilevel, y - 1).data() : nullptr;
    for (int x = 0; const void* ink = std::memchr(row + x, kInk, bilevel.width - x);) {
      x = int(static_cast<const uint8_t*>(ink) - row);
      const int start = x;
      while (x < bilevel.width && row[x] == kInk) ++x;
      if (x - start > widest) continue;
      if (!above) {
        ++tops;
        continue;
      }
      const uint8_t* end = above + std::min(bilevel.width, x + 1);
      if (std::find(above + std::max(0, start - 1), end, kInk) == end) ++tops;
    }
  }
  return tops;
}

// False when the copy of the line and the seeds do not fit in `scratch`.
bool CountSpecks(ConstImageView bilevel, WorkMemory scratch, Specks& specks) {
  const auto copy = CarveArray<uint8_t>(scratch, size_t(bilevel.width) * bilevel.height);
  const auto seedRoom = CarveArray<FillSeed>(scratch, kMaxWaitingSeeds);
  if (AnyMissing(copy, seedRoom)) return false;
  const ImageView consumed = PackedView(copy.data(), bilevel.width, bilevel.height);
  CopyImage(consumed, bilevel);

  const int speckSide = SpeckSide(bilevel);
  for (int y = 0; y < consumed.height; ++y) {
    const uint8_t* row = Row(consumed, y).data();
    for (int x = 0; const void* ink = std::memchr(row + x, kInk, consumed.width - x);) {
      x = int(static_cast<const uint8_t*>(ink) - row);
      const InclusiveBox box = FloodFillRegion(consumed, {int16_t(x), int16_t(y)}, seedRoom, {});
      if (box.right - box.left >= 3 * speckSide || box.bottom - box.top >= 3 * speckSide) continue;
      const int own = InkInBox(bilevel, box);
      if (own > speckSide * speckSide) continue;
      ++specks.count;
      specks.ink += own;
    }
  }
  return true;
}

// Whether the line holds at least `perHeight` specks for every line height; lines with too few narrow components for
// that are told apart without counting the specks.
bool HasSpecksPerHeight(ConstImageView bilevel, int perHeight, WorkMemory scratch, Specks& specks) {
  if (bilevel.width == 0 || bilevel.height == 0) return false;
  const int64_t needed = (int64_t{perHeight} * bilevel.width + bilevel.height - 1) / bilevel.height;
  if (CountNarrowTopRuns(bilevel, needed) < needed) return false;
  return CountSpecks(bilevel, scratch, specks) && AtLeastPerHeight(specks.count, perHeight, bilevel);
}

// Doubled, a line holds the page's own pixels in its even rows and columns and a blend of them between, so that a
// pinhole of the page comes out two pixels wide, which the test of single pixels passes over. Light grey text dithered
// and scanned keeps such pinholes in nearly every letter and few of one pixel: a doubled line is tested on the page's
// own pixels too, at the same rate.
bool HasPinholesOfThePage(ConstImageView doubled) {
  const int width = (doubled.width + 1) / 2;
  const int height = (doubled.height + 1) / 2;
  int64_t pinholes = 0;
  for (int y = 2; y + 2 < doubled.height; y += 2) {
    const uint8_t* above = Row(doubled, y - 2).data();
    const uint8_t* row = Row(doubled, y).data();
    const uint8_t* below = Row(doubled, y + 2).data();
    for (int x = 2; x + 2 < doubled.width; x += 2) {
      pinholes += int(row[x] != kInk) & int(row[x - 2] == kInk) & int(row[x + 2] == kInk) & int(above[x] == kInk) &
                  int(below[x] == kInk);
    }
  }
  return pinholes > 0 && kLineHeightsPerPinhole * pinholes * height >= int64_t{width};
}

}  // namespace

bool IsPorousLine(ConstImageView bilevel, bool doubled) {
  int64_t pinholes = 0;
  for (int y = 1; y + 1 < bilevel.height; ++y) {
    const uint8_t* above = Row(bilevel, y - 1).data();
    const uint8_t* row = Row(bilevel, y).data();
    const uint8_t* below = Row(bilevel, y + 1).data();
    // Every pixel is tested in full, without branches, so that the row is tested many pixels at a time.
    int rowPinholes = 0;
    for (int x = 1; x + 1 < bilevel.width; ++x) {
      rowPinholes += int(row[x] != kInk) & int(row[x - 1] == kInk) & int(row[x + 1] == kInk) & int(above[x] == kInk) &
                     int(below[x] == kInk);
    }
    pinholes += rowPinholes;
  }
  if (pinholes > 0 && kLineHeightsPerPinhole * pinholes * bilevel.height >= int64_t{bilevel.width}) return true;
  return doubled && HasPinholesOfThePage(bilevel);
}

bool IsStippledLine(ConstImageView bilevel, bool doubled) {
  // A doubled line holds the page's own pixels in its even rows and columns, and a blend of them between.
  const int step = doubled ? 2 : 1;
  int64_t ink = 0;
  int64_t cornerDots = 0;
  // Nothing outside the line is ink; a row outside it is null.
  const auto rowAt = [&](int y) { return y >= 0 && y < bilevel.height ? Row(bilevel, y).data() : nullptr; };
  const auto inkAt = [&](const uint8_t* row, int x) { return row && x >= 0 && x < bilevel.width && row[x] == kInk; };
  for (int y = 0; y < bilevel.height; y += step) {
    const uint8_t* row = Row(bilevel, y).data();
    const uint8_t* above = rowAt(y - step);
    const uint8_t* below = rowAt(y + step);
    // Paper is passed over a run at a time, and so is ink: of the page's own pixels in a run, all but a lone one have
    // ink of the run beside them. Ink between the page's own columns is left out.
    for (int x = 0; x < bilevel.width;) {
      const void* found = std::memchr(row + x, kInk, size_t(bilevel.width - x));
      if (!found) break;
      const int start = int(static_cast<const uint8_t*>(found) - row);
      int end = start + 1;
      while (end < bilevel.width && row[end] == kInk) ++end;
      x = end;
      const int own = (start + step - 1) / step * step;  // the run's first pixel of the page's own
      if (own >= end) continue;
      const int count = (end - 1 - own) / step + 1;
      ink += count;
      if (count > 1) continue;
      if (inkAt(row, own - step) || inkAt(row, own + step) || inkAt(above, own) || inkAt(below, own)) continue;
      cornerDots +=
          inkAt(above, own - step) || inkAt(above, own + step) || inkAt(below, own - step) || inkAt(below, own + step);
    }
  }
  return cornerDots > 0 && cornerDots * kInkPerCornerDot >= ink && cornerDots * bilevel.height >= bilevel.width;
}

bool IsGrainyLine(ConstImageView bilevel, WorkMemory scratch) {
  Specks specks;
  if (!HasSpecksPerHeight(bilevel, kLeastSpecksPerHeight, scratch, specks)) return false;
  const int ink = CountInkPixels(bilevel);
  return ink > 0 && specks.ink * 100 >= int64_t{ink} * kLeastSpeckInkPercent;
}

bool KeepsGrainOnceBlurred(ConstImageView bilevel, WorkMemory scratch) {
  Specks specks;
  return HasSpecksPerHeight(bilevel, kMostSpecksLeftPerHeight, scratch, specks);
}

void BlurGrain(ConstImageView grey, ImageView out, int radius) {
  const int side = 2 * radius + 1;
  for (int y = 0; y < grey.height; ++y) {
    for (int x = 0; x < grey.width; ++x) {
      int sum = 0;
      for (int dy = -radius; dy <= radius; ++dy) {
        const int row = std::clamp(y + dy, 0, grey.height - 1);
        for (int dx = -radius; dx <= radius; ++dx) sum += At(grey, std::clamp(x + dx, 0, grey.width - 1), row);
      }
      At(out, x, y) = uint8_t((sum + side * side / 2) / (side * side));
    }
  }
}

}  // namespace qavlexo
