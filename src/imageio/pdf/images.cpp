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

// A whole number of degrees that a real gives, as in "90.0"; nothing for a fraction or a value past any turn's.
std::optional<long long> WholeDegrees(double degrees) {
  constexpr double kMostDegrees = 1 << 30;
  if (!(std::abs(degrees) < kMostDegrees) || degrees != std::floor(degrees)) return std::nullopt;
  return static_cast<long long>(degrees);
}

// A reader turns the page clockwise by its /Rotate, in quarter turns. The entry is an integer, but readers take one
// written as a real too: ignored, it would leave a page read other than shown, or turned by the node above it where
// the page's own entry says otherwise.
std::optional<int> PageTurns(PdfPage page) {
  if (page.rotate.isNull()) return 0;
  const std::optional<long long> degrees =
      page.rotate.isInteger() ? page.rotate.getIntValue() : WholeDegrees(page.rotate.getNumericValue());
  if (!degrees || *degrees % 90 != 0) return std::nullopt;
  return int(((*degrees / 90) % 4 + 4) % 4);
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
  const PdfBox image = Transformed(drawn.placement, kUnitSquare);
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
    // A part of the page narrower than a pixel of its image shows none of it, and is told as such, not left to fail
    // without a cause.
    if (stream.shown.width == 0 || stream.shown.height == 0) {
      stream.refusal = PdfRefusal::kNotShown;
      return {};
    }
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

// A page drawn from several images shows one picture made of them all: the strips of a scan, a logo above it, or
// layers under a mask. Read one by one, they would give pages that the file does not have, lose the lines that a seam
// crosses, and turn a layered page into its background, which holds no text; the first of them alone would leave out
// the rest, or read a page as its logo. Such a page is counted and not read, and says why.
bool DrawsSeveralImages(const PdfPageDrawing& drawing) { return drawing.images.size() > 1; }

PdfRefusal RefusalOfDrawing(const PdfPageDrawing& drawing) {
  if (drawing.tooComplex) return PdfRefusal::kTooComplex;
  if (drawing.drawsInlineImage) return PdfRefusal::kInlineImage;
  if (drawing.images.empty()) return PdfRefusal::kNoImage;
  if (DrawsSeveralImages(drawing)) return PdfRefusal::kSeveralImages;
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
  if (!length.isInteger()) throw std::runtime_error("an image without its length");
  // An image that holds no data leaves its own page unread; the file's other pages are sound and are read.
  if (length.getIntValue() <= 0) {
    stream.refusal = PdfRefusal::kDamaged;
    return;
  }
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
