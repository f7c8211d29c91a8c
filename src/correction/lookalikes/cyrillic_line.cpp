/*
 * Decides whether a Cyrillic letter shaped like a figure is that figure. A sure letter beside it,
 * or the look of a wide О that opens a word, keeps it a letter. Otherwise a number before, after
 * or around it converts it alone, and failing that, two rules for runs may convert several
 * characters at once.
 */
#include "correction/lookalikes/context.h"

namespace qavlexo::correction {
namespace {

bool IsLookAlike(char16_t code) { return IsOneOf(code, kCyrillicLookAlikes); }

void ConvertLookAlike(ResultChar& glyph) {
  // Runs parallel to kCyrillicLookAlikes: б is sixth there and 6 is sixth here, so the two must
  // change together.
  constexpr std::u16string_view kDigits = u"100336";
  if (IsLookAlike(Code(glyph))) Recode(glyph, kDigits[kCyrillicLookAlikes.find(Code(glyph))]);
}

bool IsSureOtherLetter(const ResultChar& glyph) {
  return IsLetter(Code(glyph)) && !IsLookAlike(Code(glyph)) && glyph.confidence > kDoubtful;
}

bool BeginsWord(const ResultLine& line, int index) {
  return index == 0 || IsSpaceOrPunctuation(CodeAt(line, index - 1));
}

// With a height of 30 the width must be at least 18. The next letter may be a look-alike itself,
// as in "Об", where IsSureOtherLetter would not protect the О.
bool IsWideInitialO(const Place& at) {
  return Code(at.glyph) == cyrillic::kCapitalO && at.glyph.confidence >= kSure && BeginsWord(at.line, at.index) &&
         IsLetter(Code(at.next)) && Width(at.glyph) >= 3 * Height(at.glyph) / 5;
}

// A 3 or a 6 may be a letter itself, so it counts only by its box.
bool IsConvincingDigit(const Place& at, const ResultChar& other) {
  return IsDigit(other) && (BoxMatches(at.glyph, other) || (other.confidence >= kSure && !IsOneOf(other, u"36")));
}

int NextConvincingDigit(const Place& at, int from) {
  return FindNearest(at.line, from, kForwards, [&](const ResultChar& other) { return IsConvincingDigit(at, other); });
}

// Only the first convincing digit counts, and it must begin a word: the 2 does in "кв. 25 О", but
// not in "А25 О".
bool FollowsNumber(const Place& at) {
  const int before =
      SkipOver(at.line, at.index, kBackwards, [](char16_t c) { return IsSpaceOrPunctuation(c) || IsDigit(c); });
  const int digit = NextConvincingDigit(at, before);
  return digit >= 0 && digit < at.index && BeginsWord(at.line, digit);
}

bool IsGapOrLookAlike(char16_t code) { return IsSpaceOrPunctuation(code) || IsLookAlike(code); }

// Other look-alikes may lie between, so the З of "ЗО5" can reach the 5.
bool PrecedesNumber(const Place& at) {
  return IsConvincingDigit(at, CharAt(at.line, SkipOver(at.line, at.index, kForwards, IsGapOrLookAlike)));
}

// Such as the number of a section.
void ConvertRunAtLineStart(const Place& at) {
  if (at.index != 0 || !IsPunctuation(Code(at.next))) return;
  const int end = SkipOver(at.line, 0, kForwards, [](char16_t c) {
    return IsOneOf(c, u"01") || IsLookAlike(c) || (IsPunctuation(c) && c != u'\'');
  });
  // A line made up entirely of such characters is left alone, as is a run of one or two.
  if (end == at.line.charCount || end <= 2) return;
  // Stops at the character right before a letter: in "З.1.Вступ" the З becomes 3 and the loop ends
  // at the second point.
  for (int i = 0; i < end && !IsLetter(CodeAt(at.line, i + 1)); ++i) ConvertLookAlike(at.line.chars[i]);
}

bool IsOneOrThree(char16_t code) { return code == cyrillic::kCapitalDottedI || code == cyrillic::kSmallZe; }

// A capital І and a small з are never of one height, but 1 and 3 are.
void ConvertOnesAndThrees(const Place& at) {
  if (!IsOneOrThree(Code(at.glyph))) return;
  const int end =
      SkipOver(at.line, at.index, kForwards, [](char16_t c) { return IsSpaceOrPunctuation(c) || IsOneOrThree(c); });
  int last = at.index;
  bool hasBoth = false;
  for (int i = at.index + 1; i < end; ++i) {
    const ResultChar& other = at.line.chars[i];
    // A glyph 30 high accepts a difference of up to 5. One that differs more is passed over and
    // does not end the search.
    if (!IsOneOrThree(Code(other)) || HeightDifference(at.glyph, other) > Height(at.glyph) / 6) continue;
    last = i;
    hasBoth |= Code(other) != Code(at.glyph);
  }
  if (hasBoth && !IsLetter(CodeAt(at.line, last + 1))) {
    // Converts everything up to the last match, including an І or з between that failed on height.
    std::ranges::for_each(CharsOf(at.line, {at.index, last}), ConvertLookAlike);
  }
}

}  // namespace

void CorrectCyrillicCharInLine(const Place& at) {
  if (!IsLookAlike(Code(at.glyph))) return;
  if (IsSureOtherLetter(at.next) || IsSureOtherLetter(at.previous) || IsWideInitialO(at)) return;
  // Brackets need no digit inside: "(З)" is read as 3.
  if (FollowsNumber(at) || PrecedesNumber(at) ||
      IsEnclosedInNumber(at, [](char16_t c) { return IsGapOrLookAlike(c) || IsDigit(c); })) {
    return ConvertLookAlike(at.glyph);
  }
  ConvertRunAtLineStart(at);
  // Does nothing if the call before has already made the glyph a digit.
  ConvertOnesAndThrees(at);
}

}  // namespace qavlexo::correction
