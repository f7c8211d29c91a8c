#pragma once

#include <qavlexo/engine.h>

#include <functional>

namespace qavlexo::ocr {

// Makes a processing call while a second thread shows its progress on a terminal and turns Ctrl-C into a cancellation.
EngineResult RunWatched(EngineHandle engine, const std::function<EngineResult()>& call);

}  // namespace qavlexo::ocr
