#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "end_to_end/host.h"
#include "platform/unicode.h"
#include "support/commands.h"

extern "C" int RunCHost(const char* folder, const char16_t* wideFolder);

namespace qavlexo::test {
namespace {

namespace fs = std::filesystem;
using Lifecycle = Host;

static_assert(sizeof(ImageDescription) == 80 && offsetof(ImageDescription, planes) == 24);
static_assert(sizeof(OutputOption) == 16 && sizeof(ImageProcessOption) == 12 && sizeof(ZoneInfo) == 20);

TEST(Library, ExportsItsFunctionsAndNothingElse) {
  const std::string symbols = "nm -D --defined-only " + Quote(BuildFolder() + "/lib/libqavlexo.so");
  EXPECT_EQ(OutputOf(symbols + " | wc -l"), "25\n");
  EXPECT_EQ(OutputOf(symbols + " | grep -c ' T QAVLEXOE'"), "25\n");
}

TEST(Library, ServesAHostWrittenInC) {
  const TempFolder folder;
  const std::string data = folder / "data \U0001D11E";
  fs::create_directory_symlink(DataFolder(), data);
  EXPECT_EQ(RunCHost(data.c_str(), ToUtf16(data).c_str()), 0);
}

TEST(Library, RefusesAnUnusableDataFolder) {
  EngineHandle engine = nullptr;
  EXPECT_EQ(QAVLEXOEngine_InitializationA(&engine, nullptr), QAVLEXO_BAD_ARGUMENT);
  EXPECT_EQ(QAVLEXOEngine_InitializationA(&engine, ""), QAVLEXO_BAD_DATA_FOLDER);
  EXPECT_EQ(QAVLEXOEngine_InitializationA(&engine, std::string(256, 'a').c_str()), QAVLEXO_BAD_DATA_FOLDER);
  EXPECT_EQ(QAVLEXOEngine_InitializationW(&engine, u"/no/such/folder"), QAVLEXO_INCONSISTENT_STATE);
  EXPECT_EQ(engine, nullptr);
}

TEST_F(Lifecycle, ImageProcessOptionsLastUntilTheNextInitialisation) {
  ImageProcessOption option{.detectOrientation = 1, .blue = 9};
  ASSERT_EQ(QAVLEXOEngine_SetImageProcessOption(engine, option), QAVLEXO_OK);
  option = {};
  ASSERT_EQ(QAVLEXOEngine_GetImageProcessOption(engine, &option), QAVLEXO_OK);
  EXPECT_EQ(std::tuple(option.deskew, option.detectOrientation, option.blue), std::tuple(0, 1, 9));
  SetUp();
  ASSERT_EQ(QAVLEXOEngine_GetImageProcessOption(engine, &option), QAVLEXO_OK);
  EXPECT_EQ(std::tuple(option.deskew, option.detectOrientation, option.blue), std::tuple(1, 0, 0));
}

TEST_F(Lifecycle, AQualityOutOfRangeIsWrittenBack) {
  OutputOption option{.format = QAVLEXO_FORMAT_TEXT_UTF8, .jpegQuality = 150};
  QAVLEXOEngine_ProcessFileA(engine, "missing.png", &kPng, (folder / "out.txt").c_str(), &option);
  EXPECT_EQ(option.jpegQuality, 75);
}

}  // namespace
}  // namespace qavlexo::test
