#include <algorithm>

#include "barcode/barcode.h"
#include "barcode/linear/linear.h"
#include "barcode/two_dimensional.h"

namespace qavlexo {
namespace {

// The text is terminated, so it must be shorter than the buffer.
SymbologyCode Deliver(const LinearSymbol& symbol, BarcodeResult& result) {
  if (symbol.text.size() >= result.text.size()) return SymbologyCode::kNone;
  *std::ranges::copy(symbol.text, result.text.begin()).out = 0;
  result.length = symbol.text.size();
  return symbol.code;
}

bool IsSoundReading(const LinearSymbol& symbol) { return symbol.isChecked && !IsWeaklyChecked(symbol.code); }

// The second tries, each of which runs only where everything before it read nothing.
SymbologyCode ReadWhatTheFirstPathMissed(const BarcodeImage& image, BarcodeFamily family, BarcodeResult& result) {
  if (family != BarcodeFamily::kTwoDimensional) {
    if (const std::optional<LinearSymbol> symbol = ReadLinesFromGreyLevels(image)) return Deliver(*symbol, result);
  }
  return SymbologyCode::kNone;
}

}  // namespace

// A region in which a two-dimensional symbol decodes holds that symbol, whatever a line across it may spell
// without a sound check.
SymbologyCode DecodeBarcode(const BarcodeImage& image, BarcodeFamily family, BarcodeResult& result) {
  result.length = 0;
  if (image.grey.width <= 0 || image.grey.height <= 0) return SymbologyCode::kNone;
  std::optional<LinearSymbol> symbol = DecodePostnet(image);
  if (!symbol && family != BarcodeFamily::kTwoDimensional) symbol = Decode1DBarcode(image);
  if (symbol && IsSoundReading(*symbol)) return Deliver(*symbol, result);
  if (family != BarcodeFamily::kLinear) {
    const BarcodeResult unread = result;
    if (const std::optional<SymbologyCode> code = Decode2DBarcode(image, result)) return *code;
    result = unread;  // a linear symbol leaves the corners as they were
  }
  if (symbol) return Deliver(*symbol, result);
  return ReadWhatTheFirstPathMissed(image, family, result);
}

}  // namespace qavlexo
