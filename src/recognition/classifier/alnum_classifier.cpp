/*
 * Classifies a glyph in stages, so that the costly outline features are computed only when cheaper
 * measures leave doubt. The coarse shape is first compared with cluster centroids, then with the
 * prototypes that the near clusters hold, which gives a short list of classes, nearest first. If
 * its first entry is clearly ahead or alone, that decides; otherwise the list is measured again by
 * projected direction features and sorted anew. Languages that are not enabled are filtered out at
 * both cluster and class level.
 */
#include "recognition/classifier/alnum_classifier.h"

#include <bit>

#include "recognition/classifier/features.h"

namespace qavlexo {
namespace {

// Per class, a bit for each prototype that a near cluster holds.
using SlotFlags = std::array<uint8_t, kAlnumClassCount>;

// Left to unroll its sixteen bytes, the compiler multiplies them one at a time; as a loop, it takes them together.
uint32_t ZoneDistance(const CoarseShape& shape, const ZoneDensities& centroid) {
  int32_t sum = 0;
#pragma GCC unroll 1
  for (int zone = 0; zone < kZoneCount; ++zone) {
    const int difference = int{shape[zone]} - int{centroid[zone]};
    sum += difference * difference;
  }
  return static_cast<uint32_t>(sum);
}

SlotFlags FlagPrototypesOfNearClusters(const AlnumModel& model, const CoarseShape& shape, const LanguageMask& enabled) {
  std::array<GlyphCandidate, kAlnumClusterCount> clusters;
  size_t count = 0;
  for (uint16_t index = 0; index < kAlnumClusterCount; ++index) {
    const ClusterRecord& cluster = model.clusters[index];
    if (!ShareLanguage(cluster.languages, enabled)) continue;
    // The index is stored along with the distance, because the filter leaves gaps and the
    // selection reorders the list.
    clusters[count++] = {ZoneDistance(shape, cluster.centroid), index};
  }
  SlotFlags flags{};
  for (const GlyphCandidate& near :
       KeepNearClusters(std::span(clusters).first(count), model.header->clusterRatio, model.header->clusterKeep)) {
    for (const int prototype : MembersOf(model.clusters[near.index], model.members)) {
      // With 4 slots per class, prototype 13 would set bit 1 of class 3. The flags are bytes, so a
      // class can have at most 8 slots.
      flags[prototype / kAlnumSlotsPerClass] |= 1 << prototype % kAlnumSlotsPerClass;
    }
  }
  return flags;
}

uint32_t CoarseDistance(const AlnumModel& model, const CoarseShape& shape, int classIndex, unsigned slots) {
  uint32_t nearest = kNoDistance;
  // Clears the lowest set bit each round: for binary 1010, slot 1 is compared and then slot 3.
  for (; slots != 0; slots &= slots - 1) {
    const CoarseShape& prototype = model.coarsePrototypes[classIndex * kAlnumSlotsPerClass + std::countr_zero(slots)];
    nearest = std::min(nearest, ComputeSsd(shape.data(), prototype.data(), sizeof(CoarseShape)));
  }
  return nearest;
}

// Overwrites the coarse distances, which are on another scale, so the candidates must be sorted
// again afterwards. On false they are unchanged.
bool MeasureByOutline(const AlnumModel& model, const AlnumGrid& grid, std::span<GlyphCandidate> candidates) {
  AlnumVector projected;
  if (!ProjectFeatures(ComputeDirectionFeatures(ExtractGlyphOutline(grid)), model.projection,
                       model.header->projectionOffset, projected)) {
    return false;
  }
  for (GlyphCandidate& candidate : candidates) {
    // Measures all slots of the class, not just those flagged by the near clusters.
    candidate.distance = NearestPrototypeDistance(
        projected, model.prototypes.subspan(candidate.index * kAlnumSlotsPerClass, kAlnumSlotsPerClass));
  }
  return true;
}

}  // namespace

std::span<GlyphCandidate> ShortlistAlnumClasses(const AlnumModel& model, const CoarseShape& shape,
                                                const LanguageMask& enabled, AlnumCandidates& storage) {
  const SlotFlags flags = FlagPrototypesOfNearClusters(model, shape, enabled);
  size_t count = 0;
  for (uint16_t index = 0; index < kAlnumClassCount; ++index) {
    // A class needs its own language test, since a cluster that shares an enabled language may
    // also hold prototypes of other classes.
    if (flags[index] == 0 || !ShareLanguage(model.classes[index].languages, enabled)) continue;
    storage[count++] = {CoarseDistance(model, shape, index, flags[index]), index};
  }
  // CutAtRatio takes the first entry as the nearest, so it has to follow the selection, which
  // sorts.
  return CutAtRatio(SelectSmallestK(std::span(storage).first(count), model.header->classKeep),
                    model.header->classRatio);
}

bool ClassifyAlnumGlyph(const GlyphQuery& query, const LanguageMask& enabled, GlyphResult& result) {
  // Cleared before the first return, so a refused glyph does not leave an earlier result behind.
  result = {};
  const ConstImageView glyph = query.glyph;
  if (!query.models || !query.models->alnum.header || !HasClassifiableSize(glyph)) return false;
  // Refuses 40 by 10 and 10 by 240. Tall glyphs get far more room than wide ones.
  if (glyph.width >= 4 * glyph.height || glyph.height >= 24 * glyph.width) return false;
  const AlnumModel& model = query.models->alnum;
  const AlnumGrid grid = ResampleGlyphBilinear<kAlnumGridSide>(glyph);
  if (grid.inkCount == 0) return false;

  // `ranked` is a view into this array, which must live as long as the view is used.
  AlnumCandidates storage;
  std::span<GlyphCandidate> ranked = ShortlistAlnumClasses(model, ComputeCoarseShape(grid, glyph), enabled, storage);
  if (ranked.empty()) return false;
  result.confidence = EarlyConfidence(ranked, model.header->clearRatio);
  // 0 stands for undecided. ComputeConfidence needs a second candidate; a list of one gets
  // kSoleCandidateConfidence above, which therefore must not be 0.
  if (result.confidence == 0) {
    if (!MeasureByOutline(model, grid, ranked)) return false;
    ranked = SelectSmallestK(ranked, kMaxGlyphCandidates);
    result.confidence = ComputeConfidence(ranked[0].distance, ranked[1].distance, model.bounds[ranked[0].index]);
  }
  // A list decided early has not been cut to kMaxGlyphCandidates, hence the min.
  result.count = static_cast<uint16_t>(std::min<size_t>(ranked.size(), kMaxGlyphCandidates));
  for (int i = 0; i < result.count; ++i) result.codes[i] = model.classes[ranked[i].index].code;
  return true;
}

}  // namespace qavlexo
