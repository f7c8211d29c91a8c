// A first-fit heap over one buffer, for the duration of one probe, one decode or one written page.
#pragma once

#include "base/memory.h"

namespace qavlexo {

constexpr size_t kMinBlockPoolBytes = 1 << 20;

// False, with nothing changed, for a buffer below kMinBlockPoolBytes or whose size is no multiple of 4.
[[nodiscard]] bool InitBlockPool(WorkMemory buffer);

// Forgets the buffer and every block in it.
void ClearBlockPool();

// A block aligned to 8 bytes. Null for 0 bytes, without a pool, and when room or slots have run out.
[[nodiscard]] void* AllocPoolBlock(size_t bytes);

// Never shrinks a block. On failure the old block stays valid.
[[nodiscard]] void* ReallocPoolBlock(size_t bytes, void* block);

// True for null; false for anything else that is not a live block.
bool FreePoolBlock(void* block);

// Lays the pool over `buffer` until the end of the scope.
struct ScopedBlockPool {
  explicit ScopedBlockPool(WorkMemory buffer) : ready(InitBlockPool(buffer)) {}
  ScopedBlockPool(const ScopedBlockPool&) = delete;
  ~ScopedBlockPool() { ClearBlockPool(); }

  const bool ready;
};

struct PoolBlockDeleter {
  void operator()(void* block) const { FreePoolBlock(block); }
};

template <class T>
using PoolArray = std::unique_ptr<T[], PoolBlockDeleter>;

// Not cleared; null on failure.
template <class T>
[[nodiscard]] PoolArray<T> AllocPoolArray(size_t count) {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 8);
  return PoolArray<T>(count <= SIZE_MAX / sizeof(T) ? static_cast<T*>(AllocPoolBlock(count * sizeof(T))) : nullptr);
}

}  // namespace qavlexo
