#pragma once

#include "engine/stages/stages.h"
#include "page/corrected_page.h"

namespace qavlexo {

// How recognition divides a page's work memory. The document is finally built over the page result, which has been
// consumed by then, and so never reaches the corrected page that it is built from.
struct RecognitionMemory {
  PageResult* result;
  CorrectedPage* corrected;
  WorkMemory tree;
  WorkMemory behindResult;  // the corrected page and the scratch
  WorkMemory scratch;
};

[[nodiscard]] inline bool CarveRecognitionMemory(WorkMemory work, RecognitionMemory& memory) {
  const WorkMemory whole = work;
  memory.result = CarveRecord<PageResult>(work);
  memory.tree = whole.first(whole.size() - work.size());
  memory.behindResult = work;
  memory.corrected = CarveRecord<CorrectedPage>(work);
  memory.scratch = work;
  return memory.result && memory.corrected;
}

// Takes what the document has used of the tree area out of the page's work memory.
inline void KeepDocument(WorkingPage& page, const RecognitionMemory& memory) {
  page.work = page.work.subspan(memory.tree.data() - page.work.data());
}

inline void StartPageResult(PageResult& result, const PageDescriptor& page) {
  ZeroRecord(result);
  result.pageWidth = page.width;
  result.pageHeight = page.height;
}

}  // namespace qavlexo
