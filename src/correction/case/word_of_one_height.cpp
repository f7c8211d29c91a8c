// The case of a word whose letters are all of one height, which only the line can call low or tall.

#include <algorithm>

#include "correction/case/case.h"
#include "correction/case/twins.h"
#include "correction/case/word_peaks.h"

namespace qavlexo::correction {
namespace {

// Touches only a weak reading that has another candidate. The replacements follow the promotion,
// so that they also reach a candidate just brought forward.
void PreferShortCandidate(ResultChar& glyph) {
  if (glyph.confidence >= kDoubtful || glyph.candidateCount < 2 || IsXHeightLetterOrI(Code(glyph))) return;
  PromoteAlternative(glyph, [](char16_t c) { return IsRoundXHeightLetter(c) || c == u'i' || IsSameShapeCapital(c); });
  DropTurkishDot(glyph);
  ReadDigitAsSmallCyrillic(glyph);
  if (IsCyrillicPage()) Replace(glyph, u"6", cyrillic::kSmallBe);
}

void MeasureTwinAgainstTall(ResultChar& glyph, const ResultChar& tall, const HeightModes& modes) {
  if (IsSmallShortUByTall(glyph, tall, modes.step / 3, modes.step)) Recode(glyph, cyrillic::kSmallShortU);
  // With a high peak of 40 and a step of 8, a height of 32 or less is lowered. From 33 up, a 0 or
  // 3 on a Cyrillic page becomes a capital letter if it is less than 8 off the reference.
  if (Height(glyph) <= modes.word.high - modes.step) {
    LowerFirstCode(glyph);
  } else if (HeightDifference(glyph, tall) < modes.step) {
    ReadDigitAsCapitalCyrillic(glyph);
  }
}

// Marked letters stay out of the peaks, so a capital among them leaves its word low.
bool IsMarkedCapitalInLowWord(const ResultLine& line, WordRange word, int index, const HeightModes& modes) {
  if (modes.line.count <= 1) return false;
  const ResultChar& glyph = line.chars[index];
  const auto standsBesideAndAbove = [&](const ResultChar& other) {
    return Exists(other) && BottomOffset(glyph, other) <= modes.step && glyph.top < other.top - modes.step;
  };
  // One neighbour is enough: its foot within a step of this one, its top more than a step lower.
  // Beyond the word's ends WordNeighbour gives kNoChar, which Exists has to turn down.
  if (Code(glyph) == cyrillic::kCapitalShortU && (standsBesideAndAbove(WordNeighbour(line, word, index - 1)) ||
                                                  standsBesideAndAbove(WordNeighbour(line, word, index + 1)))) {
    return true;
  }
  return (HasAccentAbove(Code(glyph)) || HasHookBelow(Code(glyph))) && Height(glyph) > modes.line.high + modes.step;
}

void FixTwinInLowWord(ResultLine& line, WordRange word, int index, const HeightModes& modes) {
  ResultChar& glyph = line.chars[index];
  // Getting the letter's own index back means that no reference was found. A tall reference
  // settles the case alone, and the x-height is asked for only without one.
  if (const int tall = FindTallReference(line, word, index); tall != index) {
    return MeasureTwinAgainstTall(glyph, line.chars[tall], modes);
  }
  if (const int x = FindXHeightReference(line, word, index); x != index) {
    if (IsSmallShortUByXHeight(glyph, line.chars[x], modes.step)) return Recode(glyph, cyrillic::kSmallShortU);
    if (Code(glyph) == cyrillic::kCapitalShortU || Height(glyph) >= Height(line.chars[x])) return;
  }
  // Must come before LowerCase: the 3 becomes a small letter on a Cyrillic page and stays a digit
  // on any other.
  if (Code(glyph) == u'3') return ReadDigitAsSmallCyrillic(glyph);
  if (!IsMarkedCapitalInLowWord(line, word, index, modes)) LowerCase(glyph);
}

// A short letter does not fit a tall word. With no candidate of another kind to offer, the code
// stays and its confidence is halved, say from 60 to 30.
void DoubtShortLetterInTallWord(ResultChar& glyph) {
  const CodeTest isOtherwise = [](char16_t c) {
    return !IsRoundOrDescending(c) && !IsOneOf(c, u"&+") && !IsUpperLetter(c);
  };
  if (glyph.confidence < kSure && IsRoundOrDescending(Code(glyph)) && !FindAlternative(glyph, isOtherwise)) {
    glyph.confidence /= 2;
  }
}

}  // namespace

void FixCaseOneMode(ResultLine& line, WordRange word, const HeightModes& modes) {
  // A line with a single peak gives no contrast, so its words are handled as tall ones and no twin
  // in them is lowered.
  const bool isLow = modes.line.count != 1 && LeanToHigh(modes.word.low, modes.line) < 0;
  for (int i = word.first; i <= word.last; ++i) {
    ResultChar& glyph = line.chars[i];
    if (BelongsToNoPeak(glyph)) continue;
    if (!isLow) {
      DoubtShortLetterInTallWord(glyph);
    } else if (IsCaseAmbiguous(Code(glyph))) {
      FixTwinInLowWord(line, word, i, modes);
    } else {
      PreferShortCandidate(glyph);
    }
  }
}

void FixCapitalIOneMode(ResultLine& line, WordRange word, const HeightModes& modes) {
  if (std::ranges::none_of(CharsOf(line, word), IsXHeightLetter, Code)) return;
  for (ResultChar& glyph : CharsOf(line, word)) {
    if (Height(glyph) <= modes.word.high) Replace(glyph, u"I", IsTurkishPage() ? u'ı' : u'i');
  }
}

}  // namespace qavlexo::correction
