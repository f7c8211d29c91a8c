/*
 * Wraps layout analysis for the stages that zone a page. An analysis call carves zeroed lists from
 * the work memory, lends the rest as arena, and turns the outcome into a page size and a stage
 * status. BeginZoning comes first: it tests the engine, whose context MakeRequest dereferences
 * untested, and clears what an earlier run left in the layout.
 */
#include "engine/stages/layout_call.h"

#include "engine/state.h"
#include "page/checks.h"

namespace qavlexo {
namespace {

LayoutRequest MakeRequest(WorkMemory arena, const ImageProcessOption& options, const ProgressSpan& progress) {
  // A span without width is swapped for a default one: 40 to 41 arrives from AnalyseWholePage as
  // 40 to 40 and is replaced.
  return {arena, options, progress.end > progress.start ? progress : ProgressSpan{}, &g_engineContext->models};
}

LayoutPageImage MakePageImage(const PageDescriptor& page) {
  return {SourceImage(page), GreyPage(page), page.nearestReduction};
}

Status TakeOutcome(LayoutStatus status, const LayoutPageImage& image, PageDescriptor& page) {
  // Compares the sides without regard to order, so 800 by 600 matches 600 by 800, but any other
  // change of size is a failed analysis.
  if (std::minmax(image.grey.width, image.grey.height) != std::minmax(page.width, page.height)) {
    return Status::kLayoutFailed;
  }
  page.width = image.grey.width;
  page.height = image.grey.height;
  return status == LayoutStatus::kCancelled ? Status::kCancelled : Failed(status) ? Status::kLayoutFailed : Status::kOk;
}

}  // namespace

Status ReportAndPoll(const ProgressSpan& progress, int percent) {
  ReportProgress(progress, percent);
  return PollCancel() ? Status::kCancelled : Status::kOk;
}

Status BeginZoning(WorkingPage& page, const ProgressSpan& progress) {
  if (const Status status = ReportAndPoll(progress, progress.start); Failed(status)) return status;
  if (const Status status = CheckEngineConfig(); Failed(status)) return status;
  page.descriptor.layoutDone = page.descriptor.recognised = false;
  ZeroRecord(page.layout);
  return CheckLayoutResult(page.descriptor, page.layout) ? Status::kOk : Status::kInconsistentState;
}

Status AnalyseWholePage(PageDescriptor& page, const ImageProcessOption& options, const ProgressSpan& progress,
                        WorkMemory& work, LayoutLists& found) {
  found = {{CarveZeroedArray<LayoutRegion>(work, kMaxLayoutRegions)},
           {CarveZeroedArray<LayoutRule>(work, kMaxLayoutRules)},
           {CarveZeroedArray<LayoutCell>(work, kMaxLayoutCells)}};
  if (AnyMissing(found.regions.slots, found.rules.slots, found.cells.slots)) return Status::kWorkAreaTooSmall;

  LayoutPageImage image = MakePageImage(page);
  // Holds back the last percent for the caller's closing report.
  const ProgressSpan share{progress.start, progress.end - 1, progress.callback};
  const LayoutStatus outcome = AnalysePageLayout(MakeRequest(work, options, share), image, Bounds(image.grey), found);
  if (const Status status = TakeOutcome(outcome, image, page); Failed(status)) return status;
  if (found.cells.count > found.regions.count) return Status::kLayoutFailed;
  // For a span of 40 to 40 the share ends at 39, and the larger value keeps the report from going
  // backwards.
  return ReportAndPoll(progress, std::max(share.start, share.end));
}

Status AnalyseZones(PageDescriptor& page, std::span<const BoxRect> zones, const ProgressSpan& progress,
                    WorkMemory& work, BoundedList<LayoutRegion>& regions) {
  regions = {CarveZeroedArray<LayoutRegion>(work, kMaxLayoutRegions)};
  if (AnyMissing(regions.slots)) return Status::kWorkAreaTooSmall;
  LayoutPageImage image = MakePageImage(page);
  const LayoutStatus outcome =
      AnalyseZoneLayout(MakeRequest(work, g_imageProcessOption, progress), image, zones, regions);
  return TakeOutcome(outcome, image, page);
}

}  // namespace qavlexo
