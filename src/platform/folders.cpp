#include "platform/folders.h"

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

}  // namespace qavlexo
