// The parser reads through the same reader as every other format, so that a file is never held whole and a PDF in
// memory is never copied.
#include "imageio/pdf/document.h"

#include <qpdf/InputSource.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <vector>

namespace qavlexo {
namespace {

class ByteReaderSource final : public InputSource {
 public:
  explicit ByteReaderSource(ByteReader input) : input_(input) { last_offset = 0; }

  qpdf_offset_t findAndSkipNextEOL() override {
    std::array<char, 256> piece;
    std::optional<qpdf_offset_t> end;  // of the line, where its first end-of-line byte stands
    for (size_t count; (count = read(piece.data(), piece.size())) > 0;) {
      const qpdf_offset_t start = position_ - qpdf_offset_t(count);
      for (size_t i = 0; i < count; ++i) {
        const bool isEndOfLine = piece[i] == '\n' || piece[i] == '\r';
        if (isEndOfLine && !end) end = start + qpdf_offset_t(i);
        if (!isEndOfLine && end) {
          position_ = start + qpdf_offset_t(i);
          return *end;
        }
      }
    }
    return end.value_or(position_);
  }

  const std::string& getName() const override { return name_; }

  qpdf_offset_t tell() override { return position_; }

  void seek(qpdf_offset_t offset, int whence) override {
    const qpdf_offset_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? position_ : Size();
    if (offset < -base) throw std::runtime_error("seek before the start of the input");
    position_ = base + offset;
  }

  void rewind() override { position_ = 0; }

  // The parser reads a few bytes at a time, and often steps back: reads are served from a window of the input. Like
  // a file's, a read falls short only at the end of the input.
  size_t read(char* destination, size_t length) override {
    ChargePdfRead(length);
    last_offset = position_;
    size_t done = 0;
    while (done < length && position_ < Size() && (InWindow(position_) || FillWindow(position_))) {
      const size_t count = std::min(length - done, size_t(windowStart_ + qpdf_offset_t(window_.size()) - position_));
      std::copy_n(&window_[size_t(position_ - windowStart_)], count, destination + done);
      position_ += qpdf_offset_t(count);
      done += count;
    }
    return done;
  }

  void unreadCh(char) override {
    if (position_ > 0) --position_;
  }

 private:
  static constexpr size_t kWindowBytes = 65'536;

  qpdf_offset_t Size() const { return qpdf_offset_t(input_.size); }

  bool InWindow(qpdf_offset_t offset) const {
    return offset >= windowStart_ && offset < windowStart_ + qpdf_offset_t(window_.size());
  }

  bool FillWindow(qpdf_offset_t offset) {
    window_.resize(kWindowBytes);
    windowStart_ = offset;
    window_.resize(PdfHost().readInput(&input_, uint64_t(offset), window_.data(), window_.size()));
    return !window_.empty();
  }

  ByteReader input_;
  std::vector<uint8_t> window_;
  qpdf_offset_t windowStart_ = 0;
  qpdf_offset_t position_ = 0;
  std::string name_ = "PDF input";
};

}  // namespace

PdfDocument OpenPdfDocument(ByteReader input) {
  StartPdfAccount();
  auto document = std::make_unique<QPDF>();
  document->setSuppressWarnings(true);
  document->setAttemptRecovery(false);
  const auto source = std::make_shared<ByteReaderSource>(input);
  if (DeclaresTooManyObjects(source)) throw std::length_error("more objects than a scanned document holds");
  document->processInputSource(source);
  std::map<QPDFObjGen, QPDFXRefEntry> crossReferences = document->getXRefTable();
  return {std::move(document), source, std::move(crossReferences)};
}

// "N G obj", the stream's dictionary, "stream" and its end of line, which is a line feed, or a carriage return and a
// line feed.
uint64_t StreamDataOffset(const PdfDocument& document, QPDFObjectHandle stream) {
  const auto entry = document.crossReferences.find(stream.getObjGen());
  if (entry == document.crossReferences.end() || entry->second.getType() != 1)
    throw std::runtime_error("a stream outside the file");
  InputSource& source = *document.source;
  source.seek(entry->second.getOffset(), SEEK_SET);
  QPDFTokenizer tokenizer;
  const auto next = [&] { return tokenizer.readToken(document.source, "stream", true, kMaxNodeBytes); };
  if (!next().isInteger() || !next().isInteger() || !next().isWord("obj")) throw std::runtime_error("no object here");
  int depth = 0;
  do {
    const QPDFTokenizer::Token token = next();
    const QPDFTokenizer::token_type_e type = token.getType();
    if (type == QPDFTokenizer::tt_eof || type == QPDFTokenizer::tt_bad) throw std::runtime_error("cut short");
    if (type == QPDFTokenizer::tt_dict_open || type == QPDFTokenizer::tt_array_open) ++depth;
    if (type == QPDFTokenizer::tt_dict_close || type == QPDFTokenizer::tt_array_close) --depth;
  } while (depth > 0);
  if (!next().isWord("stream")) throw std::runtime_error("no stream here");
  char byte = 0;
  if (source.read(&byte, 1) == 1 && byte == '\r' && source.read(&byte, 1) == 1 && byte != '\n') source.unreadCh(byte);
  if (byte != '\n' && byte != '\r') throw std::runtime_error("a stream keyword without its end of line");
  return uint64_t(source.tell());
}

}  // namespace qavlexo
