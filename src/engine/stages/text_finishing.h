#pragma once

#include "base/memory.h"
#include "base/status.h"
#include "page/corrected_page.h"

namespace qavlexo {

// Corrects `result` for the loaded language and leaves its text in `corrected`, in page coordinates and without empty
// lines or stray spaces.
[[nodiscard]] bool PostProcessPageText(PageResult& result, std::span<const std::byte> knowledge, WorkMemory scratch,
                                       CorrectedPage& corrected);

// Walks the line once from its first character: drops what has no box, and every space but one between two
// characters with a gap between them, which becomes the space's box.
void TidyCorrectedLine(CorrectedLine& line);

// Repairs what recognition left in `result`, and then does the above with the engine's knowledge.
Status FinishRecognisedText(PageResult& result, WorkMemory scratch, CorrectedPage& corrected);

}  // namespace qavlexo
