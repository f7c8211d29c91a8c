// From the page as it was loaded to an upright black-and-white work image.
#include "base/arithmetic.h"
#include "layout/box_relations.h"
#include "layout/edges/edges.h"
#include "layout/pipeline/page_analysis.h"
#include "layout/pipeline/preparation.h"
#include "layout/work_list.h"
#include "preprocess/preprocess.h"

namespace qavlexo {
namespace {

constexpr int kMaxRulingLines = 1000;

// Rounds inwards, so the result never reaches outside `area`: sides 3 and 10 become 4 and 10. An
// area one pixel wide, 3 to 4, can shrink to nothing, which is why MakeWorkImages tests for an
// empty box afterwards.
BoxRect WithEvenSides(const BoxRect& area) {
  return MakeBoxRect(RoundUp<int>(area.left, 2), RoundDown<int>(area.right, 2), RoundUp<int>(area.top, 2),
                     RoundDown<int>(area.bottom, 2));
}

// `page` must still have its size from before the turn, because TurnedBox works from the unturned
// height.
BoxRect TurnedArea(const BoxRect& area, ConstImageView page, int degrees) {
  return AsBoxRect(TurnedBox(AsInclusiveBox(area), page, degrees));
}

}  // namespace

LayoutStatus DropPageColour(PageAnalysis& analysis) {
  DropColour(analysis.request.options, analysis.page);
  return LayoutStatus::kOk;
}

LayoutStatus LevelPage(PageAnalysis& analysis) {
  Deskew(analysis.request.options, analysis.page);
  return LayoutStatus::kOk;
}

// Before the page is reduced, while the dots of a screen are still apart, and before anything binarises it: the
// recognition of the lines reads the same grey page.
LayoutStatus ClearDotScreens(PageAnalysis& analysis) {
  RemoveDotScreens(analysis.page.grey);
  return LayoutStatus::kOk;
}

LayoutStatus MakeWorkImages(PageAnalysis& analysis) {
  const BoxRect area = WithEvenSides(analysis.area);
  if (IsEmpty(area)) return LayoutStatus::kBadValue;
  analysis.largestWorkSize = LargestWorkSize(Width(area), Height(area));
  analysis.work = CopyReducedRegion(analysis.page.grey, area, analysis.largestWorkSize, SamplingFor(analysis.page));
  const ImageView grey = analysis.work.grey;
  if (!grey.pixels) return LayoutStatus::kArenaExhausted;
  if (IsEmpty(Bounds(grey))) return LayoutStatus::kBadValue;

  analysis.bilevel = AllocWorkImage(grey.width, grey.height);
  UnderlineList underlines;
  if (!analysis.bilevel.pixels || !BinarisePageRect(grey, analysis.bilevel, &underlines) ||
      !TakeWorkList(analysis.rulingLines, kMaxRulingLines)) {
    return LayoutStatus::kArenaExhausted;
  }
  for (const UnderlineBox& underline : std::span(underlines.boxes).first(underlines.count)) {
    Append(analysis.rulingLines, {BoxOf(underline), false});
  }
  // Taken while the list holds nothing but the erased underlines, so this count marks where they
  // end once other lines are appended.
  analysis.erasedUnderlineCount = analysis.rulingLines.count;
  return LayoutStatus::kOk;
}

LayoutStatus TurnPageUpright(PageAnalysis& analysis) {
  if (!analysis.request.options.detectOrientation) return LayoutStatus::kOk;
  int degrees = 0;
  LayoutStatus status = DetectPageOrientation(*analysis.request.models, analysis.page.grey, analysis.bilevel, degrees);
  if (Failed(status)) return status;

  // The boxes are turned before the images, since TurnPage and TurnImage swap width and height on
  // a quarter turn and the old sizes would be lost. Both areas are in pixels of the page and turn
  // with it, while the underlines are in pixels of the work image and turn with `bilevel`.
  analysis.area = TurnedArea(analysis.area, analysis.page.grey, degrees);
  analysis.work.area = TurnedArea(analysis.work.area, analysis.page.grey, degrees);
  for (RulingLine& underline : analysis.rulingLines) {
    // The flag becomes true for 90 and 270 degrees, when a horizontal underline ends up vertical,
    // and stays false for 0 and 180.
    underline = {TurnedBox(underline, analysis.bilevel, degrees), degrees % 180 != 0};
  }
  status = TurnPage(analysis.page, degrees);
  if (!Failed(status)) status = TurnImage(analysis.work.grey, degrees);
  if (!Failed(status)) status = TurnImage(analysis.bilevel, degrees);
  return status;
}

}  // namespace qavlexo
