// The parser reads through the same reader as every other format, so that a file is never held whole and a PDF in
// memory is never copied.
#include "imageio/pdf_document.h"

#include <qpdf/InputSource.hh>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace qavlexo {
namespace {

// Keeps its own position and seeks the reader only when it reads, so that tell, seek and unreadCh
// do not touch the input.
class ByteReaderSource final : public InputSource {
 public:
  explicit ByteReaderSource(ByteReader input) : input_(input) { last_offset = 0; }

  // Returns where the line ends and leaves the position after the whole run of end-of-line bytes:
  // for a, b, CR, LF, c from 0 it returns 2 and stops at 4. The run may cross two pieces, so `end`
  // outlives a read.
  qpdf_offset_t findAndSkipNextEOL() override {
    std::array<char, 256> piece;
    std::optional<qpdf_offset_t> end;  // of the line, where its first end-of-line byte stands
    for (size_t count; (count = read(piece.data(), piece.size())) > 0;) {
      // The read has already moved position_ past the piece.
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
    // A position past the end is allowed; read then returns 0.
    position_ = base + offset;
  }

  void rewind() override { position_ = 0; }

  size_t read(char* destination, size_t length) override {
    // Set before anything can fail, so that it holds the start of the last read even when that
    // gave no bytes.
    last_offset = position_;
    if (position_ >= Size() || !SeekByteReader(input_, uint64_t(position_))) return 0;
    const size_t count = ReadSomeBytes(input_, {reinterpret_cast<uint8_t*>(destination), length});
    position_ += qpdf_offset_t(count);
    return count;
  }

  void unreadCh(char) override {
    // The byte itself is ignored, as the next read fetches it from the input again.
    if (position_ > 0) --position_;
  }

 private:
  qpdf_offset_t Size() const { return qpdf_offset_t(input_.size); }

  ByteReader input_;
  qpdf_offset_t position_ = 0;
  std::string name_ = "PDF input";
};

}  // namespace

std::unique_ptr<QPDF> OpenPdfDocument(ByteReader input) {
  auto document = std::make_unique<QPDF>();
  // Both settings come before processInputSource, which already parses. The document shares the
  // source, since it reads objects later, on first use.
  document->setSuppressWarnings(true);
  document->setAttemptRecovery(false);
  document->processInputSource(std::make_shared<ByteReaderSource>(input));
  return document;
}

}  // namespace qavlexo
