// One page as objects of the PDF library, and as the bytes that they become.
#pragma once

#include <hpdf.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/image_view.h"
#include "output/font_size.h"

namespace qavlexo {

// The catalog, the page tree and the information dictionary come before the objects of the pages.
constexpr int kPdfFixedObjects = 3;

// Frees too what the library lost track of: it forgets objects that it made while it failed to write another, such as
// the parts of a damaged font. One document of the library exists at a time.
void FreePdfLibrary(HPDF_Doc document);

struct PdfLibraryDeleter {
  void operator()(HPDF_Doc document) const { FreePdfLibrary(document); }
};

// The library freezes the subset of a font when it first writes it, so each page has a library document of its own.
// That document also remembers a failed drawing call, until SerialisePdfPage reports it.
struct PdfPage {
  std::unique_ptr<HPDF_Doc_Rec, PdfLibraryDeleter> library;
  HPDF_Page handle;
  int resolution;
  int height;  // in points; y grows upwards from the page's bottom edge
};

// An inch comes to 72.009 points.
constexpr double PixelsToPoints(int pixels, int resolution) { return PixelsToCssPixels(pixels, resolution) * 0.75; }
inline int WholePoints(const PdfPage& page, int pixels) { return int(PixelsToPoints(pixels, page.resolution)); }

// The same for a side of the page, which the format does not allow to be shorter than 3 points.
inline int PageSideInPoints(const PdfPage& page, int pixels) {
  return std::max(WholePoints(page, pixels), HPDF_MIN_PAGE_SIZE);
}

// An empty page of the image's size, whose objects are numbered from `firstNumber`.
std::optional<PdfPage> StartPdfPage(const PageImage& image, int resolution, int firstNumber);

struct PdfPageBytes {
  std::string bytes;
  std::vector<uint64_t> objectOffsets;  // in `bytes`, in the order of the objects' numbers
  int pageObject;                       // the number of the page's dictionary
};

// Once per page.
std::optional<PdfPageBytes> SerialisePdfPage(const PdfPage& page);

// An image of one bit per pixel whose stream holds the code as it is. Null on failure.
HPDF_Image LoadCcittG4ImageFromMem(const PdfPage& page, std::string_view code, int width, int height);

// For a TrueType font under the UTF-8 encoder: the map by which readers get from its codes back to text.
[[nodiscard]] bool ReplaceToUnicodeMap(HPDF_Font font, std::string_view map);

}  // namespace qavlexo
