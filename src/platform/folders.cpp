#include "platform/folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace qavlexo {

bool CreateFolder(const std::string& path) { return mkdir(path.c_str(), ACCESSPERMS) == 0; }

std::optional<std::string> CreatePrivateFolder(const std::string& prefix) {
  std::error_code error;
  std::string path = std::filesystem::absolute(prefix + "XXXXXX", error);
  return !error && mkdtemp(path.data()) ? std::optional(path) : std::nullopt;
}

bool RemoveEmptyFolder(const std::string& path) { return rmdir(path.c_str()) == 0; }

void RemoveFolderTree(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

namespace {

FileStamp StampFrom(const struct stat& facts) {
  return FileStamp{uint64_t(facts.st_dev), uint64_t(facts.st_ino), uint64_t(facts.st_size), facts.st_mtim.tv_sec,
                   facts.st_mtim.tv_nsec,  facts.st_ctim.tv_sec,   facts.st_ctim.tv_nsec};
}

bool IsSameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

}  // namespace

OwnFolder::~OwnFolder() { close(descriptor); }

std::unique_ptr<OwnFolder> CreateOwnFolder(const std::string& path) {
  if (mkdir(path.c_str(), ACCESSPERMS) != 0) return nullptr;
  // Opened without following a link, which another program may have put in its place since.
  const int descriptor = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat facts;
  if (descriptor >= 0 && fstat(descriptor, &facts) == 0 && facts.st_uid == geteuid()) {
    return std::make_unique<OwnFolder>(path, descriptor);
  }
  if (descriptor >= 0) close(descriptor);
  return nullptr;
}

bool IsFolderAtItsPath(const OwnFolder& folder) {
  struct stat there, held;
  return lstat(folder.path.c_str(), &there) == 0 && fstat(folder.descriptor, &held) == 0 && IsSameFile(there, held);
}

std::optional<FileStamp> StampOf(const OwnFolder& folder) {
  struct stat facts;
  return fstat(folder.descriptor, &facts) == 0 ? std::optional(StampFrom(facts)) : std::nullopt;
}

bool FlushFolder(const OwnFolder& folder) { return fsync(folder.descriptor) == 0; }

File CreateFileIn(const OwnFolder& folder, const std::string& name) {
  constexpr mode_t kReadAndWrite = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
  const int descriptor =
      openat(folder.descriptor, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kReadAndWrite);
  if (descriptor < 0) return nullptr;
  File file(fdopen(descriptor, "wb"));
  if (!file) close(descriptor);
  return file;
}

std::optional<FileStamp> StampIn(const OwnFolder& folder, const std::string& name) {
  struct stat facts;
  if (fstatat(folder.descriptor, name.c_str(), &facts, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(facts.st_mode)) {
    return std::nullopt;
  }
  return StampFrom(facts);
}

bool DeleteFileIn(const OwnFolder& folder, const std::string& name) {
  return unlinkat(folder.descriptor, name.c_str(), 0) == 0;
}

void RemoveOwnFolder(const OwnFolder& folder) {
  if (IsFolderAtItsPath(folder)) rmdir(folder.path.c_str());
}

}  // namespace qavlexo
