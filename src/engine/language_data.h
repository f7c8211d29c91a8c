#pragma once

#include "base/language_files.h"
#include "base/status.h"
#include "engine/flavour.h"

namespace qavlexo {

constexpr bool IsEngineLanguage(EngineLanguage code) { return code >= 1 && code <= std::ssize(kLanguageFiles); }

// Loads the language from the data folder of `flavour`, unless it is the current one. When its files cannot be loaded,
// no language is.
Status SetEngineLanguageWorker(EngineLanguage code, Flavour flavour);

// False when there is no engine context.
bool ReleaseLanguageData();

}  // namespace qavlexo
