// HTML output: lines, tables and pictures at absolute positions, one page below the other. The pictures go into a
// folder named like the file with "_" in place of its extension. The file is complete after every page.
#pragma once

#include "output/output.h"

namespace qavlexo {

// The block pool is ready, and the page has an image of 8 or 24 bits.
WriterStatus AppendHtmlPage(const OutputTarget& target, const OutputPage& page);

// Deletes the picture files of the pages written, and their folder when the document made it.
void RemoveHtmlPictures(const OutputTarget& target);

}  // namespace qavlexo
