// The filters that expand their data, with a limit on what each puts out. The parser's own are replaced, since they
// decode whatever a stream holds; the predictors that cross-reference streams use come with them. The other filters
// shrink their data, and stay the parser's.
#include "imageio/pdf/limits.h"

#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_RunLength.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFStreamFilter.hh>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace qavlexo {
namespace {

// Passes on at most the stream's limit, and counts what it passes on to the document's.
class BoundedOutput final : public Pipeline {
 public:
  explicit BoundedOutput(Pipeline* consumer) : Pipeline("bounded output", consumer) {}

  void write(unsigned char const* bytes, size_t length) override {
    written_ += length;
    ChargePdfDecoded(written_, length);
    getNext()->write(bytes, length);
  }

  void finish() override { getNext()->finish(); }

 private:
  size_t written_ = 0;
};

int IntegerEntry(QPDFObjectHandle parameters, const char* key, int otherwise) {
  QPDFObjectHandle value = NodeKey(parameters, key);
  return value.isInteger() ? value.getIntValueAsInt() : otherwise;
}

// How rows of samples were predicted before they were compressed.
struct Prediction {
  int predictor = 1;  // 1 none, 2 TIFF, 10 to 15 PNG
  int colours = 1;
  int bitsPerComponent = 8;
  int columns = 1;
};

constexpr size_t kMaxPredictedRowBytes = 1 << 20;

size_t BytesPerPixel(const Prediction& prediction) {
  return std::max(1, prediction.colours * prediction.bitsPerComponent / 8);
}

size_t RowBytes(const Prediction& prediction) {
  return (size_t(prediction.colours) * prediction.bitsPerComponent * prediction.columns + 7) / 8;
}

bool IsPngPredictor(int predictor) { return predictor >= 10 && predictor <= 15; }

// The TIFF predictor is taken for whole bytes of samples only, as cross-reference streams have them.
bool IsKnownPrediction(const Prediction& prediction) {
  const bool sizesFit = prediction.colours >= 1 && prediction.colours <= 32 && prediction.columns >= 1 &&
                        prediction.columns <= int(kMaxPredictedRowBytes) &&
                        RowBytes(prediction) <= kMaxPredictedRowBytes;
  const int bits = prediction.bitsPerComponent;
  if (!sizesFit || (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16)) return false;
  return prediction.predictor == 1 || IsPngPredictor(prediction.predictor) || (prediction.predictor == 2 && bits == 8);
}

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
      for (size_t i = pixel; i < row_.size(); ++i) row_[i] = uint8_t(row_[i] + row_[i - pixel]);
    }
    getNext()->write(row_.data(), row_.size());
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

// Codes of 9 to 12 bits, 256 to clear the table and 257 to end; the code width grows one code early unless the
// stream says otherwise.
class LzwDecoder final : public Pipeline {
 public:
  LzwDecoder(bool earlyChange, Pipeline* consumer) : Pipeline("lzw", consumer), early_(earlyChange ? 1 : 0) {
    for (int code = 0; code < 256; ++code) {
      prefix_[size_t(code)] = -1;
      suffix_[size_t(code)] = uint8_t(code);
    }
    Clear();
  }

  void write(unsigned char const* bytes, size_t length) override {
    for (size_t i = 0; i < length && !ended_; ++i) {
      bits_ = bits_ << 8 | bytes[i];
      bitCount_ += 8;
      while (bitCount_ >= width_ && !ended_) {
        bitCount_ -= width_;
        Code(int(bits_ >> bitCount_ & ((1u << width_) - 1)));
      }
    }
  }

  void finish() override { getNext()->finish(); }

 private:
  static constexpr int kClear = 256, kEnd = 257, kFirstFree = 258, kMaxCodes = 4096;

  void Clear() {
    next_ = kFirstFree;
    width_ = 9;
    last_ = -1;
  }

  void Emit(int code) {
    entry_.clear();
    for (int at = code; at >= 0; at = prefix_[size_t(at)]) entry_.push_back(suffix_[size_t(at)]);
    std::reverse(entry_.begin(), entry_.end());
    getNext()->write(entry_.data(), entry_.size());
  }

  uint8_t FirstByte(int code) const {
    while (prefix_[size_t(code)] >= 0) code = prefix_[size_t(code)];
    return suffix_[size_t(code)];
  }

  void Add(int prefix, uint8_t suffix) {
    if (next_ >= kMaxCodes) return;
    prefix_[size_t(next_)] = int16_t(prefix);
    suffix_[size_t(next_)] = suffix;
    ++next_;
    if (width_ < 12 && next_ + early_ >= 1 << width_) ++width_;
  }

  void Code(int code) {
    if (code == kClear) return Clear();
    if (code == kEnd) {
      ended_ = true;
      return;
    }
    if (last_ < 0) {
      if (code >= 256) throw std::runtime_error("an LZW code before any entry");
    } else if (code < next_) {
      Add(last_, FirstByte(code));
    } else if (code == next_) {
      Add(last_, FirstByte(last_));
    } else {
      throw std::runtime_error("an LZW code beyond the table");
    }
    Emit(code);
    last_ = code;
  }

  int early_;
  std::array<int16_t, kMaxCodes> prefix_{};
  std::array<uint8_t, kMaxCodes> suffix_{};
  std::vector<uint8_t> entry_;
  uint32_t bits_ = 0;
  int bitCount_ = 0;
  int width_ = 9, next_ = kFirstFree, last_ = -1;
  bool ended_ = false;
};

enum class Expansion { kFlate, kLzw, kRunLength };

class BoundedFilter final : public QPDFStreamFilter {
 public:
  explicit BoundedFilter(Expansion expansion) : expansion_(expansion) {}

  bool setDecodeParms(QPDFObjectHandle parameters) override {
    if (parameters.isNull()) return true;
    if (!parameters.isDictionary() || expansion_ == Expansion::kRunLength) return false;
    prediction_ = {IntegerEntry(parameters, "/Predictor", 1), IntegerEntry(parameters, "/Colors", 1),
                   IntegerEntry(parameters, "/BitsPerComponent", 8), IntegerEntry(parameters, "/Columns", 1)};
    earlyChange_ = IntegerEntry(parameters, "/EarlyChange", 1) != 0;
    return IsKnownPrediction(prediction_);
  }

  // Built from the end: what the stream's consumer reads comes last.
  Pipeline* getDecodePipeline(Pipeline* next) override {
    if (prediction_.predictor != 1) next = Keep(std::make_unique<Unpredictor>(prediction_, next));
    next = Keep(std::make_unique<BoundedOutput>(next));
    switch (expansion_) {
      case Expansion::kFlate: {
        auto flate = std::make_unique<Pl_Flate>("flate", next, Pl_Flate::a_inflate);
        // Damage that the library would pass over with a warning is damage all the same.
        flate->setWarnCallback([](char const*, int) { throw std::runtime_error("damaged compressed data"); });
        return Keep(std::move(flate));
      }
      case Expansion::kLzw:
        return Keep(std::make_unique<LzwDecoder>(earlyChange_, next));
      case Expansion::kRunLength:
        return Keep(std::make_unique<Pl_RunLength>("run length", next, Pl_RunLength::a_decode));
    }
    return next;
  }

  bool isSpecializedCompression() override { return expansion_ == Expansion::kRunLength; }

 private:
  Pipeline* Keep(std::unique_ptr<Pipeline> stage) {
    stages_.push_back(std::move(stage));
    return stages_.back().get();
  }

  Expansion expansion_;
  Prediction prediction_;
  bool earlyChange_ = true;
  std::vector<std::unique_ptr<Pipeline>> stages_;
};

template <Expansion expansion>
std::shared_ptr<QPDFStreamFilter> MakeFilter() {
  return std::make_shared<BoundedFilter>(expansion);
}

}  // namespace

void UseBoundedPdfFilters() {
  static std::once_flag once;
  std::call_once(once, [] {
    QPDF::registerStreamFilter("/FlateDecode", MakeFilter<Expansion::kFlate>);
    QPDF::registerStreamFilter("/LZWDecode", MakeFilter<Expansion::kLzw>);
    QPDF::registerStreamFilter("/RunLengthDecode", MakeFilter<Expansion::kRunLength>);
  });
}

}  // namespace qavlexo
