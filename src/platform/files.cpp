/*
 * Wraps the C stream and POSIX calls for files, and turns their error codes into booleans, empty
 * optionals or null handles. A File owns its stream and closes it when dropped, but only CloseFile
 * tells whether the writing succeeded. Data written through a stream reaches the disk by way of
 * FlushFile, while WriteBytesAt and TruncateFile act on the descriptor beneath and leave the
 * stream's buffer alone.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

namespace qavlexo {
namespace {

std::optional<FileStamp> StampOf(const struct stat& facts) {
  if (!S_ISREG(facts.st_mode)) return std::nullopt;
  return FileStamp{uint64_t(facts.st_dev), uint64_t(facts.st_ino), uint64_t(facts.st_size), facts.st_mtim.tv_sec,
                   facts.st_mtim.tv_nsec,  facts.st_ctim.tv_sec,   facts.st_ctim.tv_nsec};
}

}  // namespace

std::string RandomSuffix() {
  constexpr std::string_view kCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  std::string suffix(6, ' ');
  for (char& character : suffix) character = kCharacters[random() % kCharacters.size()];
  return suffix;
}

File OpenPathFile(std::string_view mode, const std::string& path) {
  // The added e sets close-on-exec, so "wbx" is opened as "wbxe".
  return File(std::fopen(path.c_str(), (std::string(mode) + 'e').c_str()));
}

// Not mkstemp: the file may be renamed into a document, which should have the permissions that the umask gives.
File CreateUniqueFile(const std::string& prefix, std::string& path) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string candidate = prefix + RandomSuffix();
    // The x makes opening fail with EEXIST when the name is taken, so an existing file is never
    // truncated. Only that error is worth another name; a missing folder, say, would fail the same
    // way each time.
    if (File file = OpenPathFile("wbx", candidate)) {
      path = std::move(candidate);
      return file;
    }
    if (errno != EEXIST) break;
  }
  return nullptr;
}

std::optional<std::string> ResolveWritableFile(const std::string& path) {
  char resolved[PATH_MAX];
  // realpath needs the whole path to exist, so the path of a file yet to be created comes back as
  // given.
  if (!realpath(path.c_str(), resolved)) return path;
  // The length is tested for being there, not for being zero, so an empty file passes. AT_EACCESS
  // asks for the effective user, as opening the file will.
  if (!FileLength(resolved) || faccessat(AT_FDCWD, resolved, W_OK, AT_EACCESS) != 0) return std::nullopt;
  return resolved;
}

void CopyPermissions(const std::string& path, std::FILE* file) {
  struct stat facts;
  // The mask drops the set-user-ID, set-group-ID and sticky bits: 04755 is passed on as 0755.
  if (stat(path.c_str(), &facts) == 0) fchmod(fileno(file), facts.st_mode & ACCESSPERMS);
}

bool SeekFile(std::FILE* file, uint64_t offset) { return fseeko(file, offset, SEEK_SET) == 0; }

bool TruncatePathFile(const std::string& path, uint64_t length) { return truncate(path.c_str(), length) == 0; }

// Without a slash, rfind gives npos, and adding 1 wraps it to 0, which leaves the empty prefix.
std::string FolderPrefix(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

bool CloseFile(File file) {
  if (!file) return false;
  // Read before the stream is gone: fclose reports a failure of its own last flush, not
  // necessarily one of an earlier write. The release then keeps the deleter from closing the
  // stream twice.
  const bool written = !std::ferror(file.get());
  return std::fclose(file.release()) == 0 && written;
}

// The order matters, as fsync knows nothing of bytes still in the stream's buffer.
bool FlushFile(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

std::optional<FileStamp> StampOf(std::FILE* file) {
  // Bytes still in the stream's buffer are not yet in this length or these times, so flush before
  // taking a stamp.
  struct stat facts;
  return fstat(fileno(file), &facts) == 0 ? StampOf(facts) : std::nullopt;
}

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat facts;
  return stat(path.c_str(), &facts) == 0 ? StampOf(facts) : std::nullopt;
}

bool WriteBytes(std::FILE* file, std::string_view bytes) {
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool WriteBytesAt(std::FILE* file, uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = pwrite(fileno(file), bytes.data(), bytes.size(), off_t(offset));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // A write may be partial: if 60 of 100 bytes were taken, the other 40 go to the offset plus
    // 60. A result of 0 counts as failure above, or the loop might never end.
    bytes.remove_prefix(written);
    offset += written;
  }
  return true;
}

bool TruncateFile(std::FILE* file, uint64_t length) { return ftruncate(fileno(file), off_t(length)) == 0; }

bool DeletePathFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool RenamePathFile(const std::string& oldPath, const std::string& newPath) {
  if (std::rename(oldPath.c_str(), newPath.c_str()) != 0) return false;
  // A folder that cannot be opened for this is still changed: only the rename's durability is unknown.
  const std::string folder = FolderPrefix(newPath);
  // The new name is an entry of the folder, so it is the folder that needs the fsync. A bare name
  // lies in the current one.
  const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    fsync(descriptor);
    close(descriptor);
  }
  return true;
}

std::optional<uint64_t> FileLength(const std::string& path) {
  struct stat facts;
  if (stat(path.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) return std::nullopt;
  return facts.st_size;
}

bool ReadWholeFile(const std::string& path, std::span<std::byte> buffer) {
  // A missing file has an empty length, which equals no size. An empty buffer is refused even for
  // an empty file.
  if (buffer.empty() || FileLength(path) != buffer.size()) return false;
  const File file = OpenPathFile("rb", path);
  return file && std::fread(buffer.data(), 1, buffer.size(), file.get()) == buffer.size();
}

}  // namespace qavlexo
