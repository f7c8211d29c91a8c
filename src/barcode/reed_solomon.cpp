/*
 * Finds and mends the wrong codewords of a block with arithmetic on tables of powers and
 * logarithms, where adding and subtracting are both XOR. CorrectCodewords computes the syndromes,
 * derives from them a polynomial whose roots tell the wrong positions, tries each position of the
 * block, and corrects it in place. The tables arrive with each call, so calls share no state.
 */
#include "barcode/reed_solomon.h"

#include <cassert>

namespace qavlexo {
namespace {

// Lowest coefficient first.
using Polynomial = std::array<uint8_t, kMostCheckCodewords + 1>;

// The powers repeat after 255, and the second remainder brings negative exponents into range: -1
// becomes 254.
uint8_t Power(const ReedSolomonCode& code, int exponent) { return code.powers[(exponent % 255 + 255) % 255]; }

uint8_t Multiply(const ReedSolomonCode& code, uint8_t a, uint8_t b) {
  // Zero is no power of 2 and has no logarithm, so it is handled apart.
  return a && b ? Power(code, code.logarithms[a] + code.logarithms[b]) : 0;
}

uint8_t Divide(const ReedSolomonCode& code, uint8_t a, uint8_t b) {
  return Multiply(code, a, Power(code, -code.logarithms[b]));
}

uint8_t Evaluate(const ReedSolomonCode& code, const Polynomial& polynomial, uint8_t x) {
  uint8_t value = 0;
  // Horner's scheme, from the highest coefficient down.
  for (int i = std::ssize(polynomial) - 1; i >= 0; --i) value = Multiply(code, value, x) ^ polynomial[i];
  return value;
}

uint8_t CoefficientOfProduct(const ReedSolomonCode& code, const Polynomial& a, const Polynomial& b, int degree) {
  uint8_t sum = 0;
  for (int i = 0; i <= degree; ++i) sum ^= Multiply(code, a[i], b[degree - i]);
  return sum;
}

// Adding a term to itself gives zero, so even powers vanish and odd ones keep their coefficient:
// the cube becomes a square.
Polynomial Derivative(const Polynomial& polynomial) {
  Polynomial derivative{};
  for (size_t i = 1; i < polynomial.size(); i += 2) derivative[i - 1] = polynomial[i];
  return derivative;
}

// Each syndrome is the block's value at one root of the generator polynomial. An intact block
// gives zero at all of them.
Polynomial ComputeSyndromes(const ReedSolomonCode& code, std::span<const uint8_t> block, int checkCount) {
  Polynomial syndromes{};
  for (int i = 0; i < checkCount; ++i) {
    const uint8_t root = Power(code, code.firstRoot + i);
    for (const uint8_t codeword : block) syndromes[i] = Multiply(code, syndromes[i], root) ^ codeword;
  }
  return syndromes;
}

struct ErrorLocator {
  Polynomial polynomial{1};
  int errorCount = 0;
};

// Berlekamp and Massey's algorithm.
ErrorLocator FindErrorLocator(const ReedSolomonCode& code, const Polynomial& syndromes, int checkCount) {
  ErrorLocator locator;
  Polynomial shorter{1};
  uint8_t shorterDiscrepancy = 1;
  for (int i = 0, shift = 1; i < checkCount; ++i, ++shift) {
    // How far the present locator is from explaining syndrome i; zero means that it already fits.
    const uint8_t discrepancy = CoefficientOfProduct(code, locator.polynomial, syndromes, i);
    if (discrepancy == 0) continue;
    const Polynomial before = locator.polynomial;
    const uint8_t scale = Divide(code, discrepancy, shorterDiscrepancy);
    for (int k = shift; k <= checkCount; ++k) locator.polynomial[k] ^= Multiply(code, scale, shorter[k - shift]);
    // The count grows only while it is at most half of i. At i = 0 it can go from 0 to 1, and at i
    // = 1 a count of 1 stays.
    if (2 * locator.errorCount > i) continue;
    locator.errorCount = i + 1 - locator.errorCount;
    shorter = before;
    shorterDiscrepancy = discrepancy;
    // The loop's own increment makes this 1 for the next round.
    shift = 0;
  }
  return locator;
}

}  // namespace

bool CorrectCodewords(const ReedSolomonCode& code, std::span<uint8_t> block, int checkCount) {
  assert(checkCount <= kMostCheckCodewords && block.size() <= 255);
  const Polynomial syndromes = ComputeSyndromes(code, block, checkCount);
  if (syndromes == Polynomial{}) return true;
  const ErrorLocator locator = FindErrorLocator(code, syndromes, checkCount);
  // Ten check codewords can locate five errors at most.
  if (2 * locator.errorCount > checkCount) return false;

  Polynomial evaluator{};
  // The product of locator and syndromes, cut off at checkCount terms.
  for (int i = 0; i < checkCount; ++i) evaluator[i] = CoefficientOfProduct(code, locator.polynomial, syndromes, i);
  const Polynomial derivative = Derivative(locator.polynomial);
  int mended = 0;
  for (int position = 0; position < std::ssize(block); ++position) {
    // Positions count from the last codeword, the lowest coefficient. An error there makes the
    // inverse of its power a root of the locator.
    const uint8_t x = Power(code, -position);
    if (Evaluate(code, locator.polynomial, x) != 0) continue;
    // Forney's formula. A double root makes it meaningless, but also leaves the roots too few.
    const uint8_t quotient = Divide(code, Evaluate(code, evaluator, x), Evaluate(code, derivative, x));
    block[block.size() - 1 - position] ^= Multiply(code, quotient, Power(code, position * (1 - code.firstRoot)));
    ++mended;
  }
  // Roots that lie outside the block or are missing leave the count short. The block may have been
  // changed by then, so its content is of use only after true.
  return mended == locator.errorCount;
}

}  // namespace qavlexo
