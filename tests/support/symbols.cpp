/*
 * Turns data into barcode pictures for tests: ZintModules asks zint for the pattern of a symbol,
 * DrawModules paints it and Turned rotates the result. RandomText supplies data to encode.
 */
#include "support/symbols.h"

#include <bitset>
#include <sstream>

#include "base/arithmetic.h"
#include "support/commands.h"
#include "support/folders.h"

namespace qavlexo::test {

Modules ZintModules(const std::string& options, const std::string& data) {
  const TempFolder folder;
  // The data travels in a file, so its bytes need no quoting for the shell.
  WriteFile(folder / "data", data);
  std::istringstream dump(OutputOf("zint --dump " + options + " --input=" + Quote(folder / "data") + " 2>/dev/null"));
  Modules modules;
  for (std::string line; std::getline(dump, line);) {
    std::string& row = modules.emplace_back();
    for (const char digit : line) {
      // Each hexadecimal digit stands for four modules, the highest bit leftmost: "A5" becomes
      // 10100101. Row lengths are thus multiples of 4.
      if (digit != ' ') row += std::bitset<4>(std::stoi(std::string{digit}, nullptr, 16)).to_string();
    }
  }
  return modules;
}

// Needs at least one row, as the first one sets the width. One row of height 50 at module width 3
// gives 50 + 2 * 48 = 146, rounded up to 148; the surplus falls at the bottom, since drawing
// starts at the margin.
Picture DrawModules(const Modules& modules, int moduleWidth, int rowHeight) {
  const int margin = 16 * moduleWidth;
  Picture picture = BlankPicture(RoundUp<int>(modules[0].size() * moduleWidth + 2 * margin, 4),
                                 RoundUp<int>(modules.size() * rowHeight + 2 * margin, 4));
  for (int top = margin; const std::string& row : modules) {
    for (int left = margin; const char module : row) {
      if (module == '1') FillBox(picture, MakeBoxRect(left, left + moduleWidth, top, top + rowHeight), kInk);
      left += moduleWidth;
    }
    top += rowHeight;
  }
  return picture;
}

Picture Turned(Picture picture, int quarterTurns) {
  for (; quarterTurns > 0; --quarterTurns) {
    Picture turned = BlankPicture(picture.height, picture.width, kPaper, picture.channels);
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        // Row y becomes column height - 1 - y, so the top left pixel lands at the top right.
        std::copy_n(&Row(ImageOf(picture), y)[x * picture.channels], picture.channels,
                    &Row(ImageOf(turned), x)[(picture.height - 1 - y) * picture.channels]);
      }
    }
    picture = std::move(turned);
  }
  return picture;
}

std::string RandomText(std::mt19937& random, size_t length, std::span<const std::string_view> alphabets) {
  std::string text(length, 0);
  // One alphabet serves the whole text, so characters of different alphabets never mix. Neither
  // the list nor the chosen alphabet may be empty.
  const std::string_view alphabet = alphabets[random() % alphabets.size()];
  for (char& character : text) character = alphabet[random() % alphabet.size()];
  return text;
}

}  // namespace qavlexo::test
