// PDF input through the PDF module, which is opened on the first PDF that the process reads. A program that links the
// module's code in uses that, and opens nothing. Without the module a PDF reads as an unreadable input.
#include "imageio/formats.h"
#include "imageio/pdf/module.h"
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

PageInfo ProbeJpegStream(const uint8_t* data, size_t size) { return ProbeJpeg(OpenByteReaderMemory({data, size})); }

bool DecodeJpegStream(const uint8_t* data, size_t size, const PageImage* page) {
  return DecodeJpegPage(OpenByteReaderMemory({data, size}), *page);
}

constexpr QavlexoPdfHost kHost{ReadInput, ProbeJpegStream, DecodeJpegStream};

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

}  // namespace

void ProbePdfImages(ByteReader input, PageInfoTable& table) {
  if (const QavlexoPdfFunctions* module = PdfModule()) module->probe(&input, &table);
}

bool DecodePdfImagePage(ByteReader input, const PdfImageStream& stream, const PageImage& page) {
  const QavlexoPdfFunctions* module = PdfModule();
  return module != nullptr && module->decode(&input, &stream, &page);
}

}  // namespace qavlexo
