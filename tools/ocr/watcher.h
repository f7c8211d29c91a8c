#pragma once

#include <qavlexo/engine.h>

#include <functional>
#include <string>

namespace qavlexo::ocr {

// What to show of the engine's progress, from its percentage: "page 3 of 12", say. Empty shows nothing.
using ProgressText = std::function<std::string(int percent)>;

// Makes a processing call while a second thread turns an interrupt into a cancellation and, on a terminal, shows the
// progress on the line of standard error, unless `quiet`.
EngineResult RunWatched(EngineHandle engine, const std::function<EngineResult()>& call, const ProgressText& progress,
                        bool quiet);

}  // namespace qavlexo::ocr
