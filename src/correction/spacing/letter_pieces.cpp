// Pieces of letters and specks that recognition read as marks of their own, and marks it took for one another. Each
// would also make a gap of its own or mislead the spacing rules about marks, so they go before the word breaks are
// measured.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "correction/glyphs/line.h"
#include "correction/spacing/spacing.h"
#include "correction/spacing/type_cells.h"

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

// The hook of an f hangs from its stem by a hairline too, and comes off as a short stroke against the stem's top.
// An apostrophe after an f keeps the bearings of both from it, but not in italic, whose hook leans over the
// apostrophe of a possessive: an apostrophe before an s, as in "chief's", stays. The spaces are not yet in, so the
// end of the word cannot tell, and the few words that hold an f before an s keep a hook that broke off there.
bool IsDetachedHookOfF(const ResultLine& line, int index) {
  const ResultChar& f = line.chars[index - 1];
  const ResultChar& mark = line.chars[index];
  if (Code(f) != u'f' || Code(mark) != u'\'' || IsOneOf(CodeAt(line, index + 1), u"sS")) return false;
  const int height = Height(f);
  return mark.left - f.right <= 1 && std::abs(mark.top - f.top) <= height / 8 && mark.bottom - f.top <= height / 3;
}

// Recognition pairs the two strokes of a double quote only where they are twins, within a few pixels in every
// measure, and worn quotes lose that. Two apostrophes at one height, no further apart than about a stroke's width,
// are still one double quote: no word of any language holds two apostrophes in a row.
bool AreStrokesOfDoubleQuote(const ResultChar& left, const ResultChar& right) {
  if (Code(left) != u'\'' || Code(right) != u'\'') return false;
  const int stroke = std::max(Width(left), Width(right));
  const int height = std::max(Height(left), Height(right));
  return GapBetween(left, right) <= 3 * stroke / 2 && std::abs(left.top - right.top) <= height / 3 &&
         std::abs(Height(left) - Height(right)) <= height / 3;
}

// Worn type breaks the right arm off the bar of a T, and the stem reads as I with the arm as an apostrophe against its
// top. An English apostrophe after I stands apart from it and begins "I'm", "I'll", "I've", "I'd" or "I's"; the arm
// touches the stem, or overlaps it, level with its top, and the rest of the word follows close after it.
bool IsStemAndArmOfT(const ResultLine& line, int index) {
  if (!IsEnglishPage() || index + 1 >= line.charCount) return false;
  const ResultChar& stem = line.chars[index - 1];
  const ResultChar& arm = line.chars[index];
  // Recognition gives the v and the s the codes of their capitals, which have the same shapes.
  const char16_t following = ToLowerSameShape(CodeAt(line, index + 1));
  if (!IsOneOf(stem, u"Il1") || Code(arm) != u'\'' || IsOneOf(following, u"mlvds")) return false;
  // The word goes on close after the arm, where a closing quote would end it.
  const ResultChar& next = line.chars[index + 1];
  return GapBetween(stem, arm) <= 1 && std::abs(arm.top - stem.top) <= 1 && 2 * Height(arm) <= Height(stem) &&
         IsLetter(Code(next)) && GapBetween(arm, next) <= Height(stem) / 5;
}

// The first stroke of a W that worn type parted from the rest reads as a backslash, the rest as a V. Recognition joins
// the two only where the joined box reads as W again, which the same wear defeats. Set level and touching, they are
// the W: no text sets a backslash against a V.
bool AreHalvesOfW(const ResultChar& stroke, const ResultChar& rest) {
  if (Code(stroke) != u'\\' || Code(rest) != u'V') return false;
  const int height = std::max(Height(stroke), Height(rest));
  return GapBetween(stroke, rest) <= 1 && std::abs(stroke.top - rest.top) <= height / 5 &&
         std::abs(stroke.bottom - rest.bottom) <= height / 5;
}

// The bowl of a d meets its stem in hairlines, and where both break, the top of the bowl reads as an apostrophe against
// the stem at x-height. An apostrophe before an l, as in "you'll", rises as high as the l.
bool IsBowlTopOfD(const ResultChar& piece, const ResultChar& stem) {
  if (Code(piece) != u'\'' || Code(stem) != u'l') return false;
  const int height = Height(stem);
  return GapBetween(piece, stem) <= 1 && piece.top - stem.top > height / 4 && piece.bottom < stem.bottom - height / 4;
}

// Two pieces that worn type parted a letter into, each read as a sign that no word holds against the other: the
// stem of a k and its arms, the first stroke of a v and the rest, the two legs of an A. Touching and standing on one
// baseline, they are the letter. The pieces of a v rise as high as each other, where a backslash against an r,
// as in a line of code, rises above it; and a figure after the pair shows the signs of a formula, as in "1<5".
struct PartedLetter {
  char16_t left, right, whole;
  bool levelTops;
};

constexpr PartedLetter kPartedLetters[] = {
    {u'l', u'<', u'k', false}, {u'\\', u'r', u'V', true}, {u'1', u'\\', u'A', false}};

std::optional<char16_t> JoinedLetter(const ResultLine& line, int index) {
  const ResultChar& left = line.chars[index - 1];
  const ResultChar& right = line.chars[index];
  if (IsDigit(CodeAt(line, index + 1))) return std::nullopt;
  for (const PartedLetter& letter : kPartedLetters) {
    if (Code(left) != letter.left || Code(right) != letter.right) continue;
    const int height = std::max(Height(left), Height(right));
    if (letter.levelTops && std::abs(left.top - right.top) > height / 5) continue;
    if (GapBetween(left, right) <= 1 && std::abs(left.bottom - right.bottom) <= height / 5) return letter.whole;
  }
  return std::nullopt;
}

// Letters whose ink goes below the baseline, which therefore cannot show where it lies.
bool DescendsBelowBaseline(char16_t code) { return IsOneOf(code, u"gjpqyQ(),;") || !IsLetter(code); }

constexpr int kBaselineSamples = 4;

// The median bottom of the letters nearest the character on either side that stand on the baseline, or nothing where
// there are none.
std::optional<int> LocalBaseline(const ResultLine& line, int index) {
  std::array<int, 2 * kBaselineSamples> bottoms;
  int count = 0;
  for (int step = 1; step <= 2 * kBaselineSamples && count < int(bottoms.size()); ++step) {
    for (const int at : {index - step, index + step}) {
      if (at < 0 || at >= line.charCount || DescendsBelowBaseline(CodeAt(line, at))) continue;
      if (count < int(bottoms.size())) bottoms[count++] = line.chars[at].bottom;
    }
  }
  if (count == 0) return std::nullopt;
  std::nth_element(bottoms.begin(), bottoms.begin() + count / 2, bottoms.begin() + count);
  return bottoms[count / 2];
}

// A full stop stands on the baseline. A dot between two letters that floats above it or hangs below it by more than
// its own height is a speck of a grainy scan or a crumb of a letter's serif, and no mark of the text.
bool IsSpeckBetweenLetters(const ResultLine& line, int index) {
  if (index == 0 || index + 1 >= line.charCount || CodeAt(line, index) != u'.') return false;
  if (!IsLetter(CodeAt(line, index - 1)) || !IsLetter(CodeAt(line, index + 1))) return false;
  const ResultChar& dot = line.chars[index];
  const std::optional<int> baseline = LocalBaseline(line, index);
  return baseline && std::abs(dot.bottom - *baseline) > std::max(Height(dot), 2);
}

// A comma ends a word and a space follows it. One that touches the letters on both sides is a crumb of one of them.
bool IsCrumbReadAsComma(const ResultLine& line, int index) {
  if (index == 0 || index + 1 >= line.charCount || CodeAt(line, index) != u',') return false;
  const ResultChar& before = line.chars[index - 1];
  const ResultChar& after = line.chars[index + 1];
  return IsLetter(Code(before)) && IsLetter(Code(after)) && GapBetween(before, line.chars[index]) <= 1 &&
         GapBetween(line.chars[index], after) <= 1;
}

// A comma's tail reaches below the baseline, and it stands taller than wide. A round dot read as a comma that sits on
// the baseline is the full stop of the text.
bool IsFullStopReadAsComma(const ResultLine& line, int index) {
  if (CodeAt(line, index) != u',') return false;
  const ResultChar& mark = line.chars[index];
  const std::optional<int> baseline = LocalBaseline(line, index);
  return baseline && 4 * Height(mark) <= 5 * Width(mark) && mark.bottom - *baseline <= std::max(Height(mark) / 4, 1);
}

// A typewriter gives every mark a cell of its own, as in "e.g." or "4.5". A mark between two letters or figures that
// stand in neighbouring cells has none: it is a speck of the paper that lies inside the cell of one of them, as in
// "ga'te" or "win.dow", or a piece of one of the letters, as the bowl of a d read as "(", and the letter is no more
// wrong without it. It goes only once the pieces of letters have joined, since those stand in the letter's cell too.
bool IsSpeckInsideACell(const ResultLine& line, int index, int twicePitch) {
  if (twicePitch == 0 || index == 0 || index + 1 >= line.charCount || IsLetterOrDigit(CodeAt(line, index))) {
    return false;
  }
  const ResultChar& before = line.chars[index - 1];
  const ResultChar& after = line.chars[index + 1];
  return IsLetterOrDigit(Code(before)) && IsLetterOrDigit(Code(after)) &&
         AreInNeighbouringCells(before, after, twicePitch);
}

// The full stops and commas of a typewriter stand within a quarter of a cell of the middle of their own cells. One
// whose middle lies less than five eighths of a cell from that of the letter before it stands in the letter's cell
// or on its edge, where a speck of the paper may lie but no typed mark.
bool IsMarkInTheCellBefore(const ResultLine& line, int index, int twicePitch) {
  if (twicePitch == 0 || index == 0 || !IsOneOf(line.chars[index], u".,")) return false;
  const ResultChar& before = line.chars[index - 1];
  return IsLetterOrDigit(Code(before)) && 8 * (TwiceCentre(line.chars[index]) - TwiceCentre(before)) < 5 * twicePitch;
}

void JoinInto(ResultLine& line, int index, char16_t letter) {
  AbsorbNext(line, index);
  SetCandidates(line.chars[index], {letter});
}

// Whether the character and the one before it were mended; a join leaves the joined character before the index.
bool MendPair(ResultLine& line, int index) {
  const ResultChar& left = line.chars[index - 1];
  const ResultChar& right = line.chars[index];
  if (IsDetachedEarOfG(left, right) || IsDetachedHookOfF(line, index)) {
    AbsorbNext(line, index - 1);
  } else if (const std::optional<char16_t> letter = JoinedLetter(line, index)) {
    JoinInto(line, index - 1, *letter);
  } else if (IsBowlTopOfD(left, right)) {
    JoinInto(line, index - 1, u'd');
  } else if (AreHalvesOfW(left, right)) {
    JoinInto(line, index - 1, u'W');
  } else if (IsStemAndArmOfT(line, index)) {
    JoinInto(line, index - 1, u'T');
  } else if (AreStrokesOfDoubleQuote(left, right)) {
    JoinInto(line, index - 1, u'"');
  } else if (IsSpeckBetweenLetters(line, index) || IsCrumbReadAsComma(line, index)) {
    RemoveChar(line, index);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// No line of text begins with a full stop, a comma, a colon or a semicolon, but for the point of a decimal fraction
// or of an ellipsis: such a mark in front of the first word is a speck of the margin, and so are the apostrophes
// among such specks. An apostrophe alone may open a quotation.
int LeadingSpecks(const ResultLine& line) {
  int count = 0, stops = 0;
  for (; count < line.charCount && IsOneOf(line.chars[count], u",.;:'`"); ++count) {
    stops += IsOneOf(line.chars[count], u",.;:");
  }
  const bool ellipsis = count >= 3 && std::all_of(line.chars, line.chars + count,
                                                  [](const ResultChar& glyph) { return Code(glyph) == u'.'; });
  return count < line.charCount && IsLetter(CodeAt(line, count)) && stops > 0 && !ellipsis ? count : 0;
}

void MendPiecesAndMarks(ResultLine& line, int twiceCellWidth) {
  for (int i = LeadingSpecks(line); i > 0; --i) RemoveChar(line, 0);
  for (int i = 0; i < line.charCount; ++i) {
    if (IsFullStopReadAsComma(line, i)) SetCandidates(line.chars[i], {u'.'});
  }
  // From the left, so that the first two pieces of a letter join before the second can join the third.
  for (int i = 1; i < line.charCount;) {
    if (!MendPair(line, i)) ++i;
  }
  for (int i = 1; i < line.charCount;) {
    if (IsSpeckInsideACell(line, i, twiceCellWidth) || IsMarkInTheCellBefore(line, i, twiceCellWidth)) {
      RemoveChar(line, i);
    } else {
      ++i;
    }
  }
}

}  // namespace qavlexo::correction
