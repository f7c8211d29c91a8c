// Builds the document's lists from the corrected text. Each builder carves them from the front of `tree`, and clips
// characters to their page, cell or caller zone: a reduced line image maps back a few pixels too far.
#pragma once

#include "base/memory.h"
#include "base/status.h"
#include "page/corrected_page.h"
#include "page/page_document.h"

namespace qavlexo {

// One block for each zone outside tables that has text.
Status BuildTextBlockTree(PageRect page, const PageLayout& layout, const CorrectedPage& corrected, WorkMemory& tree,
                          PageDocument& document);

// Every table of the layout with its grid. A cell without text gets the placeholder.
Status BuildTableTree(const PageLayout& layout, const CorrectedPage& corrected, WorkMemory scratch, WorkMemory& tree,
                      PageDocument& document);

// One block for each caller zone, boxed as the zone. A zone without text gets the placeholder.
Status BuildComponentTree(std::span<const BoxRect> zones, const CorrectedPage& corrected, WorkMemory& tree,
                          PageDocument& document);

Status CopyPictures(const PageLayout& layout, WorkMemory& tree, PageDocument& document);

}  // namespace qavlexo
