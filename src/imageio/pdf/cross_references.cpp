// The parser lists every object that the cross-references declare before it reads any of them, at a cost in time and
// memory for each; a stream of a few kilobytes can declare millions. So the sections are sized from their dictionaries
// first, and a file that declares more objects than a scanned document could hold is refused before it is listed.
#include "imageio/pdf/document.h"

#include <qpdf/QPDFTokenizer.hh>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace qavlexo {
namespace {

// Readers look for the last "startxref" within this many bytes of the end.
constexpr qpdf_offset_t kTailBytes = 1'054;
constexpr qpdf_offset_t kTableEntryBytes = 20;

// Every incremental update adds a section; a file saved a hundred times is no scan.
constexpr size_t kMaxSections = 64;

// The parser holds each section's dictionary whole from the start. One of a table or of a stream of cross-references
// has a few entries, and an index of two numbers for each run of objects that an update changed.
constexpr int kMaxSectionTokens = 4096;

// What one section of cross-references declares, and where the sections before it are.
struct Section {
  int64_t entries = 0;
  std::vector<qpdf_offset_t> earlier;  // its /Prev, and the stream of a hybrid file's table
};

QPDFTokenizer::Token NextToken(const std::shared_ptr<InputSource>& source, QPDFTokenizer& tokenizer) {
  return tokenizer.readToken(source, "cross-references", true);
}

bool IsClose(const QPDFTokenizer::Token& token) {
  return token.getType() == QPDFTokenizer::tt_dict_close || token.getType() == QPDFTokenizer::tt_array_close;
}

bool IsOpen(const QPDFTokenizer::Token& token) {
  return token.getType() == QPDFTokenizer::tt_dict_open || token.getType() == QPDFTokenizer::tt_array_open;
}

int64_t IntegerOf(const QPDFTokenizer::Token& token) { return std::strtoll(token.getRawValue().c_str(), nullptr, 10); }

// A count of objects; any count past the limit is refused the same way, so it is held just past it and sums stay small.
int64_t CountOf(const QPDFTokenizer::Token& token) {
  return std::clamp<int64_t>(IntegerOf(token), 0, kMaxPdfObjects + 1);
}

// Reads the dictionary that starts at the next token, keeping the entries that size the section. Values at deeper
// levels are passed over; an indirect size or index is none, and the section then counts as declaring nothing, which
// leaves it to the parser, whose own checks still hold.
Section ReadSectionDictionary(const std::shared_ptr<InputSource>& source, QPDFTokenizer& tokenizer) {
  if (NextToken(source, tokenizer).getType() != QPDFTokenizer::tt_dict_open) {
    throw std::runtime_error("cross-references without a dictionary");
  }
  Section section;
  int64_t size = 0, indexed = 0;
  bool hasIndex = false;
  int indexValues = 0;
  std::string key;
  for (int depth = 1, tokens = 0; depth > 0;) {
    if (++tokens > kMaxSectionTokens) ReachPdfLimit();
    const QPDFTokenizer::Token token = NextToken(source, tokenizer);
    const QPDFTokenizer::token_type_e type = token.getType();
    if (type == QPDFTokenizer::tt_eof || type == QPDFTokenizer::tt_bad) throw std::runtime_error("cut short");
    // Its encryption dictionary would be read whole before any other object, so that an encrypted file is refused
    // here, as it would be later.
    if (depth == 1 && type == QPDFTokenizer::tt_name && token.getValue() == "/Encrypt") throw PdfEncrypted();
    if (IsOpen(token)) ++depth;
    if (IsClose(token)) --depth;
    if (depth == 1 && type == QPDFTokenizer::tt_name) key = token.getValue();
    if (type != QPDFTokenizer::tt_integer) continue;
    if (depth == 1 && key == "/Size") size = CountOf(token);
    if (depth == 1 && (key == "/Prev" || key == "/XRefStm")) section.earlier.push_back(IntegerOf(token));
    // The index holds pairs of a first object number and a count of objects; the counts add up.
    if (depth == 2 && key == "/Index") {
      hasIndex = true;
      if (++indexValues % 2 == 0) indexed += CountOf(token);
    }
  }
  section.entries = hasIndex ? indexed : size;
  return section;
}

// A table's trailer follows its entries, which are passed over, 20 bytes each, without being read.
Section ReadTableSection(const std::shared_ptr<InputSource>& source, QPDFTokenizer& tokenizer) {
  int64_t entries = 0;
  for (;;) {
    const QPDFTokenizer::Token token = NextToken(source, tokenizer);
    if (token.isWord("trailer")) break;
    const QPDFTokenizer::Token count = NextToken(source, tokenizer);
    if (!token.isInteger() || !count.isInteger()) throw std::runtime_error("a table of cross-references out of order");
    entries += CountOf(count);
    if (entries > kMaxPdfObjects) return {.entries = entries};
    source->findAndSkipNextEOL();
    source->seek(CountOf(count) * kTableEntryBytes, SEEK_CUR);
  }
  Section section = ReadSectionDictionary(source, tokenizer);
  section.entries = std::max(section.entries, entries);
  return section;
}

// "N G obj" and the stream's dictionary.
Section ReadStreamSection(const std::shared_ptr<InputSource>& source, QPDFTokenizer& tokenizer) {
  const QPDFTokenizer::Token generation = NextToken(source, tokenizer);
  if (!generation.isInteger() || !NextToken(source, tokenizer).isWord("obj")) {
    throw std::runtime_error("no cross-references where the file says");
  }
  return ReadSectionDictionary(source, tokenizer);
}

Section ReadSection(const std::shared_ptr<InputSource>& source, qpdf_offset_t offset) {
  source->seek(offset, SEEK_SET);
  QPDFTokenizer tokenizer;
  tokenizer.allowEOF();
  const QPDFTokenizer::Token first = NextToken(source, tokenizer);
  if (first.isWord("xref")) return ReadTableSection(source, tokenizer);
  if (first.isInteger()) return ReadStreamSection(source, tokenizer);
  throw std::runtime_error("no cross-references where the file says");
}

qpdf_offset_t LastSectionOffset(const std::shared_ptr<InputSource>& source) {
  source->seek(0, SEEK_END);
  const qpdf_offset_t size = source->tell();
  const qpdf_offset_t start = std::max<qpdf_offset_t>(0, size - kTailBytes);
  std::string tail(size_t(size - start), '\0');
  source->seek(start, SEEK_SET);
  tail.resize(source->read(tail.data(), tail.size()));
  const size_t keyword = tail.rfind("startxref");
  if (keyword == std::string::npos) throw std::runtime_error("no cross-references");
  return std::strtoll(tail.c_str() + keyword + 9, nullptr, 10);
}

}  // namespace

bool DeclaresTooManyObjects(const std::shared_ptr<InputSource>& source) {
  std::vector<qpdf_offset_t> pending{LastSectionOffset(source)};
  std::set<qpdf_offset_t> seen;
  int64_t declared = 0;
  while (!pending.empty()) {
    const qpdf_offset_t offset = pending.back();
    pending.pop_back();
    if (!seen.insert(offset).second) continue;
    if (seen.size() > kMaxSections) return true;
    const Section section = ReadSection(source, offset);
    declared += section.entries;
    if (declared > kMaxPdfObjects) return true;
    pending.insert(pending.end(), section.earlier.begin(), section.earlier.end());
  }
  return false;
}

}  // namespace qavlexo
