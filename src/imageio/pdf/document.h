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

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "imageio/byte_reader.h"
#include "imageio/pdf/geometry.h"
#include "imageio/pdf/limits.h"
#include "imageio/pdf/module.h"

namespace qavlexo {

// What the engine lends the module, from its entry on.
const QavlexoPdfHost& PdfHost();

// A scanned document of the most pages that input takes is a few thousand objects; a file that declares more than this
// is refused whole.
constexpr int64_t kMaxPdfObjects = 100'000;

// Whether the cross-references of the file declare more than kMaxPdfObjects objects, or come in more sections than an
// often-saved file has, told from their headers and dictionaries without listing the objects. Throws on damage, and
// PdfLimitReached for a dictionary far longer than cross-references need.
bool DeclaresTooManyObjects(const std::shared_ptr<InputSource>& source);

struct PdfDocument {
  std::unique_ptr<QPDF> parser;
  std::shared_ptr<InputSource> source;                  // the file, as the parser reads it
  std::map<QPDFObjGen, QPDFXRefEntry> crossReferences;  // as the parser lists them, once for all pages
};

// The parser's own repair of damaged files is off: a file whose cross-references or lengths are wrong is refused,
// never read from a guess. Throws on failure; std::length_error for a file of too many objects.
PdfDocument OpenPdfDocument(ByteReader input);

// Where the data of a stream stored in the file starts, told from its object's own bytes. Throws on damage.
uint64_t StreamDataOffset(const PdfDocument& document, QPDFObjectHandle stream);

// A page with the attributes that it may inherit from the nodes above it.
struct PdfPage {
  QPDFObjectHandle dictionary = QPDFObjectHandle::newNull();
  QPDFObjectHandle resources = QPDFObjectHandle::newNull();  // when neither the page nor a node above it has any
  QPDFObjectHandle mediaBox = QPDFObjectHandle::newNull();
  QPDFObjectHandle cropBox = QPDFObjectHandle::newNull();
  QPDFObjectHandle rotate = QPDFObjectHandle::newNull();
};

PdfBox Intersection(const PdfBox& one, const PdfBox& other);

// The rectangle that an array gives, its corners in order; nothing for an array that is no rectangle.
std::optional<PdfBox> BoxOf(QPDFObjectHandle array);

// An image as it is drawn: its unit square under `placement`, inside `clip` when that is known to be a rectangle.
struct PdfImageDrawn {
  QPDFObjectHandle image;
  PdfMatrix placement;
  std::optional<PdfBox> clip;  // nothing for no clip
  bool clipIsBox = true;
  bool blended = false;  // through a soft mask, a blend mode or transparency
};

// What a page draws, as far as the choice of its page image needs it.
struct PdfPageDrawing {
  std::vector<PdfImageDrawn> images;  // each image drawn, as often as it is drawn
  bool drawsInlineImage = false;
  bool tooComplex = false;    // content, forms or nesting beyond what a scanned page needs
  bool paintsBefore = false;  // visible paths, text or shadings before the first image
  bool paintsAfter = false;   // or annotations that a reader draws over the page
};

// The pages in order. Nothing when the tree loops, nests too deeply, holds more than `maxPages` pages (which are
// still counted up to their limit in `found`) or more nodes than any tree of as many pages. Throws on damage.
std::optional<std::vector<PdfPage>> ListPdfPages(QPDF& document, int maxPages, int& found);

// Throws on damage.
PdfPageDrawing DescribePdfPageDrawing(PdfPage page);

// The streams of a page's content, in order. Throws PdfLimitReached for a list far longer than a scanned page's.
std::vector<QPDFObjectHandle> ContentStreams(QPDFObjectHandle page);

// What a stream of content decodes to. Throws PdfLimitReached past `limit` bytes, and throws on damage.
std::string DecodedContent(QPDFObjectHandle stream, size_t limit);

// Whether a reader draws annotations of the page over its content. Throws PdfLimitReached for a list far longer than a
// scanned page's.
bool ShowsAnnotations(QPDFObjectHandle page);

inline bool IsName(QPDFObjectHandle object, const std::string& name) {
  return object.isName() && object.getName() == name;
}

// The module's function. A file of more pages than the table holds is refused whole.
void ProbePdfDocument(ByteReader input, PageInfoTable& table);

}  // namespace qavlexo
