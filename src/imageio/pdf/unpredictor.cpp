/*
 * Undoes the prediction of sample rows as a pipeline stage. Bytes are collected until a row is
 * full, restored in place from their left neighbours and, for PNG, from the row above, and then
 * handed on. The restored row is kept for the next one, so rows must arrive in order from the
 * first.
 */
#include "imageio/pdf/unpredictor.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace qavlexo {
namespace {

constexpr size_t kMaxPredictedRowBytes = 1 << 20;

size_t BytesPerPixel(const Prediction& prediction) {
  // At least 1, also for pixels of one bit: at a distance of 0 a byte would be added to itself.
  return std::max(1, prediction.colours * prediction.bitsPerComponent / 8);
}

size_t RowBytes(const Prediction& prediction) {
  // Rounded up to whole bytes: 10 columns of one 1-bit sample take (10 + 7) / 8 = 2.
  return (size_t(prediction.colours) * prediction.bitsPerComponent * prediction.columns + 7) / 8;
}

bool IsPngPredictor(int predictor) { return predictor >= 10 && predictor <= 15; }

}  // namespace

// The TIFF predictor is taken for whole bytes of samples only, as cross-reference streams have them.
bool IsKnownPrediction(const Prediction& prediction) {
  // Colours and columns are bounded before RowBytes multiplies them; a row size made from an odd
  // bit depth is rejected with that depth below.
  const bool sizesFit = prediction.colours >= 1 && prediction.colours <= 32 && prediction.columns >= 1 &&
                        prediction.columns <= int(kMaxPredictedRowBytes) &&
                        RowBytes(prediction) <= kMaxPredictedRowBytes;
  const int bits = prediction.bitsPerComponent;
  if (!sizesFit || (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16)) return false;
  return prediction.predictor == 1 || IsPngPredictor(prediction.predictor) || (prediction.predictor == 2 && bits == 8);
}

namespace {

// Picks the neighbour nearest to left + up - upLeft, ties going to left, then up. For 10, 20 and
// 12 the estimate is 18, at distances 8, 2 and 6, so up is taken.
uint8_t Paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return uint8_t(left);
  return uint8_t(toUp <= toUpLeft ? up : upLeft);
}

// Each row of a PNG prediction starts with the byte that names its filter.
void UnfilterPngRow(uint8_t filter, std::vector<uint8_t>& row, const std::vector<uint8_t>& above, size_t pixel) {
  for (size_t i = 0; i < row.size(); ++i) {
    const int left = i >= pixel ? row[i - pixel] : 0, up = above[i], upLeft = i >= pixel ? above[i - pixel] : 0;
    switch (filter) {
      case 1:
        row[i] = uint8_t(row[i] + left);
        break;
      case 2:
        row[i] = uint8_t(row[i] + up);
        break;
      case 3:
        // Summed as int: 200 and 100 give 150, where a sum in a byte would wrap.
        row[i] = uint8_t(row[i] + (left + up) / 2);
        break;
      case 4:
        row[i] = uint8_t(row[i] + Paeth(left, up, upLeft));
        break;
    }
  }
}

class Unpredictor final : public Pipeline {
 public:
  Unpredictor(const Prediction& prediction, Pipeline* consumer)
      : Pipeline("unpredictor", consumer),
        prediction_(prediction),
        row_(RowBytes(prediction)),
        above_(RowBytes(prediction)) {}

  void write(unsigned char const* bytes, size_t length) override {
    const bool png = IsPngPredictor(prediction_.predictor);
    for (size_t i = 0; i < length; ++i) {
      if (png && !filterRead_) {
        filter_ = bytes[i];
        if (filter_ > 4) throw std::runtime_error("a row of an unknown PNG filter");
        filterRead_ = true;
        continue;
      }
      row_[filled_++] = bytes[i];
      if (filled_ == row_.size()) EmitRow();
    }
  }

  // A last row that is cut short is dropped, as a row cannot be undone without its neighbours' bytes.
  void finish() override { getNext()->finish(); }

 private:
  void EmitRow() {
    const size_t pixel = BytesPerPixel(prediction_);
    if (IsPngPredictor(prediction_.predictor)) {
      UnfilterPngRow(filter_, row_, above_, pixel);
    } else {
      // Runs left to right, so that each byte adds one already restored: 10, 5, 5 at one byte a
      // pixel becomes 10, 15, 20.
      for (size_t i = pixel; i < row_.size(); ++i) row_[i] = uint8_t(row_[i] + row_[i - pixel]);
    }
    getNext()->write(row_.data(), row_.size());
    // Saved once restored, since the PNG filters refer to restored bytes; the first row sees the
    // zeros that above_ starts with.
    above_ = row_;
    filled_ = 0;
    filterRead_ = false;
  }

  Prediction prediction_;
  std::vector<uint8_t> row_, above_;
  size_t filled_ = 0;
  uint8_t filter_ = 0;
  bool filterRead_ = false;
};

}  // namespace

std::unique_ptr<Pipeline> MakeUnpredictor(const Prediction& prediction, Pipeline* consumer) {
  return std::make_unique<Unpredictor>(prediction, consumer);
}

}  // namespace qavlexo
