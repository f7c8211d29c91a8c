// A folder of the program's own, which goes with all it holds unless it is kept.
#pragma once

#include <optional>
#include <string>

namespace qavlexo::ocr {

struct PrivateFolder {
  PrivateFolder() = default;
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  ~PrivateFolder();

  std::string path;  // empty until made
};

// Makes a new folder, hidden and of a name no other program has, inside `parent`. Returns errno on failure.
int MakePrivateFolder(const std::string& parent, PrivateFolder& folder);

// Where temporary files go: TMPDIR, or else /tmp.
std::string TemporaryFolder();

}  // namespace qavlexo::ocr
