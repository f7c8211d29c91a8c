// Cuts a line into the runs that a PDF page shows with one operation each.
#pragma once

#include <vector>

#include "base/language.h"
#include "page/page_document.h"

namespace qavlexo {

constexpr int kMaxPdfFontSize = 72;

struct PdfRunRules {
  LanguageId language;
  int resolution;
  bool vertical;
  bool byWord;    // cut at spaces, and at the gaps of Chinese and Japanese, so that words can be placed one by one
  bool byColour;  // cut where the ink changes
};

enum class PdfRunEnd { kWord, kStyle, kLine };

struct PdfRun {
  std::span<const PageTextChar> chars;  // with the space that ended it
  int fontSize;                         // 1 to kMaxPdfFontSize points
  PdfRunEnd end;
  int rightEdge;  // in pixels: of the character that ended the run, which may be the first of the next
};

std::vector<PdfRun> CutIntoPdfRuns(const PageTextLine& line, const PdfRunRules& rules);

}  // namespace qavlexo
