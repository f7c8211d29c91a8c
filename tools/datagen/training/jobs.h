#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace qavlexo::training {

// 0 for one thread per core. No result depends on it.
extern unsigned g_threadCount;

// Runs job(0) to job(count - 1) in any order, and passes on an exception that one of them throws. Jobs that
// a job starts run on its own thread.
void RunJobs(size_t count, const std::function<void(size_t)>& job);

// Prints a line with the seconds since the first one.
void ReportProgress(std::string_view what);

}  // namespace qavlexo::training
