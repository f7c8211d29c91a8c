/*
 * Turns the text blocks and tables of a page into XPS markup, appended to one string. A line of
 * text becomes one or more Glyphs elements, split where the size of its characters jumps; a
 * vertical line stays in one element. Positions go from pixels to XPS units through the style's
 * resolution. A GlyphSetter carries the previous font size from run to run within one block or
 * cell, and a new one for the next block or cell forgets it.
 */
#include "output/xps/page_text.h"

#include <cstdlib>

#include "output/xps/markup.h"

namespace qavlexo {
namespace {

// For the lines of one block or cell, which share their sizes where these hardly differ.
struct GlyphSetter {
  const XpsTextStyle& style;
  std::string& markup;
  int previousSize = kNoPreviousFontSize;
};

struct XpsGlyphRun {
  // A view into the line's own characters, so the line must outlive the run.
  std::span<const PageTextChar> chars;
  int startingSize;  // also the size of a run that is all punctuation
  // Origin of the first glyph, in XPS units.
  float x, y;
};

float Units(const XpsTextStyle& style, int pixels) { return PixelsToXpsUnits(pixels, style.resolution); }

int CharacterSize(const XpsTextStyle& style, const PageTextChar& character) {
  return EstimateFontSizeXps(character, style.language, style.resolution);
}

// A leading punctuation mark says little about the size of the type, so the height of the line
// stands for it. The line must have at least one character.
int StartingSize(const XpsTextStyle& style, const PageTextLine& line) {
  const PageTextChar& first = line.chars.front();
  return IsUnicodePunctuation(first.code) ? int(PixelsToEm(Height(line), style.resolution) * 2)
                                          : CharacterSize(style, first);
}

void WriteXpsGlyphs(GlyphSetter& setter, const XpsGlyphRun& run, bool sideways) {
  const XpsTextStyle& style = setter.style;
  const std::optional<int> mean = MeanFontSize(run.chars, EstimateFontSizeXps, style.language, style.resolution);
  const int size = SmoothFontSize(mean.value_or(run.startingSize), setter.previousSize);
  setter.markup += "<Glyphs" + XmlAttribute("Fill", style.colour) + XmlAttribute("FontUri", style.fontUri) +
                   XmlAttribute("FontRenderingEmSize", std::to_string(size)) +
                   XmlAttribute("OriginX", XpsNumbers({run.x})) + XmlAttribute("OriginY", XpsNumbers({run.y})) +
                   XmlAttribute("UnicodeString", EscapeXpsText(run.chars));
  // The matrix maps the origin to itself: for x = 100 and y = 40 the offsets are 140 and -60, and
  // (100, 40) goes to (-40 + 140, 100 - 60). A point 10 further right goes to (100, 50), so the
  // text runs down the page, while IsSideways turns the glyphs back upright.
  if (sideways) {
    const std::string quarterTurnAboutOrigin = "0,1,-1,0," + XpsNumbers({run.x + run.y, run.y - run.x});
    setter.markup += "  IsSideways=\"true\"" + XmlAttribute("RenderTransform", quarterTurnAboutOrigin);
  }
  setter.markup += " />";
}

// A new run starts at each character whose size is off by more than a third from that at the start of its run.
void WriteHorizontalLine(GlyphSetter& setter, const PageTextLine& line, int left) {
  const XpsTextStyle& style = setter.style;
  XpsGlyphRun rest{line.chars, StartingSize(style, line), Units(style, left), Units(style, line.bottom)};
  // Punctuation before the first sized character stays in that character's run, whatever the
  // sizes.
  bool runHasSize = false;
  for (const PageTextChar& character : line.chars) {
    if (IsUnicodePunctuation(character.code)) continue;
    const int size = CharacterSize(style, character);
    // The third is a whole number: from a starting size of 20 it is 6, so 14 to 26 stay in the run
    // and 13 or 27 start a new one.
    if (runHasSize && std::abs(size - rest.startingSize) > rest.startingSize / 3) {
      // Both spans view the same characters, so the difference of addresses is the length of the
      // finished run.
      const size_t length = &character - rest.chars.data();
      WriteXpsGlyphs(setter, {rest.chars.first(length), rest.startingSize, rest.x, rest.y}, false);
      // The new run moves to its own first character but keeps y, so that all runs of the line
      // share a baseline.
      rest = {rest.chars.subspan(length), size, Units(style, character.left), rest.y};
    }
    runHasSize = true;
  }
  WriteXpsGlyphs(setter, rest, false);
}

void WriteVerticalLine(GlyphSetter& setter, const PageTextLine& line) {
  const XpsTextStyle& style = setter.style;
  // The origin of a vertical line is the middle of its top edge.
  const float middle = Units(style, line.left) + Units(style, Width(line)) * 0.5f;
  WriteXpsGlyphs(setter, {line.chars, StartingSize(style, line), middle, Units(style, line.top)}, true);
}

void WriteRules(std::span<const PageTable> tables, const XpsTextStyle& style, std::string& markup) {
  const auto point = [&](int x, int y) { return XpsNumbers({Units(style, x), Units(style, y)}); };
  markup += "<Path" + XmlAttribute("Stroke", style.colour) + " StrokeThickness=\"2\"><Path.Data><PathGeometry>";
  for (const PageTable& table : tables) {
    for (const LayoutRule& rule : table.rules) {
      markup += "<PathFigure" + XmlAttribute("StartPoint", point(rule.x0, rule.y0)) + "><PolyLineSegment" +
                XmlAttribute("Points", point(rule.x1, rule.y1)) + " /></PathFigure>";
    }
  }
  markup += "</PathGeometry></Path.Data></Path>";
}

}  // namespace

void WriteXpsTextBlocks(std::span<const PageTextBlock> blocks, const XpsTextStyle& style, std::string& markup) {
  for (const PageTextBlock& block : blocks) {
    GlyphSetter setter{style, markup};
    for (const PageTextLine& line : block.lines) {
      const PageTextChar& first = line.chars.front();
      if (block.vertical) {
        WriteVerticalLine(setter, line);
      } else {
        WriteHorizontalLine(setter, line, IsUnicodePunctuation(first.code) ? line.left : first.left);
      }
    }
  }
}

void WriteXpsTables(std::span<const PageTable> tables, const XpsTextStyle& style, std::string& markup) {
  if (tables.empty()) return;
  // Rules come before the text because later elements are painted over earlier ones.
  WriteRules(tables, style, markup);
  for (const PageTable& table : tables) {
    for (const PageTableCell& cell : table.cells) {
      GlyphSetter setter{style, markup};
      for (const PageTextLine& line : cell.lines) WriteHorizontalLine(setter, line, line.left);
    }
  }
}

}  // namespace qavlexo
