// Error correction over the fields of 256 elements.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace qavlexo {

struct ReedSolomonCode {
  std::array<uint8_t, 255> powers;  // of 2
  std::array<uint8_t, 256> logarithms;
  int firstRoot;  // the exponent of the generator polynomial's first root
};

constexpr ReedSolomonCode MakeReedSolomonCode(int fieldPolynomial, int firstRoot) {
  ReedSolomonCode code{.firstRoot = firstRoot};
  for (int exponent = 0, power = 1; exponent < 255; ++exponent) {
    code.powers[exponent] = power;
    code.logarithms[power] = exponent;
    power = power < 128 ? 2 * power : 2 * power ^ fieldPolynomial;
  }
  return code;
}

constexpr int kMostCheckCodewords = 30;

// Mends up to `checkCount` / 2 wrong codewords in a block of at most 255, whose first is the highest coefficient.
[[nodiscard]] bool CorrectCodewords(const ReedSolomonCode& code, std::span<uint8_t> block, int checkCount);

}  // namespace qavlexo
