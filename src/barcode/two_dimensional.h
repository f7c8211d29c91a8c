#pragma once

#include <optional>

#include "barcode/barcode.h"

namespace qavlexo {

// Tries the square symbols, then PDF417. Gives kQr or kPdf417; kNone for a symbol that decoded but is not delivered
// (a Data Matrix, or a text too long for the buffer), and nothing when no symbol decoded.
std::optional<SymbologyCode> Decode2DBarcode(const BarcodeImage& image, BarcodeResult& result);

}  // namespace qavlexo
