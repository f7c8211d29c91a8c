#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qavlexo::training {

// The distributions of the standard library differ between its versions; these give the same files from the same seed.
struct Random {
  uint64_t state;
};

inline uint64_t NextBits(Random& random) {
  uint64_t bits = random.state += 0x9E3779B97F4A7C15;
  bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
  return bits ^ bits >> 31;
}

inline size_t Below(Random& random, size_t limit) { return NextBits(random) % limit; }

inline float Uniform(Random& random, float least, float most) {
  return least + (most - least) * float(NextBits(random) >> 40) / (1 << 24);
}

inline bool Chance(Random& random, float probability) { return Uniform(random, 0, 1) < probability; }

// Most likely in the middle, and never beyond `reach` on either side of 0.
inline float Jitter(Random& random, float reach) {
  const float first = Uniform(random, 0, reach);
  return first - Uniform(random, 0, reach);
}

// Close to a standard normal variable, at the price of one draw.
inline float Noise(Random& random) {
  const uint64_t bits = NextBits(random);
  const int sum = uint16_t(bits) + uint16_t(bits >> 16) + uint16_t(bits >> 32) + uint16_t(bits >> 48);
  return float(sum - 2 * 65535) / 37837;
}

// A whole number whose mean is `mean`.
inline int RoundAtRandom(Random& random, float mean) { return int(mean + Uniform(random, 0, 1)); }

template <class List>
const auto& Pick(Random& random, const List& list) {
  return list[Below(random, list.size())];
}

template <class T>
void Shuffle(Random& random, std::vector<T>& list) {
  for (size_t count = list.size(); count > 1; --count) std::swap(list[count - 1], list[Below(random, count)]);
}

}  // namespace qavlexo::training
