/*
 * Settles dashes, quotes and stops, and a few letters mistaken for others, from the neighbours,
 * the gaps and the height in the line. A Chinese page takes one pass of its own. On a Japanese
 * page vertical lines first have their bars read as long vowels; then every line is checked for
 * stray katakana, and horizontal ones for signs, where merging two quotes shortens the line during
 * the walk.
 */
#include "correction/cjk/cjk_context.h"
#include "correction/cjk/passes.h"

namespace qavlexo::correction {
namespace {

constexpr char16_t kDoubleQuote = u'\u3003';  // 〃, which stands for every double quote in Japanese text
constexpr std::u16string_view kSingleQuotes = u"'‘";
constexpr int kQuotePairReach = 5;
// Full-width forms repeat ASCII in the same order, so this one distance also serves the colon,
// semicolon and question mark.
constexpr int kToFullWidth = u'！' - u'!';

// Quotes end above this row, and commas start below it.
int QuoteLevel(const ResultLine& line) { return line.top + (2 * Height(line) + 2) / 5; }
// With the line's top at 100 and a height of 40 the level is 100 + 82 / 5 = 116: a mark ending at
// 116 is high, one starting at 117 is low, and one that crosses the level is neither.
bool EndsHigh(const Place& at) { return at.glyph.bottom <= QuoteLevel(at.line); }
bool StartsLow(const Place& at) { return at.glyph.top > QuoteLevel(at.line); }

bool FollowsClosely(const Place& at) { return !IsFirst(at) && GapTowards(at, kBackwards) < Thickness(at.line) / 2; }

bool CanBeLengthened(char16_t code) { return IsKatakanaOrLongVowel(code) || IsOneOf(code, kHiraganaHe); }

// A comma or full stop stands at the left of its square, so the gap after it is no space; and after a mark there is
// no sound for a long vowel to lengthen. "、一般" came out as "、ー般".
bool FollowsFullWidthMark(const Place& at) { return !IsFirst(at) && IsOneOf(at.previous, u"、。"); }

void ChooseJapaneseDash(const Place& at) {
  if (CountNeighbours(at, IsAsciiLetterOrDigit) == 2) {
    SetCandidates(at.glyph, {u'-', kLongVowel, kIdeographOne});
  } else if (CanBeLengthened(Code(at.previous)) || (!FollowsClosely(at) && !FollowsFullWidthMark(at))) {
    // At the start of a line nothing is followed closely and no mark precedes, so the long vowel
    // leads there too.
    SetCandidates(at.glyph, {kLongVowel, kIdeographOne, u'-'});
  } else {
    SetCandidates(at.glyph, {kIdeographOne, kLongVowel, u'-'});
  }
}

bool HasUnpairedDoubleQuoteNearby(const Place& at) {
  int quotes = 0;
  for (int offset = -kQuotePairReach; offset <= kQuotePairReach; ++offset) {
    const char16_t code = Code(Neighbour(at, offset));
    quotes += code == kDoubleQuote || code == u'"';
  }
  // Two marks in reach already form a pair and none leaves nothing to complete, so a count of one
  // is what lets a single quote become the other half.
  return quotes == 1;
}

// Returns whether the character itself was removed.
bool FixJapaneseSingleQuote(const Place& at) {
  if (StartsLow(at)) {
    Recode(at.glyph, u'、');
  } else if (IsOneOf(at.previous, kSingleQuotes)) {
    // The earlier of the two quotes is kept, and true tells the walk that another character now
    // stands at this index.
    Recode(at.line.chars[at.index - 1], kDoubleQuote);
    RemoveChar(at.line, at.index);
    return true;
  } else if (IsOneOf(at.next, kSingleQuotes)) {
    Recode(at.glyph, kDoubleQuote);
    // Here the current character stays and the next one goes, so the index remains valid and the
    // result is false.
    RemoveChar(at.line, at.index + 1);
  } else if (EndsHigh(at) && HasUnpairedDoubleQuoteNearby(at)) {
    // The single quote is saved as the second candidate while Code still returns it, before the
    // recoding below.
    at.glyph.codes[1] = Code(at.glyph);
    at.glyph.candidateCount = std::max<int16_t>(at.glyph.candidateCount, 2);
    Recode(at.glyph, kDoubleQuote);
  }
  return false;
}

// Returns whether the character was removed.
bool FixJapaneseLineSign(const Place& at) {
  if (Code(at.glyph) == kIdeographOne || Code(at.glyph) == u'-') ChooseJapaneseDash(at);
  Replace(at.glyph, u"“”\"", kDoubleQuote);
  if (IsOneOf(at.glyph, u",.、。")) {
    if (EndsHigh(at)) {
      // As a single quote it goes on to the test at the end, which may merge it with a neighbour
      // or turn it into 〃.
      Recode(at.glyph, u'\'');
    } else if (Code(at.previous) == u'.' && Code(at.next) == u'.') {
      Recode(at.glyph, u'.');
    }
  }
  return IsOneOf(at.glyph, kSingleQuotes) && FixJapaneseSingleQuote(at);
}

void FixColumnLongVowel(const Place& at, char16_t previous) {
  // The first character is excused from the gap test, because what precedes it stands in another
  // column.
  if (!IsOneOf(at.glyph, u"1lI]") || (!IsFirst(at) && !FollowsClosely(at))) return;
  // A katakana may still be read as its ideograph twin, so such ideographs count as well.
  if (CanBeLengthened(previous) || IsKanaLikeIdeograph(previous)) PushCandidate(at.glyph, kLongVowel);
}

bool IsAmongHiragana(const Place& at) {
  // The previous side is preferred; hiragana on one side is enough unless a katakana stands close
  // on the other.
  const int hiraganaSide = ReadsFairlyAs(at.previous, IsHiragana) ? kBackwards : kForwards;
  return ReadsFairlyAs(Neighbour(at, hiraganaSide), IsHiragana) &&
         (!IsKatakanaOrLongVowel(Code(Neighbour(at, -hiraganaSide))) ||
          GapTowards(at, -hiraganaSide) >= Thickness(at.line));
}

void FixStrayKatakana(const Place& at) {
  if (!IsOneOf(at.glyph, u"サザラ") || !IsAmongHiragana(at)) return;
  Replace(at.glyph, u"サ", u'け');
  Replace(at.glyph, u"ザ", u'げ');
  Replace(at.glyph, u"ラ", u'う');
}

// Before the first character of a column stands the last of the column before, unless that one is empty or full.
char16_t CodeBefore(const PageResult& page, int lineIndex, int index) {
  if (index > 0 || lineIndex == 0) return CodeAt(page.lines[lineIndex], index - 1);
  const ResultLine& before = page.lines[lineIndex - 1];
  return before.charCount < kMaxCharsPerLine ? CodeAt(before, before.charCount - 1) : 0;
}

void FixColumnLongVowels(PageResult& page, int lineIndex) {
  ResultLine& line = page.lines[lineIndex];
  for (int i = 0; i < line.charCount; ++i) FixColumnLongVowel(PlaceOf(line, i), CodeBefore(page, lineIndex, i));
}

void FixJapaneseLine(ResultLine& line) {
  for (int i = 0; i < line.charCount; ++i) {
    const Place at = PlaceOf(line, i);
    FixStrayKatakana(at);
    // After a removal the next character has moved into slot i, and without the step back it would
    // be skipped.
    if (!line.vertical && FixJapaneseLineSign(at)) --i;
  }
}

void ChooseChineseDash(const Place& at) {
  const int size = Height(at.line);
  const int width = Width(at.glyph);
  if (Code(at.glyph) == kIdeographOne) {
    const bool isOffSize = 5 * width <= 3 * size || 5 * width >= 7 * size;
    if (isOffSize && CountNeighbours(at, IsAsciiLetterOrDigit) > 0) SetCandidates(at.glyph, {u'-', kIdeographOne});
  } else if (4 * size <= 5 * width && 4 * width <= 5 * size && CountNeighbours(at, IsChineseIdeograph) > 0) {
    SetCandidates(at.glyph, {kIdeographOne, u'-'});
  }
}

// A full-width mark stands at the left of its square.
bool HasRoomAfter(const Place& at) {
  // With a height of 40 and a gap of 3 before the mark, the gap after it must be at least 14.
  return IsLast(at) || GapTowards(at, kForwards) > GapTowards(at, kBackwards) + Height(at.line) / 4;
}

void FixChineseSign(const Place& at) {
  const char16_t code = Code(at.glyph);
  const bool followsIdeograph = IsChineseIdeograph(Code(at.previous)) && FollowsClosely(at);
  if (code == kIdeographOne || code == u'-') {
    ChooseChineseDash(at);
  } else if (IsOneOf(code, u"',") && StartsLow(at)) {
    Recode(at.glyph, followsIdeograph ? u'，' : u',');
  } else if (code == u'\'' && followsIdeograph) {
    // Low marks were taken by the branch above, so this one is an apostrophe or a closing quote.
    Recode(at.glyph, u'’');
  } else if (IsOneOf(code, u":;!?") && followsIdeograph && HasRoomAfter(at)) {
    Recode(at.glyph, char16_t(code + kToFullWidth));
  }
}

}  // namespace

void FixCjkDashAndPunctuation(PageResult& page, int lineIndex) {
  ResultLine& line = page.lines[lineIndex];
  if (IsChinese(g_languageId)) ForEachPlace(line, FixChineseSign);
  if (!PageIs(LanguageId::kJapanese)) return;
  if (line.vertical) FixColumnLongVowels(page, lineIndex);
  FixJapaneseLine(line);
}

}  // namespace qavlexo::correction
