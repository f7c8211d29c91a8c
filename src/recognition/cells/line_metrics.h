// The sizes that the segmentation rules measure a cell against.
#pragma once

#include "recognition/cells/zone_state.h"

namespace qavlexo {

// Of a run of cells of one line or column, in pixels.
struct LineMetrics {
  int size;       // of a typical CJK character; 0 in alphabetic zones
  int pitch;      // its typical width
  int capHeight;  // 0 in CJK zones
  int xHeight;    // 0 in CJK zones, and when the line shows none
  // Fractions of `size` or of `capHeight`.
  int half;
  int third;
  int quarter;
  int fifth;
  int meanGap;   // between neighbouring cells, without the widest gaps
  int gapFloor;  // the smallest distance that counts as a gap; also the rules' usual tolerance
  int wideSize;  // a quarter more than the pitch or the capital height: the most that one character takes
};

// The rows in which the text around a cell stands.
struct LineBand {
  int top;
  int bottom;
  int middle;
};

// Measures the cells from `first` up to `end` by their readings, or failing that by their boxes and `expectedSize`.
// A single cell gives its height as size, pitch and capital height in either kind of zone.
LineMetrics ComputeLineMetrics(const ZoneState& zone, int first, int end, int expectedSize);

}  // namespace qavlexo
