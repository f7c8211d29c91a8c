// What layout analysis learns from the grey page: text that the search by ink has missed, and the page's orientation.
// Work images have their rows back to back, and after a quarter turn their width need not be a multiple of 4.
#pragma once

#include <span>

#include "base/bounded_list.h"
#include "base/image_view.h"
#include "layout/layout_status.h"
#include "layout/work_image.h"
#include "page/layout_regions.h"
#include "page/region_record.h"

namespace qavlexo {

struct RecognitionModels;

constexpr int kMaxTextRegions = 2000;

// The caller provides the slots: kMaxTextRegions and kMaxRegionRecords of them.
struct TextRegionLists {
  BoundedList<RegionRecord> regions;     // only their boxes are read
  BoundedList<RegionRecord> components;  // those inside a region, with `pixelCount` and the ink percentage in `fill`
};

// Looks for text among the edges outside the known text blocks and tables; finds nothing on a page without blocks or
// without components. Smooths `grey`, and overwrites `edgeMap` with 0 on the edges of the text found and 255 elsewhere.
LayoutStatus DetectTextRegions(ImageView grey, std::span<const RegionRecord> knownBlocks, int knownComponentCount,
                               ImageView edgeMap, TextRegionLists& found);

// The images as DetectTextRegions left them, turned so that the lines of the region run from left to right.
struct ZoningImages {
  ConstImageView grey;
  ConstImageView edgeMap;
  WorkSize largestWorkSize;  // of the page as it was delivered
};

// Groups the components of one text region, which it reorders and overwrites, into pieces of lines. Appends them to the
// empty list `zones` with box, text height, polarity, line group (counted from 0) and piece index.
LayoutStatus SegmentTextRegion(const ZoningImages& images, std::span<RegionRecord> components,
                               BoundedList<LayoutRegion>& zones, int& groupCount);

// `degrees` becomes the clockwise turn that sets the page upright: 0, 90, 180 or 270, and 0 without enough evidence.
// `bilevel` is the reduced page. Fails only when the arena is exhausted.
LayoutStatus DetectPageOrientation(const RecognitionModels& models, ConstImageView greyPage, ConstImageView bilevel,
                                   int& degrees);

}  // namespace qavlexo
