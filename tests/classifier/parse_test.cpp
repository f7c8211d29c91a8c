#include <gtest/gtest.h>

#include "fixtures.h"

namespace qavlexo::test {
namespace {

using enum LanguageId;

TEST(ParseTest, AcceptsTheFilesOfEveryLanguageAndOnlyThose) {
  for (const CjkFileShape& shape : kCjkFileShapes) {
    DataFiles files = ReadDataFiles(shape.language);
    const RecognitionModels models = Parse(files);
    EXPECT_TRUE(IsRecognitionDataComplete(Buffers(files), shape.language, models)) << shape.suffix;
    EXPECT_FALSE(IsRecognitionDataComplete(Buffers(files), kEnglish, models));
    files.language = shape.language == kJapanese ? kKoreanMixed : kJapanese;
    EXPECT_EQ(Parse(files).alnum.header, nullptr) << shape.suffix;
  }
  const DataFiles english = ReadDataFiles(kEnglish);
  EXPECT_TRUE(IsRecognitionDataComplete(Buffers(english), kEnglish, Parse(english)));
  EXPECT_FALSE(IsRecognitionDataComplete(Buffers(english), kEnglish, {}));
}

TEST(ParseTest, RefusesFilesOfAnotherLength) {
  const DataFiles sound = ReadDataFiles(kKoreanHangul);
  for (const auto file : {&DataFiles::classifier, &DataFiles::templates, &DataFiles::alnum, &DataFiles::symbols}) {
    for (const size_t size : {size_t{0}, size_t{12}, (sound.*file).size() - 4, (sound.*file).size() + 4}) {
      DataFiles files = sound;
      (files.*file).resize(size);
      EXPECT_EQ(Parse(files).alnum.header, nullptr) << size;
    }
  }
}

// The offsets are written out, so that a slip in the records of data_format.h shows here.
TEST(ParseTest, ChecksEveryTableThatAClassifierIndexes) {
  constexpr size_t kAlnumBounds = 157'532 - 128'760;
  constexpr size_t kBranches = 56 + 2 * 2354 + 2000 * 96;
  constexpr size_t kLeaves = kBranches + 8 * 32;
  constexpr size_t kBranchMembers = kLeaves + 8 * 512;
  constexpr size_t kLastLeafMember = kBranchMembers + 2 * (12'544 - 1);
  constexpr size_t kLastClass = 281'588 - 12;
  const struct {
    const char* what;
    std::string DataFiles::*file;
    size_t offset;
    uint16_t value;
    bool isAccepted = false;
  } cases[] = {
      {"length word", &DataFiles::alnum, 0, 1},
      {"class count", &DataFiles::alnum, 4, 289},
      {"projection offset", &DataFiles::alnum, 24, uint16_t(-96)},
      {"projection offset", &DataFiles::alnum, 24, uint16_t(-95), true},
      {"member total", &DataFiles::alnum, 28, 9280},
      {"ratio", &DataFiles::alnum, 30, 255},
      {"class keep count", &DataFiles::alnum, 34, 291},
      {"cluster end", &DataFiles::alnum, 10'704 + 34, 7000},
      {"member", &DataFiles::alnum, 15'312, 2320},
      {"negative member", &DataFiles::alnum, 15'312, 0xFFFF},
      {"upper bound", &DataFiles::alnum, kAlnumBounds, 5000},
      {"upper bound", &DataFiles::alnum, kAlnumBounds, 4999, true},
      {"lower bound", &DataFiles::alnum, kAlnumBounds + 2, 0},
      {"symbol grid", &DataFiles::symbols, 6, 32},
      {"unread word", &DataFiles::symbols, 18, 77, true},
      {"templates length word", &DataFiles::templates, 0, 1},
      {"dimensions", &DataFiles::classifier, 10, 144},
      {"leaf keep count", &DataFiles::classifier, 42, 513},
      {"leaf member total", &DataFiles::classifier, 54, 0x8000},
      {"centroid slot", &DataFiles::classifier, kBranches, 1},
      {"empty leaf", &DataFiles::classifier, kLeaves + 6, 0},
      {"branch member", &DataFiles::classifier, kBranchMembers, 512},
      {"leaf member", &DataFiles::classifier, kLastLeafMember, 4 * 2354},
      {"leaf member", &DataFiles::classifier, kLastLeafMember, 4 * 2354 - 1, true},
      {"upper bound", &DataFiles::classifier, kLastClass + 2, 5001},
      {"upper bound", &DataFiles::classifier, kLastClass + 2, 5000, true},
  };
  const DataFiles sound = ReadDataFiles(kKoreanHangul);
  for (const auto& [what, file, offset, value, isAccepted] : cases) {
    DataFiles files = sound;
    SetWord(files.*file, offset, value);
    EXPECT_EQ(Parse(files).alnum.header != nullptr, isAccepted) << what << ' ' << value;
  }
}

}  // namespace
}  // namespace qavlexo::test
