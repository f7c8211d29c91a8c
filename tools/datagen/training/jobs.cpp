#include "training/jobs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>
#include <vector>

namespace qavlexo::training {

unsigned g_threadCount = 0;

void RunJobs(size_t count, const std::function<void(size_t)>& job) {
  thread_local bool isWorker = false;
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    isWorker = true;
    for (size_t index = next++; index < count; index = next++) job(index);
  };
  if (isWorker) return work();
  std::vector<std::future<void>> workers(g_threadCount ? g_threadCount
                                                       : std::max(1u, std::thread::hardware_concurrency()));
  for (std::future<void>& worker : workers) worker = std::async(std::launch::async, work);
  for (std::future<void>& worker : workers) worker.get();
}

void ReportProgress(std::string_view what) {
  static const auto start = std::chrono::steady_clock::now();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%5.0f s  %.*s\n", elapsed.count(), int(what.size()), what.data());
  std::fflush(stdout);
}

}  // namespace qavlexo::training
