// Barcodes as zint draws them.
#pragma once

#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/picture.h"

namespace qavlexo::test {

// One string for each row, with '1' for a dark module.
using Modules = std::vector<std::string>;

// `options` are zint's, such as "-b CODE39 --vers=1".
Modules ZintModules(const std::string& options, const std::string& data);

// With a white margin of 16 modules; the sides are multiples of 4.
Picture DrawModules(const Modules& modules, int moduleWidth, int rowHeight);

// Clockwise.
Picture Turned(Picture picture, int quarterTurns);

// A text of the given length in one of the alphabets, chosen at random, as the data of a random symbol.
std::string RandomText(std::mt19937& random, size_t length, std::span<const std::string_view> alphabets);

}  // namespace qavlexo::test
