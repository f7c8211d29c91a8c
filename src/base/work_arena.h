// The scratch memory of layout analysis and of the preprocessing it calls: a stack of blocks over one buffer.
#pragma once

#include "base/image_view.h"
#include "base/memory.h"

namespace qavlexo {

// Makes `memory` the arena until the end of the scope.
class ScopedWorkArena {
 public:
  explicit ScopedWorkArena(WorkMemory memory);
  ScopedWorkArena(const ScopedWorkArena&) = delete;
  ~ScopedWorkArena();
};

// Gives back, at the end of the scope, every block taken since its start.
class ArenaMark {
 public:
  ArenaMark();
  ArenaMark(const ArenaMark&) = delete;
  ~ArenaMark() { Release(); }

  // The same, at once.
  void Release() const;

 private:
  size_t used_;
};

// A block aligned to 8 bytes and not cleared, or null when it would reach the end of the arena.
[[nodiscard]] void* AllocWorkMemory(size_t bytes);

// Cuts the block that was taken last down to its first `bytes`.
void ShrinkLastWorkBlock(void* block, size_t bytes);

// The largest block that can still be had.
size_t WorkBytesLeft();

// Test the result with AnyMissing.
template <class T>
[[nodiscard]] std::span<T> AllocWorkArray(size_t count) {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 8);
  void* block = count <= SIZE_MAX / sizeof(T) ? AllocWorkMemory(count * sizeof(T)) : nullptr;
  return block ? std::span<T>(static_cast<T*>(block), count) : std::span<T>();
}

template <class T>
[[nodiscard]] std::span<T> AllocZeroedWorkArray(size_t count) {
  const std::span<T> records = AllocWorkArray<T>(count);
  FillBytes(records.size_bytes(), 0, records.data());
  return records;
}

// Rows back to back, not cleared; `pixels` is null when the arena is exhausted.
[[nodiscard]] inline ImageView AllocWorkImage(int width, int height) {
  return PackedView(AllocWorkArray<uint8_t>(size_t(width) * size_t(height)).data(), width, height);
}

}  // namespace qavlexo
