// What the rules for Chinese and Japanese lines ask about a character and its neighbours, in lines and in columns.
#pragma once

#include "correction/glyphs/line.h"

namespace qavlexo::correction {

constexpr char16_t kLongVowel = u'\u30FC';     // ー
constexpr char16_t kIdeographOne = u'\u4E00';  // 一

// Each ideograph looks like the katakana at the same place.
constexpr std::u16string_view kKanaLikeIdeographs =
    u"\u5DE5\u624D\u529B\u5915\u535C\u4E8C\u516B\u6728\u53E3\u4E00";  // 工才力夕卜二八木口一
constexpr std::u16string_view kIdeographLikeKatakana = u"エオカタトニハホロー";

// The classifier reports these hiragana for their katakana twins too.
constexpr std::u16string_view kHiraganaHe = u"\u3078\u3079\u307A";  // へべぺ

constexpr bool IsHiragana(char16_t code) { return IsBetween(code, 0x3041, 0x3093); }
constexpr bool IsKatakana(char16_t code) { return IsBetween(code, 0x30A1, 0x30F3); }
constexpr bool IsKatakanaOrLongVowel(char16_t code) { return IsKatakana(code) || code == kLongVowel; }
constexpr bool IsKana(char16_t code) { return IsHiragana(code) || IsKatakanaOrLongVowel(code); }
constexpr bool IsChineseIdeograph(char16_t code) { return IsBetween(code, 0x4E00, 0x9FA0); }
constexpr bool IsJapaneseIdeograph(char16_t code) { return IsBetween(code, 0x4E00, 0x9F9D); }
constexpr bool IsKanaLikeIdeograph(char16_t code) { return IsOneOf(code, kKanaLikeIdeographs); }
constexpr bool IsIdeographLikeKatakana(char16_t code) { return IsOneOf(code, kIdeographLikeKatakana); }
constexpr bool IsPlainIdeograph(char16_t code) { return IsJapaneseIdeograph(code) && !IsKanaLikeIdeograph(code); }
constexpr bool MayBeKatakana(char16_t code) { return IsKatakanaOrLongVowel(code) || IsKanaLikeIdeograph(code); }
constexpr bool IsAsciiLetterOrDigit(char16_t code) { return IsAsciiLetter(code) || IsDigit(code); }

// Across the text.
inline int Thickness(const ResultLine& line, const BoxRect& box) { return line.vertical ? Width(box) : Height(box); }
inline int Thickness(const ResultLine& line) { return Thickness(line, line); }

// Along the text, from the character before `index`.
inline int GapBefore(const ResultLine& line, int index) {
  const ResultChar& previous = CharAt(line, index - 1);
  const ResultChar& glyph = CharAt(line, index);
  return line.vertical ? glyph.top - previous.bottom : glyph.left - previous.right;
}

// To the neighbour on that side, which must exist.
inline int GapTowards(const Place& at, int direction) { return GapBefore(at.line, at.index + (direction > 0)); }

inline bool IsFirst(const Place& at) { return at.index == 0; }
inline bool IsLast(const Place& at) { return at.index == at.line.charCount - 1; }

inline int CountNeighbours(const Place& at, CodeTest test) { return test(Code(at.previous)) + test(Code(at.next)); }

inline bool ReadsFairlyAs(const ResultChar& glyph, CodeTest test) {
  return test(Code(glyph)) && glyph.confidence >= kDoubtful;
}

// The other candidates move back by one, and the last is dropped.
inline void PushCandidate(ResultChar& glyph, char16_t code) {
  std::shift_right(glyph.codes.begin(), glyph.codes.begin() + glyph.candidateCount, 1);
  glyph.codes[0] = code;
}

// The line may lose characters meanwhile.
inline void ForEachPlace(ResultLine& line, void (&rule)(const Place&)) {
  for (int i = 0; i < line.charCount; ++i) rule(PlaceOf(line, i));
}

}  // namespace qavlexo::correction
