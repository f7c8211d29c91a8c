/*
 * Zones a whole page: the analysis fills its lists in a copy of the work memory, and HandOver
 * tests them and builds the layout from them. The page's own work memory is not used up.
 */
#include "engine/stages/layout_call.h"
#include "engine/state.h"
#include "page/build_layout.h"
#include "page/picture_extent.h"

namespace qavlexo {
namespace {

bool AreSoundCells(std::span<const LayoutCell> cells, PageRect page) {
  return std::ranges::all_of(cells, [&](const LayoutCell& cell) {
    // With 6 cells, a row of 6 or more is refused.
    return Contains(page, cell) && SpanX(cell) > 0 && SpanY(cell) > 0 && cell.row < std::ssize(cells);
  });
}

Status HandOver(const LayoutLists& found, PageRect page, WorkMemory work, PageLayout& layout) {
  BoundedList<ZoneEntry> entries{CarveArray<ZoneEntry>(work, kMaxZoneEntries)};
  if (AnyMissing(entries.slots)) return Status::kWorkAreaTooSmall;
  const std::span<const LayoutCell> cells = Items(found.cells);
  if (const Status status = CollectZoneEntries(Items(found.regions), cells, page, entries); Failed(status))
    return status;
  if (entries.count == 0) return Status::kNothingToRecognise;
  // Fewer entries than cells means that a cell was lost in collecting.
  if (entries.count < found.cells.count || !AreSoundCells(cells, page)) return Status::kInconsistentLayout;
  return BuildPageLayout(page, Items(entries), Items(found.rules), cells, layout);
}

}  // namespace

Status DetectPageZones(WorkingPage& page, const ProgressSpan& progress) {
  WorkMemory work = page.work;
  LayoutLists found;
  Status status = BeginZoning(page, progress);
  if (!Failed(status)) status = AnalyseWholePage(page.descriptor, g_imageProcessOption, progress, work, found);
  // AnalyseWholePage has moved `work` past its lists, so the entries carved in HandOver don't
  // overwrite them. The bounds are read after a possible turn.
  if (!Failed(status)) status = HandOver(found, Bounds(page.descriptor), work, page.layout);
  if (Failed(status)) return status;
  ExtendPicturesOverTint(GreyPage(page.descriptor), page.layout);
  page.descriptor.layoutDone = true;
  return ReportAndPoll(progress, progress.end);
}

}  // namespace qavlexo
