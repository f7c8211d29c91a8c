// A PDF as a container of scanned pages. Its structure is not interpreted: the bytes are searched for a page object,
// then for an image, its filter and its stream, and that stream counts as the page.
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "base/strings.h"
#include "imageio/formats.h"

namespace qavlexo {
namespace {

constexpr std::string_view kWidthKeyword = "/Width ";
constexpr std::string_view kHeightKeyword = "/Height ";
constexpr std::string_view kJpegFilter = "/DCTDecode";
constexpr std::string_view kFaxFilter = "/CCITTFaxDecode";

// The bytes that the longest keyword needs from its position on.
constexpr size_t kLookAhead = kFaxFilter.size();
constexpr size_t kSideDigits = 4;

// What the scan is looking for, in the order in which it has to appear.
enum class Goal { kPage, kImage, kFilter, kStreamKeyword, kStreamStart, kStreamEnd };

struct PdfImageScan {
  Goal goal = Goal::kPage;
  int pageNumber = 0;
  std::optional<int> width;  // they matter for fax images only, which have no header of their own
  std::optional<int> height;
  PdfImageStream stream;
};

bool MayStartKeyword(char byte) { return byte == '/' || byte == 's' || byte == 'e' || byte == '\n'; }

bool IsKeywordAtLineEnd(std::string_view text, std::string_view keyword) {
  return text.starts_with(keyword) && (text[keyword.size()] == '\n' || text[keyword.size()] == '\r');
}

// A side counts only when it is written with four digits; it is 0 otherwise.
void NoteSide(std::string_view text, std::string_view keyword, std::optional<int>& side) {
  if (side || !text.starts_with(keyword)) return;
  const std::string_view digits = text.substr(keyword.size(), kSideDigits);
  side = 0;
  if (!std::ranges::all_of(digits, IsAsciiDigit)) return;
  for (const char digit : digits) side = 10 * *side + (digit - '0');
}

void FinishImage(PdfImageScan& scan, uint64_t end, PageInfoTable& table) {
  scan.stream.length = end - scan.stream.offset;
  if (scan.stream.length > 0) {
    table.pdfStreams[scan.pageNumber - 1] = scan.stream;
    table.pages[scan.pageNumber - 1] = {scan.width.value_or(0), scan.height.value_or(0), 1, 0};
    table.pageCount = scan.pageNumber;
  }
  scan = {.pageNumber = scan.pageNumber};
}

// `text` holds the kLookAhead bytes from `position` on.
void ScanPosition(PdfImageScan& scan, std::string_view text, uint64_t position, PageInfoTable& table) {
  if (scan.goal > Goal::kImage) {
    NoteSide(text, kWidthKeyword, scan.width);
    NoteSide(text, kHeightKeyword, scan.height);
  }
  switch (scan.goal) {
    case Goal::kPage:
      if (IsKeywordAtLineEnd(text, "/Page")) scan = {.goal = Goal::kImage, .pageNumber = scan.pageNumber + 1};
      break;
    case Goal::kImage:
      if (IsKeywordAtLineEnd(text, "/Image")) scan.goal = Goal::kFilter;
      break;
    case Goal::kFilter:
      scan.stream.isJpeg = text.starts_with(kJpegFilter);
      if (scan.stream.isJpeg || text.starts_with(kFaxFilter)) scan.goal = Goal::kStreamKeyword;
      break;
    case Goal::kStreamKeyword:
      if (IsKeywordAtLineEnd(text, "stream")) scan.goal = Goal::kStreamStart;
      break;
    case Goal::kStreamStart:
      scan.stream.offset = position + 1;
      if (text[0] == '\n') scan.goal = Goal::kStreamEnd;
      break;
    case Goal::kStreamEnd:
      if (IsKeywordAtLineEnd(text, "endstream")) FinishImage(scan, position, table);
      break;
  }
}

void FindImageStreams(ByteReader input, PageInfoTable& table) {
  PdfImageScan scan;
  std::array<uint8_t, 32'768> buffer;
  // Each piece starts with the bytes at the end of the last one, which served there as look-ahead only.
  for (uint64_t start = 0; SeekByteReader(input, start);) {
    const std::string_view piece(reinterpret_cast<const char*>(buffer.data()), ReadSomeBytes(input, buffer));
    if (piece.size() < kLookAhead) return;
    const size_t positions = piece.size() - kLookAhead + 1;
    for (size_t i = 0; i < positions; ++i) {
      if (!MayStartKeyword(piece[i])) continue;
      ScanPosition(scan, piece.substr(i, kLookAhead), start + i, table);
      if (scan.pageNumber > kMaxInputPages) return;
    }
    start += positions;
  }
}

ByteReader StreamOf(ByteReader input, const PdfImageStream& stream) {
  return SliceByteReader(input, stream.offset, stream.length);
}

}  // namespace

void ProbePdfImages(ByteReader input, PageInfoTable& table) {
  FindImageStreams(input, table);
  for (int i = 0; i < table.pageCount; ++i) {
    if (table.pdfStreams[i].isJpeg) table.pages[i] = ProbeJpeg(StreamOf(input, table.pdfStreams[i]));
  }
}

// Fax images are counted as pages, but cannot be decoded.
bool DecodePdfImagePage(ByteReader input, const PdfImageStream& stream, const PageImage& page) {
  return stream.isJpeg && DecodeJpegPage(StreamOf(input, stream), page);
}

}  // namespace qavlexo
