#include "preprocess/bands/paper_grain.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <numeric>

namespace qavlexo {
namespace {

// Clean paper is white, so most of its open pixels are counted together.
constexpr uint8_t kWhite = 255;
// A row is judged this many pixels at a time, in a loop that the compiler runs over many pixels at once; a byte holds
// the count of a chunk.
constexpr int kChunk = 240;
// Where fewer than one open pixel in this many is grey, each of them is sought out; else every pixel is passed over.
constexpr int kSparseGrey = 16;

struct RowsAround {
  const uint8_t* levels;
  const uint8_t* row;
  const uint8_t* above;
  const uint8_t* below;
};

void CountOpenPaperOfRow(const RowsAround& rows, int reach, int begin, int end, GreyCounts& counts) {
  std::array<uint8_t, kChunk> grey;  // 1 for an open pixel that is not white
  for (int start = begin; start < end; start += kChunk) {
    const int length = std::min(kChunk, end - start);
    uint8_t white = 0;
    uint8_t others = 0;
    for (int i = 0; i < length; ++i) {
      const int x = start + i;
      const bool open = (rows.row[x] != kInk) & (rows.row[x - reach] != kInk) & (rows.row[x + reach] != kInk) &
                        (rows.above[x] != kInk) & (rows.below[x] != kInk);
      const bool isWhite = rows.levels[x] == kWhite;
      white += open & isWhite;
      grey[i] = open & !isWhite;
      others += grey[i];
    }
    counts[kWhite] += white;
    if (others == 0) continue;
    const uint8_t* levels = rows.levels + start;
    if (others * kSparseGrey < length) {
      for (const uint8_t* at = grey.data();
           (at = static_cast<const uint8_t*>(std::memchr(at, 1, size_t(grey.data() + length - at)))) != nullptr; ++at) {
        ++counts[levels[at - grey.data()]];
      }
    } else {
      for (int i = 0; i < length; ++i) counts[levels[i]] += grey[i];
    }
  }
}

}  // namespace

OpenPaper CountOpenPaper(ConstImageView grey, ConstImageView bilevel, int reach) {
  OpenPaper paper{.reach = reach};
  for (int y = reach; y < grey.height - reach; ++y) {
    const RowsAround rows{Row(grey, y).data(), Row(bilevel, y).data(), Row(bilevel, y - reach).data(),
                          Row(bilevel, y + reach).data()};
    CountOpenPaperOfRow(rows, reach, reach, grey.width - reach, paper.counts);
  }
  return paper;
}

int MedianLevel(const GreyCounts& counts, int64_t total) {
  int level = 0;
  for (int64_t seen = 0; level < 255 && (seen += counts[level]) * 2 < total;) ++level;
  return level;
}

int PaperGrainOf(const OpenPaper& paper) {
  const GreyCounts& counts = paper.counts;
  const int64_t total = std::accumulate(counts.begin(), counts.end(), int64_t{0});
  if (total == 0) return 0;
  const int median = MedianLevel(counts, total);
  int64_t deviation = 0;
  for (int level = 0; level < 256; ++level) deviation += counts[level] * std::abs(level - median);
  return int(deviation * 10 / total);
}

int MeasurePaperGrain(ConstImageView grey, ConstImageView bilevel, int reach) {
  return PaperGrainOf(CountOpenPaper(grey, bilevel, reach));
}

}  // namespace qavlexo
