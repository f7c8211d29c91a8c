// Pictures as zones, for the tests of line finding and export.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "base/language.h"
#include "recognition/lines/row_lines.h"
#include "recognition/recognition.h"
#include "support/typeset.h"

namespace qavlexo {

inline void PrintTo(const BoxRect& box, std::ostream* out) {
  *out << "x " << box.left << ".." << box.right << " y " << box.top << ".." << box.bottom;
}

namespace test {

// Runs with English selected, on an A4 page at 300 dpi.
class LineTest : public testing::Test {
 protected:
  LineTest();
  ~LineTest() override;
};

Picture PictureOfBoxes(int width, int height, const std::vector<BoxRect>& ink);

// The picture's ink with a margin around it, as layout analysis would report it.
BoxRect LayoutBoxOf(const Picture& picture, int margin = 2);

// A picture, cut down to its ink and made black and white, after line finding.
struct FoundLines {
  Picture bitmap;
  BoxRect area;  // of the bitmap in the picture
  std::vector<std::byte> memory;
  ZoneState zone;
  LineFinderState state;
  std::vector<std::vector<BoxRect>> lines;  // in reading order, in the picture's coordinates; none on failure
};
std::unique_ptr<FoundLines> FindLinesIn(const Picture& picture, bool vertical = false, int textHeight = 0,
                                        bool tableCell = false);

}  // namespace test
}  // namespace qavlexo
