#pragma once

#include <vector>

#include "options.h"

namespace qavlexo::ocr {

struct Failure {
  EngineResult status;
  std::string input;      // the one that failed, as far as the host can tell, by the name it was given
  std::string inputPath;  // the file of its bytes
  ImageType type;
  std::string output;                // by the name it was given
  std::string outputPath;            // where it is written
  int errorNumber;                   // errno as the engine left it
  std::vector<std::string> printed;  // by the engine's image libraries during the call
  std::string pageCause;             // of a PDF file whose pages the engine left out, all of them: why the first was
};

// One sentence for a processing call that failed.
std::string DescribeFailure(Failure failure);

}  // namespace qavlexo::ocr
