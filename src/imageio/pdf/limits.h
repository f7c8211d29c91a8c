// What the parser may read and decode for one document. The parser reads an object whole when it is first used, and
// decodes a stream whole: a node of a few bytes can list millions of entries, and a stream of a few kilobytes, under
// one filter or several, can decode to gigabytes. So every object that the walks here use is read under a limit on
// what the parser takes from the file for it, and every filter of every stream puts out a bounded number of bytes.
#pragma once

// As in document.h: the parser's JSON class is only declared, and this header comes before the parser's others.
#define JSON_HH
class JSON;

#include <qpdf/QPDFObjectHandle.hh>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace qavlexo {

// The parser holds each object it reads at a cost of some hundred bytes for every number or reference in it, so that
// what the walks read must stay small. A node of the page tree, with its kids, its resources and its size, is a few
// hundred bytes; a table of 128 kids or the dictionary of a page's pictures is well below this.
constexpr uint64_t kMaxNodeBytes = 64 << 10;

// What the filters of one stream may put out: a page's content, an object stream or a stream of cross-references.
// An object stream read for a node may hold many small objects, but not a document's worth.
constexpr size_t kMaxStreamBytes = 4 << 20;
constexpr size_t kMaxNodeStreamBytes = 256 << 10;

// All that the parser may read or decode for the nodes of one document: the nodes of 128 scanned pages, with their
// pictures and their content's dictionaries, take about a fifth of it.
constexpr uint64_t kMaxDocumentNodeBytes = 512 << 10;

// All that the filters put out for one document: the content of 128 searchable scans with their text is a few
// megabytes.
constexpr size_t kMaxDocumentDecodedBytes = 48 << 20;

// Thrown where a limit is reached. The parser turns many exceptions into its own, so that the limit is also noted.
struct PdfLimitReached : std::length_error {
  PdfLimitReached() : std::length_error("more than a scanned document needs") {}
};

struct PdfEncrypted : std::runtime_error {
  PdfEncrypted() : std::runtime_error("encrypted") {}
};

// Notes that a limit was reached, and throws PdfLimitReached.
[[noreturn]] void ReachPdfLimit();

// Starts the account of a document; whether a limit was reached since.
void StartPdfAccount();
bool PdfLimitWasReached();

// The parser's reads from the file, and the output of each filter. Both throw PdfLimitReached past a limit.
void ChargePdfRead(size_t bytes);
void ChargePdfDecoded(size_t streamBytes, size_t bytes);

// The object read within a node's limits, when it is the first use of an indirect one. Throws PdfLimitReached.
QPDFObjectHandle ReadNode(QPDFObjectHandle object);

// The entry of a dictionary or an array, read as a node; null when there is none.
QPDFObjectHandle NodeKey(QPDFObjectHandle dictionary, const std::string& key);
QPDFObjectHandle NodeItem(QPDFObjectHandle array, int index);

// Replaces the parser's decoders of the filters that expand by bounded ones. Once for the process.
void UseBoundedPdfFilters();

}  // namespace qavlexo
