// The page that the engine is reading, as its progress tells.
#pragma once

#include <span>
#include <string>

#include "inputs.h"

namespace qavlexo::ocr {

// For a call that reads the inputs in order, each with an equal share of the progress and its pages with equal
// shares of that: "page 3 of 12" where the headers count every input's pages, or else the percentage, with the
// input among several.
std::string PageOfProgress(std::span<const Input> inputs, int percent);

// For a call that is handed one input after another and so reports no progress: the input among several, or the
// first page of it.
std::string InputOfProgress(std::span<const Input> inputs, size_t handed);

}  // namespace qavlexo::ocr
