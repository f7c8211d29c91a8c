/*
 * Turns text blocks, tables and pictures into HTML by appending to two strings of HtmlPage: a rule
 * with the position goes into the style, the tag that uses it into the body. A class number from
 * the page's counters ties the two together. BuildPage carries the counters on from page to page,
 * so numbers do not repeat and pageTop puts a page below the one before. Picture rules come before
 * picture tags with no text block between them, since both number from runClasses.
 */
#include "output/html/page_markup.h"

#include "output/markup.h"
#include "platform/unicode.h"
#include "platform/url.h"

namespace qavlexo {
namespace {

constexpr std::string_view kRunClass = "pos_";
constexpr std::string_view kTableClass = "pos_tbtxt";

// A space becomes a no-break one, since HTML folds a run of plain spaces into one.
void AppendEscaped(std::string& body, char16_t code) {
  constexpr std::pair<char16_t, std::string_view> kEntities[] = {
      {u'"', "&quot;"}, {u'<', "&lt;"}, {u'>', "&gt;"}, {u'&', "&amp;"}, {u' ', "&nbsp;"}};
  const auto entity = std::ranges::find(kEntities, code, [](const auto& pair) { return pair.first; });
  if (entity != std::end(kEntities)) {
    body += entity->second;
  } else {
    EncodeUtf8Char(body, code);
  }
}

// Leaves the rule open: WriteTextRule adds a font size and closes it, WriteHtmlPictureRules only
// closes it. The top is 64 bits wide because pageTop adds up the heights of the earlier pages.
void OpenRule(HtmlPage& page, std::string_view className, int64_t number, int x, int64_t y) {
  AppendMarkup(page.style, "\r\nfont.", className, number, "{position:absolute;left:", CssPixels(page, x),
               "px;top:", CssPixels(page, y), "px");
}

void WriteTextRule(HtmlPage& page, std::string_view className, int64_t number, int x, int64_t y, int fontSize) {
  OpenRule(page, className, number, x, y);
  AppendMarkup(page.style, ";font-size:", fontSize, "px}");
}

// A line of punctuation alone has no mean, so twice its corrected height stands in: 20 pixels at
// 300 dpi are 5.19 and give 10.
int LineFontSize(const PageTextLine& line, int heightIfAllPunctuation, const HtmlPage& page) {
  return MeanFontSize(line.chars, EstimateFontSizeHtml, page.language, page.resolution)
      .value_or(int(PixelsToEm(heightIfAllPunctuation, page.resolution) * 2));
}

// True for a distance of more than 16: a difference of 9 in each channel gives 243 and is the same
// colour, 10 gives 300 and is another.
bool IsAnotherColour(Rgb a, Rgb b) {
  const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
  return red * red + green * green + blue * blue > 256;
}

Rgb MeanColour(Rgb a, Rgb b) {
  return {uint8_t((a.red + b.red) / 2), uint8_t((a.green + b.green) / 2), uint8_t((a.blue + b.blue) / 2)};
}

void OpenStyle(HtmlPage& page, const PageTextChar& character) {
  const auto [red, green, blue] = character.colour;
  if (page.colour) AppendMarkup(page.body, "<span style = \"color:rgb(", red, ",", green, ",", blue, ");\">");
  if (character.italic) page.body += "<i>";
}

void CloseStyle(HtmlPage& page, bool italic) {
  if (italic) page.body += "</i>";
  if (page.colour) page.body += "</span>";
}

// A space has no ink, so it changes neither colour nor slant.
void WriteStyledText(const PageTextLine& line, HtmlPage& page) {
  // The line must have at least one character. The variable for the slant follows what is open in
  // the body, as CloseStyle needs it to close the right tags.
  Rgb reference = line.chars.front().colour;
  bool italic = line.chars.front().italic;
  OpenStyle(page, line.chars.front());
  for (const PageTextChar& character : line.chars) {
    if (character.code != u' ') {
      if (page.colour && IsAnotherColour(character.colour, reference)) {
        CloseStyle(page, italic);
        OpenStyle(page, character);
        // The reference goes only half way to the new colour. From black, four letters of (200, 0,
        // 0) each open a span while the reference passes 100, 150 and 175; at 187 the fifth is
        // near enough.
        reference = MeanColour(reference, character.colour);
      } else if (character.italic != italic) {
        page.body += italic ? "</i>" : "<i>";
      }
      italic = character.italic;
    }
    AppendEscaped(page.body, character.code);
  }
  CloseStyle(page, italic);
}

void WriteTextLine(const PageTextLine& line, bool vertical, int fontSize, HtmlPage& page) {
  const int64_t number = page.counters.runClasses++;
  WriteTextRule(page, kRunClass, number, line.left, line.top + page.counters.pageTop, fontSize);
  // The rule for the vertical class stands in the head that MakeGroup writes when the language is
  // Japanese.
  AppendMarkup(page.body, "\r\n<font class=\"", kRunClass, number, "\">", vertical ? "<div class=\"vrti\">" : "");
  WriteStyledText(line, page);
  AppendMarkup(page.body, vertical ? "</div>" : "", "</font><br>\r\n");
}

// A hidden first row fixes the widths of the columns.
void WriteSizingRow(std::span<const int16_t> boundaries, HtmlPage& page) {
  page.body += "\r\n<tr style=\"display:none\" mce_style=\"display:none\">";
  // Boundaries at 0, 100 and 250 pixels give two cells, from widths of 100 and 150.
  for (size_t next = 1; next < boundaries.size(); ++next) {
    AppendMarkup(page.body, "\r\n<td style=\"width:", CssPixels(page, boundaries[next] - boundaries[next - 1]),
                 "px\"></td>");
  }
  page.body += "</tr>";
}

void OpenCell(const PageTableCell& cell, HtmlPage& page) {
  AppendMarkup(page.body, "\r\n<td  width=", CssPixels(page, Width(cell)), " height=", CssPixels(page, Height(cell)),
               " style=\"word-break:keep-all\"");
  if (cell.rowSpan > 1) AppendMarkup(page.body, " rowspan=\"", cell.rowSpan, "\"");
  if (cell.columnSpan > 1) AppendMarkup(page.body, " colspan=\"", cell.columnSpan, "\"");
  page.body += ">";
}

// Placed from the table's corner.
void WriteCellLine(const PageTextLine& line, const PageTable& table, int fontSize, HtmlPage& page) {
  const int64_t number = page.counters.tableClasses++;
  // The table's own box is already placed on the page, so pageTop is not added here: a line at 260
  // in a table at 200 gets 60.
  WriteTextRule(page, kTableClass, number, line.left - table.left, line.top - table.top, fontSize);
  AppendMarkup(page.body, "<font class=\"", kTableClass, number, "\"><nobr>");
  for (const PageTextChar& character : line.chars) AppendEscaped(page.body, character.code);
  page.body += "</nobr></font>";
}

void WriteRows(const PageTable& table, HtmlPage& page) {
  // One previous size serves the whole table, so the smoothing runs on across cells and rows.
  int previousSize = kNoPreviousFontSize;
  bool startsRow = true;
  for (const PageTableCell& cell : table.cells) {
    if (startsRow) page.body += "\r\n<tr>";
    OpenCell(cell, page);
    for (const PageTextLine& line : cell.lines) {
      const int size = LineFontSize(line, Height(line.chars.front()), page);
      WriteCellLine(line, table, SmoothFontSize(size, previousSize), page);
    }
    page.body += cell.rowEnd ? "</td></tr>" : "</td>";
    startsRow = cell.rowEnd;
  }
}

}  // namespace

void WriteHtmlTextBlock(const PageTextBlock& block, HtmlPage& page) {
  // Smoothing starts afresh with the block, so the size of the block before has no hold on this
  // one.
  int previousSize = kNoPreviousFontSize;
  for (const PageTextLine& line : block.lines) {
    WriteTextLine(line, block.vertical, SmoothFontSize(LineFontSize(line, Height(line), page), previousSize), page);
  }
}

void WriteHtmlTable(const PageTable& table, HtmlPage& page) {
  AppendMarkup(page.body, "\r\n\r\n<div style=\"position:absolute;left:", CssPixels(page, table.left),
               "px;top:", CssPixels(page, table.top + page.counters.pageTop),
               "px;width:", CssPixels(page, Width(table)), "px\">");
  page.body +=
      "\r\n\r\n<table border=\"1\" bordercolor=\"black\" style=\"border-collapse:collapse;table-layout:fixed;\">\r\n";
  WriteSizingRow(table.columnBoundaries, page);
  WriteRows(table, page);
  page.body += "\r\n\r\n</table>\r\n\r\n</div>";
}

void WriteHtmlPictureRules(std::span<const PictureBox> pictures, HtmlPage& page) {
  // A local count: with runClasses at 12, two pictures get the rules 12 and 13 while the counter
  // stays at 12, so that WriteHtmlPictureTags takes the same numbers for the same pictures in the
  // same order.
  for (int64_t number = page.counters.runClasses; const PictureBox& picture : pictures) {
    OpenRule(page, kRunClass, number++, picture.left, picture.top + page.counters.pageTop);
    page.style += "}";
  }
}

void WriteHtmlPictureTags(std::span<const PictureBox> pictures, const std::string& folderName, HtmlPage& page) {
  page.body += "\r\n";
  for (const PictureBox& picture : pictures) {
    AppendMarkup(page.body, "\r\n<font class=\"", kRunClass, page.counters.runClasses++, "\"><img src=\"",
                 PercentEncode(folderName), "/", HtmlPictureName(page.counters.pictures++), "\" width=\"",
                 CssPixels(page, Width(picture)), "\" height=\"", CssPixels(page, Height(picture)), "\"></font>\r\n");
  }
}

// PlaceHtmlPictures saves the files under this name too, and the image tags must match it.
std::string HtmlPictureName(int64_t number) { return "img" + std::to_string(number) + ".jpg"; }

}  // namespace qavlexo
