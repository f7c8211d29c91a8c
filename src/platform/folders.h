#pragma once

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

// A folder that this process made, held open, so that its files are made and removed in it whatever another program
// does to its path: neither a link nor another folder put in its place is followed.
struct OwnFolder {
  OwnFolder(std::string folderPath, int openFolder) : path(std::move(folderPath)), descriptor(openFolder) {}
  OwnFolder(const OwnFolder&) = delete;
  ~OwnFolder();

  std::string path;
  int descriptor;
};

// Makes the folder, with the permissions that the umask gives. Null when anything is at `path` already, a link or an
// empty folder too: a folder that was there may be another user's, who can put files and links in it.
std::unique_ptr<OwnFolder> CreateOwnFolder(const std::string& path);

// Whether the folder is still at its path.
[[nodiscard]] bool IsFolderAtItsPath(const OwnFolder& folder);

// Changes whenever a file is added to the folder, removed or renamed.
std::optional<FileStamp> StampOf(const OwnFolder& folder);

// Hands the folder's list of files to the disk, so that a crash of the system keeps the files made in it.
[[nodiscard]] bool FlushFolder(const OwnFolder& folder);

// Creates the file `name` in the folder for writing. Null when something of that name is there, a link included.
[[nodiscard]] File CreateFileIn(const OwnFolder& folder, const std::string& name);

// Empty for anything but a regular file; a link is not followed.
std::optional<FileStamp> StampIn(const OwnFolder& folder, const std::string& name);

bool DeleteFileIn(const OwnFolder& folder, const std::string& name);

// When it is empty and still at its path.
void RemoveOwnFolder(const OwnFolder& folder);

}  // namespace qavlexo
