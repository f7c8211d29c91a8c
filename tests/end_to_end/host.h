// A host for the tests that go through the exports alone.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "qavlexo/engine.h"
#include "support/folders.h"
#include "support/typeset.h"

namespace qavlexo::test {

constexpr ImageDescription kPng{.imageType = QAVLEXO_IMAGE_PNG};
constexpr ImageDescription kTiff{.imageType = QAVLEXO_IMAGE_TIFF};

constexpr OutputOption OptionFor(OutputFormat format, PageMode mode = QAVLEXO_PAGE_IMAGE_AND_TEXT) {
  return {format, 0, 1, mode, 75, 0};
}

// An engine initialised in the narrow flavour, and a folder for its files.
struct Host : testing::Test {
  void SetUp() override { ASSERT_EQ(QAVLEXOEngine_InitializationA(&engine, DataFolder().c_str()), QAVLEXO_OK); }
  void TearDown() override { QAVLEXOEngine_Close(engine); }

  // Starts again in the wide flavour.
  void InitialiseWide();

  EngineResult Process(const std::string& input, const ImageDescription& image, const std::string& output,
                       OutputOption option);

  // Hands the pixels over from memory, at 300 dpi.
  EngineResult Process(Picture page, const std::string& output, OutputOption option);

  // The text of a page, which must be processed without a failure.
  std::string Read(const Picture& page, EngineLanguage language = QAVLEXO_LANGUAGE_ENGLISH);

  EngineHandle engine = nullptr;
  TempFolder folder;
};

ImageDescription DescribeRaw(Picture& picture);
ImageDescription DescribeEncoded(std::string& bytes, ImageType type);

// A page just large enough for a paragraph, with margins.
Picture ParagraphPage(const std::string& markup, TextStyle style = {});

// Writes one TIFF file of the given pages.
void SavePages(const std::vector<Picture>& pages, const std::string& path);

// Fills a folder with links to the data files, so that a test can take one away.
void LinkDataFiles(const std::string& folder);

// Makes `folder` a data folder whose PDF font is cut in half, as a broken installation leaves it.
void MakeDataFolderWithACutFont(const std::string& folder);

// What a folder holds, sorted.
std::vector<std::string> FileNames(const std::string& folder);

}  // namespace qavlexo::test
