/*
 * Checks that fonts with a broken structure are refused before a page is written with them. The
 * helpers read and change big-endian numbers in a TrueType file held as a string, finding each
 * table through the directory at its start. One test damages a fresh copy of a sound font in a
 * different way for each case and asks the checker about it. The last puts damaged fonts into a
 * data folder of its own and expects PDF and XPS pages to fail without leaving a file.
 */
#include "output/font_tables.h"

#include <gmock/gmock.h>

#include <functional>

#include "output/sample_page.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

// The place of a table's record in the font's directory.
size_t RecordOf(const std::string& font, std::string_view tag) {
  // The directory follows a header of 12 bytes and has records of 16: tag, checksum, offset at 8
  // and length at 12, four bytes each.
  for (size_t record = 12; record + 16 <= font.size(); record += 16) {
    if (font.compare(record, 4, tag) == 0) return record;
  }
  ADD_FAILURE() << "no table " << tag;
  return 0;
}

uint32_t NumberAt(const std::string& font, size_t offset, int bytes) {
  uint32_t value = 0;
  // The highest byte comes first: 0x01 0x02 gives 258. The cast keeps bytes from 0x80 up from
  // turning negative and setting the bits above them.
  for (int i = 0; i < bytes; ++i) value = value << 8 | uint8_t(font[offset + i]);
  return value;
}

void SetNumberAt(std::string& font, size_t offset, int bytes, uint32_t value) {
  for (int i = bytes - 1; i >= 0; --i, value >>= 8) font[offset + i] = char(value & 0xFF);
}

void SetTableLength(std::string& font, std::string_view tag, uint32_t length) {
  SetNumberAt(font, RecordOf(font, tag) + 12, 4, length);
}

bool IsSound(const std::string& font) { return IsSoundTrueTypeFont(std::as_bytes(std::span(font))); }

const std::string kPdfFont = "PTS55F.ttf";

TEST(FontTables, TakesTheDataFolderFonts) {
  for (const char* name : {"PTS55F.ttf", "simsun.ttf", "mingliu.ttf", "msmincho.ttf", "batang.ttf"}) {
    EXPECT_TRUE(IsSound(ReadFile(DataFolder() + '/' + name))) << name;
  }
}

TEST(FontTables, RefusesADamagedFont) {
  const std::string sound = ReadFile(DataFolder() + '/' + kPdfFont);
  const struct {
    std::string damage;
    std::function<void(std::string&)> make;
  } cases[] = {
      {"a table's length far beyond the end", [](std::string& font) { font[RecordOf(font, "maxp") + 12] = 0x7F; }},
      {"a table over the next",
       [](std::string& font) { SetTableLength(font, "maxp", NumberAt(font, RecordOf(font, "maxp") + 12, 4) + 4); }},
      {"a maximum profile without the fields of outlines", [](std::string& font) { SetTableLength(font, "maxp", 6); }},
      {"a directory of more tables than there are", [](std::string& font) { SetNumberAt(font, 4, 2, 0xFFFF); }},
      {"no glyph table", [](std::string& font) { font[RecordOf(font, "glyf") + 3] = 'F'; }},
      {"more glyphs than the index of outlines holds",
       [](std::string& font) {
         // Four bytes into the table, after its version, stands the glyph count in two bytes.
         // Raising it by one leaves the index of outlines an entry short.
         const size_t glyphCount = NumberAt(font, RecordOf(font, "maxp") + 8, 4) + 4;
         SetNumberAt(font, glyphCount, 2, NumberAt(font, glyphCount, 2) + 1);
       }},
      {"cubic outlines", [](std::string& font) { font.replace(0, 4, "OTTO"); }},
      {"cut to half", [](std::string& font) { font.resize(font.size() / 2); }},
      {"cut to its directory", [](std::string& font) { font.resize(10); }},
  };
  ASSERT_TRUE(IsSound(sound));
  for (const auto& [damage, make] : cases) {
    std::string font = sound;
    make(font);
    EXPECT_FALSE(IsSound(font)) << damage;
  }
}

// The library took the font that claimed a table of 2 GB, and took 20 seconds to write each page.
TEST(FontTables, PdfAndXpsRefuseADamagedDataFont) {
  std::string font = ReadFile(DataFolder() + '/' + kPdfFont);
  // This is the highest byte of the length, which becomes at least 0x7F000000, more than 2.1
  // billion bytes.
  font[RecordOf(font, "maxp") + 12] = 0x7F;
  const TempFolder data, documents;
  SamplePage page;
  AddGridBlock(page, 100, 100, "Font");
  for (const std::string& damaged : {font, font.substr(0, font.size() / 2), std::string()}) {
    WriteFile(data / kPdfFont, damaged);
    for (OutputTarget target : {MakeTarget(documents / "out.pdf", QAVLEXO_FORMAT_PDF),
                                MakeTarget(documents / "out.xps", QAVLEXO_FORMAT_XPS)}) {
      target.dataFolder = data / "";
      EXPECT_EQ(WritePage(target, page), WriterStatus::kDamagedData) << target.path << ' ' << damaged.size();
      std::ignore = FinishOutputDocument(target);
    }
  }
  // Neither format may leave an output or temporary file behind, even after the document is
  // finished.
  EXPECT_THAT(FilesIn(documents.path), testing::IsEmpty());
}

}  // namespace
}  // namespace qavlexo::test
