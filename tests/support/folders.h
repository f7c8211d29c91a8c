#pragma once

#include <string>
#include <string_view>

namespace qavlexo::test {

// None of the three ends in a slash.
std::string SourceFolder();
std::string BuildFolder();
std::string DataFolder();

// A new folder that is removed with its contents at the end of the scope.
struct TempFolder {
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  ~TempFolder();
  std::string operator/(std::string_view name) const { return path + '/' + std::string(name); }

  std::string path;
};

// Empty when the file cannot be read.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);

}  // namespace qavlexo::test
