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

// Codes whose check a line passes by chance often enough, across the modules of a two-dimensional symbol or the
// noise of a photograph: a digit of modulo 10 over a few digits, the parities of an add-on, a remainder of eight bits,
// or none at all.
bool IsWeaklyChecked(SymbologyCode code);

// Upright symbols only.
std::optional<LinearSymbol> DecodePostnet(const BarcodeImage& image);

// Scans every row and column for a symbol whose checks hold, and then again for one whose check is optional. An
// add-on is read only where no line reads a main symbol and none shows the add-on behind other bars.
std::optional<LinearSymbol> Decode1DBarcode(const BarcodeImage& image);

// The second reading where nothing else read, for symbols whose modules are too narrow for whole pixels or that glare
// or shadow lay across: a few rows and columns, each measured to a fraction of a pixel against the levels around each
// point. Only symbols whose check holds, and read alike on two lines, are taken.
std::optional<LinearSymbol> ReadLinesFromGreyLevels(const BarcodeImage& image);

}  // namespace qavlexo
