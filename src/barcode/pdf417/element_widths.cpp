#include <algorithm>
#include <cstdlib>

#include "barcode/binary_image.h"
#include "barcode/pdf417/guard_patterns.h"
#include "barcode/pdf417/sampling.h"

namespace qavlexo::pdf417 {
namespace {

constexpr int kWidestElement = 6;
constexpr int kMostModulesMended = 2;

struct Element {
  int modules;
  double surplus;  // what the rounding took away; negative where it added
};
using Elements = std::array<Element, kElements>;

Element RoundToModules(int pixels, double module) {
  const double measured = pixels / module;
  const int modules = std::clamp(int(measured + 0.5), 1, kWidestElement);
  return {modules, measured - modules};
}

// Changes by `step`, 1 or -1, the element that was rounded furthest the other way; the first bar if none was.
// Elements of one module are trusted.
void MendWorstRounding(Elements& elements, int step) {
  Element* worst = &elements[0];
  double worstError = 0;
  for (Element& element : elements) {
    if (element.modules == 1 || step * element.surplus <= worstError) continue;
    worst = &element;
    worstError = step * element.surplus;
  }
  *worst = {worst->modules + step, 0};
}

}  // namespace

WidthPattern ReadCodewordPattern(std::span<const uint8_t> cell, double barModule, double spaceModule) {
  ElementRuns runs;
  if (SampleRowRuns(cell, std::ranges::find(cell, kInk) - cell.begin(), runs) < kElements) return kUnreadPattern;
  Elements elements;
  int missing = kModules;
  for (int index = 0; index < kElements; ++index) {
    elements[index] = RoundToModules(runs[index], index % 2 == 0 ? barModule : spaceModule);
    missing -= elements[index].modules;
  }
  if (std::abs(missing) > kMostModulesMended) return kUnreadPattern;
  for (int mended = 0; mended < std::abs(missing); ++mended) MendWorstRounding(elements, missing > 0 ? 1 : -1);
  if (elements[0].modules < 0) return kUnreadPattern;
  WidthPattern pattern = 0;
  for (const Element& element : elements) pattern = 10 * pattern + element.modules;
  return pattern;
}

}  // namespace qavlexo::pdf417
