/*
 * Picks the stem for temporary files by really creating and deleting a file in the folder that
 * TEMP names, and falls back to the output's own path when any step of that fails.
 */
#include "platform/temporary_files.h"

#include <cstdlib>
#include <cstring>

#include "platform/files.h"

namespace qavlexo {

std::optional<std::string> BuildTempWorkPath() {
  // With the six characters of "/y.yyy" the longest path comes to 255.
  constexpr size_t kLongestFolder = 249;
  const char* folder = std::getenv("TEMP");
  if (!folder || !*folder || std::strlen(folder) > kLongestFolder) return std::nullopt;
  return std::string(folder) + "/y.yyy";
}

bool ProbeWritablePath(const std::string& path) {
  constexpr size_t kShortestPath = 5;
  if (path.size() < kShortestPath) return false;
  std::string probe;
  return CreateUniqueFile(FolderPrefix(path) + ".probe", probe) && DeletePathFile(probe);
}

std::string ChooseTempStem(const std::string& outputPath) {
  const std::optional<std::string> workPath = BuildTempWorkPath();
  return workPath && ProbeWritablePath(*workPath) ? *workPath : outputPath;
}

}  // namespace qavlexo
