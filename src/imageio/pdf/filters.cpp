// The filters that expand their data, with a limit on what each puts out. The parser's own are replaced, since they
// decode whatever a stream holds; the predictors that cross-reference streams use come with them. The other filters
// shrink their data, and stay the parser's.
#include "imageio/pdf/limits.h"
#include "imageio/pdf/lzw_decoder.h"
#include "imageio/pdf/unpredictor.h"

#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_RunLength.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFStreamFilter.hh>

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

enum class Expansion { kFlate, kLzw, kRunLength };

// The filters of a stream are all set up, each with its buffers, before the first byte is decoded: an inflater's
// state and window, and for a prediction two rows of up to a megabyte. A stream's dictionary lists them within a
// node's limit, which holds thousands, so that a file of some kilobytes could take gigabytes before any of its data
// is read. Writers stack two at most; a stream whose parameters lie in an object stream may be read while another
// stream's filters are held, so the bound counts the filters held at once.
constexpr int kMaxFiltersHeld = 8;

// The module serves one call at a time, on the host's thread.
int g_filtersHeld = 0;

class BoundedFilter final : public QPDFStreamFilter {
 public:
  explicit BoundedFilter(Expansion expansion) : expansion_(expansion) {
    if (g_filtersHeld >= kMaxFiltersHeld) ReachPdfLimit();
    ++g_filtersHeld;
  }
  ~BoundedFilter() override { --g_filtersHeld; }
  BoundedFilter(const BoundedFilter&) = delete;
  BoundedFilter& operator=(const BoundedFilter&) = delete;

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
    if (prediction_.predictor != 1) next = Keep(MakeUnpredictor(prediction_, next));
    next = Keep(std::make_unique<BoundedOutput>(next));
    switch (expansion_) {
      case Expansion::kFlate: {
        auto flate = std::make_unique<Pl_Flate>("flate", next, Pl_Flate::a_inflate);
        // Damage that the library would pass over with a warning is damage all the same.
        flate->setWarnCallback([](char const*, int) { throw std::runtime_error("damaged compressed data"); });
        return Keep(std::move(flate));
      }
      case Expansion::kLzw:
        return Keep(MakeLzwDecoder(earlyChange_, next));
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
