// What lies in an area of the separator map, and whether that looks like text.
#pragma once

#include <array>

#include "layout/regions/page_areas.h"

namespace qavlexo::segmentation {

constexpr int kMaxRowBands = 8;

// A run of rows that members cover: a text line, a group of touching lines, or a figure.
struct RowBand {
  Interval rows;  // columns, for vertical Japanese text
  int charCount;  // the characters that seem to stand side by side in it; 0 when it is not text
  int peak;       // of the coverage
};

constexpr bool IsText(const RowBand& band) { return band.charCount > 0; }

struct MemberStats {
  int count;
  int solids;
  int smallPieces;
  int ink;
  RegionRecord largest;  // by box area
};

// The members that have at least the size of a character.
constexpr int FullSized(const MemberStats& members) { return members.count - members.smallPieces; }
// The members that are no characters.
constexpr int Misfits(const MemberStats& members) { return members.solids + members.smallPieces; }

// With more than kMaxRowBands bands `count` is one more, the last record is the lowest band, and of the figures only
// the mean height is known.
struct BandStats {
  std::array<RowBand, kMaxRowBands> list;
  int count;
  int meanHeight;
  int textBands;
  int charCount;  // in the text bands
  int denseRows;  // covered like a typical line of this area
  int busyRows;   // covered by three members or more
};

// The area under examination.
struct BlockStats {
  InclusiveBox box;
  int areaSize;
  bool ragged;  // it stands for its own pixels only, not for its whole box
  MemberStats members;
  BandStats bands;
  std::span<int> coverage;  // for each row of the page, the full-sized members on it
};

// Fills `members` and, for the rows of the box, `coverage`.
void CollectRegionsInBox(const SegmentedPage& page, BlockStats& block);

int PeakCoverage(std::span<const int> coverage, Interval lines);

// Fills `bands`. Vertical Japanese text shows as a mean height above that of the box. The scratch array has an entry
// for each column of the page.
void BuildRegionRowBands(const SegmentedPage& page, BlockStats& block, std::span<int> columnScratch);

// Whether the area is certainly not plain text.
bool IsNonTextBlockByStats(const SegmentedPage& page, const BlockStats& block);

// Whether it holds too little, or too scattered ink to be called text.
bool IsUncertainBlock(const SegmentedPage& page, const BlockStats& block);

}  // namespace qavlexo::segmentation
