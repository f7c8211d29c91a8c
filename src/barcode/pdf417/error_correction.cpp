/*
 * Repairs a block of codewords in place, with all arithmetic on values from 0 to 928. The
 * syndromes come first, and if all are zero nothing is changed. Otherwise a locator polynomial is
 * built from the erasures and extended by the unknown errors, its roots are matched to places in
 * the block, and the size of each error is worked out and subtracted. The steps share fixed-size
 * polynomials and two tables, of powers and inverses, computed at compile time.
 */
#include "barcode/pdf417/error_correction.h"

#include <algorithm>
#include <array>

#include "base/bounded_list.h"

namespace qavlexo::pdf417 {
namespace {

constexpr int kModulus = 929;
constexpr int kOrder = kModulus - 1;
constexpr int kPrimitive = 3;

constexpr int Multiply(int a, int b) { return a * b % kModulus; }
// Adding the modulus keeps the remainder from going negative: 2 - 5 gives 926. Both operands must
// already be reduced.
constexpr int Subtract(int a, int b) { return (a - b + kModulus) % kModulus; }

// Exponents run from 0 to 928, and both ends hold 1. The last entry is needed for the first
// codeword of a block of 928.
constexpr std::array<int, kOrder + 1> kPowers = [] {
  std::array<int, kOrder + 1> powers{1};
  for (int exponent = 1; exponent <= kOrder; ++exponent) powers[exponent] = Multiply(powers[exponent - 1], kPrimitive);
  return powers;
}();

// The inverse of a power is the power that completes the exponent to 928. For 3 this is 310, as 3
// * 310 = 930 leaves 1. Zero has no inverse, and its entry stays 0.
constexpr std::array<int, kModulus> kInverses = [] {
  std::array<int, kModulus> inverses{};
  for (int exponent = 0; exponent < kOrder; ++exponent) inverses[kPowers[exponent]] = kPowers[kOrder - exponent];
  return inverses;
}();

// The constant term first.
using Polynomial = std::array<int, kMostCheckCodewords + 1>;

int Evaluate(std::span<const int> coefficients, int x) {
  int value = 0;
  for (int power = std::ssize(coefficients) - 1; power >= 0; --power)
    value = (value * x + coefficients[power]) % kModulus;
  return value;
}

// One coefficient of the product.
int ProductTerm(const Polynomial& a, const Polynomial& b, int power) {
  int sum = 0;
  for (int index = 0; index <= power; ++index) sum += a[index] * b[power - index];
  // One reduction at the end is enough: 512 products of at most 928 * 928 add up to 440,926,208,
  // which fits in 32 bits.
  return sum % kModulus;
}

Polynomial TimesX(Polynomial polynomial) {
  std::shift_right(polynomial.begin(), polynomial.end(), 1);
  polynomial[0] = 0;
  return polynomial;
}

Polynomial Scaled(Polynomial polynomial, int factor) {
  for (int& coefficient : polynomial) coefficient = Multiply(coefficient, factor);
  return polynomial;
}

Polynomial Difference(Polynomial a, const Polynomial& b) {
  std::ranges::transform(a, b, a.begin(), Subtract);
  return a;
}

// The field element that stands for a codeword's place; the last codeword has the first power.
int PlaceOf(std::span<const int> codewords, int index) { return kPowers[codewords.size() - index]; }

Polynomial ComputeSyndromes(std::span<const int> codewords, int checkCount) {
  Polynomial syndromes{};
  for (int check = 0; check < checkCount; ++check) {
    // Horner's scheme with one more multiplication at the end, so that the last codeword gets the
    // first power, as in PlaceOf. For codewords 2 and 5, check 0 gives (2 * 3 + 5) * 3 = 33.
    for (const int codeword : codewords) syndromes[check] = Multiply(syndromes[check] + codeword, kPowers[check + 1]);
  }
  return syndromes;
}

// Its roots are the inverses of the places of the wrong codewords.
struct ErrorLocator {
  Polynomial polynomial{1};
  int rootCount = 0;
};

ErrorLocator LocateErasures(std::span<const int> codewords, std::span<const int> erasures) {
  ErrorLocator locator{.rootCount = int(erasures.size())};
  for (const int index : erasures) {
    // Multiplies by 1 - place * x, whose root is the inverse of the place. A repeated index would
    // count two roots where the search finds one.
    locator.polynomial = Difference(locator.polynomial, Scaled(TimesX(locator.polynomial), PlaceOf(codewords, index)));
  }
  return locator;
}

// Berlekamp-Massey, begun from the erasures.
ErrorLocator AddUnknownErrors(ErrorLocator locator, const Polynomial& syndromes, int checkCount) {
  const int erasureCount = locator.rootCount;
  Polynomial previous = locator.polynomial;
  for (int check = erasureCount; check < checkCount; ++check) {
    // How far the locator fails to predict this syndrome. The erasures use up as many syndromes as
    // there are of them, so the loop starts behind those.
    const int discrepancy = ProductTerm(locator.polynomial, syndromes, check);
    previous = TimesX(previous);
    if (discrepancy == 0) continue;
    const Polynomial improved = Difference(locator.polynomial, Scaled(previous, discrepancy));
    // With 2 erasures and check 2, 4 <= 4 holds and the count becomes 2 + 1 + 2 - 2 = 3: one
    // unknown error. `previous` must take the old locator, so `improved` is stored only
    // afterwards.
    if (2 * locator.rootCount <= check + erasureCount) {
      locator.rootCount = check + 1 + erasureCount - locator.rootCount;
      previous = Scaled(locator.polynomial, kInverses[discrepancy]);
    }
    locator.polynomial = improved;
  }
  return locator;
}

// Chien's search, over the places that the symbol has.
void FindWrongCodewords(std::span<const int> codewords, const ErrorLocator& locator, BoundedList<int>& wrong) {
  const std::span<const int> coefficients = std::span(locator.polynomial).first(locator.rootCount + 1);
  for (int index = 0; index < std::ssize(codewords); ++index) {
    if (Evaluate(coefficients, kInverses[PlaceOf(codewords, index)]) == 0) Append(wrong, index);
  }
}

// Forney's formula: by how much the codeword at `index` is too large.
int ErrorValue(std::span<const int> codewords, std::span<const int> evaluator, std::span<const int> wrong, int index) {
  const int root = kInverses[PlaceOf(codewords, index)];
  int denominator = 1;
  for (const int other : wrong) {
    if (other != index) denominator = Multiply(denominator, Subtract(1, Multiply(PlaceOf(codewords, other), root)));
  }
  // The factor `root` offsets the syndromes' start at the first power. An error of 5 in the last
  // codeword alone gives an evaluator of 15, and 310 * 15 leaves 5.
  return Multiply(Multiply(root, Evaluate(evaluator, root)), kInverses[denominator]);
}

}  // namespace

std::optional<int> CorrectPdf417Errors(std::span<int> codewords, std::span<const int> erasures, int checkCount) {
  if (codewords.size() > kMostCodewords || checkCount > kMostCheckCodewords) return std::nullopt;
  const Polynomial syndromes = ComputeSyndromes(codewords, checkCount);
  // Comes before the count of erasures, so a consistent block passes however many codewords were
  // doubted.
  if (syndromes == Polynomial{}) return 0;
  if (std::ssize(erasures) > checkCount) return std::nullopt;

  const ErrorLocator locator = AddUnknownErrors(LocateErasures(codewords, erasures), syndromes, checkCount);
  // Beyond this the check codewords fit many corrections, and the one found is a guess.
  if (2 * locator.rootCount - std::ssize(erasures) > checkCount) return std::nullopt;
  std::array<int, kMostCheckCodewords> slots;
  BoundedList<int> wrong{slots};
  FindWrongCodewords(codewords, locator, wrong);
  // Fewer roots than the locator's count means that some are repeated, lie outside the block or
  // don't exist, so the locator explains no real set of errors.
  if (wrong.count != locator.rootCount) return std::nullopt;

  Polynomial evaluator{};
  for (int power = 0; power < checkCount; ++power) evaluator[power] = ProductTerm(syndromes, locator.polynomial, power);
  int changed = 0;
  for (const int index : wrong) {
    const int error = ErrorValue(codewords, std::span(evaluator).first(checkCount), Items(wrong), index);
    // An erasure may prove right, with an error of 0. For a place that the search itself found, 0
    // is a contradiction.
    if (error == 0 && std::ranges::find(erasures, index) == erasures.end()) return std::nullopt;
    codewords[index] = Subtract(codewords[index], error);
    changed += error != 0;
  }
  return changed;
}

}  // namespace qavlexo::pdf417
