// The libraries inside the engine print their complaints to standard error, with no name or with a name of their own
// for the file, and the Word conversion prints the paths it uses to standard output. While the engine works, the
// host keeps those lines aside: the complaints to tell with its own messages, and standard output for the text that
// the user asked for.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qavlexo::ocr {

struct DivertedStream {
  FILE* stream = nullptr;  // stdout or stderr
  int saved = -1;          // where it went before
  FILE* kept = nullptr;    // where it goes meanwhile
};

// Leaves the stream as it is when no file can be had for it.
DivertedStream Divert(FILE* stream);

// Gives the stream back, and the first lines written to it meanwhile, but for those that `take` takes. `take` sees
// every line, and so can count lines of its own past the number that are kept.
std::vector<std::string> Restore(DivertedStream& diverted,
                                 const std::function<bool(const std::string& line)>& take = nullptr);

// Removes the first line that begins with `start` and returns the rest of it, as where the engine gives the cause of
// a refusal in a line of its own ("PDF: ...", "PDF page 2 of 3: ...").
std::optional<std::string> TakeLineAfter(std::vector<std::string>& lines, const std::string& start);

}  // namespace qavlexo::ocr
