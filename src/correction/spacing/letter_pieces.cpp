// Pieces of letters that recognition read as marks of their own. Each would also make a gap of its own, so they go
// before the word breaks are measured.

#include <cstdlib>

#include "correction/glyphs/line.h"
#include "correction/spacing/spacing.h"

namespace qavlexo::correction {
namespace {

// Old romans hang the ear of the g from the top of its bowl by a hairline, which worn type and bilevel scans lose.
// The ear then stands as a short stroke against the right of the g at the height of its top, and reads as an
// apostrophe. An apostrophe after a g rises to the tops of the capitals, well above the bowl, or stands apart from it.
bool IsDetachedEarOfG(const ResultChar& g, const ResultChar& mark) {
  if (Code(g) != u'g' || Code(mark) != u'\'') return false;
  const int height = Height(g);
  return mark.left - g.right <= height / 10 && std::abs(mark.top - g.top) <= height / 8 &&
         mark.bottom - g.top <= height / 3;
}

}  // namespace

void JoinDetachedPieces(ResultLine& line) {
  for (int i = line.charCount - 1; i >= 1; --i) {
    if (IsDetachedEarOfG(line.chars[i - 1], line.chars[i])) AbsorbNext(line, i - 1);
  }
}

}  // namespace qavlexo::correction
