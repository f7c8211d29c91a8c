/*
 * Reads the zones of a finished layout into the page's document. RecognizePageZones collects the
 * raw lines of the zones in one page result, saves large unread lines as pictures, corrects the
 * text and builds the text and table trees. The unread lines must be found while the raw result is
 * intact, because correction alters it and the trees are then built over its memory.
 * MakeWholePagePicture needs none of this and leaves a document of one picture.
 */
#include "engine/stages/document_tree.h"
#include "engine/stages/recognition_memory.h"
#include "engine/stages/text_finishing.h"
#include "engine/state.h"
#include "page/checks.h"

namespace qavlexo {
namespace {

// Progress goes out in both modes; with kIgnored the cancel request isn't even polled here.
bool IsCancelledAt(int percent, const ProgressSpan& progress, Cancelling cancelling) {
  ReportProgress(progress, percent);
  return cancelling == Cancelling::kPolled && PollCancel();
}

Status ReadZones(const WorkingPage& page, RecognitionMemory& memory, const ProgressSpan& progress,
                 Cancelling cancelling) {
  const PageLayout& layout = page.layout;
  // Reading gets nine tenths of the span: 10 to 60 gives 45, so three zones report 25, 40 and 55.
  // The caller reports 60 when the document is complete.
  const int readingShare = (progress.end - progress.start) * 9 / 10;
  StartPageResult(*memory.result, page.descriptor);
  // Once the result is full, the remaining zones go unread, and KeepUnreadLinesAsPictures can
  // still save their larger lines.
  for (int index = 0; index < layout.zoneCount && memory.result->lineCount < kMaxLinesPerPage; ++index) {
    if (const LayoutZone& zone = layout.zones[index]; zone.recognise) {
      // Recognition may use the corrected page's memory as well, since nothing is stored there
      // before BuildText.
      RecognizeZone(zone, index, *g_engineContext, GreyPage(page.descriptor), memory.behindResult, *memory.result);
    }
    const int percent = progress.start + readingShare * (index + 1) / layout.zoneCount;
    if (IsCancelledAt(percent, progress, cancelling)) return Status::kCancelled;
  }
  return Status::kOk;
}

// A line of the layout that is several lines of text, and whose recognition came to nothing, would leave no trace of
// its text in the document, so it goes in as a picture, and the reader has at least that. A speck that reads as
// nothing is no loss, and a table's cell keeps its place in the table.
struct LineArea {
  PageRect box;
  int textHeight;
};

// Needs at least one piece, because the box grows from the first.
LineArea AreaOf(std::span<const LayoutBox> pieces) {
  LineArea area{pieces[0], 0};
  for (const LayoutBox& piece : pieces) {
    area.box = MakePageRect(std::min(area.box.left, piece.left), std::min(area.box.top, piece.top),
                            std::max(area.box.right, piece.right), std::max(area.box.bottom, piece.bottom));
    area.textHeight = std::max<int>(area.textHeight, piece.textHeight);
  }
  return area;
}

// With a text height of 20, a box counts from a height of 60 on. Without the test for 0, a line of
// unknown text height would always count.
bool HoldsSeveralLines(const LineArea& area) { return area.textHeight > 0 && Height(area.box) >= 3 * area.textHeight; }

// The lines that recognition made of a line of the layout start where its picture was cut out.
bool HasReadAnything(std::span<const ResultLine> lines, int zoneIndex, const PageRect& box) {
  const auto isSign = [](const ResultChar& character) { return character.codes[0] != u' '; };
  return std::ranges::any_of(lines, [&](const ResultLine& line) {
    return line.zoneIndex == zoneIndex && line.originX == box.left && line.originY == box.top &&
           std::ranges::any_of(Chars(line), isSign);
  });
}

void KeepUnreadLinesAsPictures(PageResult& result, PageLayout& layout) {
  for (int index = 0; index < layout.zoneCount; ++index) {
    const LayoutZone& zone = layout.zones[index];
    if (!zone.recognise || zone.table != kNoTable) continue;
    std::span<const LayoutBox> pieces = zone.pieces;
    for (const LayoutLine& line : zone.lines) {
      const LineArea area = AreaOf(pieces.first(line.pieceCount));
      // The pieces of a zone lie in line order, so this must run for each line, kept or not:
      // counts of 2 and 3 give the second line pieces 2 to 4.
      pieces = pieces.subspan(line.pieceCount);
      if (layout.pictureCount == kMaxPicturesPerPage) return;
      if (HoldsSeveralLines(area) && !HasReadAnything(Lines(result), index, area.box)) {
        layout.pictures[layout.pictureCount++] = area.box;
      }
    }
  }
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
  // From here on, an early return leaves the page marked as unread.
  page.descriptor.recognised = false;
  if (!CheckLayoutResult(page.descriptor, page.layout)) return Status::kInconsistentState;

  RecognitionMemory memory;
  if (!CarveRecognitionMemory(page.work, memory)) return Status::kWorkAreaTooSmall;
  // A layout of pictures alone skips the text steps, which would end in kNoText.
  if (page.layout.zoneCount > 0) {
    if (const Status status = ReadZones(page, memory, progress, cancelling); Failed(status)) return status;
    KeepUnreadLinesAsPictures(*memory.result, page.layout);
    if (const Status status = BuildText(page, memory); Failed(status)) return status;
  }
  if (const Status status = CopyPictures(page.layout, memory.tree, page.document); Failed(status)) return status;
  // Has to follow the last step that takes memory from the tree area, or later work would
  // overwrite the document's end.
  KeepDocument(page, memory);
  page.descriptor.recognised = true;
  // A cancel at this point is reported although the document is complete and marked as recognised.
  return IsCancelledAt(progress.end, progress, cancelling) ? Status::kCancelled : Status::kOk;
}

void MakeWholePagePicture(WorkingPage& page) {
  page.descriptor.layoutDone = page.descriptor.recognised = true;
  ZeroRecord(page.layout);
  // Right and bottom are inclusive: a page of 100 by 50 gives 0, 0, 99, 49.
  page.layout.pictures[0] = MakePageRect(0, 0, page.descriptor.width - 1, page.descriptor.height - 1);
  page.layout.pictureCount = 1;
  // The document refers to the picture in the layout's own array, so clearing the layout would
  // change the document too.
  page.document = {.pictures = std::span(page.layout.pictures).first(1)};
}

}  // namespace qavlexo
