/*
 * Splits a cell's ink into connected parts, gathers parts that make one glyph, and draws such a
 * group as an image of its own. Labelling scans row by row and floods out from each unseen ink
 * pixel, with one queue serving as both the worklist and the store of the parts' pixels. Parts are
 * views into that queue and groups are views into the array of parts, so both must outlive the
 * groups and stay unchanged until rendering is done.
 */
#include "recognition/alphabetic/sub_components.h"

#include <algorithm>

namespace qavlexo {
namespace {

constexpr size_t kLeastPartPixels = 5;

struct Labelling {
  ConstImageView cell;
  ImageView visited;
  std::span<GlyphPixel> queue;
  int pixelCount = 0;
  int edgePixels = 0;
};

// Queues the pixel when it is ink that has not been seen.
bool Visit(Labelling& labelling, int x, int y) {
  if (!IsInk(labelling.cell, x, y) || At(labelling.visited, x, y)) return false;
  At(labelling.visited, x, y) = true;
  // A coordinate is kept in one byte, so neither side of the cell may exceed 256 pixels.
  labelling.queue[labelling.pixelCount++] = {uint8_t(x), uint8_t(y)};
  return true;
}

bool IsEdgePixel(ConstImageView cell, int x, int y) {
  return !IsInk(cell, x - 1, y) || !IsInk(cell, x + 1, y) || !IsInk(cell, x, y - 1) || !IsInk(cell, x, y + 1);
}

// From the pixel that was queued last.
SubComponent GrowPart(Labelling& labelling) {
  const int first = labelling.pixelCount - 1;
  BoxRect box = MakeBoxRect(labelling.cell.width, 0, labelling.cell.height, 0);
  // The end moves while Visit queues the eight neighbours, and the loop stops once the part is
  // exhausted. Its pixels are therefore one unbroken run of the queue.
  for (int next = first; next < labelling.pixelCount; ++next) {
    const auto [x, y] = labelling.queue[next];
    GrowToCover(box, MakeBoxRect(x, x + 1, y, y + 1));
    labelling.edgePixels += IsEdgePixel(labelling.cell, x, y);
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) Visit(labelling, x + dx, y + dy);
    }
  }
  return {box, labelling.queue.subspan(first, labelling.pixelCount - first)};
}

void InsertByCentre(SubComponents& components, const SubComponent& part) {
  int place = components.count++;
  // Parts with equal centres stay in the order they were found.
  for (; place > 0 && CentreX(components.parts[place - 1]) > CentreX(part); --place) {
    components.parts[place] = components.parts[place - 1];
  }
  components.parts[place] = part;
}

// With a stroke width of 3, a part of 8 pixels goes and one of 9 stays; the order from the left is
// kept.
void DropPartsSmallerThanDot(SubComponents& components) {
  const int dotPixels = components.strokeWidth * components.strokeWidth;
  const auto first = components.parts.begin();
  const auto isSpeck = [&](const SubComponent& part) { return std::ssize(part.pixels) < dotPixels; };
  components.count = std::remove_if(first, first + components.count, isSpeck) - first;
}

// Whether one is a much smaller mark that lies mostly above or below the other.
bool BelongTogether(const PartGroup& left, const PartGroup& right) {
  const PartGroup& smaller = left.pixelCount < right.pixelCount ? left : right;
  // For 40 and 15 pixels the first test holds, as 40 >= 30; a smaller mark 5 wide must then share
  // at least 3 columns.
  return std::max(left.pixelCount, right.pixelCount) >= 2 * smaller.pixelCount &&
         Width(Intersection(left, right)) > Width(smaller) / 2;
}

}  // namespace

SubComponents LabelSubComponents(ConstImageView cell, ImageView visited, std::span<GlyphPixel> queue) {
  FillImage(visited, false);
  Labelling labelling = {cell, visited, queue};
  SubComponents components{};
  for (int y = 0; y < cell.height; ++y) {
    for (int x = 0; x < cell.width; ++x) {
      if (!Visit(labelling, x, y)) continue;
      const SubComponent part = GrowPart(labelling);
      if (part.pixels.size() < kLeastPartPixels) continue;
      if (components.count == kMaxSubComponents) return {};
      InsertByCentre(components, part);
    }
  }
  const bool isTooFaint = labelling.pixelCount < cell.width * cell.height / 5;
  if (components.count == 0 || isTooFaint || labelling.edgePixels == labelling.pixelCount) return {};
  // A bar of 4 by 20 has 80 pixels, 44 of them on its edge, which gives 160 / 44 = 3. Specks
  // skipped above still count in both totals.
  components.strokeWidth = 2 * labelling.pixelCount / labelling.edgePixels;
  DropPartsSmallerThanDot(components);
  return components;
}

PartGroups GroupSubComponents(const SubComponents& components) {
  PartGroups result{};
  for (const SubComponent& part : std::span(components.parts).first(components.count)) {
    const PartGroup single = {part, {&part, 1}, int(part.pixels.size())};
    PartGroup* last = result.count > 0 ? &result.groups[result.count - 1] : nullptr;
    // Only the last group can grow, so its parts lie side by side in the array and one span covers
    // them.
    if (last && BelongTogether(*last, single)) {
      *last = {Union(*last, single), {last->parts.data(), &part + 1}, last->pixelCount + single.pixelCount};
    } else {
      result.groups[result.count++] = single;
    }
  }
  return result;
}

ConstImageView RenderSubComponents(const PartGroup& group, std::span<uint8_t> buffer) {
  const ImageView glyph = PackedView(buffer.data(), Width(group), Height(group));
  FillImage(glyph, kPaper);
  for (const SubComponent& part : group.parts) {
    for (const GlyphPixel pixel : part.pixels) At(glyph, pixel.x - group.left, pixel.y - group.top) = kInk;
  }
  return glyph;
}

}  // namespace qavlexo
