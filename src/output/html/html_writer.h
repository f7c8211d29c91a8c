// HTML output: lines, tables and pictures at absolute positions, one page below the other. The pictures go into a
// folder named like the file with "_" in place of its extension. The file is complete after every page.
#pragma once

#include "output/output.h"

namespace qavlexo {

// The block pool is ready, and the page has an image of 8 or 24 bits.
WriterStatus AppendHtmlPage(const OutputTarget& target, const OutputPage& page);

// Whether the pictures of the document are as its pages wrote them. A folder that was there already is not used: the
// pictures go into one that the document makes.
[[nodiscard]] bool FinishHtmlDocument();

// Deletes the picture files of the pages written that are as they were written, and their folder when it is empty.
void RemoveHtmlPictures();

// Closes the picture folder, which the document held open from its first page, when no page or removal follows.
void ReleaseHtmlPictureFolder();

}  // namespace qavlexo
