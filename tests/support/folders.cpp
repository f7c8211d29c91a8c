/*
 * Gives the tests their folders, which are fixed at build time, a temporary folder for each scope,
 * and whole files read or written as bytes.
 */
#include "support/folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qavlexo::test {

std::string SourceFolder() { return SOURCE_FOLDER; }
std::string BuildFolder() { return BUILD_FOLDER; }
std::string DataFolder() { return BuildFolder() + "/data"; }

TempFolder::TempFolder() : path(std::filesystem::temp_directory_path() / "qavlexo-test-XXXXXX") {
  // mkdtemp replaces the six X in place, so path holds the real name from here on.
  if (!mkdtemp(path.data())) throw std::runtime_error("cannot create " + path);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // With an error code, a failed removal does not throw out of the destructor.
  std::filesystem::remove_all(path, ignored);
}

std::string ReadFile(const std::string& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  if (!(std::ofstream(path, std::ios::binary) << bytes)) throw std::runtime_error("cannot write " + path);
}

}  // namespace qavlexo::test
