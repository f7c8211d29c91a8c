#include "output/document_file.h"

#include <algorithm>
#include <array>

namespace qavlexo {

FileDraft::FileDraft(const std::string& path) {
  const std::optional<std::string> target = ResolveWritableFile(path);
  if (!target) return;
  targetPath = *target;
  // The name is not derived from the target's, which may be as long as a name can be.
  file = CreateUniqueFile(FolderPrefix(targetPath) + ".draft", draftPath);
  if (file) CopyPermissions(targetPath, file.get());
}

FileDraft::~FileDraft() {
  if (!draftPath.empty()) DeletePathFile(draftPath);
}

void WriteToDraft(FileDraft& draft, std::string_view bytes) {
  if (draft.file && !WriteBytes(draft.file.get(), bytes)) draft.file.reset();
}

void CopyToDraft(FileDraft& draft, std::FILE* source, uint64_t offset, uint64_t count) {
  if (!source || !SeekFile(source, offset)) draft.file.reset();
  std::array<char, 32'768> buffer;
  while (count > 0 && draft.file) {
    const size_t piece = std::min<uint64_t>(count, buffer.size());
    if (std::fread(buffer.data(), 1, piece, source) != piece) draft.file.reset();
    WriteToDraft(draft, {buffer.data(), piece});
    count -= piece;
  }
}

bool CommitDraft(FileDraft& draft) {
  if (!CloseFile(std::move(draft.file)) || !RenamePathFile(draft.draftPath, draft.targetPath)) return false;
  draft.draftPath.clear();
  return true;
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
  FileDraft draft(path);
  WriteToDraft(draft, bytes);
  return CommitDraft(draft);
}

bool AppendToFile(const std::string& path, std::string_view bytes) {
  const std::optional<uint64_t> oldLength = FileLength(path);
  File file = oldLength ? OpenPathFile("ab", path) : nullptr;
  if (!file) return false;
  const bool written = WriteBytes(file.get(), bytes);
  if (CloseFile(std::move(file)) && written) return true;
  TruncatePathFile(path, *oldLength);
  return false;
}

bool InsertIntoFile(const std::string& path, std::initializer_list<FileInsertion> insertions) {
  const std::optional<uint64_t> length = FileLength(path);
  if (!length) return false;
  const File source = OpenPathFile("rb", path);
  FileDraft draft(path);
  uint64_t copied = 0;
  for (const FileInsertion& insertion : insertions) {
    CopyToDraft(draft, source.get(), copied, insertion.offset - copied);
    WriteToDraft(draft, insertion.bytes);
    copied = insertion.offset;
  }
  CopyToDraft(draft, source.get(), copied, *length - copied);
  return CommitDraft(draft);
}

}  // namespace qavlexo
