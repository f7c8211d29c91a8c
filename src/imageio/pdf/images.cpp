// A PDF as a container of scanned pages: each page that shows one JPEG image, and nothing else that is a picture, is
// read as that image. Text and lines on the page are not drawn, so the text layer under a searchable scan does no harm.
// Whatever else a page draws makes it unreadable; it is still counted, so that the pages after it keep their numbers.
// A file that the parser has anything to warn about is damaged, and refused whole.
#include <algorithm>
#include <cmath>

#include "imageio/formats.h"
#include "imageio/pdf/document.h"

namespace qavlexo {
namespace {

constexpr double kPointsPerInch = 72;

// A list of one filter is the same as the filter alone.
bool HasOnlyFilter(QPDFObjectHandle image, const std::string& name) {
  QPDFObjectHandle filter = image.getDict().getKey("/Filter");
  if (filter.isArray() && filter.getArrayNItems() == 1) filter = filter.getArrayItem(0);
  return filter.isName() && filter.getName() == name;
}

// A mask shows only part of the image, perhaps over other layers of the page, and a decode array changes its tones:
// either way the page is not the picture that the stream holds.
bool IsShownAsStored(QPDFObjectHandle image) {
  QPDFObjectHandle dictionary = image.getDict();
  QPDFObjectHandle stencil = dictionary.getKey("/ImageMask");
  return !dictionary.hasKey("/SMask") && !dictionary.hasKey("/Mask") && !dictionary.hasKey("/Decode") &&
         !(stencil.isBool() && stencil.getBoolValue());
}

bool IsJpegImage(QPDFObjectHandle image) {
  return image.isStream() && IsShownAsStored(image) && HasOnlyFilter(image, "/DCTDecode");
}

bool IsFaxImage(QPDFObjectHandle image) {
  return image.isStream() && IsShownAsStored(image) && HasOnlyFilter(image, "/CCITTFaxDecode");
}

// The longer side of the image over the longer side of the page, so that a page turned by its content keeps its
// resolution. Rounded, since the page's size in points is itself rounded from the resolution it was made at.
double PageResolution(PdfPage page, const PageInfo& image) {
  if (!page.mediaBox.isRectangle()) return 0;
  const QPDFObjectHandle::Rectangle box = page.mediaBox.getArrayAsRectangle();
  const double longerSide = std::max(std::abs(box.urx - box.llx), std::abs(box.ury - box.lly));
  return longerSide > 0 ? std::round(std::max(image.width, image.height) * kPointsPerInch / longerSide) : 0;
}

PageInfo ProbeJpegStream(const Buffer& data) { return PdfHost().probeJpeg(data.getBuffer(), data.getSize()); }

PageInfo DescribeJpegPage(PdfPage page, QPDFObjectHandle image) {
  const PageInfo header = ProbeJpegStream(*image.getRawStreamData());
  return DescribePage(header.width, header.height, header.bits, PageResolution(page, header));
}

// Fax images are counted and sized from their dictionary, but cannot be decoded.
PageInfo DescribeFaxPage(QPDFObjectHandle image) {
  QPDFObjectHandle dictionary = image.getDict();
  QPDFObjectHandle width = dictionary.getKey("/Width"), height = dictionary.getKey("/Height");
  if (!width.isInteger() || !height.isInteger()) return {};
  return DescribePage(width.getIntValue(), height.getIntValue(), 1, 0);
}

void DescribePdfPage(PdfPage page, PageInfo& info, PdfImageStream& stream) {
  const PdfPageDrawing drawing = DescribePdfPageDrawing(page);
  if (drawing.tooComplex || drawing.drawsInlineImage || drawing.images.size() != 1) return;
  QPDFObjectHandle image = drawing.images.front();
  stream = {image.getObjectID(), image.getGeneration(), IsJpegImage(image)};
  if (stream.isJpeg) {
    info = DescribeJpegPage(page, image);
  } else if (IsFaxImage(image)) {
    info = DescribeFaxPage(image);
  }
}

void FindPageImages(ByteReader input, PageInfoTable& table) {
  const std::unique_ptr<QPDF> document = OpenPdfDocument(input);
  if (document->isEncrypted()) return;
  const std::optional<std::vector<PdfPage>> pages = ListPdfPages(*document, input.size, kMaxInputPages);
  if (!pages) return;
  for (size_t i = 0; i < pages->size(); ++i) DescribePdfPage((*pages)[i], table.pages[i], table.pdfStreams[i]);
  if (!document->anyWarnings()) table.pageCount = int(pages->size());
}

bool DecodeJpegObject(ByteReader input, const PdfImageStream& stream, const PageImage& page) {
  const std::unique_ptr<QPDF> document = OpenPdfDocument(input);
  if (document->isEncrypted()) return false;
  QPDFObjectHandle image = document->getObjectByID(stream.object, stream.generation);
  if (!IsJpegImage(image)) return false;
  const std::shared_ptr<Buffer> data = image.getRawStreamData();
  return !document->anyWarnings() && PdfHost().decodeJpeg(data->getBuffer(), data->getSize(), &page);
}

}  // namespace

// A file of more pages than the table holds is refused whole, so that nobody takes a part of it for the document.
void ProbePdfDocument(ByteReader input, PageInfoTable& table) {
  try {
    FindPageImages(input, table);
  } catch (...) {  // the parser's exceptions, and running out of memory
    table = {};
  }
}

bool DecodePdfDocumentPage(ByteReader input, const PdfImageStream& stream, const PageImage& page) {
  try {
    return stream.isJpeg && DecodeJpegObject(input, stream, page);
  } catch (...) {  // the parser's exceptions, and running out of memory
    return false;
  }
}

}  // namespace qavlexo
