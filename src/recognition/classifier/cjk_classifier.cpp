/*
 * Classifies a CJK glyph by narrowing thousands of classes in stages, from coarse and cheap to
 * exact. ClassifyCjkGlyph refuses or settles the simple cases and turns the rest into a grid and
 * its features. ClassifyByFeatures projects these onto the leading dimensions, where a two-level
 * cluster tree picks the templates worth measuring and their classes are shortlisted. Without a
 * clear winner, the finalists are ranked again on all dimensions. The stages overwrite one
 * candidate buffer on the stack, so a stage must be done with its entries before the next begins.
 */
#include <bit>
#include <bitset>

#include "recognition/classifier/candidates.h"
#include "recognition/classifier/features.h"

namespace qavlexo {
namespace {

// Bounds the tree's node lists as well as the class shortlist, whose length from the file is
// clamped to it.
constexpr size_t kCandidateCapacity = 1600;
constexpr size_t kMaxFinalists = 32;
constexpr unsigned kAllSlots = (1 << kCjkSlotsPerClass) - 1;
constexpr char16_t kIdeographOne = u'一';
static_assert(kMaxCjkLeafCount <= kCandidateCapacity);

// One list serves each stage in turn.
using CjkCandidates = std::array<GlyphCandidate, kCandidateCapacity>;
using LeafSet = std::bitset<kMaxCjkLeafCount>;
// Per class, a bit for each template that a near leaf holds.
using SlotFlags = std::array<uint8_t, kMaxCjkClassCount>;

// Centroids lie end to end in node order, each as long as `leading`: with 72 dimensions, node 3
// starts at byte 216.
GlyphCandidate MeasureNode(std::span<const int8_t> leading, std::span<const int8_t> centroids, uint16_t node) {
  const int length = static_cast<int>(leading.size());
  return {ComputeSsd(leading.data(), centroids.data() + node * length, length), node};
}

// Leaves its result in the returned set alone, so the caller may reuse `storage` at once. A leaf
// that several near branches hold is set once and later measured once.
LeafSet FindLeavesOfNearBranches(const CjkModel& model, std::span<const int8_t> leading, CjkCandidates& storage) {
  for (uint16_t branch = 0; branch < model.branches.size(); ++branch) {
    storage[branch] = MeasureNode(leading, model.branchCentroids, branch);
  }
  LeafSet leaves;
  for (const GlyphCandidate& near : KeepNearClusters(std::span(storage).first(model.branches.size()),
                                                     model.header->branchRatio, model.header->branchKeep)) {
    for (const int leaf : MembersOf(model.branches[near.index], model.branchMembers)) {
      leaves[leaf] = true;
    }
  }
  return leaves;
}

SlotFlags FlagTemplatesOfNearLeaves(const CjkModel& model, std::span<const int8_t> leading, CjkCandidates& storage) {
  // Has to come before the loop below, which overwrites the branch distances in `storage`.
  const LeafSet leaves = FindLeavesOfNearBranches(model, leading, storage);
  size_t count = 0;
  for (uint16_t leaf = 0; leaf < model.leaves.size(); ++leaf) {
    if (leaves[leaf]) storage[count++] = MeasureNode(leading, model.leafCentroids, leaf);
  }
  SlotFlags flags{};
  for (const GlyphCandidate& near :
       KeepNearClusters(std::span(storage).first(count), model.header->leafRatio, model.header->leafKeep)) {
    for (const int number : MembersOf(model.leaves[near.index], model.leafMembers)) {
      // Template 27 is slot 3 of class 6, so it sets bit 3, the value 8, in flags[6].
      flags[number / kCjkSlotsPerClass] |= 1 << number % kCjkSlotsPerClass;
    }
  }
  return flags;
}

constexpr size_t kPairsPerTest = 8;

// Exact below `bound`; otherwise some value that is not below it.
uint32_t ComputeSsdVqTemplate(std::span<const int8_t> query, const CodebookEntry* codebook, const uint8_t* entries,
                              uint32_t bound) {
  const size_t pairCount = query.size() / 2;
  uint32_t sum = 0;
  // Squares only add to the sum, so once it reaches `bound` the template can't come back below it.
  // Testing once in eight pairs keeps the inner sums whole.
  for (size_t start = 0; start < pairCount && sum < bound; start += kPairsPerTest) {
    std::array<std::array<int8_t, 2>, kPairsPerTest> decoded;
    // The last block may be short: 132 dimensions make 66 pairs, which are eight full blocks and
    // one of 2.
    const size_t count = std::min(kPairsPerTest, pairCount - start);
    for (size_t i = 0; i < count; ++i) decoded[i] = codebook[entries[start + i]].components;
    // The decoded pairs lie next to each other and are read as one flat vector. After a short
    // block the tail of `decoded` is unset, so the length must follow `count`.
    sum += ComputeSsd(query.data() + 2 * start, reinterpret_cast<const int8_t*>(&decoded), static_cast<int>(2 * count));
  }
  return sum;
}

constexpr int kMaxCjkLeadingDimensions =
    std::ranges::max(kCjkFileShapes, {}, &CjkFileShape::leadingDimensions).leadingDimensions;

// The squared distance from each pair of the leading dimensions to each codebook entry. The shortlist measures
// thousands of templates for each glyph, all of them made of these few thousand distances, so each is worked out once.
struct PairDistances {
  // Indexed by pair, then by codebook entry. Rows from `pairCount` on are left unset.
  std::array<std::array<uint32_t, kCodebookSize>, kMaxCjkLeadingDimensions / 2> ofPair;
  size_t pairCount;
};

// The entries' components are first laid out one after another, so that the distances to all the entries are worked
// out together.
void MeasurePairDistances(std::span<const int8_t> leading, std::span<const CodebookEntry> codebook,
                          PairDistances& distances) {
  std::array<std::array<int32_t, kCodebookSize>, 2> components;
  for (size_t entry = 0; entry < kCodebookSize; ++entry) {
    for (size_t component = 0; component < components.size(); ++component) {
      components[component][entry] = codebook[entry].components[component];
    }
  }
  distances.pairCount = std::min(leading.size() / 2, distances.ofPair.size());
  for (size_t pair = 0; pair < distances.pairCount; ++pair) {
    const int first = leading[2 * pair];
    const int second = leading[2 * pair + 1];
    for (size_t entry = 0; entry < kCodebookSize; ++entry) {
      const int along = first - components[0][entry];
      const int across = second - components[1][entry];
      // A pair (10, -3) against an entry (7, 1) gives 3 * 3 + 4 * 4 = 25.
      distances.ofPair[pair][entry] = static_cast<uint32_t>(along * along + across * across);
    }
  }
}

// The same sum as ComputeSsdVqTemplate's over the leading dimensions, given up at the same points. Whole blocks are
// summed apart from the last, shorter one, so that the compiler unrolls them.
uint32_t SumPairDistances(const PairDistances& distances, const uint8_t* entries, uint32_t bound) {
  uint32_t sum = 0;
  size_t start = 0;
  for (; start + kPairsPerTest <= distances.pairCount && sum < bound; start += kPairsPerTest) {
    for (size_t pair = start; pair < start + kPairsPerTest; ++pair) sum += distances.ofPair[pair][entries[pair]];
  }
  // With 36 pairs the loop above covers 32 and this adds the last 4. It is skipped when the loop
  // ended because the sum reached `bound`.
  if (start < distances.pairCount && sum < bound) {
    for (size_t pair = start; pair < distances.pairCount; ++pair) sum += distances.ofPair[pair][entries[pair]];
  }
  return sum;
}

// The distance to the nearest of the class's templates in `slots`, or `bound` if that is less. `templateDistance` is
// exact below the bound that it is given.
template <typename TemplateDistance>
uint32_t NearestTemplate(const CjkModel& model, int classIndex, unsigned slots, uint32_t bound,
                         TemplateDistance templateDistance) {
  // Each step clears the lowest set bit: 0b1010 visits slot 1, then slot 3. With no slots, `bound`
  // comes back unchanged.
  for (; slots != 0; slots &= slots - 1) {
    const int number = classIndex * kCjkSlotsPerClass + std::countr_zero(slots);
    // The stride is the full template length even when the leading dimensions alone are compared,
    // since their bytes come first in each template.
    const uint8_t* entries = &model.templates[number * model.header->geometry.templateBytes];
    // The bound tightens with each nearer template, so later ones are given up sooner.
    bound = std::min(bound, templateDistance(entries, bound));
  }
  return bound;
}

// The length of `query` decides how many dimensions are compared.
uint32_t ClassDistance(const CjkModel& model, std::span<const int8_t> query, int classIndex, unsigned slots,
                       uint32_t bound) {
  return NearestTemplate(model, classIndex, slots, bound, [&](const uint8_t* entries, uint32_t below) {
    return ComputeSsdVqTemplate(query, model.codebook.data(), entries, below);
  });
}

// Covers the leading dimensions only, by looking up the distances that MeasurePairDistances has
// filled in.
uint32_t ClassDistance(const CjkModel& model, const PairDistances& distances, int classIndex, unsigned slots,
                       uint32_t bound) {
  return NearestTemplate(model, classIndex, slots, bound, [&](const uint8_t* entries, uint32_t below) {
    return SumPairDistances(distances, entries, below);
  });
}

// The candidate must be nearer than the last entry; otherwise `place` would be the end of the list
// and the write would fall outside it. It goes behind entries of equal distance: 20 put into 10,
// 20, 40 gives 10, 20, 20.
void InsertDroppingLast(std::span<GlyphCandidate> sorted, GlyphCandidate candidate) {
  const auto place = std::ranges::upper_bound(sorted, candidate.distance, {}, &GlyphCandidate::distance);
  std::shift_right(place, sorted.end(), 1);
  *place = candidate;
}

// Fills the list with classes that are not far behind the one taken before them; once it is full,
// a class has to beat the last entry.
std::span<GlyphCandidate> ShortlistClasses(const CjkModel& model, std::span<const int8_t> leading,
                                           CjkCandidates& storage) {
  // The tree search uses `storage` as scratch, so it has to finish before classes are collected
  // there.
  const SlotFlags flags = FlagTemplatesOfNearLeaves(model, leading, storage);
  PairDistances distances;
  MeasurePairDistances(leading, model.codebook, distances);
  const size_t keep = std::min<size_t>(model.header->classKeep, kCandidateCapacity);
  size_t count = 0;
  uint16_t index = 0;
  // The gate follows the class taken last, not the best so far, so it can rise as well as fall.
  // With a ratio of 320, a class taken at 4000 sets it to 5000.
  for (uint32_t gate = kNoDistance; index < model.codes.size() && count < keep; ++index) {
    const uint32_t distance = ClassDistance(model, distances, index, flags[index], std::min(gate, kNoDistance));
    // A class without flags returns the bound it was given, which may lie below a gate that has
    // grown past kNoDistance, so the flags need their own test.
    if (flags[index] == 0 || distance >= gate) continue;
    storage[count++] = {distance, index};
    gate = ScaleDistance(distance, model.header->classRatio);
  }
  // Keeping all `count` entries makes this a plain sort, which the insertions below rely on.
  const std::span<GlyphCandidate> list = SelectSmallestK(std::span(storage).first(count), count);
  // Goes on from the class where filling stopped. The length stays fixed, and `last` is read
  // afresh because each insertion may lower it.
  for (; index < model.codes.size(); ++index) {
    if (flags[index] == 0) continue;
    const uint32_t last = list.back().distance;
    const uint32_t distance = ClassDistance(model, distances, index, flags[index], last);
    if (distance < last) InsertDroppingLast(list, {distance, index});
  }
  return CutAtRatio(list.first(std::min(count, kMaxFinalists)), model.header->classRatio);
}

// Equal distances keep the order of the shortlist.
void RankOnAllDimensions(const CjkModel& model, std::span<const int8_t> projected,
                         std::span<GlyphCandidate> finalists) {
  for (size_t i = 0; i < finalists.size(); ++i) {
    const uint16_t index = finalists[i].index;
    // Measures all four slots, including those that the tree search didn't flag. The bound of
    // UINT32_MAX keeps the distance exact.
    const uint32_t distance = ClassDistance(model, projected, index, kAllSlots, UINT32_MAX);
    // The index has been read, so entry i becomes a placeholder that sorts last and is the one
    // dropped. The entries before it are already ranked.
    finalists[i].distance = UINT32_MAX;
    InsertDroppingLast(finalists.first(i + 1), {distance, index});
  }
}

bool ClassifyByFeatures(const CjkModel& model, const CjkFeatures& features, GlyphResult& result) {
  const CjkHeader& header = *model.header;
  std::array<int8_t, kMaxCjkDimensions> buffer;
  const std::span<int8_t> projected = std::span(buffer).first(header.geometry.dimensions);
  const std::span<int8_t> leading = projected.first(header.geometry.leadingDimensions);
  // Fills only the front of `buffer`; the remaining dimensions are projected below if the
  // shortlist doesn't settle the matter.
  if (!ProjectFeatures(features, model.projection, header.projectionOffset, leading)) return false;

  CjkCandidates storage;
  const std::span<GlyphCandidate> ranked = ShortlistClasses(model, leading, storage);
  if (ranked.empty()) return false;
  result.confidence = EarlyConfidence(ranked, header.clearRatio);
  if (result.confidence == 0) {
    // The projection holds 1000 weights for each dimension, so after 72 leading dimensions the
    // rest begins at weight 72,000.
    if (!ProjectFeatures(features, model.projection.subspan(leading.size() * kCjkFeatureCount), header.projectionOffset,
                         projected.subspan(leading.size()))) {
      return false;
    }
    RankOnAllDimensions(model, projected, ranked);
    const CjkClassRecord& best = model.classes[ranked[0].index];
    // The class record stores `lower` first and ClassBounds `upper` first, so the bounds are
    // passed by name.
    result.confidence =
        ComputeConfidence(ranked[0].distance, ranked[1].distance, {.upper = best.upper, .lower = best.lower});
  }
  result.count = static_cast<uint16_t>(std::min<size_t>(ranked.size(), kMaxGlyphCandidates));
  for (int i = 0; i < result.count; ++i) result.codes[i] = model.codes[ranked[i].index];
  // Read after any second ranking, which may have changed the winner.
  result.altCodes = model.classes[ranked[0].index].altCodes;
  return true;
}

}  // namespace

bool ClassifyCjkGlyph(const GlyphQuery& query, GlyphResult& result) {
  // Cleared first, so that the refusals below return a zeroed result.
  result = {};
  const ConstImageView glyph = query.glyph;
  if (!query.models || !query.models->cjk.header || !HasClassifiableSize(glyph)) return false;
  // At a height of 10, a width of 39 passes and 40 is refused.
  if (glyph.width >= 4 * glyph.height || glyph.height >= 6 * glyph.width) return false;
  // Tested on the original glyph, because resampling stretches both sides to 48 and would turn a
  // solid bar into a filled square.
  if (IsHorizontalBar(glyph)) {
    result = {.codes = {kIdeographOne}, .confidence = 100};
    return true;
  }
  const CjkGrid grid = ResampleGlyphNearest48(glyph);
  // Sampling can step over thin ink in a glyph larger than the grid, so the count is checked again
  // before features are computed.
  return grid.inkCount > 0 && ClassifyByFeatures(query.models->cjk, ComputeCjkFeatures(grid), result);
}

}  // namespace qavlexo
