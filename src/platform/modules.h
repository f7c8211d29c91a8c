// Libraries of the engine's own that it opens only when it first needs them.
#pragma once

#include <string>

namespace qavlexo {

// The module `fileName` in the folder of the library or program that holds the engine, never one found through the
// search path or the environment; then the address of its function `entry`. The folder is the one that the library's
// file lies in, links followed, as it was when the library was loaded. Null when the module is missing, damaged, cannot
// be loaded or has no such function, which is then said on the standard error with the module's path. A module stays
// loaded for the rest of the process.
void* FindModuleFunction(const std::string& fileName, const char* entry);

}  // namespace qavlexo
