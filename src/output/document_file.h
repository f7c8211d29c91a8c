// The one way in which the writers change a file: it either takes the whole change or stays as it was.
#pragma once

#include <initializer_list>

#include "platform/files.h"
#include "qavlexo/engine.h"

namespace qavlexo {

// Whether a document of this size is over the host's limit. One of exactly the limit is not.
constexpr bool ExceedsSizeLimit(uint64_t bytes, const OutputOption& option) {
  return option.sizeLimit != 0 && bytes > uint64_t{uint16_t(option.sizeLimit)} << 20;
}

// From here on, changes to `path` go to the file that it names now: a symbolic link is followed once, so that the
// same file is written, replaced and removed however the link changes. And the file is watched. The functions below
// note each version of it that they leave, and refuse to go on from a file that someone else has changed or replaced
// since, as another process that writes to the same path would: two writers never mix their documents in one file.
void BeginDocumentFile(const std::string& path);

// For the path of the document begun last: whether its file is the version written last, and whether a version was
// written but the file is no longer it. Both are false before the first version, and for any other path.
[[nodiscard]] bool IsDocumentFileAsWritten(const std::string& path);
[[nodiscard]] bool HasDocumentFileChanged(const std::string& path);

// Deletes the document's file, when it is still as written.
void RemoveDocumentFile(const std::string& path);

// The next version of a file, written beside it under a name of its own. It is removed at the end of the scope unless
// it was committed. A failure to create or write it is remembered, so only the commit needs to be checked.
struct FileDraft {
  explicit FileDraft(const std::string& path);
  FileDraft(const FileDraft&) = delete;
  ~FileDraft();

  File file;  // null after a failure
  std::string draftPath;
  std::string targetPath;
  bool isDocument;
};

void WriteToDraft(FileDraft& draft, std::string_view bytes);

// A source that is null or too short fails the draft.
void CopyToDraft(FileDraft& draft, std::FILE* source, uint64_t offset, uint64_t count);

// Puts the draft in the place of its target.
[[nodiscard]] bool CommitDraft(FileDraft& draft);

// The file at `path` for reading, from which a new version is made. Null when it is the document's and not as written.
[[nodiscard]] File OpenLastVersion(const std::string& path);

[[nodiscard]] bool ReplaceFile(const std::string& path, std::string_view bytes);

// The file must exist. Nothing is copied: after a failure it is cut back to its old length.
[[nodiscard]] bool AppendToFile(const std::string& path, std::string_view bytes);

struct FileInsertion {
  uint64_t offset;  // in the file as it is
  std::string_view bytes;
};

// The insertions come in the order of their offsets.
[[nodiscard]] bool InsertIntoFile(const std::string& path, std::initializer_list<FileInsertion> insertions);

struct FilePatch {
  uint64_t offset;
  std::string_view bytes;
};

// Changes a file of `length` bytes where it stands, which keeps the bytes that do not change from being written again,
// so that a process or a system that stops at any moment leaves the document either as it was or as it is to be.
// First `bridge` is written at `newLength`, which is at least `length`: there it ends the file and makes it the old
// document again without the bytes that the patches overwrite (a PDF file's cross-reference table, or a ZIP archive's
// directory, with what they point to that the patches change). Then the patches are written in their order, and the
// file is cut to `newLength`, which drops the bridge. Each step reaches the disk before the next. When the file is not
// as long as it should be, or is the document's and not as written last, nothing is written. After a failure the
// `undo` patches are written and the file is cut back to `length`, which leaves it as it was, as long as they hold all
// the old bytes that the patches overwrote.
[[nodiscard]] bool PatchFile(const std::string& path, uint64_t length, uint64_t newLength, std::string_view bridge,
                             std::initializer_list<FilePatch> patches, std::initializer_list<FilePatch> undo);

inline std::string_view AsChars(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace qavlexo
