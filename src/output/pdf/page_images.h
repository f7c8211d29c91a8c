// The images of a PDF page. All work in the block pool.
#pragma once

#include "output/output.h"
#include "output/pdf/page_objects.h"

namespace qavlexo {

// The whole page, as one JPEG or in layers.
[[nodiscard]] bool PlacePdfPageImage(const PdfPage& pdf, const OutputPage& page, int quality);
[[nodiscard]] bool PlaceMrcPage(const PdfPage& pdf, const OutputPage& page, int quality);

// Each picture at half the resolution, but none of the size of a speck.
[[nodiscard]] bool PlacePdfPictures(const PdfPage& pdf, const OutputPage& page, int quality);

// Paints over the text lines and tables with a margin, so that no picture shows old text beside the new.
void ErasePdfTextBoxes(const PageDocument& document, const PageImage& image);

}  // namespace qavlexo
