/*
 * Exercises the HTML output from page to finished file: a test fills a SamplePage, writes it to a
 * target in a TempFolder and inspects the markup, the folder of pictures beside it, or both. Pages
 * have 300 pixels to the inch and the markup 96, so 300 turns into 96 throughout the expectations.
 * The picture folder is named after the document, with an underscore for the extension: "a.html"
 * has "a_". Tests of a cancel call BeginOutputDocument, WritePage and RemoveOutputDocument, in
 * that order.
 */
#include <gmock/gmock.h>

#include <unistd.h>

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

// The tops grow over the whole file although it is split into at least two html groups, and each
// group must carry the rules of its own classes. The checker pops a rule at its font tag, so a
// class without a rule, or one used twice, raises, and a rule left over fails the assertion.
TEST(Html, ManyPagesStackUpInWellFormedGroupsWhosePicturesResolve) {
  const TempFolder folder;
  // These characters have a meaning in an attribute or a URL. The checker unquotes each src once,
  // so the percent sign of the literal %20 must itself be escaped, or it would turn into a space
  // and the picture would not open.
  const OutputTarget target = MakeTarget(folder / "a \"b\" #1%20é.html", QAVLEXO_FORMAT_HTML);
  std::string expected;
  for (int number = 0; number < 36; ++number) {
    SamplePage page(400, 300, number % 2 ? 3 : 1);
    AddGridBlock(page, 10, 0, "page" + std::to_string(number));
    AddTable(page, {10, 200}, {60, 160}, {{0, 0, ""}}).chars[0].code = u'c';
    AddPicture(page, {220, 60, 380, 200});
    ASSERT_EQ(WritePage(target, page, number == 0), WriterStatus::kOk);
    // A page of 300 pixels is 96 CSS pixels high, so page 35 starts at 35 * 96 = 3360; the factor
    // gives 3360.42, which the cast cuts to the same.
    expected += "page" + std::to_string(number) + ' ' + std::to_string(int(number * 96.012)) + "\nc 0\n";
  }
  EXPECT_EQ(OutputOf("python3 -X utf8 -c " + Quote(kChecker) + ' ' + Quote(target.path)),
            expected + "36 pictures in 2 groups or more\n");
  EXPECT_EQ(FilesIn(folder.path).size(), 37u);
}

TEST(Html, ABareFileNameMeansTheCurrentFolder) {
  const TempFolder folder;
  SamplePage page;
  // The box is 301 pixels wide: 301 * 96 / 300 = 96.32 is shown as 96, and the stored picture has
  // half the pixels, 150.
  AddPicture(page, {300, 300, 601, 500});
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path);
  const std::string html = WriteOnePageDocument(MakeTarget("a.b.html", QAVLEXO_FORMAT_HTML), page);
  std::filesystem::current_path(previous);
  // Only the last extension gives way to the underscore, so the first dot stays.
  EXPECT_THAT(html, HasSubstr(R"(<img src="a.b_/img0.jpg" width="96" height="64">)"));
  EXPECT_EQ(LoadPicture(folder / "a.b_/img0.jpg").width, 150);
}

struct PictureFolderCase {
  std::string name;
  std::function<void()> plant;
};

// Another user's picture folder, one that others may write to, or a link to one may hold links that they put there
// under the pictures' names: it is not used, and a cancel leaves all as it was.
TEST(Html, APictureFolderThatOthersMayWriteToIsNotUsed) {
  namespace fs = std::filesystem;
  const TempFolder folder;
  const std::string pictures = folder / "a_", victim = folder / "victim";
  // The link has the name of the first picture, so writing into the folder could overwrite victim
  // through it. The permissions are added to those that the new folder has, since replacing them
  // would take away the owner's own access; perms::none thus changes nothing.
  const auto withLink = [&](fs::perms permissions) {
    fs::create_directory(pictures);
    fs::create_symlink(victim, pictures + "/img0.jpg");
    fs::permissions(pictures, permissions, fs::perm_options::add);
  };
  std::vector<PictureFolderCase> cases = {
      {"a link to a folder of the caller's", [&] { fs::create_directory_symlink(folder.path, pictures); }},
      {"a file", [&] { WriteFile(pictures, "file"); }},
      {"a folder that the group may write to", [&] { withLink(fs::perms::group_write); }},
      {"a folder that anyone may write to", [&] { withLink(fs::perms::others_write); }},
  };
  // Only the superuser can give a folder to another user.
  if (geteuid() == 0) {
    cases.push_back({"another user's folder", [&] {
                       withLink(fs::perms::none);
                       ASSERT_EQ(lchown(pictures.c_str(), geteuid() + 4321, getegid()), 0);
                     }});
  }
  SamplePage page(400, 300);
  AddGridBlock(page, 10, 10, "Text");
  AddPicture(page, {200, 60, 380, 200});
  const OutputTarget target = MakeTarget(folder / "a.html", QAVLEXO_FORMAT_HTML);
  for (const auto& [name, plant] : cases) {
    SCOPED_TRACE(name);
    // In the first case this removes the link and not the folder that it leads to, which is the
    // test's own.
    fs::remove_all(pictures);
    WriteFile(victim, "victim");
    plant();
    // Taken after plant, so the planted entries are part of what must survive.
    const std::set<std::string> before = FilesIn(folder.path);
    BeginOutputDocument(target);
    EXPECT_EQ(WritePage(target, page), WriterStatus::kFailed);
    RemoveOutputDocument(target);  // as a cancel does
    EXPECT_EQ(ReadFile(victim), "victim");
    EXPECT_EQ(FilesIn(folder.path), before);
  }
}

// A host that writes the same document again finds the picture folder of its own there: each picture replaces what is
// under its name, a link itself rather than the file that it leads to, and a cancel removes only what the call wrote.
TEST(Html, TheCallersOwnPictureFolderIsUsedAgain) {
  namespace fs = std::filesystem;
  const TempFolder folder;
  const std::string pictures = folder / "a_", victim = folder / "victim";
  SamplePage page(400, 300);
  AddGridBlock(page, 10, 10, "Text");
  AddPicture(page, {200, 60, 380, 200});
  const OutputTarget target = MakeTarget(folder / "a.html", QAVLEXO_FORMAT_HTML);
  const PictureFolderCase cases[] = {
      {"the document written before", [&] { WriteOnePageDocument(target, page); }},
      {"a link for the first picture",
       [&] {
         fs::create_directory(pictures);
         fs::create_symlink(victim, pictures + "/img0.jpg");
       }},
      {"a longer document's pictures",
       [&] {
         fs::create_directory(pictures);
         // This is no JPEG, so loading img0.jpg below succeeds only if it was replaced.
         WriteFile(pictures + "/img0.jpg", "earlier");
         WriteFile(pictures + "/img1.jpg", "earlier");
       }},
  };
  // The kept documents come first, so the cancelled round starts with an output file from an
  // earlier document, and the cancel is expected to remove that path too.
  for (const bool cancelled : {false, true}) {
    for (const auto& [name, plant] : cases) {
      SCOPED_TRACE(name + (cancelled ? ", cancelled" : ""));
      fs::remove_all(pictures);
      WriteFile(victim, "victim");
      plant();
      // True only for the longer document: this page has one picture, so img1.jpg is not written
      // and must outlast both endings.
      const bool hadSecond = fs::exists(pictures + "/img1.jpg");
      BeginOutputDocument(target);
      ASSERT_EQ(WritePage(target, page), WriterStatus::kOk);
      // symlink_status looks at the entry itself; status would follow a link left in place and
      // report a regular file as well.
      EXPECT_EQ(fs::symlink_status(pictures + "/img0.jpg").type(), fs::file_type::regular);
      EXPECT_EQ(LoadPicture(pictures + "/img0.jpg").width, 90);
      if (cancelled) {
        RemoveOutputDocument(target);
      } else {
        EXPECT_EQ(FinishOutputDocument(target), WriterStatus::kOk);
      }
      EXPECT_EQ(ReadFile(victim), "victim");
      EXPECT_EQ(fs::exists(target.path), !cancelled);
      EXPECT_EQ(fs::exists(pictures + "/img0.jpg"), !cancelled);
      EXPECT_EQ(fs::exists(pictures + "/img1.jpg"), hadSecond);
      EXPECT_TRUE(fs::is_directory(pictures));
      EXPECT_THAT(FilesIn(pictures), testing::Each(testing::StartsWith("img")));
    }
  }
}

// The folder is there for a document without pictures too, and goes with a cancel when the document made it.
TEST(Html, ADocumentMakesItsPictureFolderEvenWithoutPictures) {
  namespace fs = std::filesystem;
  const TempFolder folder;
  SamplePage page(400, 300);
  AddGridBlock(page, 10, 10, "Text");
  const OutputTarget target = MakeTarget(folder / "a.html", QAVLEXO_FORMAT_HTML);
  WriteOnePageDocument(target, page);
  EXPECT_TRUE(fs::is_directory(folder / "a_"));
  // This takes only an empty folder and throws otherwise, so it also shows that nothing was put
  // there. The second document must then make the folder again.
  fs::remove(folder / "a_");
  BeginOutputDocument(target);
  ASSERT_EQ(WritePage(target, page), WriterStatus::kOk);
  RemoveOutputDocument(target);
  EXPECT_FALSE(fs::exists(folder / "a_"));
  EXPECT_TRUE(FilesIn(folder.path).empty());
}

TEST(Html, ColourSpansAndItalicsNestAndIgnoreSpaces) {
  SamplePage page(400, 100, 3);
  const std::span<PageTextChar> chars = AddGridBlock(page, 0, 0, "<a b&\" c").lines[0].chars;
  // The space at index 2 is not italic, yet it stays inside the element that holds a and b.
  // Italics go on from 3 to 4 across a change of colour, where the element must be closed and
  // opened again to stay nested in its span.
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
  // 3 pixels are 0.96 CSS pixels, a difference of about one, so the line stays at 20. The 10
  // pixels below are 3.2, enough for the next line to get a size of its own, 24.
  lines[1].chars[1].bottom += 3;
  lines[2].chars[0].bottom += 10;
  EXPECT_THAT(HtmlOf(page), testing::ContainsRegex("size:20px.*top:19px;font-size:20px.*size:24px.*size:20px"));
}

TEST(Html, VerticalTextAndMergedCellsAreMarked) {
  SamplePage page;
  AddGridBlock(page, 1000, 10, "縦書", {.vertical = true});
  // The last two numbers of a cell are the rows and columns that it spans. Cell a is 300 pixels
  // high over two rows, hence 96, and b is 150 + 300 = 450 wide, hence 144. The second row starts
  // with c, since a already covers its first column.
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
