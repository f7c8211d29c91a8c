/*
 * Finds the content streams of a PDF page and decodes one at a time into a string, giving up when
 * the page has too many or the decoded bytes pass the caller's limit.
 */
#include <qpdf/Pipeline.hh>

#include <stdexcept>

#include "imageio/pdf/document.h"

namespace qavlexo {
namespace {

// A scanned page's content comes in one stream, or a few that writers append.
constexpr int kMaxContentStreams = 1024;

// Keeps what a stream decodes to, and gives up past its limit.
class BoundedBuffer final : public Pipeline {
 public:
  BoundedBuffer(std::string& data, size_t limit) : Pipeline("page content", nullptr), data_(data), limit_(limit) {}

  void write(unsigned char const* bytes, size_t length) override {
    // The data never exceeds the limit, so the subtraction cannot wrap, as adding the lengths
    // could. With a limit of 100 and 90 bytes held, 10 more fit and 11 do not.
    if (length > limit_ - data_.size()) ReachPdfLimit();
    data_.append(reinterpret_cast<const char*>(bytes), length);
  }

  void finish() override {}

 private:
  std::string& data_;
  size_t limit_;
};

}  // namespace

std::vector<QPDFObjectHandle> ContentStreams(QPDFObjectHandle page) {
  QPDFObjectHandle contents = NodeKey(page, "/Contents");
  if (contents.isStream()) return {contents};
  std::vector<QPDFObjectHandle> streams;
  if (!contents.isArray()) return streams;
  if (contents.getArrayNItems() > kMaxContentStreams) ReachPdfLimit();
  for (int i = 0; i < contents.getArrayNItems(); ++i) {
    // Array items that are not streams are skipped; the rest keep their order.
    if (QPDFObjectHandle item = NodeItem(contents, i); item.isStream()) streams.push_back(item);
  }
  return streams;
}

std::string DecodedContent(QPDFObjectHandle stream, size_t limit) {
  std::string content;
  BoundedBuffer buffer(content, limit);
  bool filtered = false;
  const bool piped = stream.pipeStreamData(&buffer, &filtered, 0, qpdf_dl_specialized, true);
  // qpdf can catch what the buffer throws and report a plain failure, so the limit is checked
  // first.
  if (PdfLimitWasReached()) throw PdfLimitReached();
  if (!piped || !filtered) throw std::runtime_error("page content that cannot be decoded");
  return content;
}

}  // namespace qavlexo
