#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/files.h"

namespace qavlexo {

// False when it was there already, too.
bool CreateFolder(const std::string& path);

// Creates a folder that only this user can enter, named `prefix` and six random characters. Its absolute path.
std::optional<std::string> CreatePrivateFolder(const std::string& prefix);

bool RemoveEmptyFolder(const std::string& path);

// With all that it holds. Symbolic links are not followed.
void RemoveFolderTree(const std::string& path);

// A folder that is plainly the caller's own, held open, so that its files are made and removed in it whatever another
// program does to its path: neither a link nor another folder put in its place is followed.
struct OwnFolder {
  OwnFolder(std::string folderPath, int openFolder) : path(std::move(folderPath)), descriptor(openFolder) {}
  OwnFolder(const OwnFolder&) = delete;
  ~OwnFolder();

  std::string path;
  int descriptor;
};

struct OwnFolderOpening {
  std::unique_ptr<OwnFolder> folder;  // null when refused
  bool made;                          // by this call
  std::string refusal;                // why it was refused, to follow the folder's path in a message
};

// Makes the folder, writable by its owner only, or takes the one that is there when it is a real folder, not a link,
// that belongs to the effective user and that no one else may write to: then no one else can have put a file or a
// link in it. Any other folder, or anything else at `path`, is refused.
OwnFolderOpening MakeOrOpenOwnFolder(const std::string& path);

// Whether the folder is still at its path.
[[nodiscard]] bool IsFolderAtItsPath(const OwnFolder& folder);

// Changes whenever a file is added to the folder, removed or renamed.
std::optional<FileStamp> StampOf(const OwnFolder& folder);

// Hands the folder's list of files to the disk, so that a crash of the system keeps the files made in it.
[[nodiscard]] bool FlushFolder(const OwnFolder& folder);

// Writes the file under a new name of its own in the folder, hands it to the disk, and then renames it to `name`, which
// replaces whatever is there under that name: a link itself, never what it points to. The stamp is of the file under
// `name`; empty when it could not be written whole, and then nothing is left of it.
std::optional<FileStamp> ReplaceFileIn(const OwnFolder& folder, const std::string& name, std::string_view bytes);

// Empty for anything but a regular file; a link is not followed.
std::optional<FileStamp> StampIn(const OwnFolder& folder, const std::string& name);

bool DeleteFileIn(const OwnFolder& folder, const std::string& name);

// When it is empty and still at its path. For a folder that the call made.
void RemoveOwnFolder(const OwnFolder& folder);

}  // namespace qavlexo
