// Reed-Solomon correction over the integers modulo 929.
#pragma once

#include <optional>
#include <span>

namespace qavlexo::pdf417 {

constexpr int kMostCodewords = 928;
constexpr int kMostCheckCodewords = 512;

// Corrects in place, as long as the erasures and twice the other errors are no more than `checkCount`, the number of
// check codewords at the end. `erasures` are the distinct indices of doubtful codewords, which may be right after all.
// Gives the number of codewords that were wrong. A failure may leave some codewords changed.
std::optional<int> CorrectPdf417Errors(std::span<int> codewords, std::span<const int> erasures, int checkCount);

}  // namespace qavlexo::pdf417
