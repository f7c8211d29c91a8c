/*
 * Reads an i or l as a j when its stroke is too long for the word around it. Confidently read
 * letters of the same word serve as measures: round ones, tall ones and descending ones, each kind
 * with its own test. The nearest of them gives the verdict. Coordinates grow downwards, so a
 * larger bottom lies lower.
 */
#include <climits>

#include "correction/lookalikes/word.h"

namespace qavlexo::correction {
namespace {

bool IsTallModel(char16_t code) { return (IsTallLetter(code) && !HasAccentAbove(code)) || IsAccentedSmall(code); }
bool IsDescendingModel(char16_t code) { return IsDescenderLetterAlt(code) && !HasAccentAbove(code); }

bool OverreachesRoundLetter(const ResultChar& glyph, const ResultChar& model, bool) {
  const int height = Height(model);
  return glyph.bottom >= model.bottom + height / 4 && glyph.top <= model.top - height / 4 &&
         Height(glyph) >= height + height / 3;
}

bool HangsBelowTallLetter(const ResultChar& glyph, const ResultChar& model, bool isInitial) {
  const int height = Height(model);
  return glyph.bottom >= model.bottom + height / 5 && TopOffset(glyph, model) <= height / (isInitial ? 5 : 6) &&
         Height(glyph) >= height + height / 5;
}

// Beside a model 40 high, a first letter's foot may be off by at most 7 and a later one's by 6;
// either must rise at least 8 above the model.
bool RisesAboveDescender(const ResultChar& glyph, const ResultChar& model, bool isInitial) {
  const int height = Height(model);
  const int offset = BottomOffset(glyph, model);
  return (isInitial ? offset < height / 5 : offset <= height / 6) && glyph.top <= model.top - height / 5 &&
         Height(glyph) >= height + height / 5;
}

struct Witness {
  CodeTest isModel;
  bool (*showsJ)(const ResultChar& glyph, const ResultChar& model, bool isInitial);
};

constexpr Witness kWitnesses[] = {{IsRoundXHeightLetter, OverreachesRoundLetter},
                                  {IsTallModel, HangsBelowTallLetter},
                                  {IsDescendingModel, RisesAboveDescender}};

}  // namespace

void ReadLongStrokeAsJ(const Place& at, const Word& word) {
  if (!IsOneOf(at.glyph, u"ilìíîï") || IsCyrillicPage()) return;

  // Only the nearest witnesses are heard.
  int nearest = INT_MAX;
  bool isJ = false;
  for (const Witness& witness : kWitnesses) {
    const int model = FindNearestInWord(at.line, word, at.index, [&](const ResultChar& other) {
      return other.confidence > kDoubtful && witness.isModel(Code(other));
    });
    const int distance = std::abs(model - at.index);
    // A distance of 0 means that no letter but the glyph itself was found.
    if (distance == 0 || distance > nearest) continue;
    // At equal distance one witness in favour is enough. A nearer one overrules what was found
    // before: a yes at distance 2 falls to a no at distance 1.
    isJ = (isJ && distance == nearest) || witness.showsJ(at.glyph, at.line.chars[model], at.index == word.first);
    nearest = distance;
  }
  if (isJ) Recode(at.glyph, u'j');
}

}  // namespace qavlexo::correction
