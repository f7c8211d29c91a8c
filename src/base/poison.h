// Tells AddressSanitizer which bytes of the arena and the pool are free; it could not see an overrun inside them.
#pragma once

#include <sanitizer/asan_interface.h>

#include "base/memory.h"

namespace qavlexo {

inline void Poison([[maybe_unused]] WorkMemory memory) { ASAN_POISON_MEMORY_REGION(memory.data(), memory.size()); }
inline void Unpoison([[maybe_unused]] WorkMemory memory) { ASAN_UNPOISON_MEMORY_REGION(memory.data(), memory.size()); }

}  // namespace qavlexo
