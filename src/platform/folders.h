#pragma once

#include <optional>
#include <string>

namespace qavlexo {

// False when it was there already, too.
bool CreateFolder(const std::string& path);

// Creates a folder that only this user can enter, named `prefix` and six random characters. Its absolute path.
std::optional<std::string> CreatePrivateFolder(const std::string& prefix);

bool RemoveEmptyFolder(const std::string& path);

// With all that it holds. Symbolic links are not followed.
void RemoveFolderTree(const std::string& path);

}  // namespace qavlexo
