/*
 * Runs the layout engine on a test picture and hands back copies that outlive the call. Both entry
 * points go through one runner, which selects the language, lends the engine an arena and
 * full-size lists, and afterwards trims the lists to what was found. The rest helps tests to pick
 * regions, compare them with typeset lines and make repeatable sample text.
 */
#include "analysed_page.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <sstream>

#include "page/page_descriptor.h"

namespace qavlexo::test {
namespace {

// A page of 640 by 600 pads to 644 * 604 = 388976 bytes, and even six times that is below the
// floor of 10 MiB, so it gets 10 MiB + 512 KiB = 11010048 bytes.
size_t SmallestArena(const Picture& page) {
  const size_t padded = size_t(page.width + 4) * (page.height + 4);
  return std::max<size_t>(page.width * page.height > kLargePagePixels ? padded * 3 / 2 : padded * 6, 10 << 20) +
         (512 << 10);
}

// The status is only stored, so the caller must check it before relying on the lists.
template <class Analyse>
AnalysedPage RunAnalysis(Picture source, const AnalysisSettings& settings, Analyse analyse) {
  SelectLanguage(settings.language);
  // The lists start at full length because the engine writes into their storage and cannot make
  // them grow.
  AnalysedPage result{LayoutStatus::kOk, source.channels == 1 ? source : ToGrey(source),
                      std::vector<LayoutRegion>(kMaxLayoutRegions), std::vector<LayoutRule>(kMaxLayoutRules),
                      std::vector<LayoutCell>(kMaxLayoutCells)};
  // Not zeroed, as the engine's is not.
  std::vector<std::byte> arena(settings.arenaBytes ? settings.arenaBytes : SmallestArena(source), std::byte{0xA5});
  // The engine works directly on the pixels of the result, so neither they nor the lists may be
  // reallocated before it returns.
  LayoutPageImage page{ImageOf(source), View(result.grey), false};
  LayoutLists lists{{result.regions}, {result.rules}, {result.cells}};
  result.status = analyse({arena, settings.options, settings.progress, settings.models}, page, lists);
  // Analysis may change the size of the grey page through its view, and the picture that owns the
  // pixels has to follow.
  result.grey.width = page.grey.width;
  result.grey.height = page.grey.height;
  result.regions.resize(lists.regions.count);
  result.rules.resize(lists.rules.count);
  result.cells.resize(lists.cells.count);
  return result;
}

// Blanks mark where the text is cut into words, also in Chinese and Japanese; punctuation stays
// with the word before it. Languages not named here get English.
const char* Vocabulary(LanguageId language) {
  if (language == LanguageId::kRussian) {
    return "утром река была тихой и только рыбаки у старого моста ждали первого солнца, пока город просыпался. Дорога";
  }
  if (language == LanguageId::kJapanese) {
    return "朝の 川は 静かで、 古い 橋の 近くに 漁師が 集まり、 町が 目を 覚ますまで 太陽を 待っていた。 電車 図書館 "
           "新聞を 読む";
  }
  if (IsChinese(language))
    return "清晨 河面 很安静， 渔民 在老桥 旁边 等待 第一缕 阳光。 城市 慢慢 醒来 图书馆 报纸 火车";
  return "the river was quiet early in morning, and only fishermen by old bridge kept waiting for daylight while "
         "their town slept. Every journey begins with a question";
}

}  // namespace

AnalysedPage AnalysePage(Picture source, const AnalysisSettings& settings) {
  return RunAnalysis(std::move(source), settings,
                     [](const LayoutRequest& request, LayoutPageImage& page, LayoutLists& lists) {
                       return AnalysePageLayout(request, page, Bounds(page.grey), lists);
                     });
}

AnalysedPage AnalyseZones(Picture source, const std::vector<BoxRect>& zones, const AnalysisSettings& settings) {
  return RunAnalysis(std::move(source), settings,
                     [&](const LayoutRequest& request, LayoutPageImage& page, LayoutLists& lists) {
                       // Only the list of regions is passed on, so rules and cells come back
                       // empty.
                       return AnalyseZoneLayout(request, page, zones, lists.regions);
                     });
}

std::vector<LayoutRegion> RegionsOfKind(const AnalysedPage& page, LayoutRegionKind kind) {
  std::vector<LayoutRegion> regions = page.regions;
  std::erase_if(regions, [=](const LayoutRegion& region) { return region.kind != kind; });
  return regions;
}

void ExpectLines(const std::vector<LayoutRegion>& regions, const std::vector<TypesetLine>& lines) {
  // A differing count leaves this function at once, which keeps the indexing below within both
  // lists; the calling test itself runs on.
  ASSERT_EQ(regions.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const LayoutRegion& region = regions[i];
    const TypesetLine& line = lines[i];
    // An accent may stick out by a few pixels; at the ends a line may stop short of a small mark.
    const int slack = std::max(Height(line), 24);
    // For a line at x 100..900, y 200..230 the slack is 30: its region must cover x 130..870, y
    // 206..226 and stay within x 70..930, y 185..245.
    EXPECT_TRUE(
        Contains(region, MakeBoxRect(line.left + slack, line.right - slack, line.top + 6, line.bottom - 4)) &&
        Contains(MakeBoxRect(line.left - slack, line.right + slack, line.top - slack / 2, line.bottom + slack / 2),
                 region))
        << "line " << i << " lies at x " << line.left << ".." << line.right << ", y " << line.top << ".." << line.bottom
        << ", its region at x " << region.left << ".." << region.right << ", y " << region.top << ".." << region.bottom;
  }
}

std::string SampleText(int words, LanguageId language) {
  std::istringstream stream(Vocabulary(language));
  const std::vector<std::string> vocabulary{std::istream_iterator<std::string>(stream), {}};
  // Seeded with the word count, so equal arguments give equal text, but a longer text does not
  // begin with a shorter one. For one English word the first number is 48271, and 48271 % 27 = 22
  // picks "journey".
  std::minstd_rand random(words);
  std::string text;
  for (int i = 0; i < words; ++i) {
    // Chinese and Japanese words are run together, as those scripts are written without blanks.
    text += (i == 0 || IsCjk(language) ? "" : " ") + vocabulary[random() % vocabulary.size()];
  }
  return text;
}

}  // namespace qavlexo::test
