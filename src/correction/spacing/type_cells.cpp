#include "correction/spacing/type_cells.h"

#include <algorithm>
#include <array>
#include <span>

namespace qavlexo::correction {
namespace {

// Fewer pairs of letters say nothing of the line's pitch.
constexpr int kLeastPairsForCells = 5;
constexpr int kLeastPairsForShortLine = 2;

bool IsLetterOrFigure(const ResultChar& glyph) { return IsLetterOrDigit(Code(glyph)); }

// The letters that proportional type sets narrowest. Figures are left out: such faces set them at one width too.
bool IsNarrowLetter(const ResultChar& glyph) { return IsOneOf(glyph, u"ilIjıі"); }

int Median(std::span<int> values) {
  std::ranges::nth_element(values, values.begin() + values.size() / 2);
  return values[values.size() / 2];
}

struct LetterPairs {
  std::array<int, kMaxCharsPerLine> distances;  // twice the distance between the centres of neighbouring letters
  std::array<bool, kMaxCharsPerLine> narrow;    // the pair holds a narrow letter
  int count = 0;
};

LetterPairs PairsOfLetters(const ResultLine& line) {
  LetterPairs pairs;
  for (int i = 1; i < line.charCount; ++i) {
    const ResultChar& left = line.chars[i - 1];
    const ResultChar& right = line.chars[i];
    if (!IsLetterOrFigure(left) || !IsLetterOrFigure(right)) continue;
    pairs.distances[pairs.count] = TwiceCentre(right) - TwiceCentre(left);
    pairs.narrow[pairs.count++] = IsNarrowLetter(left) || IsNarrowLetter(right);
  }
  return pairs;
}

// The centres of neighbouring letters of proportional type lie as far apart as the letters are wide; those of a
// typewriter keep to their cells, one cell apart inside a word and two or more across a space. So the median distance
// of neighbouring letters is the pitch, and of the pairs nearer than a cell and a half, four in five lie within an
// eighth of a cell of it. Faces whose letters are all about as wide, as the capitals of many and the small letters of
// Cyrillic, pass that too; but a typewriter's i and l take whole cells, so that the pairs that hold them lie at the
// pitch, where those of proportional type lie well inside it.
int TwiceLinePitch(const ResultLine& line) {
  LetterPairs pairs = PairsOfLetters(line);
  if (pairs.count < kLeastPairsForCells) return 0;
  std::array<int, kMaxCharsPerLine> sorted = pairs.distances;
  const int twicePitch = Median(std::span(sorted).first(pairs.count));
  if (twicePitch <= 0) return 0;

  int insideWords = 0, onPitch = 0, narrowCount = 0;
  std::array<int, kMaxCharsPerLine> narrow;
  for (int i = 0; i < pairs.count; ++i) {
    const int distance = pairs.distances[i];
    if (2 * distance >= 3 * twicePitch) continue;
    ++insideWords;
    onPitch += std::abs(distance - twicePitch) <= twicePitch / 8;
    if (pairs.narrow[i]) narrow[narrowCount++] = distance;
  }
  if (5 * onPitch < 4 * insideWords || narrowCount == 0) return 0;
  return 8 * Median(std::span(narrow).first(narrowCount)) >= 7 * twicePitch ? twicePitch : 0;
}

// Line images may be reduced or enlarged.
int OnPage(const ResultLine& line, int length) {
  return line.scale == kScaleDoubled ? length / 2 : length * std::max<int>(line.scale, 1);
}

int FromPage(const ResultLine& line, int length) {
  return line.scale == kScaleDoubled ? 2 * length : length / std::max<int>(line.scale, 1);
}

// Whether four in five of the pairs of letters inside the line's words lie within an eighth of a cell of the pitch.
bool KeepsToPitch(const ResultLine& line, int twicePitch) {
  const LetterPairs pairs = PairsOfLetters(line);
  int insideWords = 0, onPitch = 0;
  for (int i = 0; i < pairs.count; ++i) {
    const int distance = pairs.distances[i];
    if (2 * distance >= 3 * twicePitch) continue;
    ++insideWords;
    onPitch += std::abs(distance - twicePitch) <= twicePitch / 8;
  }
  return insideWords >= kLeastPairsForShortLine && 5 * onPitch >= 4 * insideWords;
}

bool IsMeasurable(const ResultLine& line) {
  return line.chars && line.kind != LineKind::kCjk && PairsOfLetters(line).count >= kLeastPairsForCells;
}

}  // namespace

// A typewriter writes a whole page, and the lines whose letters keep to its cells are many. In print they are a few
// short ones at most, whose letters happen to be about as wide.
int TwiceTypewriterPitch(const PageResult& page) {
  std::array<int, kMaxLinesPerPage> pitches;
  int measured = 0, typewritten = 0;
  for (const ResultLine& line : Lines(page)) {
    if (!IsMeasurable(line)) continue;
    ++measured;
    if (const int twicePitch = TwiceLinePitch(line)) pitches[typewritten++] = OnPage(line, twicePitch);
  }
  if (typewritten == 0 || 3 * typewritten < measured) return 0;
  return Median(std::span(pitches).first(typewritten));
}

// A heading typed with a space after every letter keeps to a pitch of two cells, which is none of the page's. A line
// of a word or two has too few pairs of letters to show a pitch of its own, and a line without an i or an l cannot
// show that it is typewritten, but on a typewritten page either keeps to the page's cells where its letters lie at
// their pitch.
int TwiceCellWidth(const ResultLine& line, int twiceTypewriterPitch) {
  if (twiceTypewriterPitch == 0) return 0;
  const int twicePitch = IsMeasurable(line) ? TwiceLinePitch(line) : 0;
  if (twicePitch > 0 && std::abs(OnPage(line, twicePitch) - twiceTypewriterPitch) <= twiceTypewriterPitch / 8) {
    return twicePitch;
  }
  const int pagePitch = FromPage(line, twiceTypewriterPitch);
  return pagePitch > 0 && KeepsToPitch(line, pagePitch) ? pagePitch : 0;
}

}  // namespace qavlexo::correction
