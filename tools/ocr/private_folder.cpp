/*
 * Ties a uniquely named folder to the object that holds its path, whose destructor removes the
 * folder and its contents.
 */
#include "private_folder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace qavlexo::ocr {

PrivateFolder::~PrivateFolder() {
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

int MakePrivateFolder(const std::string& parent, PrivateFolder& folder) {
  std::string name = (parent.empty() ? std::string(".") : parent) + "/.qavlexo-ocr-XXXXXX";
  // mkdtemp fills in the X's in place; on failure `path` stays unset.
  if (!mkdtemp(name.data())) return errno;
  folder.path = name;
  return 0;
}

std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}

}  // namespace qavlexo::ocr
