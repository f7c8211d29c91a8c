// PDF input through the PDF module, which is opened on the first PDF that the process reads. A program that links the
// module's code in uses that, and opens nothing. Without the module a PDF reads as an unreadable input.
//
// The module's probe finds where each page's JPEG data lies; a page is then read from there, without parsing the file
// again. Why a file or a page is not read is told on standard error, as the image libraries tell what they meet, for
// the host to pass on.
#include <cstdio>
#include <string>

#include "imageio/formats.h"
#include "imageio/pdf/module.h"
#include "imageio/pdf_turns.h"
#include "platform/modules.h"

// Defined only where the module's code is linked into the program itself.
extern "C" __attribute__((weak, visibility("hidden"))) const QavlexoPdfFunctions* qavlexo_pdf_functions(
    const QavlexoPdfHost* host);

namespace qavlexo {
namespace {

size_t ReadInput(const ByteReader* input, uint64_t offset, uint8_t* destination, size_t length) {
  ByteReader reader = *input;
  return SeekByteReader(reader, offset) ? ReadSomeBytes(reader, {destination, length}) : 0;
}

PageInfo ProbeJpegStream(const ByteReader* input, uint64_t offset, uint64_t length) {
  return ProbeJpeg(SliceByteReader(*input, offset, length));
}

constexpr QavlexoPdfHost kHost{ReadInput, ProbeJpegStream};

const QavlexoPdfFunctions* LoadPdfModule() {
  QavlexoPdfEntry entry = qavlexo_pdf_functions;
  if (entry == nullptr) entry = reinterpret_cast<QavlexoPdfEntry>(FindModuleFunction(kPdfModuleFile, kPdfModuleEntry));
  const QavlexoPdfFunctions* functions = entry == nullptr ? nullptr : entry(&kHost);
  return functions != nullptr && functions->version == kPdfModuleVersion ? functions : nullptr;
}

// Opened once, by whichever thread reads the first PDF; a module that cannot be opened is not looked for again.
const QavlexoPdfFunctions* PdfModule() {
  static const QavlexoPdfFunctions* const functions = LoadPdfModule();
  return functions;
}

const char* CodingName(PdfImageCoding coding) {
  switch (coding) {
    case PdfImageCoding::kJpeg:
      return "JPEG";
    case PdfImageCoding::kFax:
      return "fax (CCITT)";
    case PdfImageCoding::kFlate:
      return "Flate (as from PNG)";
    case PdfImageCoding::kLzw:
      return "LZW";
    case PdfImageCoding::kRunLength:
      return "run-length";
    case PdfImageCoding::kJpeg2000:
      return "JPEG 2000";
    case PdfImageCoding::kJbig2:
      return "JBIG2";
    case PdfImageCoding::kUncoded:
      return "uncompressed";
    case PdfImageCoding::kOther:
      break;
  }
  return "an unknown";
}

std::string CauseOf(PdfRefusal refusal, PdfImageCoding coding) {
  switch (refusal) {
    case PdfRefusal::kNone:
      return "";
    case PdfRefusal::kDamaged:
      return "it is damaged";
    case PdfRefusal::kEncrypted:
      return "it is encrypted";
    case PdfRefusal::kTooManyPages:
      return "it has more than " + std::to_string(kMaxInputPages) + " pages";
    case PdfRefusal::kTooManyObjects:
      return "it declares more objects than a scanned document holds";
    case PdfRefusal::kBeyondLimits:
      return "its streams or objects are far larger than a scanned document's";
    case PdfRefusal::kNoImage:
      return "it draws no image";
    case PdfRefusal::kSeveralImages:
      return "it draws more than one image";
    case PdfRefusal::kInlineImage:
      return "it draws an image written into its content";
    case PdfRefusal::kTooComplex:
      return "its content nests deeper than a scanned page's";
    case PdfRefusal::kImageKind:
      return std::string("its image is ") + CodingName(coding) + " data, and only JPEG images are read";
    case PdfRefusal::kChangedImage:
      return "its image is masked or its tones are changed";
    case PdfRefusal::kTurnedImage:
      return "its image is slanted, mirrored or turned by other than quarter turns";
    case PdfRefusal::kPartlyShown:
      return "it shows its image through a clip that is not a rectangle";
    case PdfRefusal::kNotShown:
      return "its image lies outside the part of the page that is shown";
    case PdfRefusal::kPaintedOver:
      return "it paints over its image";
    case PdfRefusal::kPaintedBeside:
      return "it paints beside its image";
    case PdfRefusal::kOwnLayers:
      return "it is a page that Qavlexo wrote in layers, which is not read back";
  }
  return "";
}

void TellRefusals(const PageInfoTable& table) {
  if (table.pdfRefusal != PdfRefusal::kNone) {
    std::fprintf(stderr, "PDF: %s\n", CauseOf(table.pdfRefusal, PdfImageCoding::kOther).c_str());
  }
  for (int i = 0; i < table.pageCount; ++i) {
    const PdfImageStream& stream = table.pdfStreams[i];
    if (stream.refusal == PdfRefusal::kNone) continue;
    std::fprintf(stderr, "PDF page %d of %d: %s\n", i + 1, table.pageCount,
                 CauseOf(stream.refusal, stream.coding).c_str());
  }
}

}  // namespace

void ProbePdfImages(ByteReader input, PageInfoTable& table) {
  // A module that cannot be opened is named where it is looked for.
  const QavlexoPdfFunctions* module = PdfModule();
  if (!module) return;
  module->probe(&input, &table);
  TellRefusals(table);
}

// The page as stored, then turned as the page shows it.
bool DecodePdfImagePage(ByteReader input, const PdfImageStream& stream, const PageImage& page) {
  if (stream.length == 0 || stream.refusal != PdfRefusal::kNone) return false;
  const bool sidesExchanged = stream.quarterTurns % 2 == 1;
  const int channels = page.bitsPerPixel / 8;
  const int width = sidesExchanged ? page.height : page.width, height = sidesExchanged ? page.width : page.height;
  if (page.stride != page.width * channels) return false;
  const PageImage stored{page.pixels, width, height, width * channels, page.bitsPerPixel};
  const ByteReader jpeg = SliceByteReader(input, stream.offset, stream.length);
  const bool decoded =
      stream.shown.width > 0 ? DecodeJpegWindow(jpeg, stream.shown, stored) : DecodeJpegPage(jpeg, stored);
  return decoded && TurnPageInPlace(page.pixels, width, height, channels, stream.quarterTurns);
}

}  // namespace qavlexo
