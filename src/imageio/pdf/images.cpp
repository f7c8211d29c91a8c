// A PDF as a container of scanned pages: each page that shows one JPEG image, and nothing else that is a picture, is
// read as that image. Text and lines under the image are hidden by it, and invisible text is not drawn, so the text
// layer of a searchable scan does no harm. A page that shows anything but its image, or only part of it, is not read,
// since reading the image alone would give what the page does not show; it is still counted, so that the pages after
// it keep their numbers, and its cause is noted. A file that the parser has anything to warn about is damaged, and
// refused whole.
#include <algorithm>
#include <cmath>

#include "imageio/formats.h"
#include "imageio/pdf/document.h"

namespace qavlexo {
namespace {

constexpr double kPointsPerInch = 72;

// How far an image may reach past the page, or fall short of covering it, and still count as the page: writers round
// the page's size, and the image's place, to points or hundredths of them.
constexpr double kPlacementTolerance = 1.5;  // points

struct FilterCoding {
  const char* name;
  PdfImageCoding coding;
};

constexpr FilterCoding kFilterCodings[] = {
    {"/DCTDecode", PdfImageCoding::kJpeg},
    {"/DCT", PdfImageCoding::kJpeg},
    {"/CCITTFaxDecode", PdfImageCoding::kFax},
    {"/CCF", PdfImageCoding::kFax},
    {"/FlateDecode", PdfImageCoding::kFlate},
    {"/Fl", PdfImageCoding::kFlate},
    {"/LZWDecode", PdfImageCoding::kLzw},
    {"/LZW", PdfImageCoding::kLzw},
    {"/RunLengthDecode", PdfImageCoding::kRunLength},
    {"/RL", PdfImageCoding::kRunLength},
    {"/JPXDecode", PdfImageCoding::kJpeg2000},
    {"/JBIG2Decode", PdfImageCoding::kJbig2},
};

// The filter that decodes last names the coding; a list of one filter is the same as the filter alone, and only a
// JPEG or a fax stream alone is what it says.
PdfImageCoding CodingOf(QPDFObjectHandle image) {
  QPDFObjectHandle filter = NodeKey(image.getDict(), "/Filter");
  const bool several = filter.isArray() && filter.getArrayNItems() > 1;
  if (filter.isArray()) filter = NodeItem(filter, filter.getArrayNItems() - 1);
  if (filter.isNull()) return PdfImageCoding::kUncoded;
  if (!filter.isName()) return PdfImageCoding::kOther;
  for (const FilterCoding& known : kFilterCodings) {
    if (filter.getName() != known.name) continue;
    const bool takenAlone = known.coding == PdfImageCoding::kJpeg || known.coding == PdfImageCoding::kFax;
    return several && takenAlone ? PdfImageCoding::kOther : known.coding;
  }
  return PdfImageCoding::kOther;
}

// A mask shows only part of the image, perhaps over other layers of the page, and a decode array changes its tones:
// either way the page is not the picture that the stream holds.
bool IsShownAsStored(QPDFObjectHandle image) {
  QPDFObjectHandle dictionary = image.getDict();
  QPDFObjectHandle stencil = NodeKey(dictionary, "/ImageMask");
  return !dictionary.hasKey("/SMask") && !dictionary.hasKey("/Mask") && !dictionary.hasKey("/Decode") &&
         !(stencil.isBool() && stencil.getBoolValue());
}

// The part of the page that a reader shows: the crop box, within the media box.
std::optional<PdfBox> ShownBox(const PdfPage& page) {
  const std::optional<PdfBox> media = BoxOf(page.mediaBox);
  if (!media) return std::nullopt;
  const std::optional<PdfBox> crop = BoxOf(page.cropBox);
  if (!crop) return media;
  return Intersection(*media, *crop);
}

// The turns clockwise that show the stored rows as the page places them: the image's first row is the top of its
// unit square. Nothing for a placement that mirrors or slants the image.
std::optional<int> QuarterTurnsOf(const PdfMatrix& m) {
  if (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) return 0;
  if (m.b == 0 && m.c == 0 && m.a < 0 && m.d < 0) return 2;
  if (m.a == 0 && m.d == 0 && m.b < 0 && m.c > 0) return 1;
  if (m.a == 0 && m.d == 0 && m.b > 0 && m.c < 0) return 3;
  return std::nullopt;
}

// A reader turns the page clockwise by its /Rotate, in quarter turns.
std::optional<int> PageTurns(PdfPage page) {
  if (page.rotate.isNull()) return 0;
  const long long degrees = page.rotate.getIntValue();
  if (degrees % 90 != 0) return std::nullopt;
  return int(((degrees / 90) % 4 + 4) % 4);
}

PdfBox Placed(const PdfMatrix& m) {
  const double xs[] = {m.e, m.a + m.e, m.c + m.e, m.a + m.c + m.e};
  const double ys[] = {m.f, m.b + m.f, m.d + m.f, m.b + m.d + m.f};
  return {*std::min_element(std::begin(xs), std::end(xs)), *std::min_element(std::begin(ys), std::end(ys)),
          *std::max_element(std::begin(xs), std::end(xs)), *std::max_element(std::begin(ys), std::end(ys))};
}

// Whether `outer` holds `inner`, but for the tolerance.
bool Holds(const PdfBox& outer, const PdfBox& inner) {
  return inner.left >= outer.left - kPlacementTolerance && inner.bottom >= outer.bottom - kPlacementTolerance &&
         inner.right <= outer.right + kPlacementTolerance && inner.top <= outer.top + kPlacementTolerance;
}

bool IsEmpty(const PdfBox& box) { return box.right <= box.left || box.top <= box.bottom; }

// The part of the image that lies in `box` on the page, in pixels of the image as stored, whose first row is the top
// of its unit square. The placement is one of quarter turns, so corners go to corners.
PixelWindow WindowOf(const PdfMatrix& m, const PdfBox& box, int width, int height) {
  const double determinant = m.a * m.d - m.b * m.c;
  double left = width, top = height, right = 0, bottom = 0;
  for (const double x : {box.left, box.right}) {
    for (const double y : {box.bottom, box.top}) {
      const double u = (m.d * (x - m.e) - m.c * (y - m.f)) / determinant;
      const double v = (m.a * (y - m.f) - m.b * (x - m.e)) / determinant;
      left = std::min(left, u * width), right = std::max(right, u * width);
      top = std::min(top, (1 - v) * height), bottom = std::max(bottom, (1 - v) * height);
    }
  }
  const auto pixel = [](double at, int most) { return std::clamp(int(std::lround(at)), 0, most); };
  const int x0 = pixel(left, width), x1 = pixel(right, width), y0 = pixel(top, height), y1 = pixel(bottom, height);
  return {x0, y0, x1 - x0, y1 - y0};
}

struct ShownImage {
  PdfRefusal refusal = PdfRefusal::kNone;
  std::optional<PdfBox> part;  // of the page, when the page shows only that part of the image
};

// What of its one image the page shows, and what keeps it from showing that part alone. A page that shows part of its
// image, through a crop box, a clip or a place partly off the page, is read as that part.
ShownImage ShowImage(const PdfPage& page, const PdfImageDrawn& drawn, const PdfPageDrawing& drawing) {
  const std::optional<PdfBox> shown = ShownBox(page);
  if (!shown) return {PdfRefusal::kDamaged};  // a page has a size
  if (!drawn.clipIsBox) return {PdfRefusal::kPartlyShown};
  const PdfBox image = Placed(drawn.placement);
  PdfBox visible = Intersection(image, *shown);
  if (drawn.clip) visible = Intersection(visible, *drawn.clip);
  if (IsEmpty(visible)) return {PdfRefusal::kNotShown};
  if (drawing.paintsAfter) return {PdfRefusal::kPaintedOver};
  // What is painted before the image is hidden only where the image covers it.
  if (drawing.paintsBefore && !Holds(visible, *shown)) return {PdfRefusal::kPaintedBeside};
  return {PdfRefusal::kNone, Holds(visible, image) ? std::nullopt : std::optional(visible)};
}

// The longer side of the image over the longer side of the page, so that a page turned by its content keeps its
// resolution. Rounded, since the page's size in points is itself rounded from the resolution it was made at.
double PageResolution(PdfPage page, const PageInfo& image) {
  if (!page.mediaBox.isRectangle()) return 0;
  const QPDFObjectHandle::Rectangle box = page.mediaBox.getArrayAsRectangle();
  const double longerSide = std::max(std::abs(box.urx - box.llx), std::abs(box.ury - box.lly));
  return longerSide > 0 ? std::round(std::max(image.width, image.height) * kPointsPerInch / longerSide) : 0;
}

// A page turned by a quarter loads with its sides exchanged.
PageInfo Turned(PageInfo info, int quarterTurns) {
  if (quarterTurns % 2 == 1) std::swap(info.width, info.height);
  return info;
}

PageInfo DescribeJpegPage(PdfPage page, PdfImageStream& stream, const std::optional<PdfBox>& part,
                          const PdfMatrix& placement, ByteReader input) {
  const PageInfo header = PdfHost().probeJpeg(&input, stream.offset, stream.length);
  if (part && Channels(header) != 0) {
    stream.shown = WindowOf(placement, *part, header.width, header.height);
    return Turned(DescribePage(stream.shown.width, stream.shown.height, header.bits, PageResolution(page, header)),
                  stream.quarterTurns);
  }
  return Turned(DescribePage(header.width, header.height, header.bits, PageResolution(page, header)),
                stream.quarterTurns);
}

// Fax images are counted and sized from their dictionary, but cannot be decoded.
PageInfo DescribeFaxPage(QPDFObjectHandle image, int quarterTurns) {
  QPDFObjectHandle dictionary = image.getDict();
  QPDFObjectHandle width = NodeKey(dictionary, "/Width"), height = NodeKey(dictionary, "/Height");
  if (!width.isInteger() || !height.isInteger()) return {};
  return Turned(DescribePage(width.getIntValue(), height.getIntValue(), 1, 0), quarterTurns);
}

PdfRefusal RefusalOfDrawing(const PdfPageDrawing& drawing) {
  if (drawing.tooComplex) return PdfRefusal::kTooComplex;
  if (drawing.drawsInlineImage) return PdfRefusal::kInlineImage;
  if (drawing.images.empty()) return PdfRefusal::kNoImage;
  if (drawing.images.size() > 1) return PdfRefusal::kSeveralImages;
  return PdfRefusal::kNone;
}

struct ProbedDocument {
  const PdfDocument& document;
  ByteReader input;
  bool isOwnOutput = false;
};

void DescribePdfPage(const ProbedDocument& probed, PdfPage page, PageInfo& info, PdfImageStream& stream) {
  const PdfPageDrawing drawing = DescribePdfPageDrawing(page);
  stream.refusal = RefusalOfDrawing(drawing);
  if (stream.refusal != PdfRefusal::kNone) return;
  const PdfImageDrawn& drawn = drawing.images.front();
  QPDFObjectHandle image = drawn.image;
  stream.coding = CodingOf(image);
  const std::optional<int> placed = QuarterTurnsOf(drawn.placement), turned = PageTurns(page);
  if (!placed || !turned) {
    stream.refusal = PdfRefusal::kTurnedImage;
    return;
  }
  stream.quarterTurns = (*placed + *turned) % 4;
  const ShownImage shown = ShowImage(page, drawn, drawing);
  stream.refusal = shown.refusal;
  const bool changed = !IsShownAsStored(image) || drawn.blended;
  if (stream.refusal == PdfRefusal::kNone && changed) stream.refusal = PdfRefusal::kChangedImage;
  if (stream.refusal != PdfRefusal::kNone) return;
  if (stream.coding == PdfImageCoding::kFax && !shown.part) {
    info = DescribeFaxPage(image, stream.quarterTurns);
    stream.refusal = PdfRefusal::kImageKind;
    return;
  }
  if (stream.coding != PdfImageCoding::kJpeg) {
    stream.refusal = PdfRefusal::kImageKind;
    return;
  }
  QPDFObjectHandle length = NodeKey(image.getDict(), "/Length");
  if (!length.isInteger() || length.getIntValue() <= 0) throw std::runtime_error("an image without its length");
  stream.offset = StreamDataOffset(probed.document, image);
  stream.length = uint64_t(length.getIntValue());
  info = DescribeJpegPage(page, stream, shown.part, drawn.placement, probed.input);
}

// A page that this engine wrote in layers draws a mask over two images; it is not read back, and says so.
bool IsOwnOutput(QPDF& document) {
  QPDFObjectHandle producer = NodeKey(ReadNode(document.getTrailer().getKey("/Info")), "/Producer");
  return producer.isString() && producer.getUTF8Value() == "Qavlexo";
}

void FindPageImages(ByteReader input, PageInfoTable& table) {
  const PdfDocument document = OpenPdfDocument(input);
  if (document.parser->isEncrypted()) {
    table.pdfRefusal = PdfRefusal::kEncrypted;
    return;
  }
  const std::optional<std::vector<PdfPage>> pages = ListPdfPages(*document.parser, kMaxInputPages, table.pdfPagesFound);
  if (!pages) {
    table.pdfRefusal = table.pdfPagesFound > kMaxInputPages ? PdfRefusal::kTooManyPages : PdfRefusal::kDamaged;
    return;
  }
  const ProbedDocument probed{document, input, IsOwnOutput(*document.parser)};
  for (size_t i = 0; i < pages->size(); ++i) {
    PdfImageStream& stream = table.pdfStreams[i];
    DescribePdfPage(probed, (*pages)[i], table.pages[i], stream);
    if (stream.refusal != PdfRefusal::kNone) {
      stream.length = 0;
      if (probed.isOwnOutput) stream.refusal = PdfRefusal::kOwnLayers;
    }
  }
  if (document.parser->anyWarnings()) {
    table.pdfRefusal = PdfRefusal::kDamaged;
    return;
  }
  table.pageCount = int(pages->size());
}

PdfRefusal RefusalOfException() { return PdfLimitWasReached() ? PdfRefusal::kBeyondLimits : PdfRefusal::kDamaged; }

}  // namespace

// A file of more pages than the table holds is refused whole, so that nobody takes a part of it for the document.
void ProbePdfDocument(ByteReader input, PageInfoTable& table) {
  try {
    FindPageImages(input, table);
  } catch (const PdfEncrypted&) {
    table = {.pdfRefusal = PdfRefusal::kEncrypted};
  } catch (const PdfLimitReached&) {
    table = {.pdfRefusal = PdfRefusal::kBeyondLimits};
  } catch (const std::length_error&) {
    table = {.pdfRefusal = PdfLimitWasReached() ? PdfRefusal::kBeyondLimits : PdfRefusal::kTooManyObjects};
  } catch (...) {  // the parser's exceptions, and running out of memory
    table = {.pdfRefusal = RefusalOfException()};
  }
}

}  // namespace qavlexo
