/*
 * Passes a recognised page to the document writer and translates the writer's status. Character
 * colours are sampled before the write, because the writer's pool takes in the grey page that the
 * sampling reads.
 */
#include "base/arithmetic.h"
#include "engine/stages/stages.h"
#include "engine/state.h"
#include "page/checks.h"
#include "preprocess/preprocess.h"

namespace qavlexo {
namespace {

bool ShowsTextColour(const OutputOption& option) {
  switch (option.format) {
    case QAVLEXO_FORMAT_RTF:
    case QAVLEXO_FORMAT_WORD:
    case QAVLEXO_FORMAT_HTML:
      return true;
    case QAVLEXO_FORMAT_PDF:
    case QAVLEXO_FORMAT_XPS:
      return option.pageMode == QAVLEXO_PAGE_TEXT_AND_PICTURES;
    default:
      return false;
  }
}

}  // namespace

Status WriteOutputPage(WorkingPage& page, const OutputTarget& target, bool firstPage) {
  const PageDescriptor& descriptor = page.descriptor;
  if (const Status status = CheckEngineConfig(); Failed(status)) return status;
  if (!descriptor.layoutDone || !descriptor.recognised) return Status::kPageNotRecognised;
  if (!CheckLayoutResult(descriptor, page.layout, &page.document)) return Status::kInconsistentState;
  if (!HasFormatExtension(target.path, target.option.format)) return Status::kWrongExtension;
  if (descriptor.channels == 3 && ShowsTextColour(target.option) &&
      !SampleCharColours(SourceImage(descriptor), GreyPage(descriptor), page.work, page.document)) {
    return Status::kOutputFailed;
  }

  // Relies on the grey buffer lying directly behind the work memory. Carving takes from the front
  // only, so the end of page.work stays where the grey buffer starts.
  const WorkMemory withGreyPage(page.work.data(), page.work.size() + descriptor.greyBuffer.size());
  // Trims at the front: of 1003 bytes the last 1000 are used, so the pool's start is as well
  // aligned to 8 as its end.
  const WorkMemory pool = withGreyPage.last(RoundDown(withGreyPage.size(), 8));
  const WriterStatus status =
      WriteDocumentPage(target, {page.document, SourceImage(descriptor), descriptor.resolution, firstPage, pool});
  if (status == WriterStatus::kSizeLimit) return Status::kSizeLimitReached;
  if (status == WriterStatus::kDamagedData) return Status::kBadLanguageData;
  return Failed(status) ? Status::kOutputFailed : Status::kOk;
}

}  // namespace qavlexo
