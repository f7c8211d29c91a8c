// From the edge map to a list of components.
#include "base/work_arena.h"
#include "layout/box_relations.h"
#include "layout/edges/detection.h"
#include "layout/merging.h"
#include "layout/regions/raster.h"

namespace qavlexo::edges {
namespace {

// Differs from kInk, so a pixel already taken is found neither by the scan for seeds nor by
// another fill.
constexpr uint8_t kReached = 128;

struct Pixel {
  int16_t x, y;
};

// Row by row, leaving out `margin` rows and columns on every side. Sees what `visit` changes ahead of it.
template <class Visit>
void ForEachEdgePixel(ImageView edgeMap, int margin, Visit visit) {
  // Keeps the length passed to `first` below from going negative. A low image needs no such test,
  // as the loop over its rows then does not run.
  if (edgeMap.width <= 2 * margin) return;
  for (int y = margin; y < edgeMap.height - margin; ++y) {
    const std::span<const uint8_t> row = Row(edgeMap, y).first(edgeMap.width - margin);
    for (int x = margin; (x = segmentation::FindInRow(row, x, kInk)) < std::ssize(row); ++x) visit(x, y);
  }
}

int CountEdgesInLineOfThree(const uint8_t* middle, ptrdiff_t step) {
  return (middle[-step] == kInk) + (middle[0] == kInk) + (middle[step] == kInk);
}

// A contour that ends while running straight is continued by a pixel when another one starts right behind that.
void BridgeGapAfter(uint8_t* pixel, ptrdiff_t stride) {
  // The pixel itself is ink and is subtracted, which leaves the count of its eight neighbours.
  const int edgesAround = CountEdgesInLineOfThree(pixel - stride, 1) + CountEdgesInLineOfThree(pixel, 1) +
                          CountEdgesInLineOfThree(pixel + stride, 1) - 1;
  if (edgesAround != 1) return;
  // The one neighbour has to lie straight behind. When it is diagonal, no direction fits and
  // nothing is bridged.
  for (const ptrdiff_t ahead : {stride, -stride, ptrdiff_t{1}, ptrdiff_t{-1}}) {
    if (pixel[-ahead] != kInk) continue;
    const ptrdiff_t across = std::abs(ahead) == 1 ? stride : 1;
    // With ink at (4,7), (5,7) and (7,6), the pixel (5,7) looks at column 7, rows 6 to 8, and sets
    // (6,7). That pixel then has two neighbours, so a bridge does not grow by itself.
    if (CountEdgesInLineOfThree(pixel + 2 * ahead, across) > 0) pixel[ahead] = kInk;
    return;
  }
}

bool IsOnBorder(ConstImageView image, Pixel pixel) {
  return pixel.x == 0 || pixel.y == 0 || pixel.x == image.width - 1 || pixel.y == image.height - 1;
}

// Pixels that find no room to wait in stay as they are and start components of their own.
RegionRecord FillComponent(ImageView edgeMap, Pixel seed, std::span<Pixel> room) {
  RegionRecord component{segmentation::PixelBox(seed.x, seed.y)};
  BoundedList<Pixel> waiting{room};
  Append(waiting, seed);
  // Pixels are marked on entering the list, not on leaving it, so none waits or is counted twice.
  At(edgeMap, seed.x, seed.y) = kReached;
  while (waiting.count > 0) {
    const Pixel pixel = waiting.slots[--waiting.count];
    GrowToCover(component, segmentation::PixelBox(pixel.x, pixel.y));
    ++component.pixelCount;
    // A border pixel is counted, but its neighbours would partly lie outside the image.
    if (IsOnBorder(edgeMap, pixel)) continue;
    for (int16_t y = pixel.y - 1; y <= pixel.y + 1; ++y) {
      for (int16_t x = pixel.x - 1; x <= pixel.x + 1; ++x) {
        if (At(edgeMap, x, y) == kInk && Append(waiting, {x, y})) At(edgeMap, x, y) = kReached;
      }
    }
  }
  return component;
}

}  // namespace

bool LabelContourComponents(ImageView edgeMap, ComponentList& components) {
  const ArenaMark mark;
  const std::span<Pixel> room = AllocWorkArray<Pixel>(size_t(edgeMap.width) * edgeMap.height / 2);
  if (AnyMissing(room)) return false;

  // The margin is 2 because a bridge looks two pixels ahead. The whole map is bridged before the
  // first fill, so that both sides of a gap end up in one component.
  ForEachEdgePixel(edgeMap, 2, [&](int x, int y) { BridgeGapAfter(&At(edgeMap, x, y), edgeMap.stride); });
  ForEachEdgePixel(edgeMap, 1, [&](int x, int y) {
    if (IsFull(components)) return;
    RegionRecord component = FillComponent(edgeMap, {int16_t(x), int16_t(y)}, room);
    component.fill = EdgeDensity(component);
    component.kind = ClassifyEdgeShape(component, Bounds(edgeMap));
    Append(components, component);
  });
  return true;
}

void MergeOverlappingComponents(ComponentList& components) {
  for (RegionRecord& component : components) {
    if (!IsText(component)) continue;
    for (RegionRecord& other : components) {
      // An absorbed record is no longer text, so it neither takes others nor is added a second
      // time.
      if (!BoxesMeet(component, other) || !IsText(other) || &other == &component) continue;
      GrowToCover(component, other);
      component.pixelCount += other.pixelCount;
      other.kind = kAbsorbedKind;
    }
  }
  // Removal waits until both loops are done, since they hold references into the list.
  RemoveIf(components, [](const RegionRecord& component) { return component.kind == kAbsorbedKind; });
}

}  // namespace qavlexo::edges
