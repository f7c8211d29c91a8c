#pragma once

#include "base/status.h"

namespace qavlexo {

enum class [[nodiscard]] LayoutStatus{
    kOk = 0,
    kTableDetectionFailed = -1,
    kLinesOutOfOrder = 256,
    kBadValue = 257,
    kMissingArgument = 258,
    kArenaExhausted = 260,
    kInconsistentData = 261,
    kCancelled = 262,
    kLineWithoutBlock = 263,
    kBlockSegmentationFailed = 264,
};

}  // namespace qavlexo
