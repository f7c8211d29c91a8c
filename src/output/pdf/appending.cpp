#include "output/pdf/appending.h"

#include "output/document_file.h"

namespace qavlexo {
namespace {

// The format's limits.
constexpr int kMaxObjects = HPDF_LIMIT_MAX_XREF_ELEMENT;
constexpr size_t kOffsetDigits = 10;
constexpr uint64_t kMaxOffset = 9'999'999'999;

// The bytes above 127 tell programs that the file is binary.
constexpr std::string_view kHeader = "%PDF-1.3\n%\xE2\xE3\xCF\xD3\n";

struct FileHead {
  std::string bytes{kHeader};
  std::vector<uint64_t> objectOffsets;
};

void AddDictionary(FileHead& head, const std::string& entries) {
  head.objectOffsets.push_back(head.bytes.size());
  head.bytes += std::to_string(head.objectOffsets.size()) + " 0 obj\n<<\n" + entries + "\n>>\nendobj\n";
}

FileHead MakeHead(std::span<const int> pageObjects) {
  std::string kids;
  for (const int number : pageObjects) kids += std::to_string(number) + " 0 R ";
  FileHead head;
  AddDictionary(head, "/Type /Catalog\n/Pages 2 0 R");
  AddDictionary(head, "/Type /Pages\n/Kids [ " + kids + "]\n/Count " + std::to_string(pageObjects.size()));
  AddDictionary(head, "/Producer (Qavlexo)");
  return head;
}

void AddCrossReference(std::string& table, uint64_t offset) {
  const std::string digits = std::to_string(offset);
  table.append(kOffsetDigits - digits.size(), '0').append(digits).append(" 00000 n\r\n");
}

std::string MakeTail(const FileHead& head, const PdfFileIndex& index) {
  const std::string size = std::to_string(NextObjectNumber(index));
  std::string tail = "xref\n0 " + size + "\n0000000000 65535 f\r\n";
  for (const uint64_t offset : head.objectOffsets) AddCrossReference(tail, offset);
  for (const uint64_t offset : index.objectOffsets) AddCrossReference(tail, index.bodyStart + offset);
  return tail + "trailer\n<<\n/Root 1 0 R\n/Info 3 0 R\n/Size " + size + "\n>>\nstartxref\n" +
         std::to_string(index.bodyStart + index.bodyLength) + "\n%%EOF\n";
}

PdfFileIndex WithPage(PdfFileIndex index, const PdfPageBytes& page) {
  index.pageObjects.push_back(page.pageObject);
  for (const uint64_t offset : page.objectOffsets) index.objectOffsets.push_back(index.bodyLength + offset);
  index.bodyLength += page.bytes.size();
  return index;
}

}  // namespace

WriterStatus AppendToPdfFile(const OutputTarget& target, const PdfPageBytes& page, PdfFileIndex& index) {
  PdfFileIndex grown = WithPage(index, page);
  const FileHead head = MakeHead(grown.pageObjects);
  grown.bodyStart = head.bytes.size();
  const uint64_t bodyEnd = grown.bodyStart + grown.bodyLength;
  if (NextObjectNumber(grown) > kMaxObjects || bodyEnd > kMaxOffset) return WriterStatus::kFailed;
  const std::string tail = MakeTail(head, grown);
  if (ExceedsSizeLimit(bodyEnd + tail.size(), target.option)) return WriterStatus::kSizeLimit;

  FileDraft draft(target.path);
  WriteToDraft(draft, head.bytes);
  if (!index.pageObjects.empty()) {
    CopyToDraft(draft, OpenLastVersion(target.path).get(), index.bodyStart, index.bodyLength);
  }
  WriteToDraft(draft, page.bytes);
  WriteToDraft(draft, tail);
  if (!CommitDraft(draft)) return WriterStatus::kFailed;
  index = std::move(grown);
  return WriterStatus::kOk;
}

}  // namespace qavlexo
