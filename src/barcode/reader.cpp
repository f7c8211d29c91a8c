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

SymbologyCode DecodeBarcode(const BarcodeImage& image, BarcodeFamily family, BarcodeResult& result) {
  result.length = 0;
  if (image.grey.width <= 0 || image.grey.height <= 0) return SymbologyCode::kNone;
  std::optional<LinearSymbol> symbol = DecodePostnet(image);
  if (!symbol && family != BarcodeFamily::kTwoDimensional) symbol = Decode1DBarcode(image);
  if (symbol) return Deliver(*symbol, result);
  return family == BarcodeFamily::kLinear ? SymbologyCode::kNone : Decode2DBarcode(image, result);
}

}  // namespace qavlexo
