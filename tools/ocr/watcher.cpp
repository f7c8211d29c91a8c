#include "watcher.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <future>

namespace qavlexo::ocr {
namespace {

constexpr std::chrono::milliseconds kPollInterval{50};

std::atomic<bool> g_interrupted;

// Writes to `terminal`, which stays the user's while standard error is diverted.
void Watch(EngineHandle engine, std::future<void> finished, int terminal) {
  const bool onTerminal = isatty(terminal);
  while (finished.wait_for(kPollInterval) == std::future_status::timeout) {
    if (g_interrupted.exchange(false)) QAVLEXOEngine_CancelProgress(engine);
    int16_t percent = 0;
    if (onTerminal && QAVLEXOEngine_GetProgressPercent(engine, &percent) == QAVLEXO_OK)
      dprintf(terminal, "\r%3d %%", percent);
  }
  if (onTerminal) dprintf(terminal, "\r       \r");
  close(terminal);
}

}  // namespace

EngineResult RunWatched(EngineHandle engine, const std::function<EngineResult()>& call) {
  std::signal(SIGINT, [](int) { g_interrupted = true; });
  std::promise<void> finished;
  const std::future<void> watcher =
      std::async(std::launch::async, Watch, engine, finished.get_future(), dup(STDERR_FILENO));
  const EngineResult status = call();
  finished.set_value();
  return status;
}

}  // namespace qavlexo::ocr
