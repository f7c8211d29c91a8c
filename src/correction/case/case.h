// Capital or small, and letter or digit, decided from heights: word by word first, then along the whole line.
#pragma once

#include "correction/case/height_modes.h"

namespace qavlexo::correction {

// A line in capitals of two sizes, which takes no other case rule.
bool LooksAllCapitals(const ResultLine& line, const HeightModes& modes);
void FixAllCapitals(ResultLine& line);

// By the number of the word's own height peaks.
void FixCaseOneMode(ResultLine& line, WordRange word, const HeightModes& modes);
void FixCapitalIOneMode(ResultLine& line, WordRange word, const HeightModes& modes);
void FixCaseTwoModes(ResultLine& line, WordRange word, const HeightModes& modes);
void FixCaseThreeModes(ResultLine& line, WordRange word, const HeightModes& modes);

// By the letters of the word whose case is beyond doubt.
void FixWordCase(ResultLine& line, WordRange word, const HeightModes& modes);

// By the nearest such letters of the line. These also join broken letters and drop specks, which shortens the line.
void CorrectCaseByHeight(ResultLine& line, const HeightModes& modes);
void CorrectCaseByHeightCjk(ResultLine& line, const HeightModes& modes);

// Last, a letter whose mark stands apart above it by the height of the letter under the mark.
void SettleMarkedTwinsByBody(ResultLine& line, const HeightModes& modes);

}  // namespace qavlexo::correction
