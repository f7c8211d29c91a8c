// The case of a word's size-only letters, measured against those of its letters whose case is beyond doubt.

#include <algorithm>

#include "correction/case/case.h"
#include "correction/case/twins.h"
#include "correction/glyphs/cyrillic_pieces.h"

namespace qavlexo::correction {
namespace {

// A longer word is left wholly as it is, its ones included.
constexpr int kLongestWord = 48;

struct MeasuredWord {
  // Views the characters of the line itself, so a change made through it is a change to the line.
  std::span<ResultChar> chars;
  BoxRect box;
  int lowPeak;
  int step;
};

// Vertical positions grow downwards. The box covers the whole word, so neither room is negative.
int RoomAbove(const ResultChar& glyph, const MeasuredWord& word) { return glyph.top - word.box.top; }
int RoomBelow(const ResultChar& glyph, const MeasuredWord& word) { return word.box.bottom - glyph.bottom; }

template <class Rule>
void ForEachSizeOnlyLetter(const MeasuredWord& word, Rule rule) {
  for (ResultChar& glyph : word.chars) {
    if (IsSameShapeCapital(Code(glyph))) rule(glyph);
  }
}

bool IsXHeightSample(const ResultChar& glyph, int leastConfidence) {
  return IsRoundXHeightLetter(Code(glyph)) && glyph.confidence >= leastConfidence;
}

bool IsPlainTallLetter(char16_t code) {
  return IsTallLetter(code) && !IsSameShapeCapital(code) && !HasAccentAbove(code);
}

// Gives the match nearest the word's end, or null if there is none.
template <class Test>
const ResultChar* FindLast(const MeasuredWord& word, Test test) {
  const auto found = std::find_if(word.chars.rbegin(), word.chars.rend(), test);
  return found == word.chars.rend() ? nullptr : &*found;
}

template <class Test>
const ResultChar* FindTallest(const MeasuredWord& word, Test test) {
  const ResultChar* tallest = nullptr;
  for (const ResultChar& glyph : word.chars) {
    // The strict comparison keeps the first of several equally tall matches.
    if (test(glyph) && (!tallest || Height(glyph) > Height(*tallest))) tallest = &glyph;
  }
  return tallest;
}

void LowerIfShortInLine(ResultChar& glyph, const HeightPeaks& line) {
  // With a low peak of 20 the limit is 25: a height of 24 is lowered, 25 stays. A line of one peak
  // proves nothing and changes nothing.
  if (line.count != 1 && Height(glyph) < 5 * line.low / 4) LowerCase(glyph);
}

void MeasureByTallSample(ResultChar& glyph, const ResultChar& tall, const MeasuredWord& word) {
  const int fifth = Height(tall) / 5;
  if (IsPLikeCapital(Code(glyph))) {
    // The small form hangs down: its foot is near the word's lowest point and its top well under
    // the highest. Beside a tall letter of 40, that means at most 8 below it and at least 8 above.
    if (RoomBelow(glyph, word) <= fifth && RoomAbove(glyph, word) >= fifth) LowerCase(glyph);
  } else if (!HasAccentAbove(Code(glyph))) {
    // Beside a tall letter of 40 and with a step of 9, a height under 32 is small if the feet are
    // within 3.
    if (IsShortOnBaseline(glyph, tall, word.step)) LowerCase(glyph);
  } else if (IsSmallShortUByTall(glyph, tall, fifth, word.step)) {
    // The accented forms are tried in turn, and a letter that fits none of them keeps its code.
    Recode(glyph, cyrillic::kSmallShortU);
  } else if (IsAccentedCapital(glyph, tall, fifth, word.step)) {
    RaiseFirstCode(glyph);
  } else if (IsAccentedSmallLetter(glyph, tall, word.step)) {
    LowerCase(glyph);
  }
}

void MeasureByBothSamples(ResultChar& glyph, const ResultChar& x, const ResultChar& tall, const MeasuredWord& word) {
  if (IsSmallShortUByTall(glyph, tall, Height(tall) / 5, word.step) || IsSmallShortUByXHeight(glyph, x, word.step)) {
    return Recode(glyph, cyrillic::kSmallShortU);
  }
  // With a low peak of 20, rooms of 8 and 2 differ by 6, more than the 5 allowed, so a P-like
  // letter is lowered even if its height is nearer the tall sample. For other letters an equal
  // distance to both samples keeps the capital.
  const bool offCentre = std::abs(RoomBelow(glyph, word) - RoomAbove(glyph, word)) > word.lowPeak / 4;
  if (HeightDifference(glyph, x) < HeightDifference(glyph, tall) || (IsPLikeCapital(Code(glyph)) && offCentre)) {
    LowerCase(glyph);
  }
}

void MeasureByXHeightSample(ResultChar& glyph, const ResultChar& x) {
  // Against an x-height of 20, a height of 25 is lowered (5 <= 25 / 5) and 26 stays (6 > 5).
  if (HeightDifference(glyph, x) <= Height(glyph) / 5 && !HangsWhenSmall(Code(glyph))) LowerCase(glyph);
}

void FixWordOfOnePeak(const MeasuredWord& word, const HeightPeaks& line) {
  const ResultChar* x = FindLast(word, [](const ResultChar& glyph) { return IsXHeightSample(glyph, kDoubtful + 1); });
  const ResultChar* tall = FindLast(word, [](const ResultChar& glyph) {
    return (IsPlainTallLetter(Code(glyph)) || IsAccentedSmall(Code(glyph))) && glyph.confidence > kDoubtful;
  });
  // The samples are chosen before the loop, so a letter lowered in it cannot serve as the measure
  // for the next.
  ForEachSizeOnlyLetter(word, [&](ResultChar& glyph) {
    // The two samples count together only if they clearly differ: for an x-height of 20 the tall
    // one needs 25. At 24 the x-height decides alone.
    if (x && tall && Height(*tall) - Height(*x) >= Height(*x) / 4) return MeasureByBothSamples(glyph, *x, *tall, word);
    if (x) return MeasureByXHeightSample(glyph, *x);
    if (tall) return MeasureByTallSample(glyph, *tall, word);
    LowerIfShortInLine(glyph, line);
  });
}

bool IsPLikeSmallByXHeight(const ResultChar& glyph, const ResultChar& x, const MeasuredWord& word) {
  const int sixth = Height(x) / 6;
  // A letter that starts lower than the x-height sample but shares its foot is small only if its
  // top is more than a quarter of that height down.
  if (TopOffset(glyph, x) >= sixth && BottomOffset(glyph, x) <= sixth) return glyph.top > x.top + Height(x) / 4;
  if (RoomAbove(glyph, word) >= word.step + RoomBelow(glyph, word)) {
    return TopOffset(glyph, x) < 2 * BottomOffset(glyph, x);
  }
  // The usual look of a small p: top level with the sample, foot well below. For a low peak of 20,
  // the top is within 4 and the foot at least 4 lower.
  return TopOffset(glyph, x) <= word.lowPeak / 5 && glyph.bottom >= x.bottom + word.lowPeak / 5;
}

void MeasureByXHeight(ResultChar& glyph, const ResultChar& x, const MeasuredWord& word) {
  if (IsSmallSlashedO(glyph, x)) Recode(glyph, u'ø');
  const bool isSmall = IsPLikeCapital(Code(glyph)) ? IsPLikeSmallByXHeight(glyph, x, word)
                                                   : IsLevelWith(glyph, x, Height(x) / 5) && Height(glyph) <= Height(x);
  if (isSmall) LowerCase(glyph);
}

bool IsPLikeSmallByTall(const ResultChar& glyph, const ResultChar& tall, const MeasuredWord& word) {
  const int fifth = word.lowPeak / 5;
  const bool standsAbove =
      IsLanguageLetter(Code(glyph)) && glyph.top <= tall.top - fifth && BottomOffset(glyph, tall) <= fifth;
  // Each of these marks a capital: an accent rising over the tall sample, both edges level with
  // it, or a top close to the word's highest point.
  if (standsAbove || IsLevelWith(glyph, tall, fifth) || RoomAbove(glyph, word) <= word.lowPeak / 3) return false;
  return RoomBelow(glyph, word) <= RoomAbove(glyph, word) ||
         (TopOffset(glyph, tall) <= fifth && glyph.bottom >= tall.top + fifth);
}

bool IsSmallByTall(const ResultChar& glyph, const ResultChar& tall, const MeasuredWord& word) {
  if (IsPLikeCapital(Code(glyph))) return IsPLikeSmallByTall(glyph, tall, word);
  const int fifth = Height(tall) / 5;
  const int atTop = TopOffset(glyph, tall);
  const int atBottom = BottomOffset(glyph, tall);
  if (HasCedillaOrOgonekTwin(Code(glyph))) {
    return atBottom <= fifth && atTop >= fifth && Height(glyph) <= 3 * Height(tall) / 2;
  }
  // For a tall sample of 40, a letter with its foot within 8 and its top at least 8 lower is
  // small. A sample under 5 makes the fifth 0, and the test against 0 then keeps a letter on the
  // same foot out of the second case.
  return (atBottom <= fifth && glyph.top >= tall.top + fifth) ||
         (atTop > 2 * atBottom && atBottom != 0 && atBottom >= fifth);
}

void MeasureByTall(ResultChar& glyph, const ResultChar& tall, const MeasuredWord& word) {
  if (IsSmallByTall(glyph, tall, word)) LowerCase(glyph);
  // Beside a tall letter of 42, an i on the same foot whose top is at least 7 higher carries its
  // dot over a capital.
  if (IsTurkishPage() && BottomOffset(glyph, tall) <= Height(tall) / 5 && glyph.top <= tall.top - Height(tall) / 6) {
    Replace(glyph, u"i", u'İ');
  }
}

void MeasureByDescender(ResultChar& glyph, const ResultChar& descender, int step) {
  if (IsPLikeCapital(Code(glyph)) && IsLevelWith(glyph, descender, step) &&
      HeightDifference(glyph, descender) <= step) {
    LowerCase(glyph);
  }
}

// The samples rank by how directly they show the small size: x-height, then tall, then descender.
// Without any of them the letters keep their codes.
void FixWordOfSeveralPeaks(const MeasuredWord& word) {
  const ResultChar* x = FindTallest(word, [](const ResultChar& glyph) { return IsXHeightSample(glyph, kDoubtful); });
  const ResultChar* tall = FindTallest(word, [](const ResultChar& glyph) {
    // An accented small letter is accepted here at any confidence, unlike in a word of one peak.
    return (IsPlainTallLetter(Code(glyph)) && glyph.confidence >= kDoubtful) || IsAccentedSmall(Code(glyph));
  });
  const auto descender = std::ranges::find_if(word.chars, [](const ResultChar& glyph) {
    return IsDescenderLetter(Code(glyph)) && !IsSameShapeCapital(Code(glyph)) && glyph.confidence > kDoubtful;
  });
  ForEachSizeOnlyLetter(word, [&](ResultChar& glyph) {
    if (x) return MeasureByXHeight(glyph, *x, word);
    if (tall) return MeasureByTall(glyph, *tall, word);
    if (descender != word.chars.end()) MeasureByDescender(glyph, *descender, word.step);
  });
}

void ReadOnesAsCyrillicI(ResultLine& line, WordRange word) {
  for (int i = word.first; i <= word.last; ++i) {
    if (CodeAt(line, i) == u'1' && !IsInNumber(line, i)) Recode(line.chars[i], cyrillic::kCapitalDottedI);
  }
}

}  // namespace

void FixWordCase(ResultLine& line, WordRange range, const HeightModes& modes) {
  if (Length(range) > kLongestWord) return;
  // Runs before the samples are sought, so that the letters made from ones are measured as
  // letters.
  if (PageHasCyrillicDottedI()) ReadOnesAsCyrillicI(line, range);

  // The box starts from the first character, so the range must not be empty.
  MeasuredWord word{CharsOf(line, range), BoxOf(line.chars[range.first]), modes.word.low, modes.step};
  for (const ResultChar& glyph : word.chars) GrowToCover(word.box, glyph);

  if (modes.word.count == 0) {
    // Without a peak in the word, only its first character is judged, and by the line alone.
    LowerIfShortInLine(word.chars.front(), modes.line);
  } else if (modes.word.count == 1) {
    FixWordOfOnePeak(word, modes.line);
  } else {
    FixWordOfSeveralPeaks(word);
  }
}

}  // namespace qavlexo::correction
