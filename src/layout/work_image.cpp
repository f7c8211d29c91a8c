/*
 * Copies a part of the page into a grey work image that fits a pixel budget, and maps boxes and
 * text heights found there back to the page. CopyReducedRegion chooses the factor and either
 * copies the pixels or has ResamplePage shrink them. The ReducedRegion it returns holds all that
 * the mapping functions need, so it has to be kept as long as results are still to be mapped.
 * Smooth3x3Weighted stands apart and filters an image in place.
 */
#include "layout/work_image.h"

#include "base/arithmetic.h"
#include "base/work_arena.h"
#include "page/page_descriptor.h"

namespace qavlexo {
namespace {

constexpr int kWidthMultiple = 4;

// Index 3 at a scale of 2.5 falls on 7.5, which gives 7, or 8 when rounded.
int SourceIndex(int index, double scale, bool rounded) { return int(index * scale + (rounded ? 0.5 : 0.0)); }

// How many destination pixels are sure to have a source pixel after their own.
int CountWithSuccessor(int sourceLength, double scale) { return int((sourceLength - 1) / scale); }

void PickRow(std::span<uint8_t> out, std::span<const uint8_t> row, std::span<const int> columns) {
  for (size_t x = 0; x < out.size(); ++x) out[x] = row[columns[x]];
}

void AverageRows(std::span<uint8_t> out, std::span<const uint8_t> upper, std::span<const uint8_t> lower,
                 std::span<const int> columns, size_t pairedColumns) {
  for (size_t x = 0; x < out.size(); ++x) {
    const int column = columns[x];
    // Past the paired columns the pixel is averaged with itself, so that the read stays inside the
    // row.
    const int next = column + (x < pairedColumns);
    out[x] = uint8_t((upper[column] + upper[next] + lower[column] + lower[next]) >> 2);
  }
}

// Uses the true ratio of the widths, not the whole factor, because the copy's width was cut. An
// area 1003 wide at factor 2 has a copy 500 wide, and x = 250 maps to 250 * 1003 / 500 = 501 past
// the left edge. Multiplying first keeps the fraction until the end. A shrunk region must have a
// copy that is not empty, as its width is the divisor.
int ToPageX(const ReducedRegion& region, int x) {
  return region.area.left + (region.shrunk ? x * Width(region.area) / region.grey.width : x);
}

int ToPageHeight(const ReducedRegion& region, int height) {
  return region.shrunk ? height * Height(region.area) / region.grey.height : height;
}

int ToPageY(const ReducedRegion& region, int y) { return region.area.top + ToPageHeight(region, y); }

}  // namespace

WorkSize LargestWorkSize(int width, int height) {
  // Halving both sides leaves a quarter of the budget.
  return width * height > kLargePagePixels ? WorkSize{width / 2, height / 2} : WorkSize{width, height};
}

ReducedRegion CopyReducedRegion(ConstImageView page, const BoxRect& area, WorkSize largest, Sampling sampling) {
  const ConstImageView source = Crop(page, area);
  const int budget = largest.width * largest.height;
  int factor = 1;
  if (RoundDown(source.width, kWidthMultiple) * source.height > budget) {
    // For 1000 x 800 and a budget of 300000, factor 2 gives 500 x 400 = 200000 and ends the
    // search. The later cut of the width can only lower the area.
    for (factor = 2; (source.width / factor) * (source.height / factor) > budget;) ++factor;
  }

  ReducedRegion region{AllocWorkImage(RoundDown(source.width / factor, kWidthMultiple), source.height / factor), area,
                       factor > 1};
  // Also keeps an empty destination from ResamplePage, which divides by its sides.
  if (!region.grey.pixels || IsEmpty(Bounds(region.grey))) return region;
  if (!region.shrunk) {
    CopyImage(region.grey, Crop(source, Bounds(region.grey)));
  } else if (Failed(ResamplePage(region.grey, source, sampling))) {
    // Callers see a failed resampling just as they see a failed allocation: by null pixels.
    region.grey = {};
  }
  return region;
}

InclusiveBox ToPageBox(const ReducedRegion& region, const InclusiveBox& box) {
  return MakeInclusiveBox(ToPageX(region, box.left), ToPageX(region, box.right), ToPageY(region, box.top),
                          ToPageY(region, box.bottom));
}

LayoutRegion ToPageRegion(const ReducedRegion& region, LayoutRegion line) {
  BoxOf(line) = ToPageBox(region, line);
  line.textHeight = int16_t(ToPageHeight(region, line.textHeight));
  return line;
}

LayoutStatus ResamplePage(ImageView destination, ConstImageView source, Sampling sampling) {
  const ArenaMark mark;
  const std::span<int> columns = AllocWorkArray<int>(destination.width);
  if (AnyMissing(columns)) return LayoutStatus::kArenaExhausted;

  const bool nearest = sampling == Sampling::kNearest;
  const double scaleX = double(source.width) / destination.width;
  const double scaleY = double(source.height) / destination.height;
  // The source columns are the same for each row, so they are worked out once.
  for (int x = 0; x < destination.width; ++x) columns[x] = SourceIndex(x, scaleX, nearest);
  const int pairedColumns = CountWithSuccessor(source.width, scaleX);
  const int pairedRows = CountWithSuccessor(source.height, scaleY);

  for (int y = 0; y < destination.height; ++y) {
    const bool isPaired = y < pairedRows;
    const int sourceY = SourceIndex(y, scaleY, nearest && isPaired);
    if (nearest) {
      PickRow(Row(destination, y), Row(source, sourceY), columns);
    } else {
      // Past the paired rows, `sourceY + isPaired` names the same row again.
      AverageRows(Row(destination, y), Row(source, sourceY), Row(source, sourceY + isPaired), columns, pairedColumns);
    }
  }
  return LayoutStatus::kOk;
}

LayoutStatus Smooth3x3Weighted(ImageView image) {
  const ArenaMark mark;
  std::span<uint8_t> above = AllocWorkArray<uint8_t>(image.width);
  const std::span<uint16_t> columnSums = AllocWorkArray<uint16_t>(image.width);
  if (AnyMissing(above, columnSums)) return LayoutStatus::kArenaExhausted;
  if (image.height < 3) return LayoutStatus::kOk;

  std::ranges::copy(Row(image, 0), above.begin());
  for (int y = 1; y + 1 < image.height; ++y) {
    const std::span<uint8_t> row = Row(image, y);
    const std::span<const uint8_t> below = Row(image, y + 1);
    for (size_t x = 0; x < row.size(); ++x) columnSums[x] = uint16_t(above[x] + 2 * row[x] + below[x]);
    // Saves the row before it is overwritten, since the next row needs its old values; `below` has
    // not been touched yet.
    std::ranges::copy(row, above.begin());
    for (size_t x = 1; x + 1 < row.size(); ++x) {
      // The weights add up to 16, hence the shift by 4. A lone 160 among zeros becomes 40, its
      // direct neighbours 20 and the diagonal ones 10. The largest column sum, 4 * 255, fits 16
      // bits.
      row[x] = uint8_t((columnSums[x - 1] + 2 * columnSums[x] + columnSums[x + 1]) >> 4);
    }
  }
  return LayoutStatus::kOk;
}

}  // namespace qavlexo
