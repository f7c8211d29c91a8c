// The yardstick of the second look at a line, and the tests that hold a box against it.
#pragma once

#include "recognition/cells/char_cell.h"

namespace qavlexo::second_look {

// One box, or the mean of several; the sizes are averaged by themselves.
struct IdeographBox {
  int width, height;
  int left, right, top, bottom;
  int confidence;
};

constexpr IdeographBox MakeIdeographBox(const BoxRect& box, int confidence = 0) {
  return {Width(box), Height(box), box.left, box.right, box.top, box.bottom, confidence};
}

// The height in percent of the width, which is not 0.
constexpr int AspectOf(const BoxRect& box) { return Height(box) * 100 / Width(box); }

// Much the same size, and the same place across the text. They differ in their tolerances.
bool AreBoxesLineAligned(const IdeographBox& box, const IdeographBox& reference, bool vertical);
bool AreRangesLineAligned(const BoxRect& box, const IdeographBox& reference, bool vertical);
bool AreCellsLooselyAligned(const BoxRect& one, const BoxRect& other, bool vertical);

// How many of the width, the height and the two edges along the text agree with the reference.
int ScoreCellLikeness(const IdeographBox& box, const IdeographBox& reference, bool vertical);

// Clearly of another size, or in another place.
bool IsCellOffLine(const BoxRect& box, const IdeographBox& reference, bool vertical);

}  // namespace qavlexo::second_look
