/*
 * Makes, checks and removes folders, and replaces files in a folder so that a reader finds the old
 * contents or the new, never a part. MakeOrOpenOwnFolder yields an OwnFolder whose open descriptor
 * the later calls work through, so a change at the path does not redirect them. The path itself
 * serves only to check that the folder is still there and to remove it.
 */
#include "platform/folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace qavlexo {

bool CreateFolder(const std::string& path) { return mkdir(path.c_str(), ACCESSPERMS) == 0; }

std::optional<std::string> CreatePrivateFolder(const std::string& prefix) {
  std::error_code error;
  // mkdtemp writes the chosen characters over the six X's in place, so the string it was given
  // becomes the result. The path is made absolute first and so outlasts a change of the current
  // folder.
  std::string path = std::filesystem::absolute(prefix + "XXXXXX", error);
  return !error && mkdtemp(path.data()) ? std::optional(path) : std::nullopt;
}

bool RemoveEmptyFolder(const std::string& path) { return rmdir(path.c_str()) == 0; }

void RemoveFolderTree(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

namespace {

// Takes folders as well as files; a caller that wants only regular files checks that itself, as
// StampIn does.
FileStamp StampFrom(const struct stat& facts) {
  return FileStamp{uint64_t(facts.st_dev), uint64_t(facts.st_ino), uint64_t(facts.st_size), facts.st_mtim.tv_sec,
                   facts.st_mtim.tv_nsec,  facts.st_ctim.tv_sec,   facts.st_ctim.tv_nsec};
}

// Inode numbers are unique only within a device, so both must match.
bool IsSameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Another user's folder, or one that others may write to, may hold files and links that they put there.
constexpr bool IsWritableByOthers(mode_t mode) { return (mode & (S_IWGRP | S_IWOTH)) != 0; }

// For a message: what is at `path`, that the folder held open is not.
std::string WhyNotAFolder(const std::string& path) {
  struct stat facts;
  // lstat looks at a link itself, where stat would report on its target.
  if (lstat(path.c_str(), &facts) != 0) return std::string("cannot be opened: ") + std::strerror(errno);
  if (S_ISLNK(facts.st_mode)) return "is a symbolic link";
  return S_ISDIR(facts.st_mode) ? "cannot be opened" : "is not a folder";
}

}  // namespace

// The descriptor belongs to this object alone, as copying is deleted, so it is closed once.
OwnFolder::~OwnFolder() { close(descriptor); }

OwnFolderOpening MakeOrOpenOwnFolder(const std::string& path) {
  // Not the umask's permissions: a folder that others could write to would be refused when the caller writes again.
  constexpr mode_t kOwnerWrites = S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH;
  // Trying mkdir first, rather than looking first, settles in one step who made the folder. One
  // that was there already goes through the same checks below as a new one.
  OwnFolderOpening opening{nullptr, mkdir(path.c_str(), kOwnerWrites) == 0, {}};
  if (!opening.made && errno != EEXIST) {
    opening.refusal = std::string("cannot be made: ") + std::strerror(errno);
    return opening;
  }
  // What is decided on is what was opened, never followed through a link, which another program may have put there.
  const int descriptor = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat facts;
  if (descriptor < 0 || fstat(descriptor, &facts) != 0) {
    opening.refusal = WhyNotAFolder(path);
  } else if (facts.st_uid != geteuid()) {
    opening.refusal = "belongs to another user";
  } else if (IsWritableByOthers(facts.st_mode)) {
    opening.refusal = "may be written by other users";
  } else {
    // From here on the OwnFolder closes the descriptor; the refusals below must do so themselves.
    opening.folder = std::make_unique<OwnFolder>(path, descriptor);
    return opening;
  }
  if (descriptor >= 0) close(descriptor);
  // A refused call leaves behind no folder of its own, and made is cleared so that the caller does
  // not try to clean one up.
  if (opening.made) rmdir(path.c_str());
  opening.made = false;
  return opening;
}

bool IsFolderAtItsPath(const OwnFolder& folder) {
  struct stat there, held;
  // A link put at the path has an inode of its own, so it fails the comparison even when it leads
  // to the held folder.
  return lstat(folder.path.c_str(), &there) == 0 && fstat(folder.descriptor, &held) == 0 && IsSameFile(there, held);
}

std::optional<FileStamp> StampOf(const OwnFolder& folder) {
  struct stat facts;
  return fstat(folder.descriptor, &facts) == 0 ? std::optional(StampFrom(facts)) : std::nullopt;
}

bool FlushFolder(const OwnFolder& folder) { return fsync(folder.descriptor) == 0; }

std::optional<FileStamp> ReplaceFileIn(const OwnFolder& folder, const std::string& name, std::string_view bytes) {
  constexpr mode_t kReadAndWrite = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
  constexpr int kAttempts = 100;
  std::string fresh;
  int descriptor = -1;
  for (int attempt = 0; attempt < kAttempts && descriptor < 0; ++attempt) {
    // For the name a.txt this gives .a.txt. and six random characters. Being in the same folder,
    // the file can be renamed into place without being copied.
    fresh = '.' + name + '.' + RandomSuffix();
    descriptor =
        openat(folder.descriptor, fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kReadAndWrite);
    // Only a name already taken is worth another try.
    if (descriptor < 0 && errno != EEXIST) return std::nullopt;
  }
  if (descriptor < 0) return std::nullopt;
  File file(fdopen(descriptor, "wb"));
  if (!file) {
    // fdopen takes over the descriptor only when it succeeds, so here it is still to be closed by
    // hand.
    close(descriptor);
    unlinkat(folder.descriptor, fresh.c_str(), 0);
    return std::nullopt;
  }
  // The contents must be on the disk before the rename; otherwise a crash could leave the final
  // name on an incomplete file.
  const bool renamed = WriteBytes(file.get(), bytes) && FlushFile(file.get()) &&
                       renameat(folder.descriptor, fresh.c_str(), folder.descriptor, name.c_str()) == 0;
  // After the rename, which changes the file's status time.
  const std::optional<FileStamp> stamp = renamed ? StampOf(file.get()) : std::nullopt;
  // CloseFile stands first so that its result is checked whether or not there is a stamp.
  if (CloseFile(std::move(file)) && stamp) return stamp;
  // After the rename the file goes by its final name, and the fresh one no longer exists.
  unlinkat(folder.descriptor, (renamed ? name : fresh).c_str(), 0);
  return std::nullopt;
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
  // rmdir refuses a folder that still holds something, so files left in it survive.
  if (IsFolderAtItsPath(folder)) rmdir(folder.path.c_str());
}

}  // namespace qavlexo
