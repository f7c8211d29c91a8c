// Sets text with Pango, which shares nothing with the engine or its training.
#pragma once

#include <string>
#include <vector>

#include "support/picture.h"

namespace qavlexo::test {

struct TextStyle {
  std::string font = "Liberation Serif 12";  // a Pango font description, its size in points
  int dpi = 300;
  int width = 0;  // in pixels, at which lines wrap; 0 for none. For vertical text, the height of the columns.
  double lineSpacing = 1.25;
  double tiltDegrees = 0;  // clockwise about the text's origin; the reported boxes are those before the tilt
  bool vertical = false;   // columns from right to left, starting at x; the reported boxes do not apply
  bool justify = false;
  std::string language = "en";
};

// The boxes are tight around the ink, in the picture's pixels.
struct TypesetChar : BoxRect {
  char16_t code;
};

struct TypesetLine : BoxRect {
  std::string text;
  std::vector<TypesetChar> chars;  // spaces too, with empty boxes
};

// Draws Pango markup (black unless it says otherwise, without ligatures) with its top left corner at x, y.
std::vector<TypesetLine> DrawText(Picture& picture, int x, int y, const std::string& markup,
                                  const TextStyle& style = {});

// The share of `truth`, in percent, that `text` has right by edit distance. Runs of white space count as one space.
double TextAccuracy(const std::string& truth, const std::string& text);

}  // namespace qavlexo::test
