/*
 * Drives the built library through its exported C interface, from opening an engine to closing it,
 * and checks the status that calls give. The first tests look at the library's symbols, a host in
 * C and refused data folders without needing an open engine. The others share the fixture's engine
 * handle and temporary folder. Two of them give the engine a private data folder with one damaged
 * file, then check both the status and what is left usable or written afterwards.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "end_to_end/host.h"
#include "platform/unicode.h"
#include "support/commands.h"

// C linkage keeps the name unmangled, so that it links with a definition compiled as C. It takes
// the same folder in both encodings, and zero means success.
extern "C" int RunCHost(const char* folder, const char16_t* wideFolder);

namespace qavlexo::test {
namespace {

namespace fs = std::filesystem;
using Lifecycle = Host;

// These structures cross the library's boundary by layout alone, so a field added or moved stops
// the build here.
static_assert(sizeof(ImageDescription) == 80 && offsetof(ImageDescription, planes) == 24);
static_assert(sizeof(OutputOption) == 16 && sizeof(ImageProcessOption) == 12 && sizeof(ZoneInfo) == 20);

// The first count takes in every defined dynamic symbol, the second only functions with the
// prefix; equal counts leave no room for another export. The prefix ends at its first E because
// one function is spelled QAVLEXOEengine.
TEST(Library, ExportsItsFunctionsAndNothingElse) {
  const std::string symbols = "nm -D --defined-only " + Quote(BuildFolder() + "/lib/libqavlexo.so");
  EXPECT_EQ(OutputOf(symbols + " | wc -l"), "25\n");
  EXPECT_EQ(OutputOf(symbols + " | grep -c ' T QAVLEXOE'"), "25\n");
}

TEST(Library, ServesAHostWrittenInC) {
  const TempFolder folder;
  // The character lies outside the basic plane: four bytes in UTF-8 and a surrogate pair in
  // UTF-16, so a conversion unit by unit would lose the folder.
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

// Overwrites the first four bytes with the whole size, in the machine's byte order; the string
// must hold at least four bytes.
void SetLengthWord(std::string& bytes) {
  const uint32_t length = bytes.size();
  std::memcpy(bytes.data(), &length, sizeof length);
}

TEST_F(Lifecycle, ADamagedDataFileLeavesNoLanguageLoaded) {
  const auto remove = [](std::string& bytes) { bytes.clear(); };
  const auto truncate = [](std::string& bytes) { bytes.resize(bytes.size() - 4); };
  const auto lengthen = [](std::string& bytes) { bytes += '\0'; };
  // The first word and the size stay as they were, so only the content is wrong, and the expected
  // status is 28 instead of 39.
  const auto corrupt = [](std::string& bytes) { std::fill(bytes.begin() + 4, bytes.end(), '\x7F'); };
  // Grows the file to 4,194,304 bytes and makes its first word agree, so the size cannot be
  // refused for contradicting that word.
  const auto inflate = [](std::string& bytes) { bytes.resize(4 << 20), SetLengthWord(bytes); };
  const struct {
    const char* file;
    std::function<void(std::string&)> damage;
    EngineResult status;
  } cases[] = {
      {"templates_jpn.dat", remove, 39},        {"classifier_jpn.dat", truncate, 39},
      {"classifier_jpn.dat", corrupt, 28},      {"parameters_alp.dat", lengthen, 39},
      {"parameters_alp.dat", corrupt, 28},      {"parameters_sym.dat", corrupt, 28},
      {"knowledge_japanese.dat", truncate, 39}, {"knowledge_japanese.dat", inflate, 39},
  };
  for (const auto& [file, damage, status] : cases) {
    SCOPED_TRACE(file);
    const TempFolder data;
    LinkDataFiles(data.path);
    // The engine opens while the folder is still whole; the damage comes afterwards and must be
    // noticed when the language is set.
    ASSERT_EQ(QAVLEXOEngine_InitializationA(&engine, data.path.c_str()), QAVLEXO_OK);
    std::string bytes = ReadFile(data / file);
    damage(bytes);
    // Removing the entry first makes the write create a new file; writing through a link would
    // change the data that it points to. Empty bytes stand for a missing file, so nothing is
    // written back.
    fs::remove(data / file);
    if (!bytes.empty()) WriteFile(data / file, bytes);

    EXPECT_EQ(QAVLEXOEngine_SetEngineLanguageA(engine, QAVLEXO_LANGUAGE_JAPANESE), status);
    EngineLanguage language = 0;
    EXPECT_EQ(QAVLEXOEngine_GetEngineLanguage(engine, &language), QAVLEXO_BAD_LANGUAGE);
    EXPECT_EQ(Process(BlankPicture(100, 100), folder / "a.txt", OptionFor(QAVLEXO_FORMAT_TEXT_UTF8)),
              QAVLEXO_BAD_LANGUAGE);
  }
}

// The font that PDF and XPS embed: before it was checked, a table's length that claimed 2 GB cost 20 seconds a page.
TEST_F(Lifecycle, ADamagedFontFailsTheDocumentsThatEmbedIt) {
  // A font's table entry holds tag, checksum, offset and length, four bytes each, so the length
  // starts 12 bytes after the tag. It is big-endian: 0x7F in its first byte claims at least
  // 2,130,706,432 bytes.
  const std::function<void(std::string&)> damages[] = {
      [](std::string& font) { font[font.find("maxp") + 12] = 0x7F; },  // the table's length, to 2 GB
      [](std::string& font) { font.resize(font.size() / 2); },
  };
  const Picture page = ParagraphPage("The fonts of the data folder are checked.");
  for (const auto& damage : damages) {
    const TempFolder data;
    LinkDataFiles(data.path);
    std::string font = ReadFile(data / "PTS55F.ttf");
    damage(font);
    fs::remove(data / "PTS55F.ttf");
    WriteFile(data / "PTS55F.ttf", font);
    QAVLEXOEngine_Close(engine);
    // Opening and choosing a language still succeed with the damaged font; the failure belongs to
    // the formats that embed it, and plain text works.
    ASSERT_EQ(QAVLEXOEngine_InitializationA(&engine, data.path.c_str()), QAVLEXO_OK);
    ASSERT_EQ(QAVLEXOEngine_SetEngineLanguageA(engine, QAVLEXO_LANGUAGE_ENGLISH), QAVLEXO_OK);

    EXPECT_EQ(Process(page, folder / "a.pdf", OptionFor(QAVLEXO_FORMAT_PDF)), QAVLEXO_BAD_LANGUAGE_DATA);
    EXPECT_EQ(Process(page, folder / "a.xps", OptionFor(QAVLEXO_FORMAT_XPS)), QAVLEXO_BAD_LANGUAGE_DATA);
    EXPECT_THAT(FileNames(folder.path), testing::IsEmpty());
    ASSERT_EQ(Process(page, folder / "a.txt", OptionFor(QAVLEXO_FORMAT_TEXT_UTF8)), QAVLEXO_OK);
    EXPECT_THAT(ReadFile(folder / "a.txt"), testing::HasSubstr("checked"));
    // The next round expects an empty folder after its failed documents, so the text file must go.
    fs::remove(folder / "a.txt");
  }
}

TEST_F(Lifecycle, ImageProcessOptionsLastUntilTheNextInitialisation) {
  ImageProcessOption option{.detectOrientation = 1, .blue = 9};
  ASSERT_EQ(QAVLEXOEngine_SetImageProcessOption(engine, option), QAVLEXO_OK);
  // Cleared so that the values compared below can only come from the engine.
  option = {};
  ASSERT_EQ(QAVLEXOEngine_GetImageProcessOption(engine, &option), QAVLEXO_OK);
  EXPECT_EQ(std::tuple(option.deskew, option.detectOrientation, option.blue), std::tuple(0, 1, 9));
  SetUp();
  ASSERT_EQ(QAVLEXOEngine_GetImageProcessOption(engine, &option), QAVLEXO_OK);
  EXPECT_EQ(std::tuple(option.deskew, option.detectOrientation, option.blue), std::tuple(1, 0, 0));
}

TEST_F(Lifecycle, ARefusedCallGivesItsStatusAndTouchesNoFile) {
  const OutputOption text = OptionFor(QAVLEXO_FORMAT_TEXT_UTF8);
  const std::string output = folder / "out.txt";
  WriteFile(output, "mine");
  WriteFile(folder / "outXXXX", "mine too");
  const Picture page = BlankPicture(100, 100);

  EXPECT_EQ(QAVLEXOEngine_ProcessFileA(nullptr, "in.png", &kPng, output.c_str(), nullptr), QAVLEXO_BAD_ARGUMENT);
  EXPECT_EQ(Process("in.png", {.imageType = 9}, output, text), QAVLEXO_BAD_ARGUMENT);
  EXPECT_EQ(Process(folder / "missing.png", kPng, output, text), QAVLEXO_UNREADABLE_INPUT);
  EXPECT_EQ(Process(page, folder / "no/out.txt", text), QAVLEXO_OUTPUT_NOT_WRITABLE);
  EXPECT_EQ(Process(page, output, OptionFor(11)), QAVLEXO_BAD_OUTPUT_FORMAT);
  EXPECT_EQ(Process(page, output, OptionFor(QAVLEXO_FORMAT_PDF)), QAVLEXO_WRONG_EXTENSION);
  // The page has only 287,880 pixels in all, so it is the width that is refused, not the area.
  EXPECT_EQ(Process(BlankPicture(7197, 40), output, text), QAVLEXO_PAGE_TOO_LARGE);
  // Copied into a string because setenv may invalidate the pointer that getenv returned. With the
  // temporary folder as the whole path, no word processor is found.
  const std::string programs = std::getenv("PATH");
  setenv("PATH", folder.path.c_str(), 1);
  EXPECT_EQ(QAVLEXOEengine_CheckWordIsInstalled(), QAVLEXO_NO_WORD_PROCESSOR);
  EXPECT_EQ(Process(page, folder / "out.doc", OptionFor(QAVLEXO_FORMAT_WORD)), QAVLEXO_NO_WORD_PROCESSOR);
  setenv("PATH", programs.c_str(), 1);
  // Cancelled while nothing runs: the request is kept, and the next call ends with it.
  QAVLEXOEngine_CancelProgress(engine);
  EXPECT_EQ(Process(page, output, text), QAVLEXO_CANCELLED);

  EXPECT_THAT(FileNames(folder.path), testing::ElementsAre("out.txt", "outXXXX"));
  EXPECT_EQ(ReadFile(output) + ReadFile(folder / "outXXXX"), "minemine too");
}

// The option is passed by pointer, and 150 comes back as 75 though the input named is not there to
// be read.
TEST_F(Lifecycle, AQualityOutOfRangeIsWrittenBack) {
  OutputOption option{.format = QAVLEXO_FORMAT_TEXT_UTF8, .jpegQuality = 150};
  QAVLEXOEngine_ProcessFileA(engine, "missing.png", &kPng, (folder / "out.txt").c_str(), &option);
  EXPECT_EQ(option.jpegQuality, 75);
}

}  // namespace
}  // namespace qavlexo::test
