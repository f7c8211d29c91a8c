// The classes of code that the rules for Chinese, Japanese and Korean lines go by. The ranges end at the last character
// of the trained sets, not at the end of their Unicode blocks.
#pragma once

#include "base/arithmetic.h"
#include "base/strings.h"

namespace qavlexo {

constexpr bool IsIdeograph(char16_t code) { return InRange(code, 0x4E00, 0x9F9D); }
// The Chinese sets reach a little further than the Japanese one.
constexpr bool IsChineseIdeograph(char16_t code) { return InRange(code, 0x4E00, 0x9FA0); }
constexpr bool IsCompatibilityIdeograph(char16_t code) { return InRange(code, 0xF900, 0xFA0B); }
constexpr bool IsHanja(char16_t code) { return InRange(code, 0x4E00, 0x9F95) || IsCompatibilityIdeograph(code); }
constexpr bool IsHangulSyllable(char16_t code) { return InRange(code, 0xAC00, 0xD79D); }
constexpr bool IsHiragana(char16_t code) { return InRange(code, 0x3041, 0x3093); }
constexpr bool IsKatakana(char16_t code) { return InRange(code, 0x30A1, 0x30F3); }
constexpr bool IsKana(char16_t code) { return IsHiragana(code) || IsKatakana(code) || code == u'ー'; }
constexpr bool IsCjkSign(char16_t code) { return IsOneOf(code, u"々〆〒ー"); }
constexpr bool IsCjkGlyph(char16_t code) { return IsIdeograph(code) || IsHiragana(code) || IsKatakana(code); }
constexpr bool IsCjkGlyphOrSign(char16_t code) { return IsCjkGlyph(code) || IsCjkSign(code); }
constexpr bool IsKoreanGlyph(char16_t code) { return IsHangulSyllable(code) || IsHanja(code); }

// Kana, and ideographs that look like them, whose halves or strokes may be found cut apart or merged.
constexpr bool IsKanaMergeSetA(char16_t code) {
  return IsOneOf(code, u"うえきぎくぐこごさざしじすずそぞちぢとどなまむもよらりるろをん") ||
         IsOneOf(code, u"イオカガキギクグケゲタダトドナネノミメラリレ") || IsOneOf(code, u"力卜夕弓才日曰月目臼");
}

constexpr bool IsKanaMergeSetB(char16_t code) {
  return IsOneOf(code, u"あいえおかがやゆよらるわを") || InRange(code, u'こ', u'の') ||
         IsOneOf(code, u"アウエオカガヌノヒビピフブプユヨレロン") || InRange(code, u'ク', u'デ') ||
         InRange(code, u'ホ', u'ヤ') || IsOneOf(code, u"力又口夕工才日曰");
}

enum class KanaVoicing {
  kCanTakeSign,  // with the ideographs that look like such kana
  kCarriesSign,
};

constexpr bool IsVoicedKanaClass(char16_t code, KanaVoicing voicing) {
  return IsOneOf(code, voicing == KanaVoicing::kCanTakeSign
                           ? u"かきくけこさすせそちつてとはひほカキクコスセソタチツテトハヒフホ八卜夕"
                           : u"がぎぐげござずぜぞぢづでどばぱびぴぼぽガギグゴズゼゾダヂヅデドバパビピブプボポ");
}

// Units and counters that follow numbers.
constexpr bool IsCounterIdeograph(char16_t code) { return IsOneOf(code, u"万人件個億兆円分割回平年日時曰月歳秒種"); }

}  // namespace qavlexo
