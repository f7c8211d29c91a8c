/*
 * Checks the memory helpers and the integer square root at their limits. The memory tests bring
 * their own buffers; the arena and pool functions take no buffer argument and work on the one a
 * scoped object has installed, so that object must outlive the calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/arithmetic.h"
#include "base/block_pool.h"
#include "base/work_arena.h"

namespace qavlexo {
namespace {

TEST(Carving, AlignsForTheTypeAndLeavesTheMemoryAloneOnFailure) {
  alignas(8) std::byte bytes[32];
  WorkMemory memory(bytes);
  EXPECT_FALSE(AnyMissing(CarveArray<char>(memory, 3), CarveArray<char>(memory, 0)));
  // Three bytes are taken, so the array starts at the next multiple of 8 and ends at 24. The last
  // 8 bytes must survive both failures below.
  EXPECT_EQ(static_cast<void*>(CarveArray<uint64_t>(memory, 2).data()), bytes + 8);
  EXPECT_TRUE(AnyMissing(CarveArray<uint64_t>(memory, 2)));
  EXPECT_TRUE(AnyMissing(CarveArray<uint64_t>(memory, SIZE_MAX / 4)));
  EXPECT_EQ(memory.size(), 8u);
}

TEST(WorkArena, RefusesWhatDoesNotFitAndGivesBackAtTheMark) {
  std::vector<std::byte> bytes(1000);
  const ScopedWorkArena arena(bytes);
  const size_t room = WorkBytesLeft();
  {
    const ArenaMark mark;
    EXPECT_EQ(AllocWorkMemory(room + 1), nullptr);
    // Rounding this size up to a multiple of 8 would wrap to zero and seem to fit.
    EXPECT_EQ(AllocWorkMemory(SIZE_MAX - 3), nullptr);
    void* all = AllocWorkMemory(room);
    FillBytes(room, 1, all);
    EXPECT_EQ(AllocWorkMemory(1), nullptr);
    // Leaves the end at an odd offset, so the next array has to be aligned again.
    ShrinkLastWorkBlock(all, 3);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(AllocWorkArray<int>(10).data()) % 8, 0u);
  }
  EXPECT_EQ(WorkBytesLeft(), room);
}

TEST(BlockPool, JoinsFreedNeighboursAndKeepsContentsWhenGrowing) {
  std::vector<std::byte> bytes(kMinBlockPoolBytes);
  EXPECT_FALSE(InitBlockPool(WorkMemory(bytes).first(bytes.size() - 4)));
  const ScopedBlockPool pool(bytes);
  void* first = AllocPoolBlock(10);
  void* second = AllocPoolBlock(20);
  auto* third = static_cast<char*>(AllocPoolBlock(30));
  third[29] = 'x';
  EXPECT_TRUE(FreePoolBlock(second) && FreePoolBlock(first));
  EXPECT_FALSE(FreePoolBlock(first));
  EXPECT_EQ(ReallocPoolBlock(8, third), third);
  // A failed growth must leave `third` valid, as the next call still uses it.
  EXPECT_EQ(ReallocPoolBlock(bytes.size(), third), nullptr);
  auto* grown = static_cast<char*>(ReallocPoolBlock(40, third));
  // Only 10 bytes were asked for at this address, so 40 fit there only if freed neighbours were
  // joined.
  ASSERT_EQ(grown, first);
  EXPECT_EQ(grown[29], 'x');
}

TEST(BlockPool, AFullSlotTableLosesNoBlock) {
  std::vector<std::byte> bytes(kMinBlockPoolBytes);
  const ScopedBlockPool pool(bytes);
  std::vector<void*> blocks;
  while (void* block = AllocPoolBlock(64)) blocks.push_back(block);
  EXPECT_EQ(blocks.size(), 511u);
  for (void* block : blocks) EXPECT_TRUE(FreePoolBlock(block));
  // A block as large as the buffer needs all freed blocks joined into one.
  EXPECT_NE(AllocPoolBlock(bytes.size()), nullptr);
}

TEST(IntegerSqrt, RoundsSmallValuesAndTruncatesLargeOnes) {
  // The root of 3, 1.73, rounds up to 2, while 14639, with root 120.99, gives 120. One below the
  // square of 121 already gives 121.
  const std::pair<uint32_t, int> cases[] = {{2, 1},       {3, 2},       {14399, 120},   {14400, 120},
                                            {14639, 120}, {14640, 121}, {1000000, 1000}};
  for (const auto& [value, root] : cases) EXPECT_EQ(IntegerSqrt(value), root) << value;
}

}  // namespace
}  // namespace qavlexo
