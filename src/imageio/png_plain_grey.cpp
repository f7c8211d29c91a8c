#include "imageio/png_plain_grey.h"

#include <libdeflate.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "base/block_pool.h"
#include "imageio/formats.h"
#include "imageio/pixel_rows.h"
#include "imageio/png_chunks.h"

namespace qavlexo {
namespace {

bool IsPlainGrey(const PngHeader& header) {
  return header.isPlain && header.colourType == PNG_COLOR_TYPE_GRAY && (header.bitDepth == 1 || header.bitDepth == 8);
}

// The type of a chunk that a decoder may ignore starts with a small letter.
bool IsAncillary(const PngChunk& chunk) { return InRange(chunk.type >> 24, 'a', 'z'); }

// Joins the data of the image chunks in `buffer`. Empty unless the file is sound up to its end chunk.
std::span<const uint8_t> GatherImageData(ByteReader input, std::span<uint8_t> buffer) {
  size_t used = 0;
  while (const std::optional<PngChunk> chunk = ReadPngChunkStart(input)) {
    if (chunk->type == FourLetterCode("IEND")) return buffer.first(ReadPngChunkData(input, *chunk, {}) ? used : 0);
    if (chunk->type == FourLetterCode("IDAT") && chunk->length <= buffer.size() - used) {
      if (!ReadPngChunkData(input, *chunk, buffer.subspan(used, chunk->length))) break;
      used += chunk->length;
    } else if (!IsAncillary(*chunk) || !SkipPngChunk(input, *chunk)) {
      break;
    }
  }
  return {};
}

// True when the image data inflates to exactly `destination`.
bool InflateImageData(ByteReader input, std::span<uint8_t> destination) {
  const PoolArray<uint8_t> block = AllocPoolArray<uint8_t>(BytesLeft(input));
  if (!block) return false;
  const std::span<const uint8_t> deflated = GatherImageData(input, {block.get(), BytesLeft(input)});
  const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
      libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
  return !deflated.empty() && inflater &&
         libdeflate_zlib_decompress(inflater.get(), deflated.data(), deflated.size(), destination.data(),
                                    destination.size(), nullptr) == LIBDEFLATE_SUCCESS;
}

int PaethPrediction(int left, int above, int corner) {
  if (above == corner) return left;  // as on most of a page, where it spares the arithmetic
  const int leftError = std::abs(above - corner), aboveError = std::abs(left - corner);
  const int cornerError = std::abs(left + above - 2 * corner);
  if (leftError <= aboveError && leftError <= cornerError) return left;
  return aboveError <= cornerError ? above : corner;
}

// Adds to each byte what `predict` makes of its left, upper and upper left neighbours.
template <class Predict>
void AddPredictions(std::span<uint8_t> row, std::span<const uint8_t> above, Predict predict) {
  uint8_t left = 0, corner = 0;
  for (size_t x = 0; x < row.size(); ++x) {
    const uint8_t upper = above[x];
    left = row[x] += predict(left, upper, corner);
    corner = upper;
  }
}

bool UndoFilter(int filter, std::span<uint8_t> row, std::span<const uint8_t> above) {
  switch (filter) {
    case PNG_FILTER_VALUE_NONE:
      return true;
    case PNG_FILTER_VALUE_SUB:
      AddPredictions(row, above, [](int left, int, int) { return left; });
      return true;
    case PNG_FILTER_VALUE_UP:
      AddPredictions(row, above, [](int, int upper, int) { return upper; });
      return true;
    case PNG_FILTER_VALUE_AVG:
      AddPredictions(row, above, [](int left, int upper, int) { return (left + upper) / 2; });
      return true;
    case PNG_FILTER_VALUE_PAETH:
      AddPredictions(row, above, [](int left, int upper, int corner) { return PaethPrediction(left, upper, corner); });
      return true;
  }
  return false;
}

}  // namespace

bool DecodePlainGreyPng(ByteReader input, const PageImage& page) {
  const std::optional<PngHeader> header = ReadPngHeader(input);
  if (!header || !IsPlainGrey(*header) || !DescribesPage(DescribePage(header->width, header->height, 8, 0), page)) {
    return false;
  }
  // Each stored row starts with its filter, and the filters see a row of zeros above the first.
  const int storedWidth = 1 + (page.width * header->bitDepth + 7) / 8;
  const size_t imageBytes = size_t(storedWidth) * page.height;
  const PoolArray<uint8_t> block = AllocPoolArray<uint8_t>(storedWidth + imageBytes);
  if (!block || !InflateImageData(input, {block.get() + storedWidth, imageBytes})) return false;
  const ImageView stored = PackedView(block.get(), storedWidth, 1 + page.height);
  std::ranges::fill(Row(stored, 0), 0);

  for (int y = 0; y < page.height; ++y) {
    const std::span<uint8_t> samples = Row(stored, y + 1).subspan(1);
    if (!UndoFilter(At(stored, 0, y + 1), samples, Row(stored, y).subspan(1))) return false;
    if (header->bitDepth == 1) {
      ExpandBilevelRow(samples, kInk, kPaper, Row(page, y));
    } else {
      std::ranges::copy(samples, Row(page, y).begin());
    }
  }
  return true;
}

}  // namespace qavlexo
