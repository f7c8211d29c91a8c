// What the fuzzers of image input do with each input: probe it as one type, and decode the first pages found.
#pragma once

#include <vector>

#include "base/block_pool.h"
#include "imageio/imageio.h"
#include "imageio/input.h"

namespace qavlexo {

inline void ProbeAndDecode(ImageType type, std::span<const uint8_t> data) {
  constexpr int kPagesToDecode = 3;
  constexpr int64_t kMostPixels = 1'000'000;
  static std::vector<std::byte> pool(2 * kMinBlockPoolBytes);
  PageInfoTable table;
  if (Failed(ProbeImagePages(type, data, table))) return;
  for (int index = 0; index < std::min(table.pageCount, kPagesToDecode); ++index) {
    const PageInfo& info = table.pages[index];
    const int64_t area = int64_t{info.width} * info.height;
    if (area == 0 || area > kMostPixels) continue;
    std::vector<uint8_t> pixels(area * Channels(info));
    const PageImage page{pixels.data(), info.width, info.height, info.width * Channels(info), 8 * Channels(info)};
    (void)DecodeImagePage(type, OpenByteReaderMemory(data), table, index, page, pool);
  }
}

}  // namespace qavlexo
