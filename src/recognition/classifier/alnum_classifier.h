#pragma once

#include <array>
#include <span>

#include "recognition/classifier/candidates.h"

namespace qavlexo {

using AlnumCandidates = std::array<GlyphCandidate, kAlnumClassCount>;

// The cheap stages of ClassifyAlnumGlyph: the classes worth a closer look, nearest first, within
// `storage`. Training fits the last stage to exactly these lists.
std::span<GlyphCandidate> ShortlistAlnumClasses(const AlnumModel& model, const CoarseShape& shape,
                                                const LanguageMask& enabled, AlnumCandidates& storage);

}  // namespace qavlexo
