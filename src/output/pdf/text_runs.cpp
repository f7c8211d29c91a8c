/*
 * Cuts one line of recognised text into runs, each a span into the line's own characters with a
 * font size and the reason it ended. A cutter takes the characters in order and holds one open run
 * with the sum of the sizes measured in it. A character may close that run before it starts a new
 * one, while a space can close the run it has just joined. The runs own no characters, so the line
 * must outlive them.
 */
#include "output/pdf/text_runs.h"

#include <cstdlib>

#include "output/font_size.h"
#include "output/pdf/page_objects.h"

namespace qavlexo {
namespace {

constexpr int kWidestGapInWord = 10;  // pixels
constexpr int kLargestSizeStep = 100;
constexpr int kLargestSquaredColourStep = 1000;

// The size for runs without a measured character. The line must not be empty, as front() is read
// unchecked.
int LineFontSize(const PageTextLine& line, const PdfRunRules& rules) {
  const PageTextChar& first = line.chars.front();
  const double thickness = PixelsToPoints(rules.vertical ? Width(line) : Height(line), rules.resolution);
  const int size = IsUnicodePunctuation(first.code) ? int(thickness * 0.811 * 1.42)
                                                    : EstimateFontSizePdf(first, rules.language, rules.resolution);
  return std::min(size, kMaxPdfFontSize);
}

bool IsGapBetweenWords(const PageTextChar& previous, const PageTextChar& next, const PdfRunRules& rules) {
  if (!IsChinese(rules.language) && rules.language != LanguageId::kJapanese) return false;
  return std::abs(rules.vertical ? next.top - previous.bottom : next.left - previous.right) > kWidestGapInWord;
}

// A difference of 18 in each channel gives 972 and passes as the same ink; 19 gives 1083 and does
// not.
bool IsOtherColour(Rgb a, Rgb b) {
  const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
  return red * red + green * green + blue * blue > kLargestSquaredColourStep;
}

struct RunCutter {
  const PdfRunRules& rules;
  int lineSize;
  std::span<const PageTextChar> open;
  int sizeSum = 0;
  int sizeCount = 0;
  std::vector<PdfRun> runs;
};

// The span is rebuilt from its old start to just past this character, so characters must come in
// array order with none skipped.
void Extend(RunCutter& cutter, const PageTextChar& character) {
  cutter.open = {cutter.open.empty() ? &character : cutter.open.data(), &character + 1};
}

void EndRun(RunCutter& cutter, PdfRunEnd end, const PageTextChar& cause) {
  const int size = cutter.sizeCount > 0 ? cutter.sizeSum / cutter.sizeCount : cutter.lineSize;
  cutter.runs.push_back({cutter.open, std::clamp(size, 1, kMaxPdfFontSize), end, cause.right});
  cutter.open = {};
  cutter.sizeSum = cutter.sizeCount = 0;
}

// Punctuation is not measured, so at the start of a run it joins whatever letter follows. A
// positive count also means that the run is not empty, which front() needs.
bool ChangesStyle(const RunCutter& cutter, const PageTextChar& character, int size) {
  if (cutter.sizeCount == 0) return false;
  return std::abs(size - cutter.lineSize) > kLargestSizeStep ||
         (cutter.rules.byColour && IsOtherColour(character.colour, cutter.open.front().colour));
}

void AddCharacter(RunCutter& cutter, const PageTextChar& character) {
  const PdfRunRules& rules = cutter.rules;
  if (rules.byWord && !cutter.open.empty()) {
    if (character.code == u' ') {
      Extend(cutter, character);
      return EndRun(cutter, PdfRunEnd::kWord, character);
    }
    if (IsGapBetweenWords(cutter.open.back(), character, rules)) EndRun(cutter, PdfRunEnd::kWord, character);
  }
  if (!IsUnicodePunctuation(character.code)) {
    const int size = EstimateFontSizePdf(character, rules.language, rules.resolution);
    if (ChangesStyle(cutter, character, size)) EndRun(cutter, PdfRunEnd::kStyle, character);
    cutter.sizeSum += size;
    ++cutter.sizeCount;
  }
  Extend(cutter, character);
}

}  // namespace

std::vector<PdfRun> CutIntoPdfRuns(const PageTextLine& line, const PdfRunRules& rules) {
  RunCutter cutter{rules, LineFontSize(line, rules)};
  for (const PageTextChar& character : line.chars) AddCharacter(cutter, character);
  // When a space has just closed the last word, nothing is open and the line ends without a kLine
  // run.
  if (!cutter.open.empty()) EndRun(cutter, PdfRunEnd::kLine, line.chars.back());
  return std::move(cutter.runs);
}

}  // namespace qavlexo
