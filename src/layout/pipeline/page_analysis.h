// The state of one page's layout analysis and the stages that fill it. Boxes are in the pixels of the work image until
// the last stage, and the lists lie in the arena until the call ends.
#pragma once

#include "layout/blocks/blocks.h"
#include "layout/layout.h"
#include "layout/lines/margins.h"
#include "layout/lines/reading_order.h"
#include "layout/tables/tables.h"
#include "layout/work_image.h"

namespace qavlexo {

struct PageAnalysis {
  const LayoutRequest& request;
  LayoutPageImage& page;
  BoxRect area;  // of the page, as asked for; it turns with the page
  LayoutLists& found;

  WorkSize largestWorkSize;
  ReducedRegion work;
  ImageView bilevel;                    // the label image once the regions are known: only 0 is ink
  ImageView labelMap;                   // the separator map, then the map of edges, then scratch
  BoundedList<RulingLine> rulingLines;  // the underlines that binarisation erased come first
  int erasedUnderlineCount;
  BoundedList<InclusiveBox> horizontalRules;  // the ruling lines that are not vertical, and the sides of wide boxes
  BoundedList<InclusiveBox> dottedRules;

  BoundedList<RegionRecord> components;
  BoundedList<RegionRecord> pageBlocks;  // text, tables and pictures

  TableOutput tables;
  LineList cellLines;

  BoundedList<InclusiveBox> textBoxes;
  int lineGap;
  InkText text;      // outside tables and pictures
  InkText cellText;  // inside tables

  EdgeText edgeText;
  PageBlocks textBlocks;
  LineList dropCaps;
  LineList lines;
};

// Blocks whose tops are closer than this are read from left to right.
inline int RowTolerance(const PageAnalysis& analysis) { return 2 * analysis.text.height; }

// image_stages.cpp
LayoutStatus DropPageColour(PageAnalysis& analysis);
LayoutStatus LevelPage(PageAnalysis& analysis);
LayoutStatus ClearDotScreens(PageAnalysis& analysis);
LayoutStatus MakeWorkImages(PageAnalysis& analysis);
LayoutStatus TurnPageUpright(PageAnalysis& analysis);

// region_stages.cpp
LayoutStatus FindRegions(PageAnalysis& analysis);
LayoutStatus FindTables(PageAnalysis& analysis);
LayoutStatus FindTextBoxes(PageAnalysis& analysis);
LayoutStatus MeasureText(PageAnalysis& analysis);

// edge_stage.cpp
LayoutStatus FindTextByEdges(PageAnalysis& analysis);

// line_stages.cpp
LayoutStatus FindTextBlocks(PageAnalysis& analysis);
LayoutStatus CutBlocksIntoLines(PageAnalysis& analysis);
LayoutStatus RepairLines(PageAnalysis& analysis);
LayoutStatus OrderLines(PageAnalysis& analysis);

// report_stages.cpp
LayoutStatus ReportTables(PageAnalysis& analysis);
LayoutStatus ReportLines(PageAnalysis& analysis);
LayoutStatus ReportPictures(PageAnalysis& analysis);

}  // namespace qavlexo
