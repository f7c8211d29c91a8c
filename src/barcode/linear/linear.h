#pragma once

#include <optional>
#include <string>

#include "barcode/barcode.h"

namespace qavlexo {

struct LinearSymbol {
  SymbologyCode code;
  std::string text;
};

// Upright symbols only.
std::optional<LinearSymbol> DecodePostnet(const BarcodeImage& image);

// Scans every row and column for a symbol whose checks hold, and then again for one whose check is optional.
std::optional<LinearSymbol> Decode1DBarcode(const BarcodeImage& image);

}  // namespace qavlexo
