/*
 * Divides a buffer by means of a slot table kept outside it, in one global. An allocation takes
 * the first free slot that is large enough and splits off the rest; a release joins its slot with
 * free neighbours. A pool must be laid before blocks can be had, and laying another forgets the
 * first.
 */
#include "base/block_pool.h"

#include <algorithm>
#include <array>

#include "base/arithmetic.h"
#include "base/poison.h"

namespace qavlexo {
namespace {

constexpr size_t kAlignment = 8;
constexpr int kSlotCount = 512;

struct Slot {
  std::byte* address;
  size_t size;
  bool inUse;
};

// The slots in use tile the buffer in address order, and no two free ones are neighbours.
struct BlockPool {
  WorkMemory buffer;
  std::array<Slot, kSlotCount> slots;
  int slotCount;
};

BlockPool g_blockPool;

Slot* FirstSlot() { return g_blockPool.slots.data(); }
Slot* SlotsEnd() { return FirstSlot() + g_blockPool.slotCount; }

Slot* FindLiveSlot(const void* block) {
  Slot* slot = std::find_if(FirstSlot(), SlotsEnd(), [&](const Slot& s) { return s.inUse && s.address == block; });
  return slot == SlotsEnd() ? nullptr : slot;
}

bool SplitOffRemainder(Slot* slot, size_t size) {
  if (g_blockPool.slotCount == kSlotCount) return false;
  std::copy_backward(slot + 1, SlotsEnd(), SlotsEnd() + 1);
  ++g_blockPool.slotCount;
  slot[1] = {slot->address + size, slot->size - size, false};
  slot->size = size;
  return true;
}

void JoinWithNextIfFree(Slot* slot) {
  if (slot + 1 == SlotsEnd() || slot[0].inUse || slot[1].inUse) return;
  slot->size += slot[1].size;
  std::copy(slot + 2, SlotsEnd(), slot + 1);
  --g_blockPool.slotCount;
}

}  // namespace

bool InitBlockPool(WorkMemory buffer) {
  if (buffer.size() < kMinBlockPoolBytes || buffer.size() % 4 != 0) return false;
  ClearBlockPool();
  // The bytes up to the next multiple of 8: an address that leaves 5 gives 3.
  const size_t lead = -reinterpret_cast<uintptr_t>(buffer.data()) % kAlignment;
  g_blockPool.buffer = buffer.subspan(lead, RoundDown(buffer.size() - lead, kAlignment));
  g_blockPool.slots[0] = {g_blockPool.buffer.data(), g_blockPool.buffer.size(), false};
  g_blockPool.slotCount = 1;
  Poison(g_blockPool.buffer);
  return true;
}

void ClearBlockPool() {
  Unpoison(g_blockPool.buffer);
  g_blockPool.buffer = {};
  g_blockPool.slotCount = 0;
}

void* AllocPoolBlock(size_t bytes) {
  // Tested before the rounding up, which would wrap for sizes near the largest size_t.
  if (bytes == 0 || bytes > g_blockPool.buffer.size()) return nullptr;
  const size_t size = RoundUp(bytes, kAlignment);
  Slot* slot = std::find_if(FirstSlot(), SlotsEnd(), [&](const Slot& s) { return !s.inUse && s.size >= size; });
  if (slot == SlotsEnd() || (slot->size > size && !SplitOffRemainder(slot, size))) return nullptr;
  slot->inUse = true;
  // Only the bytes asked for: of the 16 that a 13-byte block takes, the last 3 stay poisoned.
  Unpoison({slot->address, bytes});
  return slot->address;
}

void* ReallocPoolBlock(size_t bytes, void* block) {
  const Slot* slot = FindLiveSlot(block);
  if (!slot || bytes == 0) return nullptr;
  // A copy, because the allocation below can shift the table and leave `slot` pointing at another
  // entry.
  const WorkMemory old{slot->address, slot->size};
  // The padding too, since the block may grow into it in place and the copy below reads the whole
  // slot.
  Unpoison(old);
  if (bytes <= old.size()) return block;
  void* larger = AllocPoolBlock(bytes);
  if (!larger) return nullptr;
  CopyBytes(larger, old.data(), old.size());
  FreePoolBlock(block);
  return larger;
}

bool FreePoolBlock(void* block) {
  if (!block) return true;
  Slot* slot = FindLiveSlot(block);
  if (!slot) return false;
  slot->inUse = false;
  Poison({slot->address, slot->size});
  // The next slot goes first: joining with the previous one would take this slot out of the table
  // and move a later one into its place.
  JoinWithNextIfFree(slot);
  if (slot != FirstSlot()) JoinWithNextIfFree(slot - 1);
  return true;
}

}  // namespace qavlexo
