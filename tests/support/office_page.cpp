/*
 * Draws a colour page with a heading, running text, a ruled table and a picture, and returns it
 * with the text and table rows it shows. The drawing uses the same strings that are returned, so
 * the two cannot drift apart. Each part is placed below the measured end of the text before it,
 * which makes the order of drawing matter.
 */
#include "support/office_page.h"

#include <cmath>

#include "page/page_document.h"
#include "support/typeset.h"

namespace qavlexo::test {
namespace {

constexpr int kMargin = 250;
// With the margin on the left this ends at 2230, which leaves 250 on the right of a page 2480
// wide.
constexpr int kTextWidth = 1980;

const std::string kHeading = "Harbour Ferries: Annual Report";
const std::string kOpening =
    "The northern route opened in March, six weeks later than planned, and carried 48,210 passengers before the end of "
    "the year. Most of them travelled at weekends. Demand on the older routes held steady, although the storms of "
    "October kept every vessel at anchor for ten days and cost the company about 7% of its autumn revenue.\n"
    "We replaced both engines of the oldest boat during the winter. The work was finished on time and within budget, "
    "and the boat now burns a fifth less fuel on each crossing. The table below gives the figures for each route.";
const std::string kClosing =
    "Next year we expect to add an evening sailing to the islands and to rebuild the waiting room on the quay. The "
    "board "
    "thanks the crews, who kept the service running through a difficult season, and our passengers for their patience.";

void DrawTable(Picture& picture, int top, const std::vector<std::vector<std::string>>& rows) {
  constexpr int kRowHeight = 110;
  for (const std::vector<std::string>& row : rows) {
    // Four cells are 495 wide each. A row must not be empty, as its size is the divisor.
    const int cellWidth = kTextWidth / row.size();
    for (int left = kMargin; const std::string& cell : row) {
      // The extra 3 pixels are the thickness of the rule, so neighbouring cells overlap in one
      // shared line.
      OutlineBox(picture, MakeBoxRect(left, left + cellWidth + 3, top, top + kRowHeight + 3), kInk, 3);
      DrawText(picture, left + 30, top + 28, cell, {.font = "Liberation Sans 11"});
      left += cellWidth;
    }
    top += kRowHeight;
  }
}

// An evening sky over hills and water.
Rgb SeascapeColour(double x, double y) {
  const double ridge = 0.5 - 0.13 * std::sin(7 * x) * std::sin(3 * x + 1) - 0.02 * std::sin(41 * x);
  const double ripple = 14 * std::sin(150 * y + 6 * std::sin(23 * x));
  // Water is tested first and so hides any ridge below 0.62. It also keeps y in the sky at 0.62 or
  // less, where red reaches at most 251 and still fits a byte.
  if (y > 0.62) return {uint8_t(40 + ripple), uint8_t(130 - 70 * y + ripple), uint8_t(170 - 60 * y + ripple)};
  if (y > ridge) return {uint8_t(20 + 40 * y), uint8_t(50 + 50 * y), 50};
  return {uint8_t(90 + 260 * y), uint8_t(130 + 90 * y), uint8_t(200 - 90 * y)};
}

void DrawPhotograph(Picture& picture, BoxRect box) {
  for (int y = 0; y < Height(box); ++y) {
    // Three samples make a pixel, so the picture must have three channels. Nothing is clipped; the
    // box must lie inside the picture.
    uint8_t* pixel = &Row(ImageOf(picture), box.top + y)[3 * box.left];
    for (int x = 0; x < Width(box); ++x) {
      // Both coordinates run from 0 up to just below 1, so the scene fills a box of any size.
      const Rgb colour = SeascapeColour(double(x) / Width(box), double(y) / Height(box));
      for (const uint8_t sample : {colour.red, colour.green, colour.blue}) *pixel++ = sample;
    }
  }
}

}  // namespace

OfficePage MakeOfficePage() {
  OfficePage page{BlankPicture(2480, 3508, kPaper, 3),
                  kHeading + '\n' + kOpening + '\n' + kClosing,
                  {{"Route", "Crossings", "Passengers", "On time"},
                   {"Northern", "612", "48,210", "94%"},
                   {"Islands", "1,458", "203,775", "91%"},
                   {"Estuary", "2,936", "317,402", "98%"}}};
  const TextStyle body{.width = kTextWidth};
  // The colour markup is added only for drawing; the returned text has the bare heading.
  DrawText(page.picture, kMargin, 260, "<span color='#1a3c8c'>" + kHeading + "</span>",
           {.font = "Liberation Sans Bold 22"});
  const int tableTop = DrawText(page.picture, kMargin, 460, kOpening, body).back().bottom + 110;
  DrawTable(page.picture, tableTop, page.tableRows);
  // Four rows of 110 and the last rule take 443 pixels, so 550 leaves a gap of 107 below the
  // table.
  const int photographTop = DrawText(page.picture, kMargin, tableTop + 550, kClosing, body).back().bottom + 120;
  // The top must not exceed 2508, or the 1000 rows would run off the page; longer texts push it
  // down.
  DrawPhotograph(page.picture, MakeBoxRect(kMargin, kMargin + kTextWidth, photographTop, photographTop + 1000));
  return page;
}

}  // namespace qavlexo::test
