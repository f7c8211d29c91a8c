/*
 * Runs a blocking engine call on the caller's thread while a second thread polls for interrupts
 * and redraws one progress line. A promise, fulfilled when the call returns, ends the polling, and
 * the call's own status is what the caller gets.
 */
#include "watcher.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>

#include "interrupts.h"

namespace qavlexo::ocr {
namespace {

constexpr std::chrono::milliseconds kPollInterval{50};

// Writes to `terminal`, which stays the user's while standard error is diverted.
void Watch(EngineHandle engine, std::future<void> finished, int terminal, const ProgressText& progress) {
  bool cancelled = false;
  size_t shown = 0;
  while (finished.wait_for(kPollInterval) == std::future_status::timeout) {
    // `cancelled` is set only once the engine accepts the request, so a refused one is tried again
    // at the next poll.
    if (InterruptSignal() && !cancelled) cancelled = QAVLEXOEngine_CancelProgress(engine) == QAVLEXO_OK;
    int16_t percent = 0;
    if (terminal < 0 || QAVLEXOEngine_GetProgressPercent(engine, &percent) != QAVLEXO_OK) continue;
    const std::string text = progress(percent);
    if (text.empty()) continue;
    // Spaces pad a shorter text to the longest shown so far, covering its leftovers.
    dprintf(terminal, "\rqavlexo-ocr: %s%*s", text.c_str(), int(shown > text.size() ? shown - text.size() : 0), "");
    shown = std::max(shown, text.size());
  }
  // 13 is the length of "qavlexo-ocr: ", which `shown` leaves out.
  if (terminal >= 0 && shown > 0) dprintf(terminal, "\r%*s\r", int(shown + 13), "");
}

}  // namespace

EngineResult RunWatched(EngineHandle engine, const std::function<EngineResult()>& call, const ProgressText& progress,
                        bool quiet) {
  CatchInterrupts(true);
  const int terminal = !quiet && isatty(STDERR_FILENO) ? dup(STDERR_FILENO) : -1;
  std::promise<void> finished;
  std::future<void> watcher =
      std::async(std::launch::async, Watch, engine, finished.get_future(), terminal, std::cref(progress));
  const EngineResult status = call();
  // This must come before the wait, which would otherwise never end; `terminal` is closed only
  // after the watcher's last write.
  finished.set_value();
  watcher.wait();
  if (terminal >= 0) close(terminal);
  return status;
}

}  // namespace qavlexo::ocr
