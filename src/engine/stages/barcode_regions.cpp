/*
 * Proposes the zones of a page in which barcodes are to be looked for. Layout analysis supplies
 * the non-text regions, or the page itself stands in when none qualifies; large candidates are cut
 * up, the largest are kept, and each is entered into page.layout.barcodes with a margin. The
 * candidates live in a copy of page.work, so their memory is free again when FindBarcodeRegions
 * returns.
 */
#include <functional>

#include "engine/stages/layout_call.h"

namespace qavlexo {
namespace {

constexpr int kMaxCandidates = 2048;
constexpr int kMinCandidateSide = 32;
constexpr int kQuietMargin = 16;

using Candidates = BoundedList<PageRect>;

void CollectNonTextRegions(std::span<const LayoutRegion> regions, PageRect page, Candidates& candidates) {
  for (const LayoutRegion& region : regions) {
    if (region.kind == LayoutRegionKind::kNonText && Contains(page, region) &&
        std::min(SpanX(region), SpanY(region)) >= kMinCandidateSide) {
      Append(candidates, SameSides<PageRect>(region));
    }
  }
  if (candidates.count == 0) Append(candidates, page);
}

// Into their quarters and their centre.
void SplitLargeCandidates(Candidates& candidates) {
  // The range is taken before anything is appended, so the new parts are not split again.
  for (PageRect& candidate : Items(candidates)) {
    if (Area(candidate) <= kLargePagePixels) continue;
    // A copy, because the first part overwrites the candidate that the others are still measured
    // from.
    const PageRect whole = candidate;
    const auto part = [&](int left, int top, int right, int bottom) {
      return MakePageRect(whole.left + Width(whole) * left / 4, whole.top + Height(whole) * top / 4,
                          whole.left + Width(whole) * right / 4, whole.top + Height(whole) * bottom / 4);
    };
    // A box of 4000 by 3000 at the origin gives four parts of 2000 by 1500, and a centre from 1000
    // to 3000 across and 750 to 2250 down, which covers a symbol lying where the quarters meet.
    candidate = part(0, 0, 2, 2);
    for (const PageRect other : {part(2, 0, 4, 2), part(0, 2, 2, 4), part(2, 2, 4, 4), part(1, 1, 3, 3)}) {
      Append(candidates, other);
    }
  }
}

void KeepLargest(Candidates& candidates) {
  if (candidates.count <= kMaxBarcodeZones) return;
  std::ranges::stable_sort(candidates, std::greater(), [](PageRect box) { return Area(box); });
  candidates.count = kMaxBarcodeZones;
}

}  // namespace

BarcodeZone BarcodeZoneAround(PageRect box, BarcodeType type, PageRect page) {
  PageRect grown = MakePageRect(box.left - kQuietMargin, box.top - kQuietMargin, box.right + kQuietMargin,
                                box.bottom + kQuietMargin);
  // The margin can carry a box near the edge off the page, and DecodeBarcodeRegions refuses a zone
  // that is not inside it.
  ForceInside(grown, page, kQuietMargin);
  return {grown, type};
}

Status FindBarcodeRegions(WorkingPage& page, const ProgressSpan& progress) {
  WorkMemory work = page.work;
  LayoutLists found;
  Status status = BeginZoning(page, progress);
  if (!Failed(status)) status = AnalyseWholePage(page.descriptor, ImageProcessOption{}, progress, work, found);
  if (Failed(status)) return status;

  Candidates candidates{CarveArray<PageRect>(work, kMaxCandidates)};
  if (AnyMissing(candidates.slots)) return Status::kWorkAreaTooSmall;
  const PageRect bounds = Bounds(page.descriptor);
  CollectNonTextRegions(Items(found.regions), bounds, candidates);
  SplitLargeCandidates(candidates);
  // A smaller page is also tried whole, unless it is already a candidate and would be read twice.
  // One above the limit is left to SearchLargePageWhole.
  if (Area(bounds) < kLargePagePixels && std::ranges::count(candidates, bounds) == 0) Append(candidates, bounds);
  KeepLargest(candidates);

  for (const PageRect box : candidates) {
    page.layout.barcodes[page.layout.barcodeCount++] = BarcodeZoneAround(box, QAVLEXO_BARCODE_ANY, bounds);
  }
  page.descriptor.layoutDone = true;
  return ReportAndPoll(progress, progress.end);
}

}  // namespace qavlexo
