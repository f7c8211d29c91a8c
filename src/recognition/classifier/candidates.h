// Distances, ranked candidate lists and confidence: what the three classifiers have in common.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "recognition/classifier/classifier.h"

namespace qavlexo {

// Every running minimum starts here.
inline constexpr uint32_t kNoDistance = 2'097'152;

// The flat confidences of a decision made without the last, most exact stage.
inline constexpr uint16_t kSoleCandidateConfidence = 60;
inline constexpr uint16_t kClearWinnerConfidence = 65;

struct GlyphCandidate {
  uint32_t distance;  // Squared.
  uint16_t index;     // Of a cluster, a tree node or a class.
};

constexpr bool ShareLanguage(const LanguageMask& a, const LanguageMask& b) {
  int shared = 0;
  for (size_t word = 0; word < a.size(); ++word) shared |= a[word] & b[word];
  return shared != 0;
}

// Short vectors are summed faster whole, with vector instructions, than abandoned early.
template <typename Byte>
uint32_t ComputeSsd(const Byte* a, const Byte* b, int length) {
  int32_t sum = 0;
  for (int i = 0; i < length; ++i) {
    const auto difference = static_cast<int16_t>(a[i] - b[i]);
    sum += difference * difference;
  }
  return static_cast<uint32_t>(sum);
}

template <typename Vector>
uint32_t NearestPrototypeDistance(const Vector& query, std::span<const Vector> prototypes) {
  uint32_t nearest = UINT32_MAX;
  for (const Vector& prototype : prototypes) {
    nearest = std::min(nearest, ComputeSsd(query.data(), prototype.data(), int{sizeof(Vector)}));
  }
  return nearest;
}

// `ratio` is in 1/256.
constexpr uint32_t ScaleDistance(uint32_t distance, int ratio) {
  return static_cast<uint32_t>((uint64_t{distance} * ratio + kUnitRatio / 2) / kUnitRatio);
}

// Moves the `keep` nearest to the front in ascending order, and returns them.
std::span<GlyphCandidate> SelectSmallestK(std::span<GlyphCandidate> candidates, size_t keep);

// The clusters within `ratio` of the nearest, at most `keep` of them.
std::span<GlyphCandidate> KeepNearClusters(std::span<GlyphCandidate> clusters, int ratio, size_t keep);

// The leading entries of a sorted list that lie within `ratio` of its first.
std::span<GlyphCandidate> CutAtRatio(std::span<GlyphCandidate> sorted, int ratio);

// The confidence of a sorted shortlist whose first entry wins without a closer look, else 0.
uint16_t EarlyConfidence(std::span<const GlyphCandidate> shortlist, int clearRatio);

// 25 for a tie, rising to 100 with the winner's lead, and fading to 1 as the winner's own root
// distance goes from its class's lower bound to the upper.
uint16_t ComputeConfidence(uint32_t bestDistance, uint32_t secondDistance, ClassBounds bounds);

}  // namespace qavlexo
