/*
 * Adds pages one by one to a PDF file, whose index stays in a variable of the process between
 * calls. A first page starts a new index, later pages continue its object numbers, and closing
 * drops it. Each page is drawn and turned into bytes before the file is touched, so a page that
 * fails in drawing appends nothing.
 */
#include "output/pdf/pdf_writer.h"

#include <utility>

#include "output/pdf/appending.h"
#include "output/pdf/fonts.h"
#include "output/pdf/page_images.h"
#include "output/pdf/page_text.h"

namespace qavlexo {
namespace {

std::optional<PdfFileIndex> g_openPdf;

// The image hides the text, which can still be searched and selected.
bool DrawImageOverText(const PdfPage& pdf, const OutputTarget& target, const OutputPage& page) {
  const auto placeImage = target.option.layered ? PlaceMrcPage : PlacePdfPageImage;
  return WritePdfText(pdf, target, page) && placeImage(pdf, page, target.option.jpegQuality);
}

bool DrawTextOverPictures(const PdfPage& pdf, const OutputTarget& target, const OutputPage& page) {
  // Erasing comes first because the pictures are cut from the same pixels, and the text comes last
  // so that it lies on top of them.
  ErasePdfTextBoxes(page.document, page.image);
  return PlacePdfPictures(pdf, page, target.option.jpegQuality) && WritePdfText(pdf, target, page);
}

std::optional<PdfPageBytes> MakePage(const OutputTarget& target, const OutputPage& page, int firstNumber) {
  const std::optional<PdfPage> pdf = StartPdfPage(page.image, page.resolution, firstNumber);
  const auto draw = target.option.pageMode == QAVLEXO_PAGE_IMAGE_AND_TEXT ? DrawImageOverText : DrawTextOverPictures;
  // The fonts have to be loaded before drawing, which selects them. The chain stops at the first
  // failure, and the library document is freed on return.
  if (!pdf || !LoadPdfFonts(*pdf, target.dataFolder) || !draw(*pdf, target, page)) return std::nullopt;
  return SerialisePdfPage(*pdf);
}

}  // namespace

WriterStatus AppendPdfPage(const OutputTarget& target, const OutputPage& page) {
  if (page.firstPage) {
    // This also replaces the index of a document that was never closed.
    g_openPdf.emplace();
    if (const WriterStatus font = CheckPdfTextFont(target.dataFolder); Failed(font)) return font;
  }
  // A later page without a first page before it has no file to continue.
  if (!g_openPdf) return WriterStatus::kFailed;
  const std::optional<PdfPageBytes> bytes = MakePage(target, page, NextObjectNumber(*g_openPdf));
  return bytes ? AppendToPdfFile(target, *bytes, *g_openPdf) : WriterStatus::kFailed;
}

// Tells whether a document was open, so a second call in a row returns false.
bool ClosePdfDocument() { return std::exchange(g_openPdf, std::nullopt).has_value(); }

}  // namespace qavlexo
