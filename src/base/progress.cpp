/*
 * Holds the progress and cancel words; PollCancel reads and clears in one atomic exchange, so a
 * request set meanwhile survives.
 */
#include "base/progress.h"

#include "base/arithmetic.h"

namespace qavlexo {

std::atomic<int16_t> g_progressPercent{0};
std::atomic<int16_t> g_cancelRequested{0};

bool PollCancel() { return g_cancelRequested.exchange(0) != 0; }

bool IsCancelPending() { return g_cancelRequested != 0; }

void StoreProgressPercent(int percent) {
  if (InRange(percent, 0, 100)) g_progressPercent = int16_t(percent);
}

}  // namespace qavlexo
