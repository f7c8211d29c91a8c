// The rules that walk a whole line. Each Settle function returns whether it has decided the character.
#pragma once

#include "correction/case/height_modes.h"

namespace qavlexo::correction {

// A character with what it is measured against. Without a reference in the line, it is its own.
struct MeasuredChar : Place {
  const HeightPeaks& peaks;  // of the line
  int step;
  const ResultChar& x;
  const ResultChar& tall;
};

inline bool HasXHeightReference(const MeasuredChar& at) { return &at.x != &at.glyph; }
inline bool HasTallReference(const MeasuredChar& at) { return &at.tall != &at.glyph; }

// Applies the rule to every character but the spaces. When it has shortened the line, the same place is examined again.
template <class Rule>
void ExamineEachChar(ResultLine& line, const HeightModes& modes, Rule rule) {
  for (int i = 0; i < line.charCount;) {
    const int countBefore = line.charCount;
    if (!IsSpace(line.chars[i])) {
      rule(MeasuredChar{PlaceOf(line, i), modes.line, modes.step,
                        line.chars[FindXHeightReference(line, WholeLine(line), i)],
                        line.chars[FindTallReference(line, WholeLine(line), i)]});
    }
    if (line.charCount == countBefore) ++i;
  }
}

// A line of one height peak, on any page.
void CorrectLineOfOneHeight(ResultLine& line, const HeightModes& modes);

// In a line of several: a character with an x-height letter to measure by, and one without.
void MeasureAgainstXHeight(const MeasuredChar& at);
void MeasureAgainstXHeightCjk(const MeasuredChar& at);
void MeasureAgainstTall(const MeasuredChar& at);
void MeasureAgainstTallCjk(const MeasuredChar& at);

// A character that has no twin in the other case, but whose place between the lines shows that it was misread.
void CorrectMisplacedShape(const MeasuredChar& at);

// Rules that several of the above have in common.
bool HasUnreliableDots(char16_t code);
bool SettleAccentedTwinByTall(const MeasuredChar& at);
bool SettleHookedTwinByTall(const MeasuredChar& at);
bool SettleHangingY(const MeasuredChar& at);
bool SettleHangingEf(const MeasuredChar& at);
bool IsCurrencySignInText(const Place& at, char16_t sign, LanguageId language);

// Letters in pieces, and specks. Each returns whether it has shortened the line or made a space.
bool JoinYeru(ResultLine& line, int bowlIndex, char16_t yeru, int step);
bool JoinYu(const MeasuredChar& at);
bool JoinHangulI(const Place& at);
bool JoinSerifToY(const Place& at);
bool DropSpeckReadAsApostrophe(const MeasuredChar& at);
bool DropSerifReadAsHyphen(const MeasuredChar& at);

}  // namespace qavlexo::correction
