/*
 * Changes files in two ways. ReplaceFile and InsertIntoFile write a draft and rename it over the
 * target, while AppendToFile and PatchFile change the file where it stands and undo their work on
 * failure. Both ways share g_documentFile, which BeginDocumentFile fills with the one watched
 * path. The stamp in it is compared before a change that builds on the old content and noted anew
 * after each change. Other paths pass through without a stamp check.
 */
#include "output/document_file.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace qavlexo {
namespace {

struct DocumentFile {
  std::string path;                  // as the writers name it
  std::optional<std::string> file;   // where it led when the document began; empty when that could not be written
  std::optional<FileStamp> written;  // the version left last
};
DocumentFile g_documentFile;

// Before the first BeginDocumentFile the stored path is empty, and an empty argument must not
// match it.
bool IsDocumentPath(const std::string& path) { return !g_documentFile.path.empty() && path == g_documentFile.path; }

// What opening `path` should open. Empty for a document file that cannot be written.
std::optional<std::string> FileToOpen(const std::string& path) {
  return IsDocumentPath(path) ? g_documentFile.file : path;
}

bool IsLastVersion(const std::string& path, std::FILE* file) {
  // Takes the stamp from the open stream, not from the path, so the file that is checked is the
  // one then read or written. A document without a noted version fails.
  return !IsDocumentPath(path) || (file && g_documentFile.written && StampOf(file) == g_documentFile.written);
}

void NoteVersion(const std::string& path, std::optional<FileStamp> stamp) {
  if (IsDocumentPath(path)) g_documentFile.written = stamp;
}

}  // namespace

// Forgets any noted version, so a file already at the path does not count as the document's.
void BeginDocumentFile(const std::string& path) { g_documentFile = {path, ResolveWritableFile(path), std::nullopt}; }

bool IsDocumentFileAsWritten(const std::string& path) {
  return IsDocumentPath(path) && g_documentFile.written && g_documentFile.file &&
         StampOf(*g_documentFile.file) == g_documentFile.written;
}

bool HasDocumentFileChanged(const std::string& path) {
  // A stamp that cannot be taken also differs from the noted one and counts as a change.
  return IsDocumentPath(path) && g_documentFile.written && !IsDocumentFileAsWritten(path);
}

void RemoveDocumentFile(const std::string& path) {
  if (IsDocumentFileAsWritten(path)) DeletePathFile(*g_documentFile.file);
  // Forgotten even when the file was left alone, after which both questions above answer false.
  NoteVersion(path, std::nullopt);
}

FileDraft::FileDraft(const std::string& path) : isDocument(IsDocumentPath(path)) {
  const std::optional<std::string> target = isDocument ? g_documentFile.file : ResolveWritableFile(path);
  if (!target) return;
  targetPath = *target;
  // The name is not derived from the target's, which may be as long as a name can be.
  file = CreateUniqueFile(FolderPrefix(targetPath) + ".draft", draftPath);
  if (file) CopyPermissions(targetPath, file.get());
}

FileDraft::~FileDraft() {
  // CommitDraft clears the path after its rename, so a committed draft is not deleted.
  if (!draftPath.empty()) DeletePathFile(draftPath);
}

void WriteToDraft(FileDraft& draft, std::string_view bytes) {
  // A null file is the memory of a failure: later writes do nothing and the commit returns false.
  if (draft.file && !WriteBytes(draft.file.get(), bytes)) draft.file.reset();
}

void CopyToDraft(FileDraft& draft, std::FILE* source, uint64_t offset, uint64_t count) {
  if (!source || !SeekFile(source, offset)) draft.file.reset();
  std::array<char, 32'768> buffer;
  // 70000 bytes go in pieces of 32768, 32768 and 4464. A short read resets the file, which also
  // ends the loop.
  while (count > 0 && draft.file) {
    const size_t piece = std::min<uint64_t>(count, buffer.size());
    if (std::fread(buffer.data(), 1, piece, source) != piece) draft.file.reset();
    WriteToDraft(draft, {buffer.data(), piece});
    count -= piece;
  }
}

bool CommitDraft(FileDraft& draft) {
  // The flush precedes the rename, so that the target's name does not come to stand for unwritten
  // data.
  if (!draft.file || !FlushFile(draft.file.get()) || !RenamePathFile(draft.draftPath, draft.targetPath)) return false;
  draft.draftPath.clear();
  // After the rename, which changes the file's status time.
  const std::optional<FileStamp> stamp = StampOf(draft.file.get());
  if (!CloseFile(std::move(draft.file)) || !stamp) return false;
  if (draft.isDocument) g_documentFile.written = stamp;
  return true;
}

File OpenLastVersion(const std::string& path) {
  const std::optional<std::string> file = FileToOpen(path);
  File source = file ? OpenPathFile("rb", *file) : nullptr;
  return IsLastVersion(path, source.get()) ? std::move(source) : nullptr;
}

// Needs no noted version, so a document's first version can come from here; the other ways to
// change it need one.
bool ReplaceFile(const std::string& path, std::string_view bytes) {
  FileDraft draft(path);
  WriteToDraft(draft, bytes);
  return CommitDraft(draft);
}

bool AppendToFile(const std::string& path, std::string_view bytes) {
  const std::optional<std::string> file = FileToOpen(path);
  // Taken before the open, because mode "ab" would create a missing file.
  const std::optional<uint64_t> oldLength = file ? FileLength(*file) : std::nullopt;
  File stream = oldLength ? OpenPathFile("ab", *file) : nullptr;
  if (!stream || !IsLastVersion(path, stream.get())) return false;
  const bool written = WriteBytes(stream.get(), bytes) && FlushFile(stream.get());
  if (written) NoteVersion(path, StampOf(stream.get()));
  if (CloseFile(std::move(stream)) && written) return true;
  TruncatePathFile(*file, *oldLength);
  // Cutting the file changes its stamp, and without this note the next call would refuse it.
  NoteVersion(path, StampOf(*file));
  return false;
}

namespace {

// Each patch is one write of the system's, and all have reached the disk when it returns.
bool WritePatches(std::FILE* file, std::initializer_list<FilePatch> patches) {
  // Stops at the first patch that fails, so the ones after it are not written.
  return file &&
         std::ranges::all_of(patches,
                             [&](const FilePatch& patch) { return WriteBytesAt(file, patch.offset, patch.bytes); }) &&
         FlushFile(file);
}

bool CutFile(std::FILE* file, uint64_t length) { return file && TruncateFile(file, length) && FlushFile(file); }

}  // namespace

bool PatchFile(const std::string& path, uint64_t length, uint64_t newLength, std::string_view bridge,
               std::initializer_list<FilePatch> patches, std::initializer_list<FilePatch> undo) {
  const std::optional<std::string> file = FileToOpen(path);
  // Mode "r+b" neither creates nor empties the file.
  File stream = file && newLength >= length ? OpenPathFile("r+b", *file) : nullptr;
  const std::optional<FileStamp> stamp = stream ? StampOf(stream.get()) : std::nullopt;
  if (!stamp || stamp->length != length || !IsLastVersion(path, stream.get())) return false;
  const bool bridged = WritePatches(stream.get(), {{newLength, bridge}});
  // With a length of 1000, a new length of 1200 and a bridge of 300 bytes, the file grows to 1500
  // before the patches and is cut to 1200 after them.
  const bool written = bridged && WritePatches(stream.get(), patches) && CutFile(stream.get(), newLength);
  if (written) NoteVersion(path, StampOf(stream.get()));
  if (CloseFile(std::move(stream)) && written) return true;
  // Until the file is cut back, the bridge stands in for the bytes that the undo patches write back.
  stream = OpenPathFile("r+b", *file);
  // Without a complete bridge no patch was begun, and cutting the file is enough.
  if (bridged) std::ignore = WritePatches(stream.get(), undo);
  std::ignore = CutFile(stream.get(), length);
  NoteVersion(path, stream ? StampOf(stream.get()) : StampOf(*file));
  return false;
}

bool InsertIntoFile(const std::string& path, std::initializer_list<FileInsertion> insertions) {
  const File source = OpenLastVersion(path);
  const std::optional<FileStamp> stamp = source ? StampOf(source.get()) : std::nullopt;
  if (!stamp) return false;
  FileDraft draft(path);
  uint64_t copied = 0;
  for (const FileInsertion& insertion : insertions) {
    // `copied` is how far the source has been used up. Insertions at 10 and 30 in a file of 50
    // bytes copy 0 to 10, 10 to 30 and, after the loop, 30 to 50. A smaller offset after a larger
    // one would wrap to a huge count, and the short read then fails the draft.
    CopyToDraft(draft, source.get(), copied, insertion.offset - copied);
    WriteToDraft(draft, insertion.bytes);
    copied = insertion.offset;
  }
  CopyToDraft(draft, source.get(), copied, stamp->length - copied);
  return CommitDraft(draft);
}

}  // namespace qavlexo
