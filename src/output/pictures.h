// Cutting pictures out of the page image, and painting the recognised text out of it.
#pragma once

#include <string>

#include "base/image_view.h"
#include "page/page_document.h"

namespace qavlexo {

constexpr PageRect WholePage(const PageImage& image) { return MakePageRect(0, 0, image.width, image.height); }

// The box around a table's cells, of which there is at least one.
PageRect CellBounds(const PageTable& table);

// The room that CropHalveRegion needs.
size_t HalvedRegionBytes(PageRect box, const PageImage& image);

// Averages squares of four pixels into `room`, rows back to back; an odd last row or column is dropped. The box is
// clipped to the image.
PageImage CropHalveRegion(PageRect box, const PageImage& image, std::span<uint8_t> room);

// One of the two in imageio/jpeg_encoder.h.
using JpegEncoder = std::span<uint8_t> (*)(const PageImage&, int quality);

// The image, or a region at half its size, as a JPEG stream. Both work in the block pool and leave nothing there. The
// stream is empty on failure.
std::string CompressWholeImage(const PageImage& image, JpegEncoder encode, int quality);
std::string CompressHalvedRegion(PageRect box, const PageImage& image, JpegEncoder encode, int quality);

struct EraseMargins {
  int before;  // to the left and above
  int after;   // to the right and below
};

// Paints over the box and its margins with the mean of the four pixels just off the corners.
void EraseWithCornerColour(PageRect box, EraseMargins margins, const PageImage& image);

void EraseTablesFromImage(std::span<const PageTable> tables, const PageImage& image);

// Paints over each line of the text blocks, and over each table, with the mean colour just around it.
void EraseTextFromImage(const PageDocument& document, const PageImage& image);

}  // namespace qavlexo
