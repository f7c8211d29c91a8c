// The image libraries inside the engine print their complaints to standard error, with no name or with a name of
// their own for the file. While the engine works, the host keeps those lines aside, to tell them with its own.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace qavlexo::ocr {

struct DivertedErrors {
  int savedError = -1;   // the process's standard error
  FILE* kept = nullptr;  // where it goes meanwhile
};

// Leaves standard error as it is when no file can be had for it.
DivertedErrors DivertErrors();

// Gives standard error back, and the lines written to it meanwhile.
std::vector<std::string> RestoreErrors(DivertedErrors& diverted);

}  // namespace qavlexo::ocr
