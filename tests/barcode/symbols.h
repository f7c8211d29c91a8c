/*
 * Runs the barcode reader on a picture and returns code and text as one comparable value, so a
 * test can check both with a single EXPECT_EQ.
 */
#pragma once

#include <ostream>

#include "barcode/barcode.h"
#include "support/symbols.h"

namespace qavlexo::test {

struct ReadSymbol {
  SymbologyCode code = SymbologyCode::kNone;
  std::string text;
  bool operator==(const ReadSymbol&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints the symbol in failure messages.
inline void PrintTo(const ReadSymbol& symbol, std::ostream* out) {
  *out << int(symbol.code) << " \"" << symbol.text << '"';
}

// With the memory that the engine gives the reader. `corners` receives the result's other fields.
inline ReadSymbol ReadBarcode(const Picture& picture, BarcodeFamily family = BarcodeFamily::kAll,
                              BarcodeResult* corners = nullptr) {
  std::vector<std::byte> work(BarcodeWorkBytes(picture.width, picture.height), std::byte{0xA5});
  std::string buffer(40'960, 0);
  BarcodeResult result{.text = buffer};
  const SymbologyCode code = DecodeBarcode({View(picture), work}, family, result);
  // The text is left empty because `buffer` dies on return.
  if (corners) *corners = {{}, result.length, result.cornerX, result.cornerY};
  return {code, buffer.substr(0, result.length)};
}

}  // namespace qavlexo::test
