#include "correction/dictionary/character_fixes.h"

#include <algorithm>
#include <functional>

#include "correction/dictionary/letter_codes.h"
#include "correction/dictionary/punctuation.h"
#include "correction/dictionary/word_repair.h"

namespace qavlexo::dictionary {
namespace {

using RecognisedLine = BoundedList<ResultChar>;

constexpr int kShortestFixedLine = 4;
constexpr char16_t kDeleted = 0xFFFF;

struct BrokenLetter {
  char16_t left, right, whole;
};

constexpr BrokenLetter kBrokenLetters[] = {{u'(', u')', u'o'}, {u'\\', u'/', u'v'}};

// Beyond its ends a line reads as spaces.
char16_t CodeAt(const RecognisedLine& line, int index) {
  return index >= 0 && index < line.count ? line[index].codes[0] : u' ';
}

char16_t CodeAt(const OutputLine& line, int index) {
  return index >= 0 && index < line.count ? line[index].code : u' ';
}

bool IsExclamationMarkInsideWord(const RecognisedLine& line, int index, LanguageId language) {
  const auto isLetterOrDigit = [&](char16_t code) { return IsAsciiDigit(code) || IsDictionaryLetter(code, language); };
  return CodeAt(line, index) == u'!' && isLetterOrDigit(CodeAt(line, index - 1)) &&
         isLetterOrDigit(CodeAt(line, index + 1));
}

bool IsEuroSignInsideWord(const RecognisedLine& line, int index) {
  const char16_t before = CodeAt(line, index - 1), after = CodeAt(line, index + 1);
  return CodeAt(line, index) == u'€' && !IsAsciiDigit(before) && !IsAsciiDigit(after) &&
         (before != u' ' || after != u' ');
}

// Reports count money in thousands, millions and billions of euros, and head their columns "€k", "€m" or "€bn".
bool IsEuroSignOfMagnitude(const RecognisedLine& line, int index, LanguageId language) {
  constexpr std::u16string_view kMagnitudes[] = {u"k", u"m", u"bn", u"mn", u"tn"};
  const auto endsWordAfterSign = [&](std::u16string_view magnitude) {
    const int length = int(magnitude.size());
    for (int i = 0; i < length; ++i) {
      if (CodeAt(line, index + 1 + i) != magnitude[i]) return false;
    }
    return !IsDictionaryLetter(CodeAt(line, index + 1 + length), language);
  };
  return !IsDictionaryLetter(CodeAt(line, index - 1), language) && std::ranges::any_of(kMagnitudes, endsWordAfterSign);
}

// The euro sign is the e of faint print that doubled its bar, and no currency sign is written against a letter
// where no figure stands beside it, in any Latin script, but for the magnitudes of money. The Portuguese rule above is
// wider, and stays as it is.
bool IsEuroSignAgainstLetter(const RecognisedLine& line, int index, LanguageId language) {
  const char16_t before = CodeAt(line, index - 1), after = CodeAt(line, index + 1);
  return IsLatin(language) && IsEuroSignInsideWord(line, index) &&
         (IsDictionaryLetter(before, language) || IsDictionaryLetter(after, language)) &&
         !IsEuroSignOfMagnitude(line, index, language);
}

// The opening sign of an exclamation hangs from about the height of the small letters to below the line, while a
// capital I that the classifier took for an l stands as high as the capital after it, as in "IVA" or "IPC".
bool StartsBelowTheTopOf(const ResultChar& mark, const ResultChar& capital) {
  return 10 * (mark.top - capital.top) > Height(capital);
}

// A Spanish exclamation opens with ¡, which the classifier finds as like an i as the i itself, and no Spanish word
// starts with an i or an l before a capital. So a doubtful one there, which the classifier offered as the sign too and
// which starts lower than the capital, is the sign; one as high is the I of a word in capitals.
bool IsInvertedExclamationMark(const RecognisedLine& line, int index, LanguageId language) {
  const ResultChar& character = line[index];
  const std::span candidates(character.codes.data(), size_t(std::max<int16_t>(character.candidateCount, 0)));
  const char16_t next = CodeAt(line, index + 1);
  return language == LanguageId::kSpanish && IsOneOf(character.codes[0], u"il") && IsReplaceable(character) &&
         std::ranges::find(candidates, u'¡') != candidates.end() && !IsWordCharacter(CodeAt(line, index - 1)) &&
         IsDictionaryLetter(next, language) && Lowered(next, language) != next &&
         StartsBelowTheTopOf(character, line[index + 1]);
}

// Two strokes before a full stop or a bracket are 11 or II, as the first of them says.
void FixListNumberOfTwoStrokes(RecognisedLine& line, int mark) {
  constexpr std::u16string_view kStrokes = u"1Il";
  const char16_t first = CodeAt(line, mark - 2);
  if (IsOneOf(CodeAt(line, mark), u").") && IsOneOf(first, kStrokes) && IsOneOf(CodeAt(line, mark - 1), kStrokes) &&
      !IsWordCharacter(CodeAt(line, mark - 3))) {
    line[mark - 2].codes[0] = line[mark - 1].codes[0] = first == u'1' ? u'1' : u'I';
  }
}

void JoinBrokenLetter(RecognisedLine& line, int index) {
  for (const BrokenLetter& letter : kBrokenLetters) {
    if (CodeAt(line, index) != letter.left || CodeAt(line, index + 1) != letter.right) continue;
    ResultChar& joined = line[index];
    joined.codes[0] = letter.whole;
    joined.confidence = kMaxConfidence;
    joined.candidateCount = 1;
    GrowToCover(joined, line[index + 1]);
    line[index + 1].codes[0] = kDeleted;
  }
}

template <class Test>
int SkipWhile(const OutputLine& line, int index, Test test) {
  while (index < line.count && test(line[index].code)) ++index;
  return index;
}

// A lone stroke before a word is the English pronoun; before a number it is a number.
void FixPronounI(OutputLine& line) {
  const auto isSpaceOrDigit = [](char16_t code) { return code == u' ' || IsAsciiDigit(code); };
  for (int index = 0; index < line.count - 3; ++index) {
    if (!IsOneOf(line[index].code, u"1l") || CodeAt(line, index - 1) != u' ' || line[index + 1].code != u' ') continue;
    const int nextWord = index + 2;
    const int end = SkipWhile(line, nextWord, std::not_fn(isSpaceOrDigit));
    if (end - nextWord >= 2) {
      line[index].code = u'I';
      index = end;
    } else {
      index = SkipWhile(line, end, isSpaceOrDigit) - 1;
    }
  }
}

// An apostrophe that ends an English word is a quotation mark, unless it makes a plural possessive.
void DetachClosingQuotes(OutputLine& line) {
  for (int index = 2; index < line.count; ++index) {
    const char16_t before = line[index - 1].code;
    if (line[index].code == u'\'' && IsAsciiLetter(before) && !IsOneOf(before, u"sS") &&
        CodeAt(line, SkipWhile(line, index + 1, IsPunctuation)) == u' ') {
      InsertAt(line, index, {u' ', kNoSource});
    }
  }
}

void FixElidedFrenchArticle(OutputLine& line) {
  for (int index = 1; index < line.count - 1; ++index) {
    if (line[index].code == u'\'' && (index <= 2 || line[index - 2].code == u' ') &&
        IsOneOf(line[index - 1].code, u"I1") && IsWordCharacter(line[index + 1].code)) {
      line[index - 1].code = u'l';
    }
  }
}

// Beside an X or a V, the strokes of a list number are Roman too.
void FixRomanListNumber(OutputLine& line) {
  for (int index = line.count - 1; index > 0; --index) {
    if (!IsOneOf(line[index].code, u".)")) continue;
    int start = index;
    while (IsOneOf(CodeAt(line, start - 1), u"XVIl1")) --start;
    const std::span<OutputChar> number = Items(line).subspan(start, index - start);
    const auto isRoman = [](OutputChar character) { return IsOneOf(character.code, u"XV"); };
    if (CodeAt(line, start - 1) == u' ' && std::ranges::any_of(number, isRoman)) {
      for (OutputChar& character : number) character.code = isRoman(character) ? character.code : u'I';
    }
    while (CodeAt(line, index) != u' ') --index;
  }
}

}  // namespace

void FixCharactersInLine(BoundedList<ResultChar>& line, LanguageId language) {
  if (line.count < kShortestFixedLine) return;
  for (int index = 0; index < line.count; ++index) {
    if (IsExclamationMarkInsideWord(line, index, language)) line[index].codes[0] = u'l';
    if (IsInvertedExclamationMark(line, index, language)) line[index].codes[0] = u'¡';
    if (language == LanguageId::kPortuguese ? IsEuroSignInsideWord(line, index)
                                            : IsEuroSignAgainstLetter(line, index, language)) {
      line[index].codes[0] = u'e';
    }
    if (language == LanguageId::kFrench) FixListNumberOfTwoStrokes(line, index);
    JoinBrokenLetter(line, index);
  }
  RemoveIf(line, [](const ResultChar& character) { return character.codes[0] == kDeleted; });
}

void FixDigitLetterConfusions(OutputLine& line, LanguageId language) {
  if (language == LanguageId::kEnglish) {
    FixPronounI(line);
    DetachClosingQuotes(line);
  }
  if (language == LanguageId::kFrench) FixElidedFrenchArticle(line);
  FixRomanListNumber(line);
}

}  // namespace qavlexo::dictionary
