#pragma once

#include "output/output.h"
#include "output/pdf/page_objects.h"

namespace qavlexo {

// Sets the text blocks and then the tables. Text that the page image will cover is white, with each word fitted to its
// place in the image. Text that is set out runs on from the start of its line, in the colour of its ink.
[[nodiscard]] bool WritePdfText(const PdfPage& pdf, const OutputTarget& target, const OutputPage& page);

}  // namespace qavlexo
