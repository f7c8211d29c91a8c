/*
 * Turns the pixel box of a recognised character into a font size, and the characters of a line
 * into one size. The estimators hand EstimateFontSize a SizeScale for their format; it looks the
 * character up in kLetters, corrects a letter's height by HeightFactor and scales it. MeanFontSize
 * averages such estimates over a line, and SmoothFontSize evens out successive results through a
 * variable that the caller keeps.
 */
#include "output/font_size.h"

#include <cstdlib>

#include "output/letter_heights.h"

namespace qavlexo {
namespace {

enum class LetterGroup : uint8_t { kOther, kPlainLatin, kAccentedLatin, kCyrillic };

struct LetterEntry {
  LetterGroup group;
  uint8_t heightClass;
};

constexpr std::span<const LetterHeightClass> HeightClasses(LetterGroup group) {
  if (group == LetterGroup::kPlainLatin) return kPlainLatinHeights;
  if (group == LetterGroup::kAccentedLatin) return kAccentedLatinHeights;
  return kCyrillicHeights;
}

// By character code, up to the end of the Cyrillic block.
constexpr auto kLetters = [] {
  // Entries start out as kOther. A code in the height tables must lie below 0x500, or this
  // constant does not compile; a code listed twice keeps the later entry.
  std::array<LetterEntry, 0x500> letters{};
  for (const LetterGroup group : {LetterGroup::kPlainLatin, LetterGroup::kAccentedLatin, LetterGroup::kCyrillic}) {
    for (uint8_t index = 0; const LetterHeightClass& heightClass : HeightClasses(group)) {
      for (const char16_t code : heightClass.letters) letters[code] = {group, index};
      ++index;
    }
  }
  return letters;
}();

// What sets one format's estimates apart from another's.
struct SizeScale {
  double unitsPerCssPixel;
  double plainLatin;
  double accentedLatin;
  double cyrillic;
  double other;
  int leastFromHeight;  // a flatter character is measured by its width
  double fromWidth;
};

// The last band that the height reaches wins, so the bands must rise by height. A band with a
// factor of 0 is passed over, and a height below them all takes the factor of the first.
double HeightFactor(LetterEntry letter, int height) {
  const auto& bands = HeightClasses(letter.group)[letter.heightClass].bands;
  double factor = bands[0].factor;
  for (const HeightBand& band : bands) {
    if (band.factor > 0 && height >= band.fromHeight) factor = band.factor;
  }
  return factor;
}

int EstimateFontSize(char16_t code, PageRect box, int resolution, const SizeScale& scale) {
  const auto units = [&](int pixels) { return PixelsToCssPixels(pixels, resolution) * scale.unitsPerCssPixel * 0.811; };
  const LetterEntry letter = code < kLetters.size() ? kLetters[code] : LetterEntry{};
  const int height = Height(box);
  const auto letterSize = [&](double factor) {
    // Truncated twice, and the order matters: 40 pixels at 300 dpi are 10.38 units in HTML, which
    // a height factor of 0.6 makes 12.46, cut to 12, and the English 0.65 makes 7.8, cut to 7. A
    // single truncation at the end would give 8.
    return int(int(units(height) * 2 * HeightFactor(letter, height)) * factor);
  };
  if (letter.group == LetterGroup::kPlainLatin) return std::max(1, letterSize(scale.plainLatin));

  const int size = letter.group == LetterGroup::kAccentedLatin ? letterSize(scale.accentedLatin)
                   : letter.group == LetterGroup::kCyrillic    ? letterSize(scale.cyrillic)
                                                               : int(units(height) * scale.other);
  // A flat character, 4 pixels high and 40 wide at 300 dpi, gets 1 from its height with the factor
  // 1.42 in HTML. That is below 4, so its width decides and gives 14.
  return std::max(1, size >= scale.leastFromHeight ? size : int(units(Width(box)) * scale.fromWidth));
}

double IdeographFactor(LanguageId language) {
  if (language == LanguageId::kChineseTraditional) return 1.4;
  if (language == LanguageId::kJapanese) return 1.33;
  return IsKorean(language) ? 1.15 : 1.42;
}

SizeScale FixedLayoutScale(LanguageId language, double unitsPerCssPixel) {
  return {.unitsPerCssPixel = unitsPerCssPixel,
          .plainLatin = language == LanguageId::kEnglish ? 0.65 : 0.6,
          .accentedLatin = 0.54,
          .cyrillic = 0.75,
          .other = IdeographFactor(language),
          .leastFromHeight = 4,
          .fromWidth = 1.42};
}

}  // namespace

// Digits fall between the first two ranges and count as text. The last range takes in full-width
// letters and digits, which MeanFontSize therefore passes over.
bool IsUnicodePunctuation(char16_t code) {
  constexpr std::pair<char16_t, char16_t> kRanges[] = {
      {u' ', u'/'},     {u':', u'@'}, {u'[', u'`'}, {u'{', u'~'}, {0x2000, 0x206F},  // general punctuation
      {0x2E00, 0x2E7F},                                                              // supplemental punctuation
      {0x3000, 0x303F},                                                              // CJK symbols and punctuation
      {0xFE10, 0xFE1F},                                                              // vertical forms
      {0xFF00, 0xFFEF},                                                              // half-width and full-width forms
  };
  return std::ranges::any_of(kRanges, [code](auto range) { return code >= range.first && code <= range.second; });
}

int EstimateFontSizeHtml(const PageTextChar& character, LanguageId language, int resolution) {
  return EstimateFontSize(character.code, character, resolution, FixedLayoutScale(language, 1));
}

int EstimateFontSizeXps(const PageTextChar& character, LanguageId language, int resolution) {
  return EstimateFontSizeHtml(character, language, resolution);
}

int EstimateFontSizePdf(const PageTextChar& character, LanguageId language, int resolution) {
  // Applied before the truncation: a 40-pixel ideograph at 300 dpi with the factor 1.42 gets 11
  // points, from 11.06, where converting the 14 pixels of HTML would give 10.
  constexpr double kPointsPerCssPixel = 0.75;
  const char16_t code = character.code == u'\u0457' ? u'\u0456' : character.code;  // ї is as high as і
  return EstimateFontSize(code, character, resolution, FixedLayoutScale(language, kPointsPerCssPixel));
}

int EstimateFontSizeRtf(const PageTextChar& character, LanguageId language, int resolution) {
  return EstimateFontSize(character.code, character, resolution,
                          {.unitsPerCssPixel = 1,
                           .plainLatin = 0.85,
                           .accentedLatin = 0.75,
                           .cyrillic = 0.95,
                           .other = IsKorean(language) ? 1.65 : 2.0,
                           .leastFromHeight = 6,
                           .fromWidth = 2});
}

std::optional<int> MeanFontSize(std::span<const PageTextChar> chars, FontSizeEstimator estimate, LanguageId language,
                                int resolution) {
  int sum = 0;
  int count = 0;
  for (const PageTextChar& character : chars) {
    if (IsUnicodePunctuation(character.code)) continue;
    sum += estimate(character, language, resolution);
    ++count;
  }
  return count > 0 ? std::optional(sum / count) : std::nullopt;
}

// The previous size moves only on a jump, so 14, 15, 16 become 14, 14, 16. A previous size that
// really is 1 counts as none, and the next size is taken as it is.
int SmoothFontSize(int size, int& previous) {
  if (previous == kNoPreviousFontSize || std::abs(size - previous) > 1) previous = size;
  return previous;
}

}  // namespace qavlexo
