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

// The letters that proportional type sets widest; recognition gives the small Cyrillic ones the codes of their
// capitals.
bool IsWideLetter(const ResultChar& glyph) { return IsOneOf(glyph, u"mwMWмшщжюыМШЩЖЮЫ"); }

int Median(std::span<int> values) {
  std::ranges::nth_element(values, values.begin() + values.size() / 2);
  return values[values.size() / 2];
}

struct LetterPairs {
  std::array<int, kMaxCharsPerLine> distances;  // twice the distance between the centres of neighbouring letters
  std::array<bool, kMaxCharsPerLine> narrow;    // the pair holds a narrow letter
  std::array<bool, kMaxCharsPerLine> wide;      // the pair holds a wide letter and no narrow one
  int count = 0;
};

// Print sets its figures at one width, and reads a one there as l or I as often as not, which then stands at the
// pitch of the figures as a typewriter's l would, as in "ll,0ll" for 11,011. A run of letters that holds none but
// these may be figures, and shows no typewriter.
bool MayBeOne(const ResultChar& glyph) { return IsOneOf(glyph, u"lI"); }

// Whether each character is a narrow letter inside a run of letters that holds another letter too.
std::array<bool, kMaxCharsPerLine> NarrowLettersOfWords(const ResultLine& line) {
  std::array<bool, kMaxCharsPerLine> narrow{};
  for (int start = 0; start < line.charCount;) {
    int end = start;
    bool hasOtherLetter = false;
    for (; end < line.charCount && IsLetter(CodeAt(line, end)); ++end) hasOtherLetter |= !MayBeOne(line.chars[end]);
    for (int i = start; i < end; ++i) narrow[i] = hasOtherLetter && IsNarrowLetter(line.chars[i]);
    start = std::max(end, start + 1);
  }
  return narrow;
}

LetterPairs PairsOfLetters(const ResultLine& line) {
  LetterPairs pairs;
  const std::array<bool, kMaxCharsPerLine> narrow = NarrowLettersOfWords(line);
  for (int i = 1; i < line.charCount; ++i) {
    const ResultChar& left = line.chars[i - 1];
    const ResultChar& right = line.chars[i];
    if (!IsLetterOrFigure(left) || !IsLetterOrFigure(right)) continue;
    pairs.distances[pairs.count] = TwiceCentre(right) - TwiceCentre(left);
    pairs.narrow[pairs.count] = narrow[i - 1] || narrow[i];
    pairs.wide[pairs.count] = !pairs.narrow[pairs.count] && (IsWideLetter(left) || IsWideLetter(right));
    ++pairs.count;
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

// A serif on either side of the і of Cyrillic print brings its pairs near the pitch, but the pairs of its м, ш and ж
// lie as far beyond it, where a typewriter squeezes its wide letters into their cells as it spreads its narrow ones.
// Lines whose wide letters keep to the pitch as well show a typewriter; once the page is known for typewritten, its
// lines need not, since a letter that recognition ran together with its neighbour stretches beyond its cell.
bool KeepsWideLettersToPitch(const ResultLine& line, int twicePitch) {
  const LetterPairs pairs = PairsOfLetters(line);
  std::array<int, kMaxCharsPerLine> wide;
  int wideCount = 0;
  for (int i = 0; i < pairs.count; ++i) {
    if (pairs.wide[i] && 2 * pairs.distances[i] < 3 * twicePitch) wide[wideCount++] = pairs.distances[i];
  }
  return wideCount == 0 || 8 * Median(std::span(wide).first(wideCount)) <= 9 * twicePitch;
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
    const int twicePitch = TwiceLinePitch(line);
    if (twicePitch > 0 && KeepsWideLettersToPitch(line, twicePitch)) pitches[typewritten++] = OnPage(line, twicePitch);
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
