/*
 * Loads coded images into the PDF library and draws them on a page, either as the whole page in
 * one JPEG, as two layers with a mask, or as single pictures at half resolution. JPEG streams go
 * through one loader that turns an empty stream into null, and the placing functions then return
 * false. Erasing works on the page's own pixels, so it has to run before pictures are cut from the
 * same image.
 */
#include "output/pdf/page_images.h"

#include "imageio/jpeg_encoder.h"
#include "output/pdf/layers.h"
#include "output/pictures.h"

namespace qavlexo {
namespace {

constexpr int kLargestOmittedPicture = 500;  // square pixels
constexpr int kErasedLineMargin = 5;

// Null on failure, also for the empty stream of a failed encoder.
HPDF_Image LoadJpeg(const PdfPage& pdf, std::string_view jpeg) {
  if (jpeg.empty()) return nullptr;
  return HPDF_LoadJpegImageFromMem(pdf.library.get(), reinterpret_cast<const HPDF_BYTE*>(jpeg.data()), jpeg.size());
}

// Draws an image of the whole page, each of whose pixels stands for `scale` by `scale` of the page's.
void DrawPdfPageImage(const PdfPage& pdf, HPDF_Image image, int scale, int bottom) {
  HPDF_Page_DrawImage(pdf.handle, image, 0, bottom, PageSideInPoints(pdf, HPDF_Image_GetWidth(image) * scale),
                      PageSideInPoints(pdf, HPDF_Image_GetHeight(image) * scale));
}

// Doubling the halved size brings it back to page pixels. At 300 pixels to the inch, a picture 4
// pixels wide comes to 0.96 points, which is cut to 0 and raised to 1. The box counts from the top
// of the page and the library from the bottom, hence the subtraction of both height and top.
void DrawPdfPicture(const PdfPage& pdf, HPDF_Image halved, PictureBox box) {
  // Readers reject a transformation that leaves no area.
  const int width = std::max(WholePoints(pdf, HPDF_Image_GetWidth(halved) * 2), 1);
  const int height = std::max(WholePoints(pdf, HPDF_Image_GetHeight(halved) * 2), 1);
  HPDF_Page_DrawImage(pdf.handle, halved, WholePoints(pdf, box.left), pdf.height - height - WholePoints(pdf, box.top),
                      width, height);
}

}  // namespace

bool PlacePdfPageImage(const PdfPage& pdf, const OutputPage& page, int quality) {
  const HPDF_Image image = LoadJpeg(pdf, CompressWholeImage(page.image, CompressRowsToJpeg, quality));
  if (image) DrawPdfPageImage(pdf, image, 1, 0);
  return image;
}

bool PlaceMrcPage(const PdfPage& pdf, const OutputPage& page, int quality) {
  const std::optional<MrcLayers> layers = CompressMrcLayers(page.document, page.image, quality);
  if (!layers) return false;
  const HPDF_Image background = LoadJpeg(pdf, layers->background);
  const HPDF_Image foreground = LoadJpeg(pdf, layers->foreground);
  const HPDF_Image mask = LoadCcittG4ImageFromMem(pdf, layers->mask, page.image.width, page.image.height);
  // The mask belongs to the foreground alone, so the background shows wherever the mask hides the
  // ink.
  if (!background || !foreground || !mask || HPDF_Image_SetMaskImage(foreground, mask) != HPDF_OK) return false;

  // The background's height fixes the bottom edge for both layers, and the rows lost in halving
  // are missing at the foot of the page. The foreground must be drawn second, or the background
  // would cover it.
  const int bottom = pdf.height - PageSideInPoints(pdf, HPDF_Image_GetHeight(background) * kBackgroundScale);
  DrawPdfPageImage(pdf, background, kBackgroundScale, bottom);
  DrawPdfPageImage(pdf, foreground, kForegroundScale, bottom);
  return true;
}

bool PlacePdfPictures(const PdfPage& pdf, const OutputPage& page, int quality) {
  for (const PictureBox& box : page.document.pictures) {
    // Skipping a picture is not a failure. A box of 500 square pixels is still left out, and so is
    // one that has no pixels after halving.
    if (Area(box) <= kLargestOmittedPicture || HalvedRegionBytes(box, page.image) == 0) continue;
    const HPDF_Image halved = LoadJpeg(pdf, CompressHalvedRegion(box, page.image, CompressImageToJpeg, quality));
    if (!halved) return false;
    DrawPdfPicture(pdf, halved, box);
  }
  return true;
}

// The reference is const, but the pixels behind it are painted over in place, so later readers of
// the image see the erased page.
void ErasePdfTextBoxes(const PageDocument& document, const PageImage& image) {
  for (const PageTextLine& line : document.text.lines) {
    EraseWithCornerColour(line, {kErasedLineMargin, kErasedLineMargin}, image);
  }
  EraseTablesFromImage(document.tables, image);
}

}  // namespace qavlexo
