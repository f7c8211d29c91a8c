// Skew is counted in steps of 0.2 degrees, positive for lines that descend to the right.
#pragma once

#include <array>
#include <cstdint>
#include <numbers>

namespace qavlexo {

constexpr int kSkewStepsPerDegree = 5;
constexpr int kMaxSkewSteps = 149;

// The tables hold sine and cosine times this, rounded down.
constexpr int kSkewFractionBits = 16;
constexpr int32_t kSkewUnit = 1 << kSkewFractionBits;

using SkewTable = std::array<int32_t, kMaxSkewSteps + 1>;

// By power series: the sine's begins with the first power, the cosine's with none.
constexpr SkewTable MakeSkewTable(int firstPower) {
  SkewTable table{};
  for (int step = 0; step <= kMaxSkewSteps; ++step) {
    const double angle = step * std::numbers::pi / (180 * kSkewStepsPerDegree);
    double sum = 0;
    double term = firstPower == 1 ? angle : 1;
    for (int power = firstPower; power < 20; power += 2) {
      sum += term;
      term *= -angle * angle / ((power + 1) * (power + 2));
    }
    table[step] = int32_t(sum * kSkewUnit);
  }
  return table;
}

inline constexpr SkewTable kSkewSine = MakeSkewTable(1);
inline constexpr SkewTable kSkewCosine = MakeSkewTable(0);
static_assert(kSkewSine[1] == 228 && kSkewSine.back() == 32'569);
static_assert(kSkewCosine[1] == 65'535 && kSkewCosine.back() == 56'869);

}  // namespace qavlexo
