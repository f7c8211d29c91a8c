/*
 * Gives layout analysis one nodiscard result type, in which only zero means success.
 */
#pragma once

#include "base/status.h"

namespace qavlexo {

enum class [[nodiscard]] LayoutStatus{
    kOk = 0,          kTableDetectionFailed = -1, kBadValue = 257, kArenaExhausted = 260, kInconsistentData = 261,
    kCancelled = 262,
};

}  // namespace qavlexo
