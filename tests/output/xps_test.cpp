/*
 * Writes small sample pages as XPS documents and judges them from outside, with unzip, xmllint,
 * mutool and a rendering. A test fills a SamplePage and writes it either page by page, with
 * WritePage and a closing FinishOutputDocument, or in one call of WriteOnePageDocument. Only then
 * are parts, attributes, text or ink read back, so the temporary folder must outlive the checks.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "output/rendering.h"
#include "output/sample_page.h"
#include "support/commands.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

OutputTarget XpsTarget(const TempFolder& folder, PageMode mode, LanguageId language = LanguageId::kEnglish) {
  return MakeTarget(folder / "out.xps", QAVLEXO_FORMAT_XPS, language, mode);
}

std::string TextOfPage(const std::string& path, int page) {
  return OutputOf("mutool draw -q -N -F txt " + Quote(path) + ' ' + std::to_string(page));
}

std::vector<std::string> AttributeValues(const std::string& path, const std::string& name) {
  return TextsBetween(OutputOf("unzip -p " + Quote(path) + " Documents/1/pages/1.fpage"), name + "=\"", '"');
}

TEST(Xps, PacksItsOwnPartsOnlyAndLeavesTheWorkingFolderAlone) {
  const TempFolder home, unpacked;
  std::filesystem::create_directory(home / "Documents");
  WriteFile(home / "Documents/secret.txt", "secret");
  // The working folder belongs to the whole process and has to be put back. The steps until then
  // use EXPECT, which carries on after a failure; ASSERT would return with the folder still
  // changed.
  const std::filesystem::path workingFolder = std::filesystem::current_path();
  std::filesystem::current_path(home.path);
  // A relative name with a leading dash would pass for an option if a command got it bare, and the
  // Documents folder made above shares its name with one inside the package.
  const OutputTarget target =
      MakeTarget("-r.xps", QAVLEXO_FORMAT_XPS, LanguageId::kPolish, QAVLEXO_PAGE_IMAGE_AND_TEXT);
  SamplePage first, second;
  AddGridBlock(first, 100, 100, "<\"a'&e\">");
  AddGridBlock(second, 100, 100, "żółć");
  EXPECT_EQ(WritePage(target, first), WriterStatus::kOk);
  EXPECT_EQ(WritePage(target, second, false), WriterStatus::kOk);
  EXPECT_EQ(FinishOutputDocument(target), WriterStatus::kOk);
  std::filesystem::current_path(workingFolder);

  EXPECT_THAT(FilesIn(home.path), UnorderedElementsAre("Documents/secret.txt", "-r.xps"));
  OutputOf("unzip -q " + Quote(home / "-r.xps") + " -d " + Quote(unpacked.path));
  EXPECT_THAT(
      FilesIn(unpacked.path),
      UnorderedElementsAre("[Content_Types].xml", "_rels/.rels", "FixedDocumentSequence.fdseq",
                           "Documents/1/FixedDocument.fdoc", "Documents/1/pages/1.fpage", "Documents/1/pages/2.fpage",
                           "Documents/1/pages/_rels/1.fpage.rels", "Documents/1/pages/_rels/2.fpage.rels",
                           "Resources/PTS55F.ttf", "Resources/1_1_1.jpg", "Resources/1_2_2.jpg"));
  OutputOf("find " + Quote(unpacked.path) + " -type f ! -path '*/Resources/*' -exec xmllint --noout {} +");
  EXPECT_THAT(ReadFile(unpacked / "Documents/1/pages/_rels/2.fpage.rels"),
              HasSubstr(R"(Target="/Resources/1_2_2.jpg" Id="Q2")"));
  EXPECT_THAT(TextOfPage(home / "-r.xps", 1), HasSubstr("<\"a'&e\">"));
  EXPECT_THAT(TextOfPage(home / "-r.xps", 2), HasSubstr("żółć"));
  // In this mode the text lies unseen on the page: mutool finds it, yet the rendering shows no
  // ink.
  EXPECT_TRUE(IsEmpty(InkBoundsIn(RenderPage(home / "-r.xps", 2), MakePageRect(0, 0, 1200, 900))));
}

TEST(Xps, APictureKeepsAllFourEdges) {
  SamplePage page(1200, 900, 3);
  AddPicture(page, MakePageRect(100, 100, 1100, 800));
  AddPicture(page, MakePageRect(20, 100, 21, 800));
  for (const PageMode mode : {0, 1, 2}) {
    const TempFolder folder;
    WriteOnePageDocument(XpsTarget(folder, mode), page);
    const Picture shown = RenderPage(folder / "out.xps");
    // Each strip is two pixels wide and lies two pixels inside one edge, such as 1096 to 1098 for
    // the right edge at 1100, so a picture cut short by more leaves paper there.
    for (const PageRect edge : {MakePageRect(102, 100, 104, 800), MakePageRect(1096, 100, 1098, 800),
                                MakePageRect(100, 102, 1100, 104), MakePageRect(100, 796, 1100, 798)}) {
      EXPECT_LT(MeanIn(shown, edge)[1], 50) << int{mode} << ": " << edge.left << ", " << edge.top;
    }
  }
}

TEST(Xps, CutsLinesWhereTheSizeChangesAndEscapesLeadingBraces) {
  SamplePage page;
  const PageTextBlock& block = AddGridBlock(page, 100, 100, "{HH HH HH\nHH\n---", {.gap = 0});
  // Characters 4 and 5 are the second HH, after the brace, two letters and a space. Raised by 40
  // pixels they become a run of size 39, while two pixels on the whole second line leave its size
  // at 20.
  for (PageTextChar& character : block.lines[0].chars.subspan(4, 2)) character.top -= 40;
  for (PageTextChar& character : block.lines[1].chars) character.top -= 2;
  AddTable(page, {100, 500}, {400, 500}, {{0, 0, "{x{"}});
  const TempFolder folder;
  const OutputTarget target = XpsTarget(folder, QAVLEXO_PAGE_TEXT_AND_PICTURES);
  WriteOnePageDocument(target, page);
  // A value that opens with a brace gets {} in front, or XPS would read it as markup; the later
  // brace in {x{ needs none.
  EXPECT_THAT(AttributeValues(target.path, "UnicodeString"), ElementsAre("{}{HH ", "HH ", "HH", "HH", "---", "{}{x{"));
  EXPECT_THAT(AttributeValues(target.path, "FontRenderingEmSize"),
              ElementsAre("20", "39", "20", "20", "20", testing::_));
  EXPECT_EQ(AttributeValues(target.path, "OriginX")[1], "70.41");
  EXPECT_FALSE(IsEmpty(InkBoundsIn(RenderPage(target.path), MakePageRect(300, 495, 400, 505))));
}

TEST(Xps, SetsAColumnInItsPlaceInTheEmbeddedFont) {
  SamplePage page;
  const PageRect column = AddGridBlock(page, 600, 100, "国語漢字", {.width = 40, .vertical = true});
  const TempFolder folder;
  const OutputTarget target = XpsTarget(folder, QAVLEXO_PAGE_TEXT_AND_PICTURES, LanguageId::kJapanese);
  WriteOnePageDocument(target, page);
  const PageRect ink = InkBoundsIn(RenderPage(target.path), MakePageRect(0, 0, 1200, 900));
  // The ends get more room than the centre, since a glyph's ink need not reach the edges of its
  // box.
  EXPECT_NEAR(CentreX(ink), CentreX(column), 4);
  EXPECT_NEAR(ink.top, column.top, 8);
  EXPECT_NEAR(ink.bottom, column.bottom, 12);
}

}  // namespace
}  // namespace qavlexo::test
