// Hands the findings to the caller, in the pixels of the page.
#include "layout/box_relations.h"
#include "layout/lines/end_marks.h"
#include "layout/pipeline/page_analysis.h"
#include "layout/polarity.h"
#include "layout/regions/regions.h"
#include "layout/sorting.h"

namespace qavlexo {
namespace {

// Candidates past the twentieth are passed over, in the order of the page blocks and whatever
// their size.
constexpr int kMaxReportedPictures = 20;

LayoutRegion WholeAreaAsPicture(ConstImageView page, const BoxRect& area) {
  return {AsInclusiveBox(area), int16_t(Height(area)), DetectZonePolarity(page, area), LayoutRegionKind::kNonText};
}

}  // namespace

LayoutStatus ReportTables(PageAnalysis& analysis) {
  for (const TableRule& rule : analysis.tables.rules) {
    // The two ends of a rule go through the mapping as the corners of a box, which takes both x
    // before both y.
    const InclusiveBox ends = ToPageBox(analysis.work, MakeInclusiveBox(rule.x0, rule.x1, rule.y0, rule.y1));
    Append(analysis.found.rules, {ends.left, ends.top, ends.right, ends.bottom, rule.drawn, rule.tableIndex});
  }
  for (const TableCell& cell : analysis.tables.cells) {
    Append(analysis.found.cells, {ToPageBox(analysis.work, cell), cell.row, cell.rowEnd});
  }
  return LayoutStatus::kOk;
}

LayoutStatus ReportLines(PageAnalysis& analysis) {
  // Mapped first, because the end marks are looked for on the grey page, not on the work image.
  for (const LayoutRegion& line : analysis.lines) Append(analysis.found.regions, ToPageRegion(analysis.work, line));
  TakeInEndMarksOfPage(analysis.page.grey, Items(analysis.found.regions));
  // Rewritten in place: after this the ruling lines are in page pixels, so a step that needs work
  // pixels must run earlier, and a second call would map them twice.
  for (RulingLine& rule : analysis.rulingLines) BoxOf(rule) = ToPageBox(analysis.work, rule);
  ExtendLinesToNeighbours(Items(analysis.found.regions), analysis.work.area, Items(analysis.rulingLines));
  return LayoutStatus::kOk;
}

// The pictures are the table candidates that did not turn out to be tables.
LayoutStatus ReportPictures(PageAnalysis& analysis) {
  BoundedList<LayoutRegion>& regions = analysis.found.regions;
  // Taken before a picture is appended, so that pictures are numbered on from the lines' blocks: a
  // count of 4 gives them 4, 5 and so on.
  const int firstBlockIndex = GetBlockCount(Items(regions));
  int pictureCount = 0;
  for (const RegionRecord& block : analysis.pageBlocks) {
    if (block.kind != PageBlockKind::kTableCandidate || pictureCount == kMaxReportedPictures) continue;
    Append(regions, MakeLayoutRegion(ToPageBox(analysis.work, block), LayoutRegionKind::kNonText,
                                     firstBlockIndex + pictureCount++));
  }
  SortRegionsByOrder(Items(regions));
  // Only a page with neither lines nor pictures gets this.
  if (regions.count == 0) Append(regions, WholeAreaAsPicture(analysis.page.grey, analysis.area));
  return LayoutStatus::kOk;
}

}  // namespace qavlexo
