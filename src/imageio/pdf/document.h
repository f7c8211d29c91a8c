// A PDF read through its own structure: cross-references, objects and the page tree. The parser throws on damage; the
// callers of these functions catch everything, so that no exception leaves image input.
#pragma once

// The parser's JSON class holds a vector of itself, which clang refuses in C++20 while the class is incomplete. Nothing
// here uses JSON, so its header is kept out and the class only declared. This header comes before the parser's others.
#define JSON_HH
class JSON;

#include <qpdf/InputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <memory>
#include <optional>
#include <vector>

#include "imageio/byte_reader.h"
#include "imageio/pdf/module.h"

namespace qavlexo {

// What the engine lends the module, from its entry on.
const QavlexoPdfHost& PdfHost();

// A scanned document of the most pages that input takes is a few thousand objects; a file that declares more than this
// is refused whole.
constexpr int64_t kMaxPdfObjects = 100'000;

// Whether the cross-references of the file declare more than kMaxPdfObjects objects, or come in more sections than an
// often-saved file has, told from their headers and dictionaries without listing the objects. Throws on damage.
bool DeclaresTooManyObjects(const std::shared_ptr<InputSource>& source);

// The parser's own repair of damaged files is off: a file whose cross-references or lengths are wrong is refused,
// never read from a guess. Throws on failure.
std::unique_ptr<QPDF> OpenPdfDocument(ByteReader input);

// A page with the attributes that it may inherit from the nodes above it.
struct PdfPage {
  QPDFObjectHandle dictionary;
  QPDFObjectHandle resources;  // null when neither the page nor a node above it has any
  QPDFObjectHandle mediaBox;
};

// What a page draws, as far as the choice of its page image needs it.
struct PdfPageDrawing {
  std::vector<QPDFObjectHandle> images;  // each image drawn, as often as it is drawn
  bool drawsInlineImage = false;
  bool tooComplex = false;  // content, forms or nesting beyond what a scanned page needs
};

// The pages in order, from a file of `fileBytes`. Nothing when the tree loops, nests too deeply, holds more than
// `maxPages` pages or a node far larger than a page's needs. Throws on damage.
std::optional<std::vector<PdfPage>> ListPdfPages(QPDF& document, uint64_t fileBytes, int maxPages);

// Throws on damage.
PdfPageDrawing DescribePdfPageDrawing(PdfPage page);

// The module's two functions. A file of more pages than the table holds is refused whole.
void ProbePdfDocument(ByteReader input, PageInfoTable& table);
[[nodiscard]] bool DecodePdfDocumentPage(ByteReader input, const PdfImageStream& stream, const PageImage& page);

}  // namespace qavlexo
