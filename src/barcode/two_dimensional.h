#pragma once

#include "barcode/barcode.h"

namespace qavlexo {

// Tries the square symbols, then PDF417. Gives kQr, kPdf417 or kNone.
SymbologyCode Decode2DBarcode(const BarcodeImage& image, BarcodeResult& result);

}  // namespace qavlexo
