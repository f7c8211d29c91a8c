// The typed i whose dot came out long.
//
// On a worn or heavy typewriter ribbon the dot of an i prints as a short dash, or runs into the stem, and the whole
// glyph reads as í. The two still differ by their height where the typewriter's acute stands clear above its
// ascenders: the dot of a typed i ends about where b, d, h, k and l do, while the acute sits above the x-height with
// a gap and reaches higher. Measured on typescripts, the true í stand a tenth or more above those letters and the
// misread i within a twentieth of them. Typewriters differ, and on some the acute ends with the ascenders, so a page
// shows its own: only where the í read with confidence stand that far above the tall letters of their lines is a
// doubtful í no taller than them read as i. Printed pages keep their í, and the dictionary judges the word afterwards
// either way.

#include <algorithm>
#include <array>
#include <span>

#include "correction/glyphs/line.h"
#include "correction/glyphs/scripts.h"
#include "correction/glyphs/shape_classes.h"
#include "correction/lookalikes/lookalikes.h"

namespace qavlexo::correction {
namespace {

// Fewer samples than these leave a height unknown.
constexpr int kLeastTallSamples = 3;
constexpr int kLeastAcuteSamples = 5;
constexpr int kMaxSamples = 256;

// Heights in hundredths of the tall letters' height.
constexpr int kRaisedAcute = 110;
constexpr int kDotAtAscender = 105;

using Samples = std::array<int, kMaxSamples>;

int Median(Samples& samples, int count) {
  const auto middle = samples.begin() + count / 2;
  std::nth_element(samples.begin(), middle, samples.begin() + count);
  return *middle;
}

bool IsTallSample(const ResultChar& glyph) {
  return IsOneOf(glyph, u"bdhkl") && glyph.confidence > kDoubtful && Height(glyph) > 0;
}

// The median height of the line's plain tall letters read with confidence, or 0 when too few stand in it. A line of
// an ideographic zone gets none of the alphabetic case and look-alike passes, so it has none here either.
int TallLetterHeight(const ResultLine& line) {
  if (line.kind == LineKind::kCjk) return 0;
  Samples heights{};
  int count = 0;
  for (const ResultChar& glyph : Chars(line)) {
    if (IsTallSample(glyph) && count < kMaxSamples) heights[count++] = Height(glyph);
  }
  return count < kLeastTallSamples ? 0 : Median(heights, count);
}

int RelativeHeight(const ResultChar& glyph, int tallHeight) { return 100 * Height(glyph) / tallHeight; }

// A capital Í after a small letter is a small one whose case the height rules left open.
bool IsSmallAcuteI(const ResultLine& line, int index) {
  const char16_t code = CodeAt(line, index);
  if (code == u'í') return true;
  const char16_t previous = CodeAt(line, index - 1);
  return code == u'Í' && IsLetter(previous) && !IsUpperLetter(previous);
}

bool IsSureAcute(const ResultLine& line, int index) {
  return IsSmallAcuteI(line, index) && line.chars[index].confidence >= kVerySure;
}

// The í read with confidence stand well above the tall letters of their lines.
bool RaisesAcuteAboveAscenders(const PageResult& page) {
  Samples heights{};
  int count = 0;
  for (const ResultLine& line : Lines(page)) {
    const int tallHeight = TallLetterHeight(line);
    if (tallHeight == 0) continue;
    for (int i = 0; i < line.charCount && count < kMaxSamples; ++i) {
      if (IsSureAcute(line, i)) {
        heights[count++] = RelativeHeight(line.chars[i], tallHeight);
      }
    }
  }
  return count >= kLeastAcuteSamples && Median(heights, count) >= kRaisedAcute;
}

// The height of the lowest í read with confidence in the line, or 0 when it holds none.
int LowestSureAcute(const ResultLine& line) {
  int lowest = 0;
  for (int i = 0; i < line.charCount; ++i) {
    if (IsSureAcute(line, i) && (lowest == 0 || Height(line.chars[i]) < lowest)) lowest = Height(line.chars[i]);
  }
  return lowest;
}

// With small type a twentieth of the tall letters is a pixel, and where these come out a pixel taller in one line
// its true í fall within that twentieth too. An í as tall as one the line reads with confidence is an acute all the
// same.
bool IsAsTallAsSureAcute(const ResultChar& glyph, int lowestSureAcute) {
  return lowestSureAcute > 0 && Height(glyph) >= lowestSureAcute;
}

bool IsDottedIReadAsAcute(const ResultLine& line, int index, int tallHeight, int lowestSureAcute) {
  const ResultChar& glyph = line.chars[index];
  return IsSmallAcuteI(line, index) && glyph.confidence < kSure &&
         RelativeHeight(glyph, tallHeight) <= kDotAtAscender && !IsAsTallAsSureAcute(glyph, lowestSureAcute);
}

}  // namespace

void ReadDottedIReadAsAcute(PageResult& page) {
  if (IsCyrillicPage() || IsCjkPage() || IsTurkishPage() || !RaisesAcuteAboveAscenders(page)) return;
  for (ResultLine& line : Lines(page)) {
    const int tallHeight = TallLetterHeight(line);
    if (tallHeight == 0) continue;
    const int lowestSureAcute = LowestSureAcute(line);
    for (int i = 0; i < line.charCount; ++i) {
      if (IsDottedIReadAsAcute(line, i, tallHeight, lowestSureAcute)) Recode(line.chars[i], u'i');
    }
  }
}

}  // namespace qavlexo::correction
