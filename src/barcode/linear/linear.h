#pragma once

#include <optional>
#include <string>

#include "barcode/barcode.h"

namespace qavlexo {

struct LinearSymbol {
  SymbologyCode code;
  std::string text;
  bool isChecked = true;  // false when only the reading without check characters found it
  // An add-on whose quiet zone is as short as the gap behind a main symbol: the line missed that symbol.
  bool followsOtherBars = false;
};

// Upright symbols only.
std::optional<LinearSymbol> DecodePostnet(const BarcodeImage& image);

// Scans every row and column for a symbol whose checks hold, and then again for one whose check is optional. An
// add-on is read only where no line reads a main symbol and none shows the add-on behind other bars.
std::optional<LinearSymbol> Decode1DBarcode(const BarcodeImage& image);

}  // namespace qavlexo
