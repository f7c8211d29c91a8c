/*
 * Feeds the data parsers sound, resized and spoilt files and checks the exact code each refusal
 * gives. The tests go from whole files to their sections and then to single words. A file can be
 * parsed alone, which names the faulty section, or with its whole language, which mostly reports
 * one code per file. A refusal must also leave the models empty, which shows as a null alnum
 * header.
 */
#include <gtest/gtest.h>

#include <optional>

#include "fixtures.h"

namespace qavlexo::test {
namespace {

using enum LanguageId;

TEST(ParseTest, AcceptsTheFilesOfEveryLanguageAndOnlyThose) {
  for (const CjkFileShape& shape : kCjkFileShapes) {
    DataFiles files = ReadDataFiles(shape.language);
    const RecognitionModels models = Parse(files);
    EXPECT_TRUE(IsRecognitionDataComplete(Buffers(files), shape.language, models)) << shape.suffix;
    // The same models are not complete for English, so completeness depends on the language asked
    // for and not only on what was parsed.
    EXPECT_FALSE(IsRecognitionDataComplete(Buffers(files), kEnglish, models));
    // Another language's pair of files is refused by its sizes, before it is read.
    files.language = shape.language == kJapanese ? kKoreanMixed : kJapanese;
    // Japanese files are parsed as mixed Korean and those of the other languages as Japanese, so
    // the language never matches the files.
    EXPECT_EQ(ParseCode(files), shape.language == kJapanese ? -65 : -64) << shape.suffix;
    // The alnum file itself is sound here; its header is still null because one refused file
    // empties the whole result.
    EXPECT_EQ(Parse(files).alnum.header, nullptr) << shape.suffix;
  }
  const DataFiles english = ReadDataFiles(kEnglish);
  EXPECT_TRUE(IsRecognitionDataComplete(Buffers(english), kEnglish, Parse(english)));
  EXPECT_FALSE(IsRecognitionDataComplete(Buffers(english), kEnglish, {}));
}

TEST(ParseTest, RefusesFilesOfAnotherLength) {
  const DataFiles sound = ReadDataFiles(kKoreanHangul);
  const struct {
    // A pointer to member lets one loop spoil each of the four files in turn.
    std::string DataFiles::*file;
    int missing, wrongSize;
  } files[] = {{&DataFiles::classifier, -6, -66},
               {&DataFiles::templates, -6, -66},
               {&DataFiles::alnum, -10, -10},
               {&DataFiles::symbols, -12, -12}};
  for (const auto& [file, missing, wrongSize] : files) {
    // An empty file counts as missing, which has a code of its own for the CJK pair. The other
    // sizes are wrong by much or by just four bytes either way.
    for (const size_t size : {size_t{0}, size_t{12}, (sound.*file).size() - 4, (sound.*file).size() + 4}) {
      DataFiles spoilt = sound;
      (spoilt.*file).resize(size);
      EXPECT_EQ(ParseCode(spoilt), size == 0 ? missing : wrongSize) << size;
      EXPECT_EQ(Parse(spoilt).alnum.header, nullptr) << size;
    }
  }
}

// A shortened file that states its new length is refused by the first section that no longer fits.
TEST(ParseTest, NamesTheFirstSectionThatDoesNotFit) {
  const DataFiles sound = ReadDataFiles(kKoreanHangul);
  const auto shortened = [](std::string file, size_t length) {
    file.resize(length);
    // The length is a 32-bit number stored low word first. Without this update the parser would
    // stop at the length check (-15 for the alnum file) and never reach a section.
    if (length >= 4) SetWord(file, 0, uint16_t(length)), SetWord(file, 2, uint16_t(length >> 16));
    return file;
  };
  const auto bytes = [](const std::string& file) { return std::as_bytes(std::span(file)); };
  // The lengths rise, so each cut falls in a later section than the one before. At 28'776 only
  // four bytes remain from offset 28'772 on, room for one upper and one lower bound.
  for (const auto& [length, code] : std::initializer_list<std::pair<size_t, int>>{{3, -15},
                                                                                  {4, -16},
                                                                                  {40, -21},
                                                                                  {5'840, -50},
                                                                                  {10'704, -60},
                                                                                  {15'312, -80},
                                                                                  {20'000, -120},
                                                                                  {28'776, -150},
                                                                                  {40'000, -170},
                                                                                  {100'000, -180}}) {
    AlnumModel model;
    // The shortened file is a temporary that lives until this statement ends, long enough for the
    // parser; the model is not read afterwards.
    EXPECT_EQ(ParseAlnumParameters(bytes(shortened(sound.alnum, length)), model), code) << length;
  }
  for (const auto& [length, code] :
       std::initializer_list<std::pair<size_t, int>>{{20, -21}, {360, -50}, {3'432, -60}, {5'000, -70}}) {
    SymbolModel model;
    EXPECT_EQ(ParseSymbolParameters(bytes(shortened(sound.symbols, length)), model), code) << length;
  }
  // The branches lie from 196'764 to 197'020 and the leaves from there to 201'116, so 197'000 cuts
  // into the branches and 200'000 into the leaves.
  for (const auto& [length, code] : std::initializer_list<std::pair<size_t, int>>{
           {56, -21}, {57, -141}, {100'000, -151}, {197'000, -6001}, {200'000, -6002}, {281'000, -500}}) {
    CjkModel model;
    EXPECT_EQ(ParseCjkClassifier(bytes(shortened(sound.classifier, length)), kKoreanHangul, model), code) << length;
  }
  CjkModel model;
  // The file is whole here and only the language is wrong: Japanese has a CJK shape that differs
  // from the file's, English has none at all.
  EXPECT_EQ(ParseCjkClassifier(bytes(sound.classifier), kJapanese, model), -70);
  EXPECT_EQ(ParseCjkClassifier(bytes(sound.classifier), kEnglish, model), -1);
  EXPECT_EQ(ParseCjkClassifier(bytes(sound.classifier), kKoreanHangul, model), kParsedFile);
}

struct OwnAnswer {
  std::optional<int> fileCode;  // none for a file without a parser of its own
  std::optional<int> refusal;   // what the whole language is refused with when that parser refuses
};

// Picks the parser by the member pointer. The refusal is filled in even when the parser accepts,
// so it means something only for a case that expects a refusal. CJK files are read as
// kKoreanHangul, the language the caller loads.
OwnAnswer ParseOnly(const DataFiles& files, std::string DataFiles::*file) {
  const auto bytes = std::as_bytes(std::span(files.*file));
  if (file == &DataFiles::alnum) {
    AlnumModel model;
    return {ParseAlnumParameters(bytes, model), -11};
  }
  if (file == &DataFiles::symbols) {
    SymbolModel model;
    return {ParseSymbolParameters(bytes, model), -13};
  }
  if (file == &DataFiles::classifier) {
    CjkModel model;
    return {ParseCjkClassifier(bytes, kKoreanHangul, model), -8};
  }
  // The templates have no parser of their own, so both answers stay empty and the caller falls
  // back on the code of the case.
  return {};
}

// The offsets are written out, so that a slip in the records of data_format.h shows here.
TEST(ParseTest, ChecksEveryTableThatAClassifierIndexes) {
  constexpr size_t kAlnumBounds = 157'532 - 128'760;
  // Comes to 196'764. The 32 branches of 8 bytes then end at 197'020 and the 512 leaves of 8 bytes
  // at 201'116, where the members begin.
  constexpr size_t kBranches = 56 + 2 * 2354 + 2000 * 96;
  constexpr size_t kLeaves = kBranches + 8 * 32;
  constexpr size_t kBranchMembers = kLeaves + 8 * 512;
  // Branch members and leaf members share one run of 12'544 words, branches first, so its last
  // word belongs to a leaf.
  constexpr size_t kLastLeafMember = kBranchMembers + 2 * (12'544 - 1);
  constexpr size_t kLastClass = 281'588 - 12;
  // The file's own parser answers `code`; the whole language is refused with the file's code.
  const struct {
    const char* what;
    std::string DataFiles::*file;
    size_t offset;
    // Negative values are written as their 16-bit pattern. Where a table entry appears twice, the
    // values sit on either side of its limit: a leaf member of 4 * 2354 = 9416 is refused and 9415
    // passes, while an upper bound of 5000 is too much for the alnum file but still allowed in the
    // classifier.
    uint16_t value;
    int code;
  } cases[] = {
      {"length word", &DataFiles::alnum, 0, 1, -15},
      {"class count", &DataFiles::alnum, 4, 289, -30},
      {"projection offset", &DataFiles::alnum, 24, uint16_t(-96), -30},
      {"projection offset", &DataFiles::alnum, 24, uint16_t(-95), kParsedFile},
      {"member total", &DataFiles::alnum, 28, 9280, -110},
      {"ratio", &DataFiles::alnum, 30, 255, -30},
      {"class keep count", &DataFiles::alnum, 34, 291, -30},
      {"empty cluster", &DataFiles::alnum, 10'704 + 32, 0, -90},
      {"cluster end", &DataFiles::alnum, 10'704 + 34, 7000, -100},
      {"member", &DataFiles::alnum, 15'312, 2320, -130},
      {"negative member", &DataFiles::alnum, 15'312, 0xFFFF, -130},
      {"upper bound", &DataFiles::alnum, kAlnumBounds, 5000, -160},
      {"upper bound", &DataFiles::alnum, kAlnumBounds, 4999, kParsedFile},
      {"lower bound", &DataFiles::alnum, kAlnumBounds + 2, 0, -160},
      {"symbol grid", &DataFiles::symbols, 6, 32, -30},
      {"symbol projection offset", &DataFiles::symbols, 14, 96, -30},
      {"unread word", &DataFiles::symbols, 18, 77, kParsedFile},
      {"templates length word", &DataFiles::templates, 0, 1, -9},
      {"grid side", &DataFiles::classifier, 6, 47, -30},
      {"dimensions", &DataFiles::classifier, 10, 144, -90},
      {"template bytes", &DataFiles::classifier, 14, 47, -100},
      {"leaf keep count", &DataFiles::classifier, 42, 513, -110},
      {"leaf member total", &DataFiles::classifier, 54, 0x8000, -100},
      {"centroid slot", &DataFiles::classifier, kBranches, 1, -161},
      {"centroid slot", &DataFiles::classifier, kBranches + 8, 1, -162},
      {"empty leaf", &DataFiles::classifier, kLeaves + 6, 0, -164},
      {"branch member", &DataFiles::classifier, kBranchMembers, 512, -167},
      {"leaf member", &DataFiles::classifier, kLastLeafMember, 4 * 2354, -68},
      {"leaf member", &DataFiles::classifier, kLastLeafMember, 4 * 2354 - 1, kParsedFile},
      {"upper bound", &DataFiles::classifier, kLastClass + 2, 5001, -191},
      {"upper bound", &DataFiles::classifier, kLastClass + 2, 5000, kParsedFile},
  };
  const DataFiles sound = ReadDataFiles(kKoreanHangul);
  for (const auto& [what, file, offset, value, code] : cases) {
    // Each case starts from a fresh copy, so one spoilt word never carries over into the next.
    DataFiles files = sound;
    SetWord(files.*file, offset, value);
    const auto [fileCode, refusal] = ParseOnly(files, file);
    // Without a parser of its own the file compares `code` with itself, and only the check of the
    // whole language below counts.
    EXPECT_EQ(fileCode.value_or(code), code) << what << ' ' << value;
    EXPECT_EQ(ParseCode(files), code == kParsedFile ? DataParseResult::kAccepted : refusal.value_or(code))
        << what << ' ' << value;
    EXPECT_EQ(Parse(files).alnum.header != nullptr, code == kParsedFile) << what << ' ' << value;
  }
}

}  // namespace
}  // namespace qavlexo::test
