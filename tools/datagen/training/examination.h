// Measures data files through the engine's classifiers, on the faces that a recipe keeps out of training.
#pragma once

#include <vector>

#include "recognition/classifier/classifier.h"
#include "training/recipe.h"

namespace qavlexo::training {

enum class Classifier { kAlnum, kSymbol, kCjk };

struct Outcome {
  GlyphKind kind;
  LanguageId language;
  bool isWorn;
  char16_t expected;  // The code of the true class; for junk its first character.
  char16_t read;      // 0 when the glyph was refused.
  int confidence;
  double seconds;
};

std::vector<Outcome> Examine(const Recipe& recipe, Classifier classifier, const RecognitionModels& models);

// Accuracy per language, the spread of confidence per kind of glyph, the worst confusions, and speed.
void PrintReport(const std::vector<Outcome>& outcomes);

}  // namespace qavlexo::training
