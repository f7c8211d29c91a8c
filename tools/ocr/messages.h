#pragma once

#include <vector>

#include "options.h"

namespace qavlexo::ocr {

struct Failure {
  EngineResult status;
  std::string input;  // the one that failed, as far as the host can tell
  ImageType type;
  std::string output;
  int errorNumber;                   // errno as the engine left it
  std::vector<std::string> printed;  // by the engine's image libraries during the call
};

// One sentence for a processing call that failed.
std::string DescribeFailure(const Failure& failure);

}  // namespace qavlexo::ocr
