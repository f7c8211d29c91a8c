// Measuring the bars and spaces of a scan line.
#pragma once

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <span>
#include <string_view>

namespace qavlexo::linear {

// Widths in pixels. Even indices are spaces and odd ones bars; the first and the last are kQuietZone.
using Runs = std::span<const int>;

constexpr int kQuietZone = 99'999;

enum class Reading { kForward, kBackward };

// The runs of one character in reading order; empty when they would pass the line's end.
template <size_t Count>
std::optional<std::array<int, Count>> TakeElements(Runs runs, int start, Reading reading = Reading::kForward) {
  if (start + Count > runs.size()) return std::nullopt;
  std::array<int, Count> elements;
  std::copy_n(runs.begin() + start, Count, elements.begin());
  if (reading == Reading::kBackward) std::ranges::reverse(elements);
  return elements;
}

inline int Sum(Runs elements) { return std::accumulate(elements.begin(), elements.end(), 0); }
inline int Sum(Runs runs, int start, int count) { return Sum(runs.subspan(start, count)); }

// A character's width in pixels and in modules.
struct Scale {
  int width;
  int modules;
};

inline float InModules(int run, Scale scale) { return float(run) * float(scale.modules) / float(scale.width); }
inline int RoundedModules(int run, Scale scale) { return int(InModules(run, scale) + 0.5f); }

// The running estimate of a character's width follows the characters read by a third.
inline void Smooth(Scale& scale, int measuredWidth) {
  scale.width = int(2 * float(scale.width) / 3 + float(measuredWidth) / 3 + 0.5f);
}

// One bit for each element, the first highest: set when it is two or three modules wide. Empty when an element is
// wider, or thinner than `leastModules`.
inline std::optional<unsigned> WideFlags(Runs elements, Scale scale, float leastModules) {
  unsigned flags = 0;
  for (const int run : elements) {
    const int modules = RoundedModules(run, scale);
    if (modules > 3 || InModules(run, scale) < leastModules) return std::nullopt;
    flags = flags << 1 | (modules > 1);
  }
  return flags;
}

constexpr unsigned WideFlags(std::string_view pattern) {
  unsigned flags = 0;
  for (const char width : pattern) flags = flags << 1 | (width > '1');
  return flags;
}

// The distances from each of the first four elements' leading edge to the next like edge, in modules, as decimal
// digits. Spreading ink moves neither edge against the other, so these tell characters apart where widths don't.
inline int EdgeSignature(std::span<const int, 6> elements, int modules) {
  const int width = Sum(elements);
  int signature = 0;
  for (int i = 0; i < 4; ++i) {
    signature = 10 * signature + std::min((2 * modules * (elements[i] + elements[i + 1]) + width) / (2 * width), 9);
  }
  return signature;
}

constexpr int EdgeSignature(std::string_view pattern) {
  int signature = 0;
  for (int i = 0; i < 4; ++i) signature = 10 * signature + (pattern[i] - '0') + (pattern[i + 1] - '0');
  return signature;
}

// What a decoder looks characters up by, made from their patterns.
template <class Key, size_t Count>
constexpr std::array<Key, Count> KeysOf(const std::array<std::string_view, Count>& patterns,
                                        Key (*keyOf)(std::string_view)) {
  std::array<Key, Count> keys{};
  std::ranges::transform(patterns, keys.begin(), keyOf);
  return keys;
}

template <class Key, size_t Count>
std::optional<int> IndexOf(const std::array<Key, Count>& keys, std::type_identity_t<std::optional<Key>> key) {
  const auto found = key ? std::ranges::find(keys, *key) : keys.end();
  return found == keys.end() ? std::nullopt : std::optional<int>(found - keys.begin());
}

// Whether the last digit completes the sum of the others, weighted alternately from the left, to a multiple of 10.
inline bool HasMod10Check(std::string_view digits, int firstWeight, int secondWeight) {
  int sum = digits.back() - '0';
  for (size_t i = 0; i + 1 < digits.size(); ++i) sum += (digits[i] - '0') * (i % 2 == 0 ? firstWeight : secondWeight);
  return sum % 10 == 0;
}

}  // namespace qavlexo::linear
