/*
 * Finds the connected pieces of ink in one pass over the image, floods each from the pixel where
 * the scan meets it, and gives it a record and a label. The image itself holds the state: a
 * flooded pixel goes from kInk to kExamined, then to its label, or to paper if the piece is tiny.
 * All floods share one queue, so a piece must be recorded and classified before the next flood
 * overwrites its points.
 */
#include <array>

#include "base/language.h"
#include "base/work_arena.h"
#include "layout/regions/components.h"

namespace qavlexo {
namespace {

using namespace segmentation;

constexpr int kMaxErasedPixels = 3;

// The queue is both work list and point list: points before `taken` have had their neighbours
// looked at, the rest up to `queued` still wait.
struct Fill {
  ImageView image;
  std::span<InkPoint> queue;
  int taken = 0;
  int queued = 0;
  int dropped = 0;  // points that made room in a full queue
  InclusiveBox box;
};

void PaintPoints(ImageView image, std::span<const InkPoint> points, uint8_t value) {
  for (const InkPoint point : points) At(image, point.x, point.y) = value;
}

// Whatever fills the queue covers half the image and needs no further classification.
void DropTakenPoints(Fill& fill) {
  PaintPoints(fill.image, fill.queue.first(fill.taken), InkLabel::kLarge);
  CopyBytes(fill.queue.data(), fill.queue.data() + fill.taken, (fill.queued - fill.taken) * sizeof(InkPoint));
  fill.dropped += fill.taken;
  fill.queued -= fill.taken;
  fill.taken = 0;
}

void Enqueue(Fill& fill, int x, int y) {
  if (fill.queued == std::ssize(fill.queue)) return;
  // Marked on entry, not when taken, so that no other neighbour can queue the pixel again.
  At(fill.image, x, y) = kExamined;
  fill.queue[fill.queued++] = {int16_t(x), int16_t(y)};
  GrowToCover(fill.box, PixelBox(x, y));
  if (fill.queued == std::ssize(fill.queue)) DropTakenPoints(fill);
}

// The paper border keeps the fill inside the image.
Fill FillComponent(ImageView image, std::span<InkPoint> queue, int x, int y) {
  constexpr std::array<InkPoint, 8> kNeighbours = {
      {{0, 1}, {-1, 0}, {0, -1}, {1, 0}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
  Fill fill = {.image = image, .queue = queue, .box = PixelBox(x, y)};
  Enqueue(fill, x, y);
  while (fill.taken < fill.queued) {
    const InkPoint point = queue[fill.taken++];
    for (const InkPoint offset : kNeighbours) {
      if (At(image, point.x + offset.x, point.y + offset.y) == kInk)
        Enqueue(fill, point.x + offset.x, point.y + offset.y);
    }
  }
  return fill;
}

// False when the list has no room for it.
bool RecordComponent(const Fill& fill, const Outlines& scratch, BoundedList<RegionRecord>& regions) {
  const std::span<const InkPoint> points = fill.queue.first(fill.queued);
  const int pixelCount = fill.dropped + fill.queued;
  if (pixelCount <= kMaxErasedPixels) {
    PaintPoints(fill.image, points, kPaper);
    return true;
  }
  // One slot stays unused. When the list is full the scan ends, later ink gets no record, and
  // LabelConnectedRegions still answers kOk.
  if (regions.count + 1 >= std::ssize(regions.slots)) {
    PaintPoints(fill.image, points, kInk);
    return false;
  }
  Append(regions, {fill.box, pixelCount, 0, RegionKind::kText, -1});
  RegionRecord& region = regions[regions.count - 1];
  // After a drop the queue no longer begins with the leftmost point of the top row, as a Component
  // must, so such a piece is not classified.
  if (fill.dropped > 0) {
    region.kind = RegionKind::kLarge;
    PaintPoints(fill.image, points, InkLabel::kLarge);
  } else {
    ClassifyComponent({fill.image, points, region}, scratch);
  }
  return true;
}

void ScanForComponents(ImageView image, std::span<InkPoint> queue, const Outlines& scratch,
                       BoundedList<RegionRecord>& regions) {
  // A piece is met at the leftmost pixel of its top row, so ink that ClassifyComponent turns back
  // to kInk lies ahead of the scan, and this same pass floods it.
  for (int y = 1; y < image.height - 1; ++y) {
    const std::span<uint8_t> row = Row(image, y);
    for (int x = FindInRow(row, 1, kInk); x < image.width; x = FindInRow(row, x + 1, kInk)) {
      if (!RecordComponent(FillComponent(image, queue, x, y), scratch, regions)) return;
    }
  }
}

bool FollowsText(ConstImageView image, const RegionRecord& speck) {
  const int reach = IsCjk(g_languageId) ? 15 : 10;
  // For a speck at column 100 and a reach of 10, columns 99 down to 91 are searched. Column 0 is
  // border and stays out.
  const int limit = std::max(speck.left - reach + 1, 1);
  const int column = SkipWhile(speck.left - 1, limit, -1, [&](int x) {
    return CountWhere(RowsOf(speck), [&](int y) { return At(image, x, y) != kPaper; }) == 0;
  });
  // The nearest ink must show on the speck's top row. Ink that starts lower in that column does
  // not count.
  return column >= limit && At(image, column, speck.top) == kLabelledText;
}

// The text left of a speck may start on a lower row, and then was not labelled yet when the speck was met.
void ReclaimSpecksBesideText(ImageView image, std::span<RegionRecord> regions) {
  for (RegionRecord& region : regions) {
    if (region.kind != RegionKind::kSpeck || !FollowsText(image, region)) continue;
    region.kind = RegionKind::kSmallPiece;
    // Reclaimed pixels count as text at once, so a speck later in the list can follow this one.
    ReplaceInBox(image, region, InkLabel::kSpeck, kLabelledText);
  }
}

}  // namespace

LayoutStatus LabelConnectedRegions(ImageView image, BoundedList<RegionRecord>& regions) {
  regions.count = 0;
  if (image.width < 1 || image.height < 1) return LayoutStatus::kBadValue;
  PaintBorder(image, kPaper);

  const ArenaMark mark;
  const auto queue = AllocWorkArray<InkPoint>((size_t(image.width) * image.height + 1) / 2);
  const Outlines scratch = AllocOutlines(image);
  if (AnyMissing(queue, scratch.rows, scratch.columns)) return LayoutStatus::kArenaExhausted;

  ScanForComponents(image, queue, scratch, regions);
  ReclaimSpecksBesideText(image, Items(regions));
  // Must come last: until here kLabelledText keeps the scan from flooding text again, and
  // FollowsText looks for it.
  ReplaceInBox(image, WholeImage(image), kLabelledText, InkLabel::kText);
  return LayoutStatus::kOk;
}

}  // namespace qavlexo
