#pragma once

#include "options.h"

namespace qavlexo::ocr {

// One sentence for a processing call that failed on `input`.
std::string DescribeFailure(EngineResult status, const std::string& input, const std::string& output);

}  // namespace qavlexo::ocr
