/*
 * Checks the plain text and CSV writers by comparing the files they leave, mostly after Python has
 * decoded or parsed them. Pages come from AddGridBlock and AddTable, so most texts are known to
 * the character. One test skips the documents and compares whole code pages with Python's codecs;
 * the last fills files up to their size limit. Several tests read the file without finishing the
 * document, as each page is in the file once it is written.
 */
#include <gmock/gmock.h>

#include "output/code_pages.h"
#include "output/sample_page.h"
#include "support/commands.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

using enum LanguageId;

// The program is quoted here, but `arguments` goes to the shell as it stands, so callers quote
// their paths. UTF-8 mode keeps the output independent of the locale.
std::string Python(const std::string& program, const std::string& arguments) {
  return OutputOf("python3 -X utf8 -c " + Quote("import csv, sys\n" + program) + ' ' + arguments);
}

std::string Repeated(const std::string& text, int count) {
  std::string repeated;
  while (count-- > 0) repeated += text;
  return repeated;
}

TEST(PlainText, PythonReadsBackEveryEncoding) {
  const struct {
    OutputFormat format;
    LanguageId language;
    // `expected` is the text itself unless a case gives its own. These codecs keep the byte order
    // mark as a character, so the Unicode cases expect it. Characters that a code page lacks are
    // dropped, such as Ω in cp1252 and Қ in cp1251.
    std::string codec, text, expected = text;
  } cases[] = {
      {QAVLEXO_FORMAT_TEXT_UTF8, kRussian, "utf-8", "Ёж é 一", "\uFEFFЁж é 一"},
      {QAVLEXO_FORMAT_TEXT_UTF16BE, kRussian, "utf-16-be", "Ёж é 一", "\uFEFFЁж é 一"},
      {QAVLEXO_FORMAT_TEXT_UTF16LE, kRussian, "utf-16-le", "Ёж é 一", "\uFEFFЁж é 一"},
      {QAVLEXO_FORMAT_TEXT_CODE_PAGE, kFrench, "cp1252", "œuf à 5 €, Ωmega", "œuf à 5 €, mega"},
      {QAVLEXO_FORMAT_TEXT_CODE_PAGE, kPolish, "cp1250", "Zażółć gęślą"},
      {QAVLEXO_FORMAT_TEXT_CODE_PAGE, kTurkish, "cp1254", "İğne ışık"},
      {QAVLEXO_FORMAT_TEXT_CODE_PAGE, kLatvian, "cp1257", "Ķēniņš ļoti"},
      {QAVLEXO_FORMAT_TEXT_CODE_PAGE, kUkrainian, "cp1251", "Ґанок їжі №"},
      {QAVLEXO_FORMAT_TEXT_CODE_PAGE, kKazakh, "cp1251", "Қазақ", "аза"},
      {QAVLEXO_FORMAT_TEXT_CODE_PAGE, kChineseSimplified, "gbk", "汉字 A é"},
      {QAVLEXO_FORMAT_TEXT_CODE_PAGE, kChineseTraditional, "cp950", "漢字，A"},
      {QAVLEXO_FORMAT_TEXT_CODE_PAGE, kJapanese, "cp932", "あ漢ｶ A"},
      {QAVLEXO_FORMAT_TEXT_CODE_PAGE, kKoreanMixed, "cp949", "똠 가漢"},
  };
  const TempFolder folder;
  for (const auto& [format, language, codec, text, expected] : cases) {
    // The grid draws nothing, so a tiny picture will do even though the boxes reach beyond it.
    SamplePage page(8, 8);
    AddGridBlock(page, 0, 0, text);
    WriteOnePageDocument(MakeTarget(folder / "a.TXT", format, language), page);
    EXPECT_EQ(Python("sys.stdout.write(open(sys.argv[1], 'rb').read().decode(sys.argv[2]))",
                     Quote(folder / "a.TXT") + ' ' + codec),
              expected + "\r\n");
  }
}

TEST(PlainText, SetsApartLinesCellsAndPages) {
  const TempFolder folder;
  const OutputTarget target = MakeTarget(folder / "a.txt", QAVLEXO_FORMAT_TEXT_UTF8);
  const SamplePage blank;
  SamplePage page;
  AddGridBlock(page, 10, 10, "AB\nC");
  AddGridBlock(page, 10, 200, "D");
  AddTable(page, {10, 300, 600}, {300, 500, 700}, {{0, 0, "x\ny"}, {0, 1, "b"}, {1, 0, ""}, {1, 1, "d"}});
  // A line break inside a cell is written like the one at the end of a row, and cells are parted
  // by a tab. The empty cell's placeholder comes out as a no-break space.
  const std::string text = "AB\r\nC\r\nD\r\nx\r\ny\tb\r\n\u00A0\td\r\n";

  WriteFile(target.path, "an older document");
  // A first page replaces whatever the file held, and a blank one leaves just the byte order mark.
  EXPECT_EQ(WriteOnePageDocument(target, blank), "\uFEFF");
  EXPECT_EQ(WritePage(target, page), WriterStatus::kOk);
  EXPECT_EQ(WritePage(target, blank, false), WriterStatus::kOk);
  EXPECT_EQ(WritePage(target, page, false), WriterStatus::kOk);
  // The blank page in the middle adds nothing of its own: the two others are still parted by a
  // single empty line.
  EXPECT_EQ(ReadFile(target.path), "\uFEFF" + text + "\r\n" + text);
}

TEST(CodePages, HoldExactlyTheCodesOfPythonsCodecsAndPreferTheHigherOfTwo) {
  // The loop goes up through the codes, so when two decode to the same character the higher one
  // overwrites the lower in `table`. Private use characters are left out. The two lines before the
  // last add single bytes that the two-byte range misses; for cp932, 0xA1 + 0xFEC0 gives U+FF61.
  const std::string program = R"(
codec, table = sys.argv[1], {}
for code in range(0x80, 0x100) if codec.startswith('cp125') else range(0x8140, 0x10000):
    data = code.to_bytes(1 + (code > 255), 'big')
    try: text = data.decode(codec)
    except UnicodeError: continue
    if len(text) == 1 and not '\ue000' <= text <= '\uf8ff' and not (codec == 'cp950' and 0xC6A1 <= code <= 0xC7FC):
        table[text] = data
if codec == 'cp936': table['€'] = b'\x80'
if codec == 'cp932': table.update({chr(code + 0xFEC0): bytes([code]) for code in range(0xA1, 0xE0)})
sys.stdout.buffer.write(b''.join(table[text] for text in sorted(table)))
)";
  std::u16string everyCharacter;
  // In rising order, to match the sorted table. Characters that the code page lacks must add no
  // bytes, or the two results differ.
  for (int code = 0x80; code <= 0xFFFF; ++code) everyCharacter += char16_t(code);
  // 936 comes first and last, so it is also converted after the other code pages have been used.
  for (const int number : {936, 950, 932, 949, 1250, 1251, 1252, 1254, 1257, 936}) {
    // Comparing inside EXPECT_TRUE keeps a failure from printing two long byte strings.
    EXPECT_TRUE(ConvertToCodePage(everyCharacter, CodePage(number)) == Python(program, "cp" + std::to_string(number)))
        << number;
  }
}

TEST(Csv, PythonReadsBackQuotesBrokenCellsAndALongBlock) {
  const TempFolder folder;
  const OutputTarget target = MakeTarget(folder / "a.csv", QAVLEXO_FORMAT_CSV);
  const std::string longLine = Repeated("ж", 200);
  SamplePage first;
  AddGridBlock(first, 10, 10, "Total\nHe said \"no\", twice");
  AddTable(first, {10, 300, 600}, {300, 500, 700}, {{0, 0, "x\ny"}, {0, 1, "\"b"}, {1, 0, "c"}, {1, 1, "d"}});
  SamplePage second;
  // Each line has 200 characters of two bytes, so the block's 30 lines come to 12,000 bytes before
  // quotes and separators.
  AddGridBlock(second, 10, 10, Repeated(longLine + '\n', 29) + longLine);
  ASSERT_EQ(WritePage(target, first), WriterStatus::kOk);
  ASSERT_EQ(WritePage(target, second, false), WriterStatus::kOk);

  EXPECT_THAT(ReadFile(target.path), testing::StartsWith("\uFEFF\"Total\",\n"));
  // Each field is followed by a comma, which Python reads as one more, empty field: hence the '|'
  // at the end of each row. The empty line after a block or table reads as an empty row.
  // newline='' keeps the \r\n inside the broken cell apart from the \n that ends a row.
  EXPECT_EQ(Python("for row in csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline='')): print('|'.join(row))",
                   Quote(target.path)),
            "Total|\nHe said \"no\", twice|\n\nx\r\ny|\"b|\nc|d|\n\n" + Repeated(longLine + "|\n", 30) + "\n");
}

TEST(TextFormats, TextMayFillTheLimitButCsvMayNot) {
  constexpr size_t kLimit = 1 << 20;
  const TempFolder folder;
  // With what each format adds, a page of the given line comes to 256 bytes.
  const struct {
    std::string name;
    OutputFormat format;
    int firstLine, laterLine;
    size_t bytesKept;
  } cases[] = {{"a.txt", QAVLEXO_FORMAT_TEXT_UTF8, 251, 252, kLimit},
               {"a.csv", QAVLEXO_FORMAT_CSV, 251, 251, kLimit - 256 + 3}};
  for (const auto& [name, format, firstLine, laterLine, bytesKept] : cases) {
    OutputTarget target = MakeTarget(folder / name, format);
    // One unit is 1 MiB, the kLimit above.
    target.option.sizeLimit = 1;
    SamplePage first(8, 8), later(8, 8);
    AddGridBlock(first, 0, 0, std::string(firstLine, 'a'));
    AddGridBlock(later, 0, 0, std::string(laterLine, 'b'));
    // These formats need neither image nor working memory, so both are left empty. In text, the
    // first page is 3 + 251 + 2 bytes and later ones 2 + 252 + 2, so 4096 pages fill the limit
    // exactly. In CSV, a page is 251 characters, two quotes, a comma and two line ends, and the
    // file has 3 bytes more for its mark: 4095 pages make 1,048,323 bytes, and another would pass
    // the limit.
    WriterStatus status = WriteDocumentPage(target, {first.document, {}, 300, true, {}});
    while (!Failed(status)) status = WriteDocumentPage(target, {later.document, {}, 300, false, {}});
    EXPECT_EQ(status, WriterStatus::kSizeLimit);
    // The page that did not fit must leave no part of itself in the file.
    EXPECT_EQ(ReadFile(target.path).size(), bytesKept) << name;
  }
}

}  // namespace
}  // namespace qavlexo::test
