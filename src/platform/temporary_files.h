// Where a call may write: beside its output, and in the folder that the TEMP variable names.
#pragma once

#include <optional>
#include <string>

namespace qavlexo {

// A path inside the folder that TEMP names; empty when TEMP is unset or too long.
std::optional<std::string> BuildTempWorkPath();

// Whether a file can be created beside `path`. No existing file is touched, and none is left.
[[nodiscard]] bool ProbeWritablePath(const std::string& path);

// The path beside which a call's temporary files go: inside TEMP when that can be written, else `outputPath`.
std::string ChooseTempStem(const std::string& outputPath);

}  // namespace qavlexo
