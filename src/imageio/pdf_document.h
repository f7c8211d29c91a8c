// A PDF read through its own structure: cross-references, objects and the page tree. The parser throws on damage; the
// callers of these functions catch everything, so that no exception leaves image input.
#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <memory>
#include <optional>
#include <vector>

#include "imageio/byte_reader.h"

namespace qavlexo {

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

// The pages in order. Nothing when the tree loops, nests too deeply or holds more than `maxPages` pages. Throws on
// damage.
std::optional<std::vector<PdfPage>> ListPdfPages(QPDF& document, int maxPages);

// Throws on damage.
PdfPageDrawing DescribePdfPageDrawing(PdfPage page);

}  // namespace qavlexo
