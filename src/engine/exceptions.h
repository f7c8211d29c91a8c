#pragma once

#include <new>

#include "base/status.h"

namespace qavlexo {

// The engine throws nothing itself, but the standard library and a host's callback may.
template <class Work>
Status CatchExceptions(Work work) noexcept {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return Status::kOutOfMemory;
  } catch (...) {
    return Status::kInconsistentState;
  }
}

}  // namespace qavlexo
