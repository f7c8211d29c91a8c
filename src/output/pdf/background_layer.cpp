#include <vector>

#include "output/pdf/layers.h"

namespace qavlexo {
namespace {

// Marks the pixels of a row that have text among their 3 × 3 neighbours. The row is not the page's first or last, and
// its own two ends are left out.
void MarkNearText(ConstImageView mask, int y, std::span<uint8_t> nearText) {
  const uint8_t *above = Row(mask, y - 1).data(), *own = Row(mask, y).data(), *below = Row(mask, y + 1).data();
  const auto column = [=](int x) { return above[x] | own[x] | below[x]; };
  for (int x = 1; x < mask.width - 1; ++x) nearText[x] = column(x - 1) | column(x) | column(x + 1);
}

struct SourceRow {
  const uint8_t* pixels;
  const uint8_t* nearText;
};

// Pixels on and beside the text are replaced by paper: white on grey pages, and on colour pages the last clean colour
// to their left.
template <int kChannels>
void BuildBackgroundRow(std::span<const SourceRow> rows, int pageWidth, std::span<uint8_t> layerRow) {
  std::array<uint8_t, kChannels> paper;
  paper.fill(kPaper);
  const auto average = [&](int left, int columns, uint8_t* result) {
    std::array<unsigned, kChannels> sums{};
    int clean = 0;
    for (const SourceRow& row : rows) {
      for (int x = left; x < left + columns; ++x) {
        const uint8_t* colour = row.nearText[x] ? paper.data() : row.pixels + x * kChannels;
        for (int channel = 0; channel < kChannels; ++channel) sums[channel] += colour[channel];
        clean += !row.nearText[x];
      }
    }
    // One, two or four pixels were summed.
    const int shift = rows.size() * columns / 2;
    for (int channel = 0; channel < kChannels; ++channel) result[channel] = sums[channel] >> shift;
    // Channel by channel: a copy of three bytes would be a call for every pixel.
    if constexpr (kChannels == 3) {
      if (clean >= 3) paper = {result[0], result[1], result[2]};
    }
  };

  const int width = layerRow.size() / kChannels;
  average(1, 1, &layerRow[0]);
  for (int x = 1; x < width - 1; ++x) average(2 * x, 2, &layerRow[x * kChannels]);
  if (width > 1) average(2 * (width - 1), 1 + pageWidth % 2, &layerRow[(width - 1) * kChannels]);
}

}  // namespace

// The outermost pixels of the page are not used.
void BuildMrcBackground(const PageImage& image, ConstImageView mask, const PageImage& layer) {
  const auto buildRow = Channels(image) == 3 ? BuildBackgroundRow<3> : BuildBackgroundRow<1>;
  std::vector<uint8_t> nearTextRoom(kBackgroundScale * image.width);
  const ImageView nearText = PackedView(nearTextRoom.data(), image.width, kBackgroundScale);
  for (int y = 0; y < layer.height; ++y) {
    std::array<SourceRow, kBackgroundScale> rows;
    int count = 0;
    for (int pageY = std::max(2 * y, 1); pageY <= std::min(2 * y + 1, image.height - 2); ++pageY, ++count) {
      MarkNearText(mask, pageY, Row(nearText, count));
      rows[count] = {Row(image, pageY).data(), Row(nearText, count).data()};
    }
    buildRow(std::span(rows).first(count), image.width, Row(layer, y));
  }
}

}  // namespace qavlexo
