#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include "output/sample_page.h"
#include "support/commands.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

using testing::HasSubstr;

std::string HtmlOf(const SamplePage& page, LanguageId language = LanguageId::kEnglish) {
  const TempFolder folder;
  return WriteOnePageDocument(MakeTarget(folder / "a.htm", QAVLEXO_FORMAT_HTML, language), page);
}

// Prints the number of groups, then each text with the top of its rule, then the number of different pictures.
constexpr char kChecker[] = R"py(
import html.parser, os, re, sys, urllib.parse
class Group(html.parser.HTMLParser):
    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag not in ('meta', 'br', 'img'): opened.append(tag)
        if tag == 'font': self.top = rules.pop(attributes['class'])
        if tag == 'img':
            path = os.path.join(os.path.dirname(sys.argv[1]), urllib.parse.unquote(urllib.parse.urlsplit(attributes['src']).path))
            assert open(path, 'rb').read(2) == b'\xff\xd8'
            pictures.add(path)
    def handle_endtag(self, tag): assert opened.pop() == tag
    def handle_data(self, data):
        if opened[-1:] == ['style']: rules.update(re.findall(r'font\.(\w+)\{[^}]*top:(\d+)px', data))
        elif data.strip(): print(data, self.top)
groups, pictures = re.findall('(?s)<html>.*?</html>', text := open(sys.argv[1]).read()), set()
assert ''.join(groups) == text
for group in groups:
    opened, rules = [], {}
    Group().feed(group)
    assert not opened and not rules
print(len(pictures), 'pictures in', min(len(groups), 2), 'groups or more')
)py";

TEST(Html, ManyPagesStackUpInWellFormedGroupsWhosePicturesResolve) {
  const TempFolder folder;
  const OutputTarget target = MakeTarget(folder / "a \"b\" #1%20é.html", QAVLEXO_FORMAT_HTML);
  std::string expected;
  for (int number = 0; number < 36; ++number) {
    SamplePage page(400, 300, number % 2 ? 3 : 1);
    AddGridBlock(page, 10, 0, "page" + std::to_string(number));
    AddTable(page, {10, 200}, {60, 160}, {{0, 0, ""}}).chars[0].code = u'c';
    AddPicture(page, {220, 60, 380, 200});
    ASSERT_EQ(WritePage(target, page, number == 0), WriterStatus::kOk);
    expected += "page" + std::to_string(number) + ' ' + std::to_string(int(number * 96.012)) + "\nc 0\n";
  }
  EXPECT_EQ(OutputOf("python3 -X utf8 -c " + Quote(kChecker) + ' ' + Quote(target.path)),
            expected + "36 pictures in 2 groups or more\n");
  EXPECT_EQ(FilesIn(folder.path).size(), 37u);
}

TEST(Html, ABareFileNameMeansTheCurrentFolder) {
  const TempFolder folder;
  SamplePage page;
  AddPicture(page, {300, 300, 601, 500});
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path);
  const std::string html = WriteOnePageDocument(MakeTarget("a.b.html", QAVLEXO_FORMAT_HTML), page);
  std::filesystem::current_path(previous);
  EXPECT_THAT(html, HasSubstr(R"(<img src="a.b_/img0.jpg" width="96" height="64">)"));
  EXPECT_EQ(LoadPicture(folder / "a.b_/img0.jpg").width, 150);
}

// A picture folder that is there already may be another user's, who can put links in it, or hold the pictures of an
// earlier document, which a cancel would then delete: the pictures go only into a folder that the document makes.
TEST(Html, APictureFolderThatIsThereAlreadyIsNotUsed) {
  namespace fs = std::filesystem;
  const TempFolder folder;
  const std::string pictures = folder / "a_", victim = folder / "victim";
  const struct {
    std::string name;
    std::function<void()> plant;
  } cases[] = {
      {"an empty folder", [&] { fs::create_directory(pictures); }},
      {"a folder with a link for the first picture",
       [&] {
         fs::create_directory(pictures);
         fs::create_symlink(victim, pictures + "/img0.jpg");
       }},
      {"a link to a folder", [&] { fs::create_directory_symlink(folder.path, pictures); }},
      {"an earlier document's pictures",
       [&] {
         fs::create_directory(pictures);
         WriteFile(pictures + "/img0.jpg", "earlier");
       }},
  };
  SamplePage page(400, 300);
  AddGridBlock(page, 10, 10, "Text");
  AddPicture(page, {200, 60, 380, 200});
  const OutputTarget target = MakeTarget(folder / "a.html", QAVLEXO_FORMAT_HTML);
  for (const auto& [name, plant] : cases) {
    SCOPED_TRACE(name);
    fs::remove_all(pictures);
    WriteFile(victim, "victim");
    plant();
    const std::set<std::string> before = FilesIn(folder.path);
    EXPECT_EQ(WritePage(target, page), WriterStatus::kFailed);
    RemoveOutputDocument(target);  // as a cancel does
    EXPECT_EQ(ReadFile(victim), "victim");
    EXPECT_EQ(FilesIn(folder.path), before);
  }
  fs::remove_all(pictures);
  EXPECT_EQ(WritePage(target, page), WriterStatus::kOk);
  EXPECT_EQ(FinishOutputDocument(target), WriterStatus::kOk);
  EXPECT_TRUE(fs::is_regular_file(pictures + "/img0.jpg"));
}

TEST(Html, ColourSpansAndItalicsNestAndIgnoreSpaces) {
  SamplePage page(400, 100, 3);
  const std::span<PageTextChar> chars = AddGridBlock(page, 0, 0, "<a b&\" c").lines[0].chars;
  chars[1].italic = chars[3].italic = chars[4].italic = true;
  chars[3].colour = {16, 0, 0};  // just close enough
  chars[4].colour = {200, 0, 0};
  chars[5].colour = chars[7].colour = {100, 0, 0};  // the mean of the two before
  EXPECT_THAT(HtmlOf(page),
              HasSubstr(R"(<font class="pos_0"><span style = "color:rgb(0,0,0);">&lt;<i>a&nbsp;b</i></span>)"
                        R"(<span style = "color:rgb(200,0,0);"><i>&amp;</i>&quot;&nbsp;c</span></font><br>)"));
}

TEST(Html, NeighbouringLinesShareASizeThatDiffersByOne) {
  SamplePage page;
  const std::span<PageTextLine> lines = AddGridBlock(page, 0, 0, "H\n,H\nH\n--").lines;
  lines[1].chars[1].bottom += 3;
  lines[2].chars[0].bottom += 10;
  EXPECT_THAT(HtmlOf(page), testing::ContainsRegex("size:20px.*top:19px;font-size:20px.*size:24px.*size:20px"));
}

TEST(Html, VerticalTextAndMergedCellsAreMarked) {
  SamplePage page;
  AddGridBlock(page, 1000, 10, "縦書", {.vertical = true});
  AddTable(page, {300, 450, 600, 900}, {300, 450, 600}, {{0, 0, "a", 2}, {0, 1, "b", 1, 2}, {1, 1, "c"}, {1, 2, "d"}});
  const std::string html = HtmlOf(page, LanguageId::kJapanese);
  EXPECT_THAT(html, HasSubstr(".vrti{writing-mode"));
  EXPECT_THAT(html, HasSubstr(R"(<div class="vrti">縦書</div></font>)"));
  EXPECT_THAT(html, testing::ContainsRegex(R"(left:96px;top:96px;width:192px.*width:48px.*width:48px.*width:96px.*)"
                                           R"(<tr>..<td  width=48 height=96 [^ ]* rowspan="2">.*)"
                                           R"(<td  width=144 height=48 [^ ]* colspan="2">.*</tr>..<tr>)"));
}

}  // namespace
}  // namespace qavlexo::test
