/*
 * Marks the text pixels of a page with 1 in a mask of the page's size. Each line's box is reduced
 * to one channel if need be, split into dark and light by a threshold of its own, and its dark
 * pixels are added to the mask. Lines over pictures and lines that begin with an inverse character
 * are left out. The threshold is Otsu's, found in whole numbers that carry a common exponent.
 */
#include "output/pdf/text_mask.h"

#include "base/block_pool.h"
#include "output/pictures.h"

namespace qavlexo {
namespace {

// The variance between two classes of pixels. It stands for value × 1024^exponent, which keeps it within 64 bits.
struct Separation {
  uint64_t value = 0;
  int exponent = 0;
};

// Both values are brought to the larger exponent first. For 3000 with exponent 1 against 2,000,000
// with exponent 0, the second becomes 1953, so the first is greater.
bool IsGreater(Separation a, Separation b) {
  const int exponent = std::max(a.exponent, b.exponent);
  return a.value >> 10 * (exponent - a.exponent) > b.value >> 10 * (exponent - b.exponent);
}

// The sum is that of the grey levels, so sum divided by count is the mean of the class.
struct PixelClass {
  uint64_t count = 0;
  uint64_t sum = 0;
};

// The result is the product of the counts times the squared distance of the means. Neither class
// may be empty, as both counts divide, and the light mean must not be below the dark one, or the
// unsigned difference would wrap. For 100 pixels of level 50 and 300 of level 200, the distance is
// 150 × 2^14; the weighted value of 4,500,000 exceeds 2^20, so it becomes 4394 with exponent 1.
Separation MeasureSeparation(PixelClass dark, PixelClass light) {
  constexpr int kFractionBits = 14;
  const uint64_t distance = (light.sum << kFractionBits) / light.count - (dark.sum << kFractionBits) / dark.count;
  int exponent = 0;
  const auto scaleDown = [&exponent](uint64_t value) {
    if (value <= 1 << 20) return value;
    ++exponent;
    return value >> 10;
  };
  const uint64_t weighted = scaleDown(distance * scaleDown(dark.count * light.count) >> kFractionBits);
  return {distance * weighted, exponent};
}

// Coloured ink on light paper is dark in at least one channel.
void DarkestChannel(const PageImage& image, BoxRect box, ImageView grey) {
  for (int y = 0; y < grey.height; ++y) {
    // The step of 3 requires an image of three channels. A red pixel of 200, 30, 30 counts as 30.
    const uint8_t* pixel = Row(image, box.top + y).data() + 3 * box.left;
    for (uint8_t& darkest : Row(grey, y)) {
      darkest = std::min({pixel[0], pixel[1], pixel[2]});
      pixel += 3;
    }
  }
}

// More than half of the outline is darker than the threshold.
bool LiesOnDarkGround(ConstImageView grey, int threshold) {
  const auto isDark = [&](int x, int y) { return int(At(grey, x, y) < threshold); };
  int dark = 0;
  for (int x = 0; x < grey.width; ++x) dark += isDark(x, 0) + isDark(x, grey.height - 1);
  for (int y = 0; y < grey.height; ++y) dark += isDark(0, y) + isDark(grey.width - 1, y);
  // The loops look at twice the width plus twice the height, with the corners counted twice, so
  // half of the outline is width plus height: 14 of 28 for a box of 10 by 4.
  return dark > grey.width + grey.height;
}

// Both views show the line's box with one more column and row, where the page has them.
void BinariseMaskBox(ConstImageView grey, PageRect line, ImageView mask) {
  // The threshold comes from the line's box without the added column and row, but is then applied
  // to the whole view.
  const std::optional<int> threshold = OtsuBoxThreshold(Crop(grey, MakeBoxRect(0, Width(line), 0, Height(line))));
  if (!threshold || LiesOnDarkGround(grey, *threshold)) return;
  const uint8_t limit = *threshold;
  for (int y = 0; y < grey.height; ++y) {
    // The old mask value is kept by the OR, so a line whose box overlaps another does not wipe out
    // its text.
    std::ranges::transform(Row(grey, y), Row(mask, y), Row(mask, y).begin(),
                           [limit](uint8_t level, uint8_t masked) { return masked | (level < limit); });
  }
}

bool AddLineToMask(const PageTextLine& line, const PageImage& image, ImageView mask) {
  const PageRect inside = Intersection(line, WholePage(image));
  // A line that is left out is not a failure. A line that reaches the page must have at least one
  // character, as the first is read here.
  if (IsEmpty(inside) || line.chars.front().inverse) return true;
  const BoxRect box =
      Intersection(MakeBoxRect(inside.left, inside.right + 1, inside.top, inside.bottom + 1), Bounds(mask));
  // A grey page is read in place, while a coloured one needs room for its darkest channel.
  if (Channels(image) == 1) {
    const ConstImageView page{image.pixels, image.width, image.height, image.stride};
    BinariseMaskBox(Crop(page, box), inside, Crop(mask, box));
    return true;
  }
  const PoolArray<uint8_t> room = AllocPoolArray<uint8_t>(Area(box));
  if (!room) return false;
  const ImageView grey = PackedView(room.get(), Width(box), Height(box));
  DarkestChannel(image, box, grey);
  BinariseMaskBox(grey, inside, Crop(mask, box));
  return true;
}

// A picture of more than a third of the page counts as its background, on which text is ordinary text.
bool IsBoxInPicture(PageRect box, std::span<const PictureBox> pictures, const PageImage& image) {
  // On a page of 2400 by 3000 pixels the limit is 2,400,000, and a picture of just that area still
  // keeps its text out of the mask.
  const int largest = image.width * image.height / 3;
  return std::ranges::any_of(pictures,
                             [&](PictureBox picture) { return Area(picture) <= largest && Overlap(box, picture); });
}

}  // namespace

std::optional<int> OtsuBoxThreshold(ConstImageView grey) {
  std::array<uint32_t, 256> histogram{};
  for (int y = 0; y < grey.height; ++y) {
    for (const uint8_t level : Row(grey, y)) ++histogram[level];
  }
  PixelClass all{.count = uint64_t(grey.width) * grey.height};
  for (uint64_t level = 0; level < histogram.size(); ++level) all.sum += level * histogram[level];

  // Level 0 is counted in advance; each step then adds its own level, so the dark class holds the
  // levels from 0 up to the threshold.
  PixelClass dark{.count = histogram[0]};
  Separation best;
  // These values stand when no split is found. A box wholly of level 200 gives 1, below which no
  // pixel lies, and one wholly of level 0 gives no threshold.
  int bestThreshold = 1;
  uint64_t bestDarkCount = histogram[0] + histogram[1];
  for (int threshold = 1; threshold <= 254; ++threshold) {
    dark.count += histogram[threshold];
    dark.sum += uint64_t{histogram[threshold]} * threshold;
    // Once the light class is empty there is nothing left to split, and its count would be a
    // divisor of zero. The next line guards the dark class in the same way.
    if (dark.count == all.count) break;
    if (dark.count == 0) continue;
    const Separation separation = MeasureSeparation(dark, {all.count - dark.count, all.sum - dark.sum});
    // Of equal separations the lowest threshold wins.
    if (!IsGreater(separation, best)) continue;
    best = separation;
    bestThreshold = threshold;
    bestDarkCount = dark.count;
  }
  // Text should be the smaller part of its box: of 400 pixels, 200 dark ones still give a
  // threshold and 201 do not.
  return bestDarkCount > all.count / 2 ? std::nullopt : std::optional(bestThreshold);
}

bool BuildTextMask(const PageDocument& document, const PageImage& image, ImageView mask) {
  // The mask must start out empty, because lines only ever add to it.
  FillImage(mask, 0);
  for (const PageTextLine& line : document.text.lines) {
    if (!IsBoxInPicture(line, document.pictures, image) && !AddLineToMask(line, image, mask)) return false;
  }
  for (const PageTable& table : document.tables) {
    for (const PageTextLine& line : table.lines) {
      // Table lines count as text even where a picture overlaps them.
      if (!AddLineToMask(line, image, mask)) return false;
    }
  }
  return true;
}

}  // namespace qavlexo
