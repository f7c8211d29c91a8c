/*
 * Tries the image as PDF417 and returns kNone when that decoder finds nothing.
 */
#include "barcode/pdf417/pdf417.h"
#include "barcode/two_dimensional.h"

namespace qavlexo {

SymbologyCode Decode2DBarcode(const BarcodeImage& image, BarcodeResult& result) {
  return DecodePdf417(image, result) ? SymbologyCode::kPdf417 : SymbologyCode::kNone;
}

}  // namespace qavlexo
