// Which edge components have the size of text.
#include "base/arithmetic.h"
#include "layout/edges/detection.h"
#include "layout/size_statistics.h"

namespace qavlexo::edges {
namespace {

constexpr int kLeastTypicalSize = 15;

// Across the direction in which the text may run.
int SizeOf(const RegionRecord& component) { return MayRunInColumns() ? SpanX(component) : SpanY(component); }

// In pixels; 0 for what cannot be a single character of body text.
int SizeIfGlyph(const RegionRecord& component) {
  // Up to one and a half times as wide as tall: 30 by 20 passes, 31 by 20 does not. Dots and thin
  // strokes stay out, since they would distort the commonest size.
  const bool isGlyph = component.kind < EdgeKind::kSpeck && 2 * SpanX(component) <= 3 * SpanY(component) &&
                       std::min(SpanX(component), SpanY(component)) >= 7 && SizeOf(component) <= 60;
  return isGlyph ? SizeOf(component) + 1 : 0;
}

// Of three components or more, without the largest and the smallest.
int TrimmedMeanSize(std::span<const RegionRecord> components) {
  if (components.empty()) return 0;
  int sum = 0;
  int largest = 0;
  int smallest = SpanX(components.front());
  for (const RegionRecord& component : components) {
    sum += SizeOf(component);
    largest = std::max(largest, SizeOf(component));
    smallest = std::min(smallest, SizeOf(component));
  }
  const int count = int(components.size());
  // One or two components get the plain mean; trimming two would divide by zero.
  return count >= 3 ? (sum - largest - smallest) / (count - 2) : sum / count;
}

int TypicalSize(std::span<const RegionRecord> components) {
  const int dominant = FindLeadingSize(components, SizeIfGlyph);
  // The mean stands in when no size leads, and the floor also lifts the 0 of an empty list.
  return std::max(dominant > 0 ? dominant : TrimmedMeanSize(components), kLeastTypicalSize);
}

bool HasDensityOfGlyph(const RegionRecord& component) {
  const int64_t area = SpanX(component) * SpanY(component);
  return InRange(10 * int64_t{component.pixelCount}, area, 9 * area);
}

int16_t KindBySize(const RegionRecord& component, int typicalSize) {
  const int width = SpanX(component);
  const int height = SpanY(component);
  const bool isGiant = IsText(component) && std::min(width, height) > 4 * typicalSize;
  // A component 10 wide is a post when over 30 tall, one 6 wide when over 24. A width up to 4
  // never counts as one.
  const bool isPost = (height > 3 * width && width > 8) || (height > 4 * width && width > 4);
  if (!HasDensityOfGlyph(component) || isGiant || (isPost && !MayRunInColumns())) return EdgeKind::kRejected;
  if (std::max(width, height) < 2) return EdgeKind::kSpeck;
  // With a typical size of 20 a longer side of 39 makes text, while 40 leaves the kind as it came.
  // A rejected component is not brought back.
  const bool isTextSized = component.kind != EdgeKind::kRejected && std::max(width, height) < 2 * typicalSize;
  return isTextSized ? EdgeKind::kText : component.kind;
}

}  // namespace

void ClassifyComponentsBySize(std::span<RegionRecord> components) {
  // Measured before the loop, because SizeIfGlyph reads the kinds that the loop overwrites.
  const int typicalSize = TypicalSize(components);
  for (RegionRecord& component : components) component.kind = KindBySize(component, typicalSize);
}

}  // namespace qavlexo::edges
