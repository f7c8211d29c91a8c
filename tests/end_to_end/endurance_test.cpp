#include <gmock/gmock.h>
#include <malloc.h>

#include <map>

#include "end_to_end/host.h"
#include "support/writers.h"

namespace qavlexo::test {
namespace {

using Endurance = Host;

constexpr int kLanguages = QAVLEXO_LANGUAGE_UZBEK_CYRILLIC;
constexpr int kModes = 2;
// Language, format and mode each go round at their own pace, so that these many calls meet every combination once.
constexpr int kCombinations = kLanguages * std::size(kEveryWriter) * kModes;
constexpr int kRounds = 3;
static_assert(kRounds * kCombinations > 1000);

size_t HeapInUse() { return mallinfo2().uordblks; }

// A host that runs for weeks. The heap is counted by the C library's allocator, which the sanitizers replace; the
// shorter test of many calls has them look for leaks instead.
TEST_F(Endurance, OverAThousandCallsLeakNothingAndEachGivesTheBytesOfItsFirst) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "slow, and the heap is not the C library's";
#endif
  const Picture page = ParagraphPage("Forty small boxes were left\non the quay before the rain.", {.width = 700});
  std::map<int, std::string> firstOutputs;
  std::string englishText;
  size_t heapAfterFirstRound = 0;
  size_t openFilesAfterFirstRound = 0;
  // Between rounds the same language is loaded.
  for (int call = 0; call < kRounds * kCombinations; ++call) {
    if (call == kCombinations) {
      heapAfterFirstRound = HeapInUse();
      openFilesAfterFirstRound = FileNames("/proc/self/fd").size();
    }
    const auto& [format, extension] = kEveryWriter[call % std::size(kEveryWriter)];
    const std::string file = std::string("out.") + extension;
    ASSERT_EQ(QAVLEXOEngine_SetEngineLanguageA(engine, 1 + call % kLanguages), QAVLEXO_OK) << call;
    const PageMode mode = call % kModes ? QAVLEXO_PAGE_TEXT_AND_PICTURES : QAVLEXO_PAGE_IMAGE_AND_TEXT;
    ASSERT_EQ(Process(page, folder / file, OptionFor(format, mode)), QAVLEXO_OK) << call;
    const std::string bytes = ReadFile(folder / file);
    const EngineLanguage language = 1 + call % kLanguages;
    if (language == QAVLEXO_LANGUAGE_ENGLISH && format == QAVLEXO_FORMAT_TEXT_UTF8) englishText = bytes;
    const auto [first, isFirst] = firstOutputs.try_emplace(call % kCombinations, bytes);
    if (!isFirst) {
      ASSERT_TRUE(first->second == bytes) << "call " << call << " differs from the first of its kind";
    }
  }
  EXPECT_EQ(FileNames("/proc/self/fd").size(), openFilesAfterFirstRound);
  EXPECT_LT(HeapInUse(), heapAfterFirstRound + (64 << 10));
  EXPECT_THAT(englishText, testing::HasSubstr("Forty small boxes"));
}

}  // namespace
}  // namespace qavlexo::test
