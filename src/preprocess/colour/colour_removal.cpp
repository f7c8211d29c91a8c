/*
 * Removes one colour, such as that of a stamp, from a page held both in colour and in grey. Pixels
 * close to the colour are marked in a mask, the mask's components are listed as stains, and each
 * stain is painted over in both forms with the background found around it. Closeness is judged in
 * luma and chroma, computed with fixed-point tables. The mask has to be made twice, since listing
 * the components destroys it.
 */
#include <algorithm>
#include <cstdlib>

#include "preprocess/colour/rgb_pixels.h"
#include "preprocess/components/listing.h"
#include "preprocess/preprocess.h"
#include "preprocess/raster/box_pixels.h"
#include "preprocess/raster/otsu.h"

namespace qavlexo {
namespace {

using ShareTable = std::array<int32_t, 256>;

// The cast truncates, and the added one keeps a sum of three shares from falling just short. For
// white, the luma shares sum to 224258, which shifts down to 219; without the ones they would give
// 224255 and 218.
constexpr ShareTable MakeShareTable(double coefficient, int fractionBits) {
  ShareTable table{};
  for (int value = 0; value < 256; ++value) table[value] = int32_t(coefficient * (1 << fractionBits) * value) + 1;
  return table;
}

// ITU-R BT.601 in the studio range.
constexpr int kYCbCrBits = 10;
constexpr ShareTable kLumaOfRed = MakeShareTable(0.299 * 219 / 255, kYCbCrBits);
constexpr ShareTable kLumaOfGreen = MakeShareTable(0.587 * 219 / 255, kYCbCrBits);
constexpr ShareTable kLumaOfBlue = MakeShareTable(0.114 * 219 / 255, kYCbCrBits);
// Shared by blue in Cb and red in Cr, which have the same coefficient.
constexpr ShareTable kOwnChroma = MakeShareTable(0.5 * 224 / 255, kYCbCrBits);
constexpr ShareTable kCbOfRed = MakeShareTable(0.168736 * 224 / 255, kYCbCrBits);
constexpr ShareTable kCbOfGreen = MakeShareTable(0.331264 * 224 / 255, kYCbCrBits);
constexpr ShareTable kCrOfGreen = MakeShareTable(0.418688 * 224 / 255, kYCbCrBits);
constexpr ShareTable kCrOfBlue = MakeShareTable(0.081312 * 224 / 255, kYCbCrBits);
static_assert(kLumaOfRed[1] == 263 && kLumaOfRed[255] == 67'053);

constexpr int kGreyBits = 14;
constexpr ShareTable kGreyOfRed = MakeShareTable(0.2989, kGreyBits);
constexpr ShareTable kGreyOfGreen = MakeShareTable(0.5870, kGreyBits);
constexpr ShareTable kGreyOfBlue = MakeShareTable(0.1140, kGreyBits);

struct StudioColour {
  int luma, cb, cr;
};

// The page in its two forms, and a mask with ink where it has the unwanted colour.
struct StainedPage {
  PageImage source;
  ImageView grey;
  ImageView mask;
};

// White has luma 219 + 16 = 235. Chroma sums can be negative, and the shift rounds them down:
// black sums to -1, which stays -1 and gives 127.
StudioColour ToStudioColour(Rgb colour) {
  const auto [red, green, blue] = colour;
  return {((kLumaOfRed[red] + kLumaOfGreen[green] + kLumaOfBlue[blue]) >> kYCbCrBits) + 16,
          ((kOwnChroma[blue] - kCbOfRed[red] - kCbOfGreen[green]) >> kYCbCrBits) + 128,
          ((kOwnChroma[red] - kCrOfGreen[green] - kCrOfBlue[blue]) >> kYCbCrBits) + 128};
}

// The coefficients add up to 0.9999, so white comes out as 254.
int GreyOf(Rgb colour) {
  return (kGreyOfRed[colour.red] + kGreyOfGreen[colour.green] + kGreyOfBlue[colour.blue]) >> kGreyBits;
}

// Compares squared distances, which avoids a root. Differences of 20, 20 and 9 give 881 and are
// alike; 20, 20 and 10 give exactly 900 and are not.
bool AreAlike(const StudioColour& a, const StudioColour& b) {
  constexpr int kTolerance = 30;
  const auto square = [](int value) { return value * value; };
  return square(a.luma - b.luma) + square(a.cb - b.cb) + square(a.cr - b.cr) < square(kTolerance);
}

// Writes every pixel of the mask, so it needs no clearing and can be run again after listing.
void MarkColour(const StainedPage& page, Rgb colour) {
  const StudioColour unwanted = ToStudioColour(colour);
  for (int y = 0; y < page.mask.height; ++y) {
    const auto colours = Row(page.source, y);
    const auto mask = Row(page.mask, y);
    for (int x = 0; x < std::ssize(mask); ++x) {
      mask[x] = AreAlike(ToStudioColour(ColourInRow(colours, x)), unwanted) ? kInk : kPaper;
    }
  }
}

// What runs across the whole page is taken for its background.
bool IsStain(const InclusiveBox& box, ConstImageView page) {
  // Marks under 4 pixels in both directions are left alone; one of 4 by 1 counts.
  return Width(box) < page.width && Height(box) < page.height && (Width(box) >= 4 || Height(box) >= 4);
}

template <class Visit>
void ForEachMarked(ConstImageView mask, const InclusiveBox& box, uint8_t mark, Visit visit) {
  // Both far sides are included and nothing is clipped, so the box must lie within the mask.
  for (int y = box.top; y <= box.bottom; ++y) {
    const auto row = Row(mask, y);
    for (int x = box.left; x <= box.right; ++x) {
      if (row[x] == mark) visit(x, y);
    }
  }
}

// Of equally common levels the darkest wins, and counts that are all zero give 0.
uint8_t CommonestLevel(const LevelCounts& counts) { return std::ranges::max_element(counts) - counts.begin(); }

// Only paper in the mask is counted, so the unwanted colour can't become the background.
uint8_t FindBackgroundGrey(const StainedPage& page, const InclusiveBox& window) {
  LevelCounts greys{};
  ForEachMarked(page.mask, window, kPaper, [&](int x, int y) { ++greys[At(page.grey, x, y)]; });
  return CommonestLevel(greys);
}

Rgb FindBackgroundColour(const StainedPage& page, const InclusiveBox& window, int backgroundGrey) {
  ColourTotal likeBackground{};
  ForEachMarked(page.mask, window, kPaper, [&](int x, int y) {
    const Rgb colour = ColourInRow(Row(page.source, y), x);
    // Averages only pixels whose own grey is within 9 of the background's, which keeps nearby text
    // out of the mean.
    if (std::abs(GreyOf(colour) - backgroundGrey) < 10) AddColour(likeBackground, colour);
  });
  if (likeBackground.count > 0) return MeanColourOf(likeBackground);

  // Reached when the grey image and the colours disagree too much for a match. Each channel then
  // gives its commonest level by itself, so the result may be a colour that no single pixel has.
  std::array<LevelCounts, 3> channels{};
  ForEachMarked(page.mask, window, kPaper, [&](int x, int y) {
    for (int channel = 0; channel < 3; ++channel) ++channels[channel][Row(page.source, y)[3 * x + channel]];
  });
  return {CommonestLevel(channels[0]), CommonestLevel(channels[1]), CommonestLevel(channels[2])};
}

void PaintOver(const StainedPage& page, const InclusiveBox& stain) {
  constexpr int kSurroundings = 50;
  // Clipped to the page, as the surroundings of a stain near an edge would reach beyond it.
  const InclusiveBox window = Intersection(WithMargin(stain, kSurroundings), WholeImageBox(page.mask));
  const uint8_t grey = FindBackgroundGrey(page, window);
  const Rgb colour = FindBackgroundColour(page, window, grey);
  // The mask keeps its ink here, so painted pixels never count as background for a later stain.
  ForEachMarked(page.mask, stain, kInk, [&](int x, int y) {
    At(page.grey, x, y) = grey;
    std::ranges::copy(std::array{colour.red, colour.green, colour.blue}, &Row(page.source, y)[3 * x]);
  });
}

}  // namespace

void RemoveColour(const PageImage& source, ImageView grey, Rgb colour) {
  const ArenaMark mark;
  ComponentBoxList stains = AllocComponentBoxList();
  const StainedPage page{source, grey, AllocWorkImage(grey.width, grey.height)};
  // Without memory for the list or the mask, the page stays as it is.
  if (AnyMissing(stains.slots) || !page.mask.pixels) return;

  MarkColour(page, colour);
  const auto list = [&](const InclusiveBox& box) {
    if (IsStain(box, grey)) Append(stains, {box});
    // Stops the listing once there is no room for another stain.
    return !IsFull(stains);
  };
  if (!ConsumeComponents(page.mask, list) || stains.count == 0) return;

  // Listing has erased the mask.
  MarkColour(page, colour);
  // Painting starts only after the whole page has been marked again, because painted pixels no
  // longer have the colour to be found by.
  for (const ComponentBox& stain : stains) PaintOver(page, stain);
}

}  // namespace qavlexo
