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

// The next version of a file, written beside it under a name of its own. It is removed at the end of the scope unless
// it was committed. A failure to create or write it is remembered, so only the commit needs to be checked.
struct FileDraft {
  explicit FileDraft(const std::string& path);
  FileDraft(const FileDraft&) = delete;
  ~FileDraft();

  File file;  // null after a failure
  std::string draftPath;
  std::string targetPath;
};

void WriteToDraft(FileDraft& draft, std::string_view bytes);

// A source that is null or too short fails the draft.
void CopyToDraft(FileDraft& draft, std::FILE* source, uint64_t offset, uint64_t count);

// Puts the draft in the place of its target.
[[nodiscard]] bool CommitDraft(FileDraft& draft);

[[nodiscard]] bool ReplaceFile(const std::string& path, std::string_view bytes);

// The file must exist. Nothing is copied: after a failure it is cut back to its old length.
[[nodiscard]] bool AppendToFile(const std::string& path, std::string_view bytes);

struct FileInsertion {
  uint64_t offset;  // in the file as it is
  std::string_view bytes;
};

// The insertions come in the order of their offsets.
[[nodiscard]] bool InsertIntoFile(const std::string& path, std::initializer_list<FileInsertion> insertions);

inline std::string_view AsChars(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace qavlexo
