/*
 * Hands out blocks from the front of one buffer and takes them back from the end, as a stack. The
 * state is global, so one arena is in force at a time. Free bytes, guards and padding are kept
 * poisoned.
 */
#include "base/work_arena.h"

#include "base/arithmetic.h"
#include "base/poison.h"

namespace qavlexo {
namespace {

constexpr size_t kAlignment = 8;
// Stays poisoned in front of every block, so that an overrun cannot pass for an access to the next one.
constexpr size_t kGuardBytes = 8;

std::byte* g_workArenaBase = nullptr;
size_t g_workArenaUsed = 0;
size_t g_workArenaLimit = 0;

}  // namespace

ScopedWorkArena::ScopedWorkArena(WorkMemory memory) {
  // One word is given up so that aligning the start cannot run out of room: 64 bytes that begin 3
  // past a boundary lose 5, and 7 words still fit.
  const auto words = CarveArray<uint64_t>(memory, memory.size() < kAlignment ? 0 : memory.size() / kAlignment - 1);
  g_workArenaBase = reinterpret_cast<std::byte*>(words.data());
  g_workArenaUsed = 0;
  g_workArenaLimit = words.size_bytes();
  Poison({g_workArenaBase, g_workArenaLimit});
}

ScopedWorkArena::~ScopedWorkArena() {
  Unpoison({g_workArenaBase, g_workArenaLimit});
  g_workArenaBase = nullptr;
  g_workArenaUsed = g_workArenaLimit = 0;
}

ArenaMark::ArenaMark() : used_(g_workArenaUsed) {}

void ArenaMark::Release() const {
  // Nothing is left to do when Release was called early or an outer mark has gone further back.
  if (g_workArenaUsed <= used_) return;
  Poison({g_workArenaBase + used_, g_workArenaUsed - used_});
  g_workArenaUsed = used_;
}

size_t WorkBytesLeft() {
  const size_t room = g_workArenaLimit - g_workArenaUsed;
  // With 40 bytes of room the answer is 24: such a block uses 32, and 8 poisoned bytes remain
  // behind it.
  return room > kGuardBytes + kAlignment ? room - kGuardBytes - kAlignment : 0;
}

void* AllocWorkMemory(size_t bytes) {
  if (WorkBytesLeft() == 0 || bytes > WorkBytesLeft()) return nullptr;
  std::byte* block = g_workArenaBase + g_workArenaUsed + kGuardBytes;
  g_workArenaUsed += kGuardBytes + RoundUp(bytes, kAlignment);
  Unpoison({block, bytes});
  return block;
}

void ShrinkLastWorkBlock(void* block, size_t bytes) {
  // Whatever lies beyond this offset is dropped, so an earlier block would take the later ones
  // with it.
  const size_t end = static_cast<std::byte*>(block) - g_workArenaBase + bytes;
  assert(end <= g_workArenaUsed);
  Poison({g_workArenaBase + end, g_workArenaUsed - end});
  g_workArenaUsed = RoundUp(end, kAlignment);
}

}  // namespace qavlexo
