#include "diverted_errors.h"

#include <unistd.h>

#include <array>
#include <string_view>

namespace qavlexo::ocr {
namespace {

// The PNG library's messages end with this name, which is not the input's.
constexpr std::string_view kPlaceholderName = " - xxx.png";

constexpr size_t kMaxKeptLines = 20;

std::string Tidied(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.ends_with(kPlaceholderName)) line.resize(line.size() - kPlaceholderName.size());
  return line;
}

}  // namespace

DivertedErrors DivertErrors() {
  std::fflush(stderr);
  DivertedErrors diverted{.savedError = dup(STDERR_FILENO), .kept = std::tmpfile()};
  if (diverted.savedError < 0 || !diverted.kept || dup2(fileno(diverted.kept), STDERR_FILENO) < 0) {
    if (diverted.kept) std::fclose(diverted.kept);
    if (diverted.savedError >= 0) close(diverted.savedError);
    return {};
  }
  return diverted;
}

std::vector<std::string> RestoreErrors(DivertedErrors& diverted) {
  std::vector<std::string> lines;
  if (!diverted.kept) return lines;
  std::fflush(stderr);
  dup2(diverted.savedError, STDERR_FILENO);
  close(diverted.savedError);
  std::rewind(diverted.kept);
  std::array<char, 512> buffer;
  while (lines.size() < kMaxKeptLines && std::fgets(buffer.data(), buffer.size(), diverted.kept)) {
    if (std::string line = Tidied(buffer.data()); !line.empty()) lines.push_back(line);
  }
  std::fclose(diverted.kept);
  diverted = {};
  return lines;
}

}  // namespace qavlexo::ocr
