// The start and stop patterns that run down the two sides of a symbol.
#pragma once

#include <array>

namespace qavlexo::pdf417 {

// A codeword, the start pattern and the stop pattern without its final bar all have four bars and four spaces.
constexpr int kElements = 8;
constexpr int kModules = 17;

// Lengths in pixels, a bar first.
using ElementRuns = std::array<int, kElements>;

bool IsPdf417StartPattern(const ElementRuns& runs);
bool IsPdf417StopPattern(const ElementRuns& runs);

}  // namespace qavlexo::pdf417
