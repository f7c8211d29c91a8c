// The case of a word's letters from the peak that each belongs to.

#include <algorithm>
#include <utility>

#include "correction/case/case.h"
#include "correction/case/twins.h"
#include "correction/case/word_peaks.h"

namespace qavlexo::correction {
namespace {

bool IsNotRound(char16_t code) { return !IsRoundXHeightLetter(code); }
bool IsParenthesisOrAt(char16_t code) { return IsOneOf(code, u"@()"); }

int LeanInLine(const ResultChar& glyph, const HeightModes& modes) { return LeanToHigh(HeightIndex(glyph), modes.line); }
int LeanInWord(const ResultChar& glyph, const HeightModes& modes) { return LeanToHigh(HeightIndex(glyph), modes.word); }

// Above 0 for a character more than a step taller than the word's low peak.
int RiseBeyondStep(const ResultChar& glyph, const HeightModes& modes) {
  return HeightIndex(glyph) - modes.word.low - modes.step;
}

int LowestBottom(std::span<const ResultChar> chars) { return std::ranges::max(chars, {}, &ResultChar::bottom).bottom; }

// Whether the low peak of a word is that of its capitals, and the high one that of a bracket or a Q.
bool IsMixedHeightWord(const ResultLine& line, WordRange word, const HeightModes& modes) {
  const auto chars = CharsOf(line, {word.first, word.last - 1});
  if (chars.empty()) return false;
  const int tallest = HeightIndex(std::ranges::max(chars, {}, HeightIndex));
  int highCount = 0;
  bool evidence = false;
  for (const ResultChar& glyph : chars) {
    const char16_t code = Code(glyph);
    const int lean = LeanInWord(glyph, modes);
    highCount += lean > 0;
    evidence |= HeightIndex(glyph) == tallest && IsParenthesisOrAt(code);
    if (glyph.confidence < kVerySure || 2 * HeightIndex(glyph) <= tallest) continue;
    if (lean < 0 && IsRoundXHeightLetter(code)) return false;
    if (lean > 0 && !IsXHeightLetter(code) && !IsParenthesisOrAt(code)) return false;
    evidence |= lean < 0 && IsLetter(code) && !IsXHeightLetter(code) && !IsSameShapeCapital(code);
  }
  return evidence && highCount <= 2;
}

void ReadShortBracketAsLetter(ResultChar& glyph, const HeightModes& modes) {
  if (!IsOneOf(glyph, u"[]") || RiseBeyondStep(glyph, modes) >= 0) return;
  if (glyph.candidateCount < 2) return SetCandidates(glyph, {u't', u'['});

  auto& codes = glyph.codes;
  if (const int round = FindAlternative(glyph, IsRoundXHeightLetter)) {
    codes[0] = std::exchange(codes[round], codes[round - 1]);
  } else {
    std::shift_left(codes.begin(), codes.begin() + glyph.candidateCount, 1);
  }
  glyph.confidence = kDoubtful;
}

bool IsWeakWithAlternatives(const ResultChar& glyph, const HeightModes& modes) {
  return glyph.candidateCount > 1 &&
         (glyph.confidence < kSure || (glyph.confidence < kMaxConfidence && LeanInLine(glyph, modes) < 0));
}

void FixLowCharOfMixedWord(ResultChar& glyph, const HeightModes& modes) {
  const char16_t code = Code(glyph);
  const bool isSmall = IsRoundXHeightLetter(code) || (IsDescenderLetterAlt(code) && IsCaseAmbiguous(code));
  if (isSmall && IsWeakWithAlternatives(glyph, modes) && glyph.confidence <= kSure) {
    PromoteAlternative(glyph, [](char16_t c) { return !IsRoundOrDescending(c); });
  }
}

void LowerTwinOfLowPeak(ResultChar& glyph, const HeightModes& modes) {
  const char16_t code = Code(glyph);
  const int lean = LeanInLine(glyph, modes);
  const bool stays = IsCyrillicPage()
                         ? code == cyrillic::kCapitalEr || code == cyrillic::kCapitalU || code == u'0' || lean >= 0
                         : code == u'P' || lean > 0;
  if (!stays) LowerCase(glyph);
}

bool SettleShortTurkishStroke(ResultChar& glyph, const HeightModes& modes) {
  if (!IsTurkishPage() || !IsOneOf(glyph, u"1l")) return false;
  const bool isShort = RiseBeyondStep(glyph, modes) <= 0;
  if (glyph.confidence > kDoubtful) {
    if (!isShort) return true;
    SetCandidates(glyph, {u'ı', u'r', u't', u'i'});
  } else {
    if (!isShort || Code(glyph) != u'l') return false;
    SetCandidates(glyph, {u'ı', u'i', u't', u'r'});
  }
  glyph.confidence = kDoubtful;
  return true;
}

void FixLowChar(ResultChar& glyph, const HeightModes& modes) {
  if (IsCaseAmbiguous(Code(glyph))) return LowerTwinOfLowPeak(glyph, modes);
  if (IsCyrillicPage() || IsXHeightLetterOrI(Code(glyph)) || !IsWeakWithAlternatives(glyph, modes)) return;
  if (SettleShortTurkishStroke(glyph, modes)) return;
  PromoteAlternative(glyph, [](char16_t c) { return IsXHeightLetterOrI(c) || c == u't' || IsCaseAmbiguous(c); });
}

bool IsDoubtfulRoundLetter(const ResultChar& glyph, const HeightModes& modes) {
  return IsRoundXHeightLetter(Code(glyph)) && glyph.candidateCount > 1 &&
         (glyph.confidence < kVerySure || (glyph.confidence < kMaxConfidence && LeanInLine(glyph, modes) > 0));
}

void ReadHighCharAsCapital(ResultLine& line, WordRange word, int index, const HeightModes& modes) {
  ResultChar& glyph = line.chars[index];
  const ResultChar& previous = WordNeighbour(line, word, index - 1);
  const ResultChar& next = WordNeighbour(line, word, index + 1);
  const int rise = RiseBeyondStep(glyph, modes);
  if (IsCyrillicPage()) {
    const bool continuesCapitals = IsUpperLetter(Code(previous)) && IsLevelWith(glyph, previous, modes.step);
    if (continuesCapitals && rise <= 0) Replace(glyph, u"0", cyrillic::kCapitalO);
    if (rise >= 0) Replace(glyph, u"3", cyrillic::kCapitalZe);
  }
  const auto towersOver = [&](const ResultChar& other) {
    return IsTallLetter(Code(other)) && glyph.top < other.top - modes.step;
  };
  if (IsTurkishPage() && towersOver(previous) && towersOver(next) && rise >= 0) Replace(glyph, u"i", u'İ');
}

void ReadTallBracketAsLetter(ResultChar& glyph, const HeightModes& modes) {
  const int height = HeightIndex(glyph);
  if (Code(glyph) != u']' || height > modes.line.highest || std::abs(height - modes.line.high) > modes.step) return;
  Recode(glyph, PageHasCyrillicDottedI() ? cyrillic::kSmallDottedI : u'l', kDoubtful);
  glyph.codes[1] = u']';
}

void FixHighChar(ResultLine& line, WordRange word, int index, bool mixed, const HeightModes& modes) {
  ResultChar& glyph = line.chars[index];
  if (mixed && !IsAboveAndBelow(Code(glyph)) && glyph.confidence < kSure) PromoteAlternative(glyph, IsAboveAndBelow);
  if (IsDoubtfulRoundLetter(glyph, modes) && !IsCyrillicPage()) PromoteAlternative(glyph, IsNotRound);
  if (mixed) return;
  ReadHighCharAsCapital(line, word, index, modes);
  ReadTallBracketAsLetter(glyph, modes);
}

void FixLowestOfThreePeaks(ResultChar& glyph, const HeightModes& modes) {
  if (IsCaseAmbiguous(Code(glyph))) return LowerCase(glyph);
  if (IsXHeightLetterOrI(Code(glyph)) || glyph.confidence > kSure || !IsWeakWithAlternatives(glyph, modes)) return;
  PromoteAlternative(glyph, [](char16_t c) { return IsXHeightLetterOrI(c) || IsCaseAmbiguous(c); });
  DropTurkishDot(glyph);
}

void FixHigherOfThreePeaks(const Place& at, const HeightModes& modes) {
  ResultChar& glyph = at.glyph;
  if (IsRoundXHeightLetter(Code(glyph)) && glyph.confidence < kSure) {
    PromoteAlternative(glyph, IsNotRound);
  } else if (Code(glyph) == u'l' && RiseBeyondStep(glyph, modes) <= 0 && !IsBesideDigit(at)) {
    Recode(glyph, u't', kDoubtful);
    glyph.codes[1] = u'r';
  }
}

// A stroke that may be a 1, right after the capital of a code such as "Q1-97", is left to the rules of look-alikes,
// which read it with the code's figures. Elsewhere, as in old-style figures, the stroke is settled here.
bool IsStrokeOfCode(std::span<const ResultChar> word, const ResultChar& glyph) {
  return word.size() >= 2 && &glyph == &word[1] && IsUpperLetter(Code(word[0])) && IsOneOf(glyph, u"lI") &&
         FindAlternative(glyph, [](char16_t code) { return code == u'1'; }) != 0;
}

// The tail of a Q or a J, reaching below the line, can make a word's upper peak of its own, so that the figures beside
// it fall to the lower peak and would be read as small letters ("Q2-58" as "Qz-s8", "Q1" as "Qi"). In a word of two
// figures or more, or of a capital and a figure, and no sure small letter, as the classifier read it, a figure of the
// lower peak whose top stands level with the word's highest top is short only because the tallest characters reach
// below its foot: it is of full height, and stays.
bool IsWordOfFigures(std::span<const ResultChar> word) {
  const auto isSureSmall = [](const ResultChar& glyph) {
    return IsXHeightLetter(Code(glyph)) && glyph.confidence >= kSure;
  };
  const auto isFigure = [](const ResultChar& glyph) { return IsDigit(glyph); };
  const bool isCapitalAndFigure =
      word.size() == 2 && IsUpperLetter(Code(word[0])) && (isFigure(word[1]) || IsStrokeOfCode(word, word[1]));
  return (std::ranges::count_if(word, isFigure) >= 2 || isCapitalAndFigure) && std::ranges::none_of(word, isSureSmall);
}

bool IsFigureBesideTail(std::span<const ResultChar> word, const ResultChar& glyph, int step) {
  if (!IsDigit(glyph) && !IsStrokeOfCode(word, glyph)) return false;
  const int highestTop = std::ranges::min(word, {}, &ResultChar::top).top;
  return glyph.top - highestTop <= step / 2;
}

}  // namespace

void FixCaseTwoModes(ResultLine& line, WordRange word, const HeightModes& modes) {
  const int lowestBottom = LowestBottom(CharsOf(line, word));
  const bool mixed = IsMixedHeightWord(line, word, modes);
  const bool ofFigures = IsWordOfFigures(CharsOf(line, word));
  for (int i = word.first; i <= word.last; ++i) {
    ResultChar& glyph = line.chars[i];
    if (BelongsToNoPeak(glyph)) {
      ReadShortBracketAsLetter(glyph, modes);
    } else if (LeanInWord(glyph, modes) < 0) {
      if (ofFigures && IsFigureBesideTail(CharsOf(line, word), glyph, modes.step)) continue;
      mixed ? FixLowCharOfMixedWord(glyph, modes) : FixLowChar(glyph, modes);
    } else if (lowestBottom - glyph.bottom < modes.step) {
      FixHighChar(line, word, i, mixed, modes);
    }
  }
}

void FixCaseThreeModes(ResultLine& line, WordRange word, const HeightModes& modes) {
  const int lowestBottom = LowestBottom(CharsOf(line, word));
  for (int i = word.first; i <= word.last; ++i) {
    ResultChar& glyph = line.chars[i];
    if (BelongsToNoPeak(glyph)) continue;
    const int lean = LeanInWord(glyph, modes);
    if (lean < 0) FixLowestOfThreePeaks(glyph, modes);
    if (lean > 0 && lowestBottom - glyph.bottom < modes.step) FixHigherOfThreePeaks(PlaceOf(line, i), modes);
  }
}

}  // namespace qavlexo::correction
