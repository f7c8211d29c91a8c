// Paths are the system's bytes; the exports convert wide ones on entry.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qavlexo {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// `mode` as for fopen. Null on failure. Programs that the host starts do not inherit the file.
[[nodiscard]] File OpenPathFile(std::string_view mode, const std::string& path);

// Six random letters and digits, for a name that no other program can foresee.
std::string RandomSuffix();

// Creates, for writing, a file that did not exist, named `prefix` and six random characters, and reports its path.
[[nodiscard]] File CreateUniqueFile(const std::string& prefix, std::string& path);

// The file that writing to `path` would change: where its symbolic links lead, or `path` itself when nothing is there.
// Empty when what is there is no regular file or may not be written.
std::optional<std::string> ResolveWritableFile(const std::string& path);

// Gives `file` the permissions of the file at `path`, if there is one.
void CopyPermissions(const std::string& path, std::FILE* file);

[[nodiscard]] bool SeekFile(std::FILE* file, uint64_t offset);

bool TruncatePathFile(const std::string& path, uint64_t length);

// The path up to and including its last slash; empty for a bare name.
std::string FolderPrefix(const std::string& path);

// Whether all that was written has reached the file.
[[nodiscard]] bool CloseFile(File file);

// Hands what the stream holds to the file, and the file to the disk, so that a crash of the system keeps it.
[[nodiscard]] bool FlushFile(std::FILE* file);

// Tells one version of a file from another: the file itself, its length and the times it was last changed. The time
// of its contents can be set back (touch -r, cp -p and rsync do), that of its status only by the system.
struct FileStamp {
  uint64_t device;
  uint64_t inode;
  uint64_t length;
  int64_t changedSeconds;
  int64_t changedNanoseconds;
  int64_t statusChangedSeconds;
  int64_t statusChangedNanoseconds;
  bool operator==(const FileStamp&) const = default;
};

// Empty for anything but a regular file.
std::optional<FileStamp> StampOf(std::FILE* file);
std::optional<FileStamp> StampOf(const std::string& path);

[[nodiscard]] bool WriteBytes(std::FILE* file, std::string_view bytes);

// Straight to the file at `offset`, past the stream's buffer and without moving its position: a stream that is written
// only so changes as many times as it is called, whose order a crash keeps.
[[nodiscard]] bool WriteBytesAt(std::FILE* file, uint64_t offset, std::string_view bytes);

[[nodiscard]] bool TruncateFile(std::FILE* file, uint64_t length);

bool DeletePathFile(const std::string& path);

// Replaces a file at `newPath`, and hands the folder that holds it to the disk.
[[nodiscard]] bool RenamePathFile(const std::string& oldPath, const std::string& newPath);

// Empty for anything but a regular file.
std::optional<uint64_t> FileLength(const std::string& path);

// True when the file is exactly as long as `buffer` and was read into it.
[[nodiscard]] bool ReadWholeFile(const std::string& path, std::span<std::byte> buffer);

}  // namespace qavlexo
