#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "end_to_end/host.h"
#include "platform/unicode.h"
#include "support/symbols.h"
#include "support/typeset_table.h"

namespace qavlexo::test {
namespace {

ZoneInfo TextZone(PageRect box, EngineLanguage language = QAVLEXO_LANGUAGE_ENGLISH) {
  return {QAVLEXO_ZONE_TEXT, language, 0, box.left, box.top, box.right, box.bottom};
}

ZoneInfo BarcodeZoneAt(PageRect box) {
  return {QAVLEXO_ZONE_BARCODE, 0, QAVLEXO_BARCODE_ANY, box.left, box.top, box.right, box.bottom};
}

struct Zones : Host {
  Zones() {
    Picture page = BlankPicture(kPage.right, kPage.bottom);
    DrawText(page, 100, 100, "Deliver the parcel before noon\nand leave the receipt at the desk");
    DrawText(page, 100, 400, "Книга лежала на столе у окна", {.language = "ru"});
    const Picture symbol = DrawModules(ZintModules("-b CODE128", "Kx-5083"), 4, 60);
    CopyImage(Crop(View(page), MakeBoxRect(130, 130 + symbol.width, 660, 660 + symbol.height)), View(symbol));
    SavePicture(page, input);
  }

  EngineResult ReadZones(const std::vector<ZoneInfo>& zones) {
    return QAVLEXOEngine_ZoneRecognitionA(engine, input.c_str(), &kPng, zones.data(), zones.size(),
                                          (folder / "out.TXT").c_str());
  }

  std::string Bytes(int zone) { return ReadFile(folder / ("out_zone" + std::to_string(zone) + ".txt")); }

  std::string Text(int zone) {
    const std::string bytes = Bytes(zone);
    std::u16string units(bytes.size() / 2, 0);
    std::memcpy(units.data(), bytes.data(), 2 * units.size());
    return ToUtf8(units);
  }

  EngineLanguage Language() {
    EngineLanguage language = 0;
    QAVLEXOEngine_GetEngineLanguage(engine, &language);
    return language;
  }

  // Loading crops both sides.
  static constexpr PageRect kPage{0, 0, 1203, 1002};
  static constexpr PageRect kEnglish{80, 80, 1000, 260};
  static constexpr PageRect kRussian{80, 380, 1000, 490};
  static constexpr PageRect kBarcode{120, 660, 760, 860};
  static constexpr PageRect kBlankCorner{900, 600, 1203, 1002};
  const std::string input = folder / "page.png";
};

TEST_F(Zones, EachGetsItsOwnFileInItsOwnLanguage) {
  ASSERT_EQ(QAVLEXOEngine_SetEngineLanguageA(engine, QAVLEXO_LANGUAGE_FRENCH), QAVLEXO_OK);
  ASSERT_EQ(ReadZones({BarcodeZoneAt(kBarcode), TextZone(kEnglish), TextZone(kRussian, QAVLEXO_LANGUAGE_RUSSIAN),
                       TextZone({90, 90, 990, 165}), TextZone(kBlankCorner), BarcodeZoneAt(kBlankCorner)}),
            QAVLEXO_OK);
  EXPECT_EQ(Bytes(0), "Kx-5083");
  EXPECT_EQ(Text(1), "\uFEFFDeliver the parcel before noon\r\nand leave the receipt at the desk");
  EXPECT_EQ(Text(2), "\uFEFFКнига лежала на столе у окна");
  EXPECT_EQ(Text(3), "\uFEFFDeliver the parcel before noon");
  EXPECT_EQ(Text(4), "\uFEFF\u00A0");
  EXPECT_THAT(FileNames(folder.path), testing::Contains("out_zone5.txt"));
  EXPECT_EQ(Bytes(5), "");
  EXPECT_EQ(Language(), QAVLEXO_LANGUAGE_FRENCH);
}

// Wide paths reach the same files; the output's own name is outside the Basic Multilingual Plane.
TEST_F(Zones, TheWideFlavourWritesTheSameFiles) {
  const std::string narrow = (ReadZones({TextZone(kRussian, QAVLEXO_LANGUAGE_RUSSIAN)}), Bytes(0));
  ASSERT_GT(narrow.size(), 40u);
  InitialiseWide();
  const std::vector<ZoneInfo> zones{BarcodeZoneAt(kBarcode), TextZone(kRussian, QAVLEXO_LANGUAGE_RUSSIAN)};
  const std::u16string output = ToUtf16(folder / "вывод \U0001D11E.txt");
  ASSERT_EQ(
      QAVLEXOEngine_ZoneRecognitionW(engine, ToUtf16(input).c_str(), &kPng, zones.data(), zones.size(), output.c_str()),
      QAVLEXO_OK);
  EXPECT_EQ(ReadFile(folder / "вывод \U0001D11E_zone0.txt"), "Kx-5083");
  EXPECT_EQ(ReadFile(folder / "вывод \U0001D11E_zone1.txt"), narrow);
}

TEST_F(Zones, BlankZonesAloneAndBarcodeZonesAloneAreNoFailure) {
  ASSERT_EQ(ReadZones({TextZone(kBlankCorner), TextZone({1200, 0, 1203, 50})}), QAVLEXO_OK);
  EXPECT_EQ(Text(0) + Text(1), "\uFEFF\u00A0\uFEFF\u00A0");

  // A Word call that was refused leaves its format stored, which is no concern of this call.
  Process(folder / "missing.png", kPng, folder / "out.doc", OptionFor(QAVLEXO_FORMAT_WORD));
  ASSERT_EQ(ReadZones({BarcodeZoneAt(kBarcode)}), QAVLEXO_OK);
  EXPECT_EQ(Bytes(0), "Kx-5083");
}

TEST_F(Zones, UnsoundZonesAreRefused) {
  ZoneInfo unknownKind = TextZone(kEnglish);
  unknownKind.kind = 3;
  for (const ZoneInfo& zone :
       {TextZone({0, 0, 1204, 100}), TextZone({50, 50, 50, 90}), TextZone(kEnglish, 30), unknownKind}) {
    EXPECT_EQ(ReadZones({zone}), QAVLEXO_BAD_ZONE);
  }
  EXPECT_EQ(ReadZones(std::vector(65, BarcodeZoneAt(kBarcode))), QAVLEXO_BAD_ARGUMENT);
  EXPECT_EQ(ReadZones(std::vector(1025, TextZone(kEnglish))), QAVLEXO_BAD_ARGUMENT);
}

// A zone is not searched for tables, so the rules of one that it takes in, or cuts across, would join its rows and
// be read as letters.
TEST_F(Zones, AZoneOverARuledTableReadsItsRowsAndNotItsRules) {
  const TableTexts rows = {{"Gravel", "4180", "17.5"},  {"Thistle", "932", "8.25"}, {"Kettle", "6071", "40.0"},
                           {"Marble", "215", "3.75"},   {"Hollow", "7764", "91.5"}, {"Parsnip", "388", "12.0"},
                           {"Lantern", "5029", "6.50"}, {"Rook", "1463", "77.25"},  {"Sorrel", "850", "2.00"},
                           {"Tallow", "3917", "55.5"}};
  for (const char* font : {"Liberation Sans 10", "Liberation Serif 11"}) {
    SCOPED_TRACE(font);
    Picture page = BlankPicture(1400, 1300);
    const BoxRect table = DrawTable(page, 100, 100, rows, {.columnWidths = {400}, .text = {.font = font}});
    SavePicture(page, input);
    const PageRect whole{int16_t(table.left), int16_t(table.top), int16_t(table.right), int16_t(table.bottom)};
    const PageRect across{int16_t(table.left + 200), int16_t(table.top), int16_t(table.left + 1000),
                          int16_t(table.bottom)};
    ASSERT_EQ(ReadZones({TextZone(whole), TextZone(across)}), QAVLEXO_OK);
    std::string expected = "\uFEFF";
    for (const auto& row : rows)
      expected += row[0] + ' ' + row[1] + ' ' + row[2] + (&row == &rows.back() ? "" : "\r\n");
    EXPECT_EQ(Text(0), expected);
    // Across the first rule the zone takes in the second column, whose cells are set flush right, and the blank left
    // of the third.
    std::string middle = "\uFEFF";
    for (const auto& row : rows) middle += row[1] + (&row == &rows.back() ? "" : "\r\n");
    EXPECT_EQ(Text(1), middle);
  }
}

// The stems of a heading's large letters are as long as the rules of a table in a zone that holds a line of text
// too, but not as thin.
TEST_F(Zones, AZoneKeepsTheStemsOfALargeHeadingOverItsText) {
  for (const char* font : {"Liberation Serif", "Liberation Sans"}) {
    SCOPED_TRACE(font);
    Picture page = BlankPicture(1500, 500);
    const auto heading = DrawText(page, 40, 20, "Lima", {.font = std::string(font) + " 60"});
    const auto text = DrawText(page, 40, heading[0].bottom + 20, "Notes taken on the road to the coast",
                               {.font = std::string(font) + " 8"});
    SavePicture(page, input);
    const PageRect zone{int16_t(std::min(heading[0].left, text[0].left) - 10), int16_t(heading[0].top - 10),
                        int16_t(text[0].right + 10), int16_t(text[0].bottom + 10)};
    ASSERT_EQ(ReadZones({TextZone(zone)}), QAVLEXO_OK);
    // The last letter of the heading is not this test's concern: one face reads it as "e" with no rule erased.
    EXPECT_THAT(Text(0), testing::StartsWith("\uFEFFLim"));
    EXPECT_THAT(Text(0), testing::EndsWith("\r\nNotes taken on the road to the coast"));
  }
}

TEST_F(Zones, TheCallersLanguageComesBackAfterAFailure) {
  const TempFolder data;
  LinkDataFiles(data.path);
  std::filesystem::remove(data / "knowledge_russian.dat");
  ASSERT_EQ(QAVLEXOEngine_InitializationA(&engine, data.path.c_str()), QAVLEXO_OK);
  EXPECT_EQ(ReadZones({TextZone(kRussian, QAVLEXO_LANGUAGE_RUSSIAN)}), QAVLEXO_INCONSISTENT_STATE);
  EXPECT_EQ(Language(), QAVLEXO_LANGUAGE_ENGLISH);
}

}  // namespace
}  // namespace qavlexo::test
