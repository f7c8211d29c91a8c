// Page layout analysis: finds the text lines, tables and pictures of a page.
#pragma once

#include "base/bounded_list.h"
#include "base/image_view.h"
#include "base/memory.h"
#include "base/progress.h"
#include "layout/layout_status.h"
#include "page/layout_regions.h"
#include "page/page_document.h"
#include "qavlexo/engine.h"

namespace qavlexo {

struct RecognitionModels;

// Colour removal, deskew and the orientation turn change both images in place; a quarter turn swaps their sides and
// strides here.
struct LayoutPageImage {
  PageImage source;
  ImageView grey;
  bool nearestReduction;  // shrink a large area by dropping pixels instead of averaging
};

struct LayoutRequest {
  WorkMemory arena;
  ImageProcessOption options;
  ProgressSpan progress;
  RecognitionModels* models;  // for the orientation vote; may be null while that option is off
};

// The caller provides the slots, zeroed: kMaxLayoutRegions, kMaxLayoutRules and kMaxLayoutCells of them.
struct LayoutLists {
  BoundedList<LayoutRegion> regions;
  BoundedList<LayoutRule> rules;
  BoundedList<LayoutCell> cells;
};

// Analyses `area` of the page.
LayoutStatus AnalysePageLayout(const LayoutRequest& request, LayoutPageImage& page, BoxRect area, LayoutLists& found);

// Finds only the text lines inside the given zones; a region's `blockIndex` is the index of its zone.
LayoutStatus AnalyseZoneLayout(const LayoutRequest& request, LayoutPageImage& page, std::span<const BoxRect> zones,
                               BoundedList<LayoutRegion>& regions);

struct TableGrid {
  int rowCount;
  int columnCount;
  std::span<int16_t> columnBoundaries;  // columnCount + 1 ascending x positions, lying in the scratch memory
};

// Derives a table's grid from the boxes of its cells and writes their spans. False when `scratch` is too small.
[[nodiscard]] bool ComputeTableGridSpans(std::span<PageTableCell> cells, WorkMemory scratch, TableGrid& grid);

}  // namespace qavlexo
