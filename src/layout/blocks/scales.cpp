/*
 * Derives the strip sizes for the blank space search from the ink itself. For character-sized
 * components it counts how far off the next ink lies to the right and below, reads a spacing off
 * the peaks of the two histograms, and scales it together with the component statistics. The
 * spacing must be estimated before the scales are chosen, and the ratios depend on the global
 * g_languageId.
 */
#include "layout/blocks/scales.h"

#include <array>

#include "base/language.h"

namespace qavlexo {
namespace {

constexpr size_t kMinComponentsForSpacing = 800;
constexpr int kLeastSpacing = 8;
// A fifth of this is still one pixel, so the thin strip does not vanish where lines are close.
constexpr int kLeastStripUnit = 5;
// Ink this far from a component is no longer its neighbour.
constexpr int kReach = 50;

// How many components have their nearest ink at each distance, with room for a search to run past the reach.
using DistanceCounts = std::array<int, kReach + 2>;

bool IsCharacterSized(const RegionRecord& component, ConstImageView image) {
  return SpanX(component) <= image.width / 8 && SpanY(component) <= image.height / 16 &&
         std::max(SpanX(component), SpanY(component)) >= 6;
}

void CountDistanceToTheRight(DistanceCounts& counts, const RegionRecord& component, ConstImageView image) {
  const int end = std::min(component.right + kReach, image.width);
  int nearest = end;
  for (int y = component.top; y <= component.bottom; ++y) {
    const auto row = Row(image, y).begin();
    // No row is searched beyond the nearest ink found so far, so the least distance is left at the
    // end; without ink it stays at `end` and is not counted.
    nearest = int(std::find(row + component.right + 1, row + nearest, kInk) - row);
  }
  if (nearest < end) ++counts[nearest - component.right];
}

void CountDistanceBelow(DistanceCounts& counts, const RegionRecord& component, ConstImageView image) {
  for (int y = component.bottom + 1; y < std::min(component.bottom + kReach, image.height); ++y) {
    const auto under = Row(image, y).subspan(component.left, Width(component));
    if (std::ranges::find(under, kInk) == under.end()) continue;
    ++counts[y - component.bottom];
    return;
  }
}

// The highest peak below the one that the gap between lines makes.
int VerticalSpacing(const DistanceCounts& counts) {
  // Walks from the highest count towards zero until the counts rise again. With line gaps peaking
  // at 20, a low at 12 and a smaller peak at 10, the foot is 11 and the result 11. An empty
  // histogram starts at -1, skips both loops and gives kLeastSpacing.
  int foot = int(std::ranges::max_element(counts) - counts.begin()) - 1;
  while (foot > 0 && counts[foot] <= counts[foot + 1]) --foot;
  int peak = foot;
  for (int distance = foot - 1; distance >= 1; --distance) {
    if (counts[distance] > counts[peak]) peak = distance;
  }
  return std::max(peak + 1, kLeastSpacing);
}

// The highest peak beyond the one that the gap between letters makes.
int HorizontalSpacing(const DistanceCounts& counts) {
  // Climbs the first peak and goes down its far side: letters at 3, a low at 7 and words at 12
  // give 13.
  int foot = 1;
  while (foot < kReach && counts[foot] > counts[foot - 1]) ++foot;
  while (foot < kReach - 1 && counts[foot] > counts[foot + 1]) ++foot;
  int peak = foot + 1;
  for (int distance = foot + 2; distance < kReach - 1; ++distance) {
    if (counts[distance] > counts[peak]) peak = distance;
  }
  return std::max(peak + 1, kLeastSpacing);
}

int StripUnit(const ComponentStats& stats, ComponentSpacing spacing, int textHeight) {
  // Such small gaps lie between the parts of a Hangul syllable, not between lines.
  if (IsKorean(g_languageId) && spacing.vertical <= kLeastSpacing && stats.lineGap <= 2) return textHeight;
  const int unit = std::max(stats.lineGap, kLeastStripUnit);
  return g_languageId == LanguageId::kJapanese ? std::max(unit, spacing.vertical) : unit;
}

int SmearGap(const ComponentStats& stats, ComponentSpacing spacing) {
  // For Japanese the larger gap wins while it is under two and a half times the smaller: 10 and 20
  // give 20, but 10 and 25 give 10.
  const auto [smaller, larger] = std::minmax(stats.farGap, spacing.horizontal);
  return g_languageId == LanguageId::kJapanese && 2 * larger < 5 * smaller ? larger : smaller;
}

}  // namespace

ComponentSpacing EstimateComponentSpacing(const InkText& text) {
  if (text.components.size() < kMinComponentsForSpacing) return {kLeastSpacing, kLeastSpacing};
  DistanceCounts toTheRight{};
  DistanceCounts below{};
  for (const RegionRecord& component : text.components) {
    if (!IsCharacterSized(component, text.image)) continue;
    CountDistanceToTheRight(toTheRight, component, text.image);
    CountDistanceBelow(below, component, text.image);
  }
  return {HorizontalSpacing(toTheRight), VerticalSpacing(below)};
}

BlockScales ChooseBlockScales(const ComponentStats& stats, ComponentSpacing spacing, int textHeight) {
  const bool isJapanese = g_languageId == LanguageId::kJapanese;
  // The parameter textHeight matters solely in the Korean case of StripUnit; the character and
  // candidate heights come from stats.textHeight.
  const int unit = StripUnit(stats, spacing, textHeight);
  return {
      .charHeight = stats.textHeight,
      .stripUnit = unit,
      .smearGap = SmearGap(stats, spacing),
      .rowStripHeight = isJapanese ? 16 * unit / 10 : 3 * unit / 2,
      .columnStripWidth = isJapanese ? 17 * unit / 10 : 6 * unit / 5,
      .thinStripHeight = isJapanese ? 2 * unit / 5 : unit / 5,
      .candidateHeight = (IsKorean(g_languageId) ? 14 : 10) * stats.textHeight,
  };
}

}  // namespace qavlexo
