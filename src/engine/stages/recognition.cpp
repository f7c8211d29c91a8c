#include "engine/stages/document_tree.h"
#include "engine/stages/recognition_memory.h"
#include "engine/stages/text_finishing.h"
#include "engine/state.h"
#include "page/checks.h"

namespace qavlexo {
namespace {

bool IsCancelledAt(int percent, const ProgressSpan& progress, Cancelling cancelling) {
  ReportProgress(progress, percent);
  return cancelling == Cancelling::kPolled && PollCancel();
}

Status ReadZones(const WorkingPage& page, RecognitionMemory& memory, const ProgressSpan& progress,
                 Cancelling cancelling) {
  const PageLayout& layout = page.layout;
  const int readingShare = (progress.end - progress.start) * 9 / 10;
  StartPageResult(*memory.result, page.descriptor);
  for (int index = 0; index < layout.zoneCount && memory.result->lineCount < kMaxLinesPerPage; ++index) {
    if (const LayoutZone& zone = layout.zones[index]; zone.recognise) {
      RecognizeZone(zone, index, *g_engineContext, GreyPage(page.descriptor), memory.behindResult, *memory.result);
    }
    const int percent = progress.start + readingShare * (index + 1) / layout.zoneCount;
    if (IsCancelledAt(percent, progress, cancelling)) return Status::kCancelled;
  }
  return Status::kOk;
}

Status BuildText(WorkingPage& page, RecognitionMemory& memory) {
  CorrectedPage& corrected = *memory.corrected;
  Status status = FinishRecognisedText(*memory.result, memory.scratch, corrected);
  if (!Failed(status))
    status = BuildTextBlockTree(Bounds(page.descriptor), page.layout, corrected, memory.tree, page.document);
  if (!Failed(status)) status = BuildTableTree(page.layout, corrected, memory.scratch, memory.tree, page.document);
  return status;
}

}  // namespace

Status RecognizePageZones(WorkingPage& page, const ProgressSpan& progress, Cancelling cancelling) {
  if (IsCancelledAt(progress.start, progress, cancelling)) return Status::kCancelled;
  if (const Status status = CheckEngineConfig(); Failed(status)) return status;
  if (!page.descriptor.layoutDone) return Status::kNothingToRecognise;
  page.descriptor.recognised = false;
  if (!CheckLayoutResult(page.descriptor, page.layout)) return Status::kInconsistentState;

  RecognitionMemory memory;
  if (!CarveRecognitionMemory(page.work, memory)) return Status::kWorkAreaTooSmall;
  if (page.layout.zoneCount > 0) {
    if (const Status status = ReadZones(page, memory, progress, cancelling); Failed(status)) return status;
    if (const Status status = BuildText(page, memory); Failed(status)) return status;
  }
  if (const Status status = CopyPictures(page.layout, memory.tree, page.document); Failed(status)) return status;
  KeepDocument(page, memory);
  page.descriptor.recognised = true;
  return IsCancelledAt(progress.end, progress, cancelling) ? Status::kCancelled : Status::kOk;
}

void MakeWholePagePicture(WorkingPage& page) {
  page.descriptor.layoutDone = page.descriptor.recognised = true;
  ZeroRecord(page.layout);
  page.layout.pictures[0] = MakePageRect(0, 0, page.descriptor.width - 1, page.descriptor.height - 1);
  page.layout.pictureCount = 1;
  page.document = {.pictures = std::span(page.layout.pictures).first(1)};
}

}  // namespace qavlexo
