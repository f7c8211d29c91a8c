/*
 * Writes a page's text blocks and then its tables, cutting each line into runs and showing each
 * run with a single text call. One TextSetter travels through all of it: the page mode fixes its
 * fill and whether text is set out, each block changes its direction, and each run adds to the
 * characters shown. The map from glyphs back to text is made from that collection, so it comes
 * last. A failure at any step ends the writing, and the page is then given up as a whole.
 */
#include "output/pdf/page_text.h"

#include <cstdlib>

#include "output/pdf/fonts.h"
#include "output/pdf/text_runs.h"

namespace qavlexo {
namespace {

constexpr HPDF_RGBColor kBlack = {0, 0, 0};
constexpr HPDF_RGBColor kWhite = {1, 1, 1};
constexpr int kFittingReach = 5;  // points

struct TextSetter {
  const PdfPage& pdf;
  PdfRunRules rules;
  // When false, horizontal runs are sized to fill their place in the image.
  bool setOut;
  HPDF_RGBColor fill;  // unless the runs are cut by colour
  HPDF_Font font;
  // Reset for each block and table cell, so that sizes are not smoothed from one to the next.
  int previousSize;
  // The distinct UTF-16 codes of the page so far, tables included.
  std::set<char16_t> shown;
};

// In points from the page's top left corner: the left end of a baseline, or the head of a column.
struct TextOrigin {
  int x, y;
};

HPDF_RGBColor InHundredths(Rgb colour) {
  // Adding half a hundredth before the cut rounds to the nearest hundredth: level 128 gives
  // 0.50696, then 50 and 0.50, while 255 stays at 1.
  const auto round = [](uint8_t level) { return float(int((level / 255.0 + 0.005) * 100) * 0.01); };
  return {round(colour.red), round(colour.green), round(colour.blue)};
}

// `advance` is the width of a text in thousandths of the font size.
int WidthAt(float size, int advance) { return int(advance * size / 1000); }

// Tries the half-point sizes within five points of the estimate. With an advance of 2000 and 25
// points to fill, an estimate of 12 gives a width of 24 and misses by 1, while 12.5 gives 25 and
// wins. Sizes of zero or less are tried as 1.
float FitSizeToWidth(int estimate, int advance, int wantedWidth) {
  const auto miss = [&](float size) { return std::abs(WidthAt(size, advance) - wantedWidth); };
  float best = estimate;
  for (int halves = 2 * (estimate - kFittingReach); halves <= 2 * (estimate + kFittingReach); ++halves) {
    const float size = halves <= 0 ? 1 : std::min<float>(halves / 2.0f, kMaxPdfFontSize);
    // The strict comparison keeps the estimate when no other size does better, and otherwise the
    // smallest of equally good sizes.
    if (miss(size) < miss(best)) best = size;
  }
  return best;
}

TextOrigin RunOrigin(const TextSetter& setter, const PageTextLine& line, const PdfRun& run) {
  const auto points = [&](int pixels) { return WholePoints(setter.pdf, pixels); };
  const PageTextChar& first = run.chars.front();
  // This compares addresses, so a run has to view the line's own characters; a copy of them would
  // never count as the start.
  const bool startsLine = &first == line.chars.data();
  // Punctuation at the start of a line takes the line's left edge instead of its own.
  const int left = startsLine && IsUnicodePunctuation(first.code) ? line.left : first.left;
  if (!setter.rules.vertical) return {points(left), points(line.top) + points(Height(line))};
  if (startsLine) return {points(left), points(line.top)};
  // Later runs of a column move down to their own first character but keep the x of the line's
  // first one, so the column stays straight.
  return {points(line.chars.front().left), points(first.top)};
}

void ShowPdfText(const TextSetter& setter, const std::string& text, TextOrigin origin, float size,
                 HPDF_RGBColor colour) {
  const HPDF_Page page = setter.pdf.handle;
  HPDF_Page_BeginText(page);
  HPDF_Page_SetFontAndSize(page, setter.font, size);
  HPDF_Page_SetRGBFill(page, colour.r, colour.g, colour.b);
  // Origins count down from the top of the page, while the library counts up from the bottom.
  HPDF_Page_TextOut(page, origin.x, setter.pdf.height - origin.y, text.c_str());
  HPDF_Page_EndText(page);
}

// Returns the width shown, in points; empty on failure.
std::optional<int> WriteRun(TextSetter& setter, const PdfRun& run, TextOrigin origin) {
  const PdfRunRules& rules = setter.rules;
  std::u16string codes;
  for (const PageTextChar& character : run.chars) codes += character.code;
  // Recorded before encoding, as codes of the text and not of the font.
  setter.shown.insert(codes.begin(), codes.end());
  const std::optional<std::string> text = EncodePdfText(codes, rules.language);
  if (!text) return std::nullopt;

  const int advance =
      HPDF_Font_TextWidth(setter.font, reinterpret_cast<const HPDF_BYTE*>(text->data()), text->size()).width;
  float size = SmoothFontSize(run.fontSize, setter.previousSize);
  // The width to fill reaches from the run's origin to its right edge in the image. Across a
  // column that width says nothing about the length of the text, so vertical runs are fitted only
  // when they end at a change of style.
  if (!setter.setOut && (!rules.vertical || run.end == PdfRunEnd::kStyle)) {
    size = FitSizeToWidth(int(size), advance, int(PixelsToPoints(run.rightEdge, rules.resolution) - origin.x));
  }
  ShowPdfText(setter, *text, origin, size, rules.byColour ? InHundredths(run.chars.front().colour) : setter.fill);
  // Measured at the final size, so that a following run can start where this one ends.
  return WidthAt(size, advance);
}

// With `runsFollowOn`, each run starts where the one before it ended rather than at its place in the image.
bool WriteLines(TextSetter& setter, std::span<const PageTextLine> lines, bool runsFollowOn) {
  // The font depends on the direction, which may differ from one block to the next.
  setter.font = SelectPdfFont(setter.pdf, setter.rules.language, setter.rules.vertical);
  setter.previousSize = kNoPreviousFontSize;
  if (!setter.font) return false;
  for (const PageTextLine& line : lines) {
    std::optional<int> previousEnd;
    for (const PdfRun& run : CutIntoPdfRuns(line, setter.rules)) {
      TextOrigin origin = RunOrigin(setter, line, run);
      // A run that starts at 50 and is 30 points wide puts the next at 80, wherever the image had
      // it. The first run of each line keeps its own place.
      if (runsFollowOn && previousEnd) origin.x = *previousEnd;
      const std::optional<int> width = WriteRun(setter, run, origin);
      if (!width) return false;
      previousEnd = origin.x + *width;
    }
  }
  return true;
}

bool WritePdfTextBlocks(TextSetter& setter, std::span<const PageTextBlock> blocks, bool colourPage) {
  // A page without three channels has no ink colours to cut by, so its text keeps the common fill.
  setter.rules.byColour = setter.setOut && colourPage;
  return std::ranges::all_of(blocks, [&](const PageTextBlock& block) {
    setter.rules.vertical = block.vertical;
    // Vertical runs never follow on, because the returned width would move them sideways.
    return WriteLines(setter, block.lines, setter.setOut && !block.vertical);
  });
}

void StrokePdfLine(const PdfPage& pdf, const LayoutRule& rule) {
  HPDF_Page_SetLineWidth(pdf.handle, 1);
  HPDF_Page_MoveTo(pdf.handle, WholePoints(pdf, rule.x0), pdf.height - WholePoints(pdf, rule.y0));
  HPDF_Page_LineTo(pdf.handle, WholePoints(pdf, rule.x1), pdf.height - WholePoints(pdf, rule.y1));
  HPDF_Page_Stroke(pdf.handle);
}

bool WritePdfTables(TextSetter& setter, std::span<const PageTable> tables) {
  for (const PageTable& table : tables) {
    for (const LayoutRule& rule : table.rules) {
      // The rules of all tables are drawn before any cell text, so no line crosses over a letter.
      if (setter.setOut && rule.drawn) StrokePdfLine(setter.pdf, rule);
    }
  }
  // The blocks leave their last values behind, and a vertical last block would otherwise turn the
  // tables too.
  setter.rules.byColour = setter.rules.vertical = false;
  for (const PageTable& table : tables) {
    for (const PageTableCell& cell : table.cells) {
      if (!WriteLines(setter, cell.lines, /*runsFollowOn=*/false)) return false;
    }
  }
  return true;
}

}  // namespace

bool WritePdfText(const PdfPage& pdf, const OutputTarget& target, const OutputPage& page) {
  const PageMode mode = target.option.pageMode;
  const bool setOut = mode == QAVLEXO_PAGE_TEXT_AND_PICTURES;
  TextSetter setter{.pdf = pdf,
                    .rules = {.language = target.language, .resolution = page.resolution, .byWord = !setOut},
                    .setOut = setOut,
                    .fill = mode == QAVLEXO_PAGE_IMAGE_AND_TEXT ? kWhite : kBlack};
  // The order matters: `shown` is complete only after both blocks and tables have been written.
  return WritePdfTextBlocks(setter, page.document.text.blocks, Channels(page.image) == 3) &&
         WritePdfTables(setter, page.document.tables) && MapGlyphsToUnicode(pdf, target.language, setter.shown);
}

}  // namespace qavlexo
