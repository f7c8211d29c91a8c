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

// The least room for the page tree: about sixty pages, so that a short document is written once.
constexpr uint64_t kLeastPageTreeRoom = 512;

struct FileHead {
  std::string bytes{kHeader};
  std::vector<uint64_t> objectOffsets;
};

std::string Dictionary(int number, const std::string& entries) {
  return std::to_string(number) + " 0 obj\n<<\n" + entries + "\n>>\nendobj\n";
}

std::string PageTree(std::span<const int> pageObjects) {
  std::string kids;
  for (const int number : pageObjects) kids += std::to_string(number) + " 0 R ";
  return Dictionary(2, "/Type /Pages\n/Kids [ " + kids + "]\n/Count " + std::to_string(pageObjects.size()));
}

// Four times what the tree takes, so that the file is written anew after ever more pages, and all the copies of
// earlier pages come to at most four thirds of the file.
uint64_t PageTreeRoomFor(const std::string& pageTree) { return std::max(4 * pageTree.size(), kLeastPageTreeRoom); }

// Short lines, as some readers take no longer ones.
void AddBlankLines(std::string& bytes, uint64_t count) {
  constexpr uint64_t kLineBytes = 64;
  for (uint64_t left = count; left > 0; --left) bytes += left % kLineBytes == 1 ? '\n' : ' ';
}

// Blanks fill the room that the page tree does not take. Empty when the tree does not fit.
std::optional<FileHead> MakeHead(std::span<const int> pageObjects, uint64_t pageTreeRoom) {
  const std::string pageTree = PageTree(pageObjects);
  if (pageTree.size() + 1 > pageTreeRoom) return std::nullopt;
  FileHead head;
  const auto add = [&](const std::string& object) {
    head.objectOffsets.push_back(head.bytes.size());
    head.bytes += object;
  };
  add(Dictionary(1, "/Type /Catalog\n/Pages 2 0 R"));
  add(pageTree);
  AddBlankLines(head.bytes, pageTreeRoom - pageTree.size());
  add(Dictionary(3, "/Producer (Qavlexo)"));
  return head;
}

std::string_view PageTreeIn(const FileHead& head) {
  return std::string_view(head.bytes).substr(head.objectOffsets[1], head.objectOffsets[2] - head.objectOffsets[1]);
}

void AddCrossReference(std::string& table, uint64_t offset) {
  const std::string digits = std::to_string(offset);
  table.append(kOffsetDigits - digits.size(), '0').append(digits).append(" 00000 n\r\n");
}

uint64_t BodyEnd(const PdfFileIndex& index) { return index.bodyStart + index.bodyLength; }

// The table, found at `at`, and the trailer.
std::string CrossReference(std::span<const uint64_t> fixedOffsets, const PdfFileIndex& index, uint64_t at) {
  const std::string size = std::to_string(NextObjectNumber(index));
  std::string tail = "xref\n0 " + size + "\n0000000000 65535 f\r\n";
  for (const uint64_t offset : fixedOffsets) AddCrossReference(tail, offset);
  for (const uint64_t offset : index.objectOffsets) AddCrossReference(tail, index.bodyStart + offset);
  return tail + "trailer\n<<\n/Root 1 0 R\n/Info 3 0 R\n/Size " + size + "\n>>\nstartxref\n" + std::to_string(at) +
         "\n%%EOF\n";
}

std::string MakeTail(const FileHead& head, const PdfFileIndex& index) {
  return CrossReference(head.objectOffsets, index, BodyEnd(index));
}

// The document as it was, past the end of the grown one, while the page is added: its page tree, and a table that
// finds the tree there and the other objects where they are. The page tree's room and the old table, which the new
// page overwrites, are then no part of it.
std::string MakeBridge(const FileHead& head, const PdfFileIndex& index, uint64_t at) {
  const std::string pageTree = PageTree(index.pageObjects);
  std::vector<uint64_t> offsets = head.objectOffsets;
  offsets[1] = at;
  return pageTree + CrossReference(offsets, index, at + pageTree.size());
}

PdfFileIndex WithPage(PdfFileIndex index, const PdfPageBytes& page) {
  index.pageObjects.push_back(page.pageObject);
  for (const uint64_t offset : page.objectOffsets) index.objectOffsets.push_back(index.bodyLength + offset);
  index.bodyLength += page.bytes.size();
  return index;
}

// The file as it was, which the index describes, becomes the grown one, whose head has the same room.
bool GrowInPlace(const std::string& path, const PdfFileIndex& index, const PdfFileIndex& grown, const FileHead& head,
                 const PdfPageBytes& page, const std::string& tail) {
  const FileHead oldHead = *MakeHead(index.pageObjects, index.pageTreeRoom);
  const std::string oldTail = MakeTail(oldHead, index);
  const uint64_t oldEnd = BodyEnd(index);
  const uint64_t newEnd = BodyEnd(grown) + tail.size();
  if (newEnd > kMaxOffset) return false;  // where the bridge's table finds the old page tree
  return PatchFile(
      path, oldEnd + oldTail.size(), newEnd, MakeBridge(oldHead, index, newEnd),
      {{oldEnd, page.bytes}, {oldEnd + page.bytes.size(), tail}, {head.objectOffsets[1], PageTreeIn(head)}},
      {{oldHead.objectOffsets[1], PageTreeIn(oldHead)}, {oldEnd, oldTail}});
}

bool WriteAnew(const std::string& path, const PdfFileIndex& index, const FileHead& head, const PdfPageBytes& page,
               const std::string& tail) {
  FileDraft draft(path);
  WriteToDraft(draft, head.bytes);
  if (!index.pageObjects.empty()) {
    CopyToDraft(draft, OpenLastVersion(path).get(), index.bodyStart, index.bodyLength);
  }
  WriteToDraft(draft, page.bytes);
  WriteToDraft(draft, tail);
  return CommitDraft(draft);
}

}  // namespace

WriterStatus AppendToPdfFile(const OutputTarget& target, const PdfPageBytes& page, PdfFileIndex& index) {
  PdfFileIndex grown = WithPage(index, page);
  std::optional<FileHead> head = MakeHead(grown.pageObjects, index.pageTreeRoom);
  const bool inPlace = head && !index.pageObjects.empty();
  if (!head) {
    grown.pageTreeRoom = PageTreeRoomFor(PageTree(grown.pageObjects));
    head = MakeHead(grown.pageObjects, grown.pageTreeRoom);
  }
  grown.bodyStart = head->bytes.size();
  if (NextObjectNumber(grown) > kMaxObjects || BodyEnd(grown) > kMaxOffset) return WriterStatus::kFailed;
  const std::string tail = MakeTail(*head, grown);
  if (ExceedsSizeLimit(BodyEnd(grown) + tail.size(), target.option)) return WriterStatus::kSizeLimit;

  const bool written = inPlace ? GrowInPlace(target.path, index, grown, *head, page, tail)
                               : WriteAnew(target.path, index, *head, page, tail);
  if (!written) return WriterStatus::kFailed;
  index = std::move(grown);
  return WriterStatus::kOk;
}

}  // namespace qavlexo
