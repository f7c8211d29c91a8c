/*
 * Typesets the benchmark's input pages from built-in prose and saves them as PNG files.
 * SaveFullPage repeats a paragraph, draws it within the margins and writes the same string beside
 * the picture, so the truth comes from the text and not from a recogniser. The colour page comes
 * ready drawn from MakeOfficePage and gets no truth file.
 */
#include "pages.h"

#include "support/folders.h"
#include "support/office_page.h"
#include "support/prose.h"
#include "support/typeset.h"

namespace qavlexo::bench {
namespace {

using namespace test;

constexpr char kChinese[] =
    "早上八点，火车慢慢离开了车站，坐在窗边的老人开始看报纸。外面的田野还笼罩在浓雾里，远处的村庄若隐若现。"
    "车厢里一直没有人说话，直到列车员走进来，在过桥之前轻声请大家出示车票。孩子们兴奋地望着河面上的渔船。";

struct PaperSize {
  int width, height;  // in pixels at 300 dpi
};
constexpr PaperSize kA4 = {2480, 3508};
constexpr PaperSize kA5 = {1748, 2480};
constexpr int kMargin = 250;

void SaveFullPage(const std::string& stem, const std::string& paragraph, int copies, TextStyle style,
                  PaperSize paper = kA4) {
  std::string text;
  // Running on: paragraphs that all broke alike would line their spaces up into gutters.
  for (int i = 0; i < copies; ++i) text += paragraph + (style.language == "zh-cn" ? "" : " ");
  Picture page = BlankPicture(paper.width, paper.height);
  // The column is what the two margins leave: 2480 - 500 = 1980 pixels on A4, 1248 on A5.
  style.width = paper.width - 2 * kMargin;
  DrawText(page, kMargin, kMargin, text, style);
  SavePicture(page, stem + ".png");
  WriteFile(stem + ".truth", text);
}

// The language must have an entry in AlphabeticProse, as the search result is dereferenced at
// once.
const char* ProseIn(EngineLanguage language) {
  return std::ranges::find(AlphabeticProse(), language, &Prose::language)->text;
}

}  // namespace

void TypesetPages(const std::string& folder) {
  SaveFullPage(folder + "/en", ProseIn(QAVLEXO_LANGUAGE_ENGLISH), 17, {.font = "Liberation Serif 11"});
  SaveFullPage(folder + "/en-a5", ProseIn(QAVLEXO_LANGUAGE_ENGLISH), 6, {.font = "Liberation Serif 11"}, kA5);
  SaveFullPage(folder + "/ru", ProseIn(QAVLEXO_LANGUAGE_RUSSIAN), 17, {.font = "Liberation Serif 11"});
  SaveFullPage(folder + "/zh-hans", kChinese, 13,
               {.font = "AR PL SungtiL GB 12", .lineSpacing = 1.4, .language = "zh-cn"});
  SavePicture(MakeOfficePage().picture, folder + "/colour.png");
}

}  // namespace qavlexo::bench
