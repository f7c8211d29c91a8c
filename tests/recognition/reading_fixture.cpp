/*
 * Loads the recognition data of a language and reads a whole picture as one line of a zone.
 * ReadAsLine sets the global page size just for the call, but the selected language stays
 * selected. The result owns the context, work memory and page that the reading used. FoldShapes is
 * meant for both the read and the expected text, so that differences of mere shape drop out of the
 * comparison.
 */
#include "recognition/reading_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/language_files.h"
#include "base/strings.h"
#include "page/page_descriptor.h"
#include "platform/unicode.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

// The first character of a group stands for the whole group, so a Latin or Cyrillic O of either
// case becomes a zero. A character should be in one group only, as the first match wins.
constexpr std::u16string_view kSameShapes[] = {
    u"0OoОо", u"lIı", u"3Зз", u"Cc", u"Pp", u"Ss", u"Uu", u"Vv", u"Ww", u"Xx", u"Zz",  u"Çç",
    u"Ćć",    u"Óó",  u"Öö",  u"Śś", u"Şş", u"Üü", u"Źź", u"Żż", u"Вв", u"Гг", u"Дд",  u"Жж",
    u"Ии",    u"Йй",  u"Кк",  u"Лл", u"Мм", u"Нн", u"Пп", u"Рр", u"Сс", u"Тт", u"Уу",  u"Хх",
    u"Цц",    u"Чч",  u"Шш",  u"Щщ", u"Ъъ", u"Ыы", u"Ьь", u"Ээ", u"Юю", u"Яя", u"'‘’", u"\"“”„",
};

// Read once; empty for an empty name.
std::span<const std::byte> DataFile(std::string_view name) {
  // Adding a file to the map does not move the strings already there, so spans handed out earlier
  // stay valid. The keys are views, so the names must outlive the map.
  static std::map<std::string_view, std::string> files;
  if (name.empty()) return {};
  if (!files.contains(name)) files[name] = ReadFile(DataFolder() + "/" + std::string(name));
  return std::as_bytes(std::span(files[name]));
}

PageRect BoxAroundText(const Picture& picture) {
  Picture ink = picture;
  // The corner pixel is taken as paper, which lets light text on dark work too: on a background of
  // 20, a pixel of 230 is ink and one of 110 is not.
  for (uint8_t& pixel : ink.pixels) pixel = std::abs(pixel - picture.pixels[0]) > 100 ? kInk : kPaper;
  const BoxRect box = InkBounds(View(ink), Bounds(View(ink)));
  const BoxRect wider = MakeBoxRect(box.left - 2, box.right + 2, box.top - 2, box.bottom + 2);
  return SameSides<PageRect>(Intersection(wider, Bounds(View(ink))));
}

std::string TextOf(const PageResult& page) {
  std::u16string text;
  for (const ResultLine& line : Lines(page)) {
    if (!text.empty()) text += u'\n';
    for (const ResultChar& character : Chars(line)) {
      if (character.codes[0] != u' ') text += character.codes[0];
    }
  }
  return ToUtf8(text);
}

}  // namespace

std::unique_ptr<EngineContext> LoadContext(LanguageId language) {
  SelectLanguage(language);
  auto context = std::make_unique<EngineContext>();
  // The language must have an entry in the table, as the result is dereferenced at once.
  const LanguageFiles& names = *std::ranges::find(kLanguageFiles, language, &LanguageFiles::id);
  context->files = {DataFile(names.classifier.name), DataFile(names.templates.name), DataFile(kAlnumFileName),
                    DataFile(kSymbolFileName)};
  // A refusal fails the test but does not end it; the context is returned all the same.
  EXPECT_TRUE(ParseRecognitionData(context->files, language, context->models).IsAccepted());
  return context;
}

Picture TypesetLines(const std::string& markup, const std::string& font) {
  // Markup with two line breaks has three lines and gets a height of 340.
  Picture picture = BlankPicture(2400, 100 + 80 * (1 + std::ranges::count(markup, '\n')));
  DrawText(picture, 40, 40, markup, {.font = font});
  return picture;
}

ReadPicture ReadAsLine(Picture picture, LanguageId language, ZonePolarity polarity) {
  ReadPicture read = {LoadContext(language), std::vector<std::byte>(4 << 20), std::make_unique<PageResult>()};
  // A picture wider than the usual page widens the page with it.
  read.page->pageWidth = g_paddedWidth = std::max(picture.width, 2484);
  read.page->pageHeight = g_paddedHeight = 3512;
  const PageRect box = BoxAroundText(picture);
  LayoutBox piece = {box, 0, 0, 0, polarity};
  LayoutLine line = {box, 0, 0, 1, 0};
  RecognizeZone({box, {&line, 1}, {&piece, 1}}, 0, *read.context, View(picture), read.work, *read.page);
  g_paddedWidth = g_paddedHeight = 0;
  read.text = TextOf(*read.page);
  return read;
}

std::string FoldShapes(const std::string& text) {
  std::u16string folded;
  for (const char16_t code : ToUtf16(text)) {
    const auto group = std::ranges::find_if(kSameShapes, [&](auto shapes) { return IsOneOf(code, shapes); });
    if (code != u' ') folded += group != std::end(kSameShapes) ? group->front() : code;
    // The two halves of a yery do not touch; correction joins them.
    if (folded.ends_with(u"Ьl")) folded.replace(folded.size() - 2, 2, u"Ы");
  }
  return ToUtf8(folded);
}

}  // namespace qavlexo::test
