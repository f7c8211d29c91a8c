// The two words that another thread of the host may touch while a call runs.
#pragma once

#include <atomic>
#include <cstdint>

namespace qavlexo {

extern std::atomic<int16_t> g_progressPercent;
extern std::atomic<int16_t> g_cancelRequested;

// True once for each request.
[[nodiscard]] bool PollCancel();

// Whether a request waits, which stays for the next poll.
[[nodiscard]] bool IsCancelPending();

// Ignores values outside 0 to 100.
void StoreProgressPercent(int percent);

using ProgressCallback = void (*)(int percent);

// A stage's share of the call's progress. Without a callback the stage reports nothing.
struct ProgressSpan {
  int start = 0;
  int end = 100;
  ProgressCallback callback = nullptr;
};

inline void ReportProgress(const ProgressSpan& progress, int percent) {
  if (progress.callback) progress.callback(percent);
}

}  // namespace qavlexo
