/*
 * Carries out the fixture's calls into the engine and builds the pages, descriptions and folders
 * that tests feed it. A page in memory is described by pointers into its own pixels, so the
 * picture must outlive the call that uses the description.
 */
#include "end_to_end/host.h"

#include <filesystem>

#include "platform/unicode.h"
#include "support/commands.h"

namespace qavlexo::test {

void Host::InitialiseWide() {
  ASSERT_EQ(QAVLEXOEngine_InitializationW(&engine, ToUtf16(DataFolder()).c_str()), QAVLEXO_OK);
}

EngineResult Host::Process(const std::string& input, const ImageDescription& image, const std::string& output,
                           OutputOption option) {
  return QAVLEXOEngine_ProcessFileA(engine, input.c_str(), &image, output.c_str(), &option);
}

// The page is taken by value because the description needs a pointer to pixels it may write to;
// the copy lives until the engine returns.
EngineResult Host::Process(Picture page, const std::string& output, OutputOption option) {
  const ImageDescription image = DescribeRaw(page);
  return QAVLEXOEngine_ProcessMemoryDataA(engine, &image, output.c_str(), &option);
}

// EXPECT is used because ASSERT cannot return from a function with a result. The language stays
// set on the engine afterwards.
std::string Host::Read(const Picture& page, EngineLanguage language) {
  EXPECT_EQ(QAVLEXOEngine_SetEngineLanguageA(engine, language), QAVLEXO_OK);
  EXPECT_EQ(Process(page, folder / "read.txt", OptionFor(QAVLEXO_FORMAT_TEXT_UTF8)), QAVLEXO_OK);
  return ReadFile(folder / "read.txt");
}

// Rows are packed without padding, and the stride must fit 16 bits: with three channels, a width
// of at most 21845.
ImageDescription DescribeRaw(Picture& picture) {
  return {.imageType = QAVLEXO_IMAGE_RAW_RGB,
          .rawLayout = QAVLEXO_RAW_INTERLEAVED,
          .width = uint16_t(picture.width),
          .height = uint16_t(picture.height),
          .bitsPerSample = 8,
          .channels = uint16_t(picture.channels),
          .rowStride = uint16_t(picture.width * picture.channels),
          .planes = {picture.pixels.data()},
          .planeSizes = {uint32_t(picture.pixels.size())},
          .planeCount = 1};
}

ImageDescription DescribeEncoded(std::string& bytes, ImageType type) {
  return {.imageType = type, .planes = {bytes.data()}, .planeSizes = {uint32_t(bytes.size())}, .planeCount = 1};
}

Picture ParagraphPage(const std::string& markup, TextStyle style) {
  constexpr int kMargin = 100;
  if (style.width == 0) style.width = 1300;
  Picture page = BlankPicture(style.width + 2 * kMargin, 2400);
  // The sheet is cut 100 rows below the last line: if that ends at row 700, the page keeps 800
  // rows. Pixels lie row by row in one channel, so shrinking the buffer drops just the bottom.
  page.height = DrawText(page, kMargin, kMargin, markup, style).back().bottom + kMargin;
  page.pixels.resize(size_t(page.width) * page.height);
  return page;
}

void SavePages(const std::vector<Picture>& pages, const std::string& path) {
  const TempFolder parts;
  // Numbering from 1000 makes the shell's sorted order the page order; plain numbers would put 10
  // before 2.
  for (size_t i = 0; i < pages.size(); ++i)
    SavePicture(pages[i], parts / (std::to_string(1000 + i) + ".tif"), "-compress lzw");
  OutputOf("tiffcp " + Quote(parts.path) + "/*.tif " + Quote(path));
}

void LinkDataFiles(const std::string& folder) { OutputOf("ln -s " + Quote(DataFolder()) + "/* " + Quote(folder)); }

void MakeDataFolderWithACutFont(const std::string& folder) {
  std::filesystem::create_directory(folder);
  LinkDataFiles(folder);
  const std::string font = ReadFile(folder + "/PTS55F.ttf");
  // The link is removed before writing, or the write would follow it and cut the real font.
  std::filesystem::remove(folder + "/PTS55F.ttf");
  WriteFile(folder + "/PTS55F.ttf", font.substr(0, font.size() / 2));
}

std::vector<std::string> FileNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

}  // namespace qavlexo::test
