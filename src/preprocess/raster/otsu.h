#pragma once

#include <array>

#include "base/image_view.h"

namespace qavlexo {

// Pixels per grey level.
using LevelCounts = std::array<int, 256>;

LevelCounts CountGreyLevels(ConstImageView grey);

// As ComputeOtsuThreshold, for levels that are already counted and for a whole image.
int OtsuThresholdOfLevels(const LevelCounts& counts);
int OtsuThresholdOfImage(ConstImageView grey);

}  // namespace qavlexo
