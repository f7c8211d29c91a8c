/*
 * Finds the reason for a refused path by asking the file system itself, and words it as a clause
 * for a message. Each of the two questions goes from one check to the next and answers with the
 * first that fails, so their order decides which cause is told.
 */
#include "causes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace qavlexo::ocr {
namespace {

std::string Reason(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
      return "it does not exist";
    case EACCES:
    case EPERM:
      return "permission denied";
    case ENOSPC:
    case EDQUOT:
      return "there is no space left on its disk";
    case EROFS:
      return "its disk is read-only";
    case EFBIG:
      return "it would be larger than its file system allows";
    case EISDIR:
      return "it is a folder";
  }
  return std::strerror(errorNumber);
}

// A bare name such as "out.docx" has no parent path and lies in the working folder, hence ".".
std::string FolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return folder.empty() ? "." : folder.string();
}

// A file system of no blocks, as /proc and /sys are, holds no files of ours, however empty it is.
bool IsFull(const struct statvfs& disk) { return disk.f_blocks > 0 && disk.f_bavail == 0; }
bool IsOfNoBlocks(const struct statvfs& disk) { return disk.f_blocks == 0; }
bool IsReadOnly(const struct statvfs& disk) { return (disk.f_flag & ST_RDONLY) != 0; }

}  // namespace

std::optional<std::string> WhyNotReadable(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return Reason(errno);
  if (S_ISDIR(status.st_mode)) return "it is a folder";
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return Reason(errno);
  close(file);
  // Only a regular file's size tells that it is empty; a pipe or a device may show 0 and still
  // deliver data.
  if (S_ISREG(status.st_mode) && status.st_size == 0) return "it is empty";
  return std::nullopt;
}

std::optional<std::string> WhyNotWritable(const std::string& path, int errorNumber) {
  // Other error numbers are not used: their cause is looked for afresh below.
  if (errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EFBIG) return Reason(errorNumber);
  const std::string folder = FolderOf(path);
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? "its folder does not exist"
                                               : "its folder cannot be reached: " + Reason(errno);
  }
  if (!S_ISDIR(status.st_mode)) return "the folder it names is a file";
  if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return "it is a folder";
  // A read-only file system may have no free block either, so that is asked first; a failing
  // statvfs just skips these checks.
  if (struct statvfs disk{}; statvfs(folder.c_str(), &disk) == 0) {
    if (IsReadOnly(disk)) return Reason(EROFS);
    if (IsOfNoBlocks(disk)) return "its folder is on a file system of the system's own, which holds no documents";
    if (IsFull(disk)) return Reason(ENOSPC);
  }
  // Writing to an existing file takes permission on the file, while making a new one takes it on
  // the folder.
  const bool exists = access(path.c_str(), F_OK) == 0;
  if (access(exists ? path.c_str() : folder.c_str(), W_OK) != 0) return Reason(errno);
  return std::nullopt;
}

}  // namespace qavlexo::ocr
