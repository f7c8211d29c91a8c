/*
 * Runs the analysis of one page as a fixed table of stages that all work on one PageAnalysis.
 * Later stages read what earlier ones left there, so the order of the table matters. The first
 * status that fails, a cancelled checkpoint included, ends the run and is returned.
 */
#include <optional>

#include "base/work_arena.h"
#include "layout/pipeline/page_analysis.h"
#include "layout/pipeline/preparation.h"

namespace qavlexo {
namespace {

struct Stage {
  LayoutStatus (*run)(PageAnalysis&);
  std::optional<int> percentDone;  // reported after the stage; only there can the call be cancelled
};

// clang-format off
constexpr Stage kStages[] = {
    {DropPageColour, 0},
    {LevelPage, 20},
    {ClearDotScreens},
    {MakeWorkImages, 40},
    {TurnPageUpright},
    {FindRegions, 50},
    {FindTables, 70},
    {FindTextBoxes, 90},
    {MeasureText},
    {FindTextByEdges},
    {FindTextBlocks, 95},
    {CutBlocksIntoLines},
    {RepairLines},
    {OrderLines},
    {ReportTables},
    {ReportLines},
    {ReportPictures, 100},
};
// clang-format on

}  // namespace

LayoutStatus AnalysePageLayout(const LayoutRequest& request, LayoutPageImage& page, BoxRect area, LayoutLists& found) {
  if (!IsAnalysable(request, page) || !Contains(Bounds(page.grey), area)) return LayoutStatus::kBadValue;
  const ScopedWorkArena arena(request.arena);
  // Emptied before the first stage, so a run that stops early leaves no results of a previous
  // page.
  found.regions.count = found.rules.count = found.cells.count = 0;
  PageAnalysis analysis{request, page, area, found};
  for (const Stage& stage : kStages) {
    LayoutStatus status = stage.run(analysis);
    // Tests whether a percentage is present, not its value, so the 0 of the first stage is a
    // checkpoint too.
    if (!Failed(status) && stage.percentDone) status = PassCheckpoint(request.progress, *stage.percentDone);
    if (Failed(status)) return status;
  }
  return LayoutStatus::kOk;
}

}  // namespace qavlexo
