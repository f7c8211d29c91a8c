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

}  // namespace

// A line spells a few digits of a 2 of 5 symbol without a check by chance often enough, across the modules of a
// two-dimensional symbol as elsewhere; a two-dimensional symbol that decodes is the sounder reading of the region.
SymbologyCode DecodeBarcode(const BarcodeImage& image, BarcodeFamily family, BarcodeResult& result) {
  result.length = 0;
  if (image.grey.width <= 0 || image.grey.height <= 0) return SymbologyCode::kNone;
  std::optional<LinearSymbol> symbol = DecodePostnet(image);
  if (!symbol && family != BarcodeFamily::kTwoDimensional) symbol = Decode1DBarcode(image);
  if (symbol && symbol->isChecked) return Deliver(*symbol, result);
  if (family != BarcodeFamily::kLinear) {
    const BarcodeResult unread = result;
    if (const std::optional<SymbologyCode> code = Decode2DBarcode(image, result)) return *code;
    result = unread;  // a linear symbol leaves the corners as they were
  }
  return symbol ? Deliver(*symbol, result) : SymbologyCode::kNone;
}

}  // namespace qavlexo
