// Runs layout analysis on a picture with the least work memory that the engine gives it.
#pragma once

#include <string>
#include <vector>

#include "base/language.h"
#include "layout/layout.h"
#include "support/typeset.h"

namespace qavlexo::test {

// At 300 dots per inch, cropped to multiples of 4.
constexpr int kA4Width = 2480;
constexpr int kA4Height = 3508;

struct AnalysisSettings {
  LanguageId language = LanguageId::kEnglish;
  ImageProcessOption options{.deskew = 1};
  ProgressSpan progress;
  RecognitionModels* models = nullptr;
  size_t arenaBytes = 0;  // 0 for what the engine would give
};

struct AnalysedPage {
  LayoutStatus status;
  Picture grey;  // as analysis left it: levelled and turned
  std::vector<LayoutRegion> regions;
  std::vector<LayoutRule> rules;
  std::vector<LayoutCell> cells;
};

// The picture is grey or in colour, and its sides are multiples of 4.
AnalysedPage AnalysePage(Picture source, const AnalysisSettings& settings = {});
AnalysedPage AnalyseZones(Picture source, const std::vector<BoxRect>& zones, const AnalysisSettings& settings = {});

std::vector<LayoutRegion> RegionsOfKind(const AnalysedPage& page, LayoutRegionKind kind);

// Fails the test unless the regions are the lines one to one and in order, each around its ink and close to it.
void ExpectLines(const std::vector<LayoutRegion>& regions, const std::vector<TypesetLine>& lines);

// Running text of that many words, in English unless Russian, Chinese or Japanese is asked for.
std::string SampleText(int words, LanguageId language = LanguageId::kEnglish);

}  // namespace qavlexo::test
