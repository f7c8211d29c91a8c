/*
 * Points a standard stream's descriptor at a temporary file and later back, so that even text
 * written straight to the descriptor is caught. A failed Divert returns an empty record, for which
 * Restore does nothing and gives no lines.
 */
#include "diverted_errors.h"

#include <unistd.h>

#include <algorithm>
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

DivertedStream Divert(FILE* stream) {
  // Text still buffered belongs to the old destination; unflushed, it would end up in the
  // temporary file.
  std::fflush(stream);
  const int number = fileno(stream);
  DivertedStream diverted{.stream = stream, .saved = dup(number), .kept = std::tmpfile()};
  // The dup2 comes last, so a failure leaves the stream's descriptor untouched.
  if (diverted.saved < 0 || !diverted.kept || dup2(fileno(diverted.kept), number) < 0) {
    if (diverted.kept) std::fclose(diverted.kept);
    if (diverted.saved >= 0) close(diverted.saved);
    return {};
  }
  return diverted;
}

std::vector<std::string> Restore(DivertedStream& diverted, const std::function<bool(const std::string& line)>& take) {
  std::vector<std::string> lines;
  if (!diverted.kept) return lines;
  // This must come before the descriptor is switched back, or buffered text would miss the kept
  // file.
  std::fflush(diverted.stream);
  dup2(diverted.saved, fileno(diverted.stream));
  close(diverted.saved);
  std::rewind(diverted.kept);
  std::array<char, 512> buffer;
  // A line longer than 511 characters comes in pieces, each handled as a line.
  while (std::fgets(buffer.data(), buffer.size(), diverted.kept)) {
    std::string line = Tidied(buffer.data());
    if (line.empty() || (take && take(line))) continue;
    if (lines.size() < kMaxKeptLines) lines.push_back(std::move(line));
  }
  std::fclose(diverted.kept);
  diverted = {};
  return lines;
}

std::optional<std::string> TakeLineAfter(std::vector<std::string>& lines, const std::string& start) {
  const auto line = std::ranges::find_if(lines, [&](const std::string& l) { return l.starts_with(start); });
  if (line == lines.end()) return std::nullopt;
  std::string rest = line->substr(start.size());
  lines.erase(line);
  return rest;
}

}  // namespace qavlexo::ocr
