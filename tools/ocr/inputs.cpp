/*
 * Turns the given paths into files that can be opened again and again. Each one is named, copied
 * if it is a stream, checked for readability and then looked at for its kind and pages, and the
 * first refusal ends the work. The copies lie in the scratch folder, which the caller provides.
 */
#include "inputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "causes.h"
#include "image_details.h"
#include "interrupts.h"
#include "options.h"

namespace qavlexo::ocr {
namespace {

constexpr std::string_view kStandardInputName = "standard input";

bool IsStream(const std::string& path) {
  if (path == kStandardStream) return true;
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

// Returns errno, or 0.
int CopyAll(int from, const std::string& to) {
  const int file = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (file < 0) return errno;
  std::array<char, 1 << 16> buffer;
  int error = 0;
  for (;;) {
    const ssize_t got = read(from, buffer.data(), buffer.size());
    if (got == 0) break;
    if (got < 0) {
      // A read broken off by a signal is tried again unless an interrupt was noted; then EINTR
      // becomes the result.
      if (errno == EINTR && !InterruptSignal()) continue;
      error = errno;
      break;
    }
    // A write may take only part of the data; the loop goes on from there, and after EINTR from
    // the same place.
    for (ssize_t written = 0; written < got && error == 0;) {
      const ssize_t put = write(file, buffer.data() + written, got - written);
      if (put < 0 && errno != EINTR) error = errno;
      written += std::max<ssize_t>(put, 0);
    }
    if (error) break;
  }
  // Some file systems tell of a failed write only at close; an earlier error is kept.
  if (close(file) != 0 && error == 0) error = errno;
  return error;
}

std::optional<std::string> CopyStream(const std::string& given, const std::string& copy) {
  const bool standardInput = given == kStandardStream;
  const int from = standardInput ? STDIN_FILENO : open(given.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return std::string(std::strerror(errno));
  const int error = CopyAll(from, copy);
  if (!standardInput) close(from);
  if (error == EINTR) return "it was interrupted while it was read";
  if (error != 0) return "it could not be copied to " + copy + ": " + std::strerror(error);
  return std::nullopt;
}

std::optional<std::string> Prepare(const std::string& given, const std::string& copy, Input& input) {
  // Set before anything can fail, since the refusal begins with this name.
  input.name = given == kStandardStream ? std::string(kStandardInputName) : given;
  input.path = given;
  if (IsStream(given)) {
    input.path = copy;
    if (const std::optional<std::string> why = CopyStream(given, input.path)) return why;
  }
  // Run on the copy for a stream, so empty standard input is refused like an empty file.
  if (const std::optional<std::string> why = WhyNotReadable(input.path)) return why;
  input.type = KindOf(input.path);
  if (input.type == 0) return DescribeUnknownKind(input.path);
  input.pageCount = CountPages(input.path, input.type);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PrepareInputs(std::span<const std::string> given, const std::string& scratch,
                                         std::vector<Input>& inputs) {
  inputs.assign(given.size(), {});
  for (size_t i = 0; i < given.size(); ++i) {
    if (const std::optional<std::string> why = Prepare(given[i], scratch + "/input" + std::to_string(i), inputs[i]))
      return inputs[i].name + " cannot be read: " + *why;
  }
  return std::nullopt;
}

bool AreOfOneKind(std::span<const Input> inputs) {
  // With no inputs the result is true, and front() is never called.
  return std::ranges::all_of(inputs, [&](const Input& input) { return input.type == inputs.front().type; });
}

}  // namespace qavlexo::ocr
