/*
 * Crops regions of the page image at half size, compresses them, and paints text lines and tables
 * over with a colour sampled around them. Cropping writes into room that the caller provides,
 * while erasing changes the page's own pixels, although the image is passed as const. Pictures
 * that should be free of text must therefore be cut after the erasing. Each erasure samples the
 * page as earlier ones left it.
 */
#include "output/pictures.h"

#include "base/block_pool.h"
#include "output/colour_sample.h"
#include "output/document_file.h"

namespace qavlexo {
namespace {

// A box wholly off the page may clip to a negative size, which becomes 0 here. Rows have no
// padding: 7 by 5 pixels in three channels give 3 by 2, a stride of 9 and 18 bytes.
PageImage HalvedShape(PageRect clipped, const PageImage& image) {
  const int width = std::max(Width(clipped), 0) / 2;
  return {nullptr, width, std::max(Height(clipped), 0) / 2, width * Channels(image), image.bitsPerPixel};
}

template <int kChannels>
void HalveRow(const uint8_t* upper, const uint8_t* lower, std::span<uint8_t> halved) {
  for (size_t pixel = 0; pixel < halved.size(); pixel += kChannels) {
    for (int channel = 0; channel < kChannels; ++channel) {
      const size_t left = 2 * pixel + channel;
      // The sum is an int of at most 1020, so it cannot overflow a byte before the division, which
      // rounds down.
      halved[pixel + channel] = (upper[left] + upper[left + kChannels] + lower[left] + lower[left + kChannels]) / 4;
    }
  }
}

void Sample(const PageImage& image, PageRect box, ColourSample& sample) {
  ForEachPixel(image, box, [&](std::span<uint8_t> pixel) { AddToSample(sample, pixel); });
}

void PaintWithMean(const PageImage& image, PageRect box, const ColourSample& sample) {
  const std::array<uint8_t, 3> mean = MeanColour(sample);
  if (Channels(image) == 1) {
    ForEachPixel(image, box, [mean](std::span<uint8_t> pixel) { pixel[0] = mean[0]; });
  } else {
    ForEachPixel(image, box, [mean](std::span<uint8_t> pixel) { std::ranges::copy(mean, pixel.begin()); });
  }
}

// A box to be painted over, and which of the rows and columns around it the page has.
struct Patch : PageRect {
  bool hasAbove, hasBelow, hasLeft, hasRight;
};

// The box is held one pixel right of and below the area to be painted, hence the lower bound of 1.
// The flags keep later sampling inside the image: with top above 1, row top - 2 exists.
Patch MakePatch(const PageImage& image, int left, int top, int right, int bottom) {
  const PageRect box =
      MakePageRect(std::max(left, 1), std::max(top, 1), std::min(right, image.width), std::min(bottom, image.height));
  return {box, box.top > 1, box.bottom<image.height - 1, box.left> 1, box.right < image.width - 1};
}

PageRect PaintedBox(PageRect patch) {
  MoveBy(patch, -1, -1);
  return patch;
}

// The ring must be sampled before the painting. For rows 10 to 20, row 8 above and row 20 below
// are read, and rows 9 to 18 are painted.
void EraseLine(const PageTextLine& line, const PageImage& image) {
  const Patch patch = MakePatch(image, line.left, line.top, line.right + 3, line.bottom);
  ColourSample ring;
  const auto sampleRow = [&](int y) { Sample(image, MakePageRect(patch.left, y, patch.right, y + 1), ring); };
  const auto sampleColumn = [&](int x) { Sample(image, MakePageRect(x, patch.top, x + 1, patch.bottom), ring); };
  if (patch.hasAbove) sampleRow(patch.top - 2);
  if (patch.hasBelow) sampleRow(patch.bottom);
  if (patch.hasLeft) sampleColumn(patch.left - 2);
  if (patch.hasRight) sampleColumn(patch.right);

  PageRect painted = PaintedBox(patch);
  // In colour the box reaches one row and column further, right up to the sampled ring: to row 19
  // in the example above.
  if (Channels(image) == 3) GrowToCover(painted, MakePageRect(painted.left, painted.top, patch.right, patch.bottom));
  PaintWithMean(image, painted, ring);
}

}  // namespace

PageRect CellBounds(const PageTable& table) {
  PageRect bounds = table.cells.front();
  for (const PageTableCell& cell : table.cells) GrowToCover(bounds, cell);
  return bounds;
}

size_t HalvedRegionBytes(PageRect box, const PageImage& image) {
  const PageImage shape = HalvedShape(Intersection(box, WholePage(image)), image);
  return size_t(shape.stride) * shape.height;
}

// The result points into `room` and owns nothing, so the room must outlive it.
PageImage CropHalveRegion(PageRect box, const PageImage& image, std::span<uint8_t> room) {
  assert(room.size() >= HalvedRegionBytes(box, image));
  const PageRect clipped = Intersection(box, WholePage(image));
  PageImage halved = HalvedShape(clipped, image);
  halved.pixels = room.data();
  const auto halveRow = Channels(image) == 3 ? HalveRow<3> : HalveRow<1>;
  const auto sourceRow = [&](int y) { return Row(image, clipped.top + y).data() + clipped.left * Channels(image); };
  // Row 2 * y + 1 stays inside the clipped box because the height was halved rounding down. An
  // empty crop reads no pixels.
  for (int y = 0; y < halved.height && halved.width > 0; ++y) {
    halveRow(sourceRow(2 * y), sourceRow(2 * y + 1), Row(halved, y));
  }
  return halved;
}

std::string CompressWholeImage(const PageImage& image, JpegEncoder encode, int quality) {
  const std::span<uint8_t> jpeg = encode(image, quality);
  // Takes charge of the encoder's block before the copy is made, so that the block goes back to
  // the pool even if the string cannot be built.
  const PoolArray<uint8_t> jpegBlock(jpeg.data());
  return std::string(AsChars(jpeg));
}

std::string CompressHalvedRegion(PageRect box, const PageImage& image, JpegEncoder encode, int quality) {
  const size_t bytes = HalvedRegionBytes(box, image);
  const PoolArray<uint8_t> room = AllocPoolArray<uint8_t>(bytes);
  if (!room) return {};
  return CompressWholeImage(CropHalveRegion(box, image, {room.get(), bytes}), encode, quality);
}

// A corner counts only if the page has both a row and a column beyond it, so a box at the top edge
// takes its colour from the lower two. With margins of 5 and 10, columns 100 to 200 are painted
// from 94 to 208, and the samples come from columns 93 and 210.
void EraseWithCornerColour(PageRect box, EraseMargins margins, const PageImage& image) {
  const Patch patch = MakePatch(image, box.left - margins.before, box.top - margins.before, box.right + margins.after,
                                box.bottom + margins.after);
  ColourSample corners;
  const auto samplePixel = [&](int x, int y) { Sample(image, MakePageRect(x, y, x + 1, y + 1), corners); };
  if (patch.hasAbove && patch.hasLeft) samplePixel(patch.left - 2, patch.top - 2);
  if (patch.hasAbove && patch.hasRight) samplePixel(patch.right, patch.top - 2);
  if (patch.hasBelow && patch.hasLeft) samplePixel(patch.left - 2, patch.bottom);
  if (patch.hasBelow && patch.hasRight) samplePixel(patch.right, patch.bottom);
  PaintWithMean(image, PaintedBox(patch), corners);
}

void EraseTablesFromImage(std::span<const PageTable> tables, const PageImage& image) {
  for (const PageTable& table : tables) {
    // CellBounds reads the first cell unchecked, so a table without cells must be skipped.
    if (!table.cells.empty()) EraseWithCornerColour(CellBounds(table), {.before = 5, .after = 10}, image);
  }
}

void EraseTextFromImage(const PageDocument& document, const PageImage& image) {
  for (const PageTextLine& line : document.text.lines) EraseLine(line, image);
  EraseTablesFromImage(document.tables, image);
}

}  // namespace qavlexo
