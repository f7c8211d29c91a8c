#include "output_place.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "causes.h"
#include "options.h"

namespace qavlexo::ocr {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40;
constexpr std::string_view kStandardOutputDraft = "standard-output.txt";

// The file that a chain of symbolic links leads to, whether or not it exists yet.
fs::path Destination(fs::path path) {
  std::error_code error;
  for (int hop = 0; hop < kMaxLinkHops && fs::is_symlink(fs::symlink_status(path, error)); ++hop) {
    const fs::path target = fs::read_symlink(path, error);
    if (error) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

std::string Sentence(const std::string& name, const std::string& destination, int errorNumber) {
  const std::optional<std::string> why = WhyNotWritable(destination, errorNumber);
  return name + " cannot be written: " + (why ? *why : std::strerror(errorNumber));
}

// An earlier document keeps its permissions when the new one takes its place.
void KeepMode(const fs::path& from, const fs::path& to) {
  struct stat status {};
  if (stat(from.c_str(), &status) == 0 && S_ISREG(status.st_mode)) chmod(to.c_str(), status.st_mode & 07777);
}

// The engine names its pictures "img", their number and ".jpg"; whatever else a picture folder holds, the user put
// there.
bool IsEnginePicture(const std::string& name) {
  constexpr std::string_view kStart = "img", kEnd = ".jpg";
  if (name.size() <= kStart.size() + kEnd.size() || !name.starts_with(kStart) || !name.ends_with(kEnd)) return false;
  return std::all_of(name.begin() + kStart.size(), name.end() - kEnd.size(),
                     [](char character) { return character >= '0' && character <= '9'; });
}

// The user's own files in an earlier picture folder go on with the new pictures, where the engine would have left
// them. Files are linked, so that a run that fails here has moved nothing; folders are moved, which does not fail
// within one folder of one disk.
int KeepUsersFiles(const fs::path& earlier, const fs::path& into) {
  std::error_code error;
  std::vector<fs::path> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(earlier, error)) {
    const fs::path name = entry.path().filename();
    if (IsEnginePicture(name.string())) continue;
    if (entry.is_directory(error) && !entry.is_symlink(error)) {
      folders.push_back(name);
    } else if (link(entry.path().c_str(), (into / name).c_str()) != 0) {
      return errno;
    }
  }
  if (error) return error.value();
  for (const fs::path& name : folders) {
    if (rename((earlier / name).c_str(), (into / name).c_str()) != 0) return errno;
  }
  return 0;
}

// A folder that is there already, such as the pictures of an earlier HTML document, is moved aside into the private
// folder, which takes it away.
int ReplaceFolder(const fs::path& from, const fs::path& to, const fs::path& aside) {
  if (rename(from.c_str(), to.c_str()) == 0) return 0;
  if (errno != ENOTEMPTY && errno != EEXIST) return errno;
  if (const int failed = KeepUsersFiles(to, from)) return failed;
  if (rename(to.c_str(), aside.c_str()) != 0 || rename(from.c_str(), to.c_str()) != 0) return errno;
  return 0;
}

bool IsHtml(const fs::path& path) {
  std::string extension = path.extension().string();
  for (char& character : extension) character = std::tolower(static_cast<unsigned char>(character));
  return extension == ".html" || extension == ".htm";
}

// An HTML document's picture folder that is there already is taken again only where it is plainly the user's own,
// as the engine takes it: another user's, or one that others may write to, may hold what they put there.
std::optional<std::string> WhyNotOwnPictureFolder(const fs::path& folder) {
  struct stat facts {};
  if (lstat(folder.c_str(), &facts) != 0) return std::nullopt;
  if (S_ISLNK(facts.st_mode)) return "is a symbolic link";
  if (!S_ISDIR(facts.st_mode)) return "is not a folder";
  if (facts.st_uid != geteuid()) return "belongs to another user";
  if ((facts.st_mode & (S_IWGRP | S_IWOTH)) != 0) return "may be written by other users";
  return std::nullopt;
}

std::optional<std::string> CopyToStandardOutput(const std::string& draft) {
  const int file = open(draft.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return "standard output cannot be written: " + std::string(std::strerror(errno));
  std::array<char, 1 << 16> buffer;
  int error = 0;
  for (ssize_t got; error == 0 && (got = read(file, buffer.data(), buffer.size())) != 0;) {
    if (got < 0) {
      error = errno;
      break;
    }
    for (ssize_t written = 0; written < got;) {
      const ssize_t put = write(STDOUT_FILENO, buffer.data() + written, got - written);
      if (put < 0 && errno != EINTR) {
        error = errno;
        break;
      }
      written += std::max<ssize_t>(put, 0);
    }
  }
  close(file);
  if (error == 0) return std::nullopt;
  // A reader that has read enough, as `head` does, has not met a failure.
  if (error == EPIPE) return kReaderGone;
  return "standard output cannot be written: " + std::string(std::strerror(error));
}

}  // namespace

std::optional<std::string> PrepareOutput(const std::string& output, OutputPlace& place) {
  if (output == kStandardStream) {
    place.name = "standard output";
    if (const int error = MakePrivateFolder(TemporaryFolder(), place.folder))
      return "No temporary folder can be made in " + TemporaryFolder() + ": " + std::strerror(error);
    place.draft = place.folder.path + '/' + std::string(kStandardOutputDraft);
    return std::nullopt;
  }
  place.name = output;
  const fs::path destination = Destination(output);
  place.destination = destination;
  std::error_code ignored;
  if (fs::is_directory(destination, ignored)) return Sentence(output, place.destination, EISDIR);
  if (IsHtml(destination)) {
    const fs::path pictures = destination.parent_path() / (destination.stem().string() + '_');
    if (const std::optional<std::string> why = WhyNotOwnPictureFolder(pictures))
      return output + " cannot be written: the picture folder " + pictures.string() + ' ' + *why;
  }
  if (const int error = MakePrivateFolder(destination.parent_path(), place.folder))
    return Sentence(output, place.destination, error);
  place.draft = place.folder.path + '/' + destination.filename().string();
  return std::nullopt;
}

std::optional<uintmax_t> DraftSize(const OutputPlace& place) {
  std::error_code absent;
  const uintmax_t size = fs::file_size(place.draft, absent);
  return absent ? std::nullopt : std::optional(size);
}

// Held on the destination's folder while a run puts its files there, so that of two runs that write one HTML path at
// once, the document and the pictures that stay are those of one run.
struct FolderLock {
  explicit FolderLock(const fs::path& folder)
      : file(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (file >= 0) flock(file, LOCK_EX);
  }
  FolderLock(const FolderLock&) = delete;
  ~FolderLock() {
    if (file >= 0) close(file);
  }
  int file;
};

std::optional<std::string> CommitOutput(OutputPlace& place) {
  if (place.destination.empty()) return CopyToStandardOutput(place.draft);
  const fs::path besides = fs::path(place.destination).parent_path();
  const FolderLock lock(besides);
  std::vector<fs::path> folders, files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(place.folder.path, error))
    (entry.is_directory(error) ? folders : files).push_back(entry.path());
  for (const fs::path& folder : folders) {
    const fs::path aside = fs::path(place.folder.path) / (".earlier-" + folder.filename().string());
    if (const int failed = ReplaceFolder(folder, besides / folder.filename(), aside))
      return Sentence(place.name, besides / folder.filename(), failed);
  }
  for (const fs::path& file : files) {
    const fs::path target = besides / file.filename();
    KeepMode(target, file);
    if (rename(file.c_str(), target.c_str()) != 0) return Sentence(place.name, target, errno);
  }
  return std::nullopt;
}

}  // namespace qavlexo::ocr
