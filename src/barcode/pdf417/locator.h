// Finds a symbol by its start and stop patterns.
#pragma once

#include <optional>

#include "barcode/barcode.h"
#include "barcode/pdf417/corners.h"

namespace qavlexo::pdf417 {

struct Pdf417Location {
  int turns;            // the clockwise quarter turns that put the start pattern at the left
  ConstImageView grey;  // the region after these turns
  Corners corners;      // in the turned region
};

// The turned region is carved from `work` and stays there.
std::optional<Pdf417Location> LocatePdf417(ConstImageView grey, WorkMemory& work);

// Writes the corners as points of the region before it was turned.
void RotatePdf417Corners(const Pdf417Location& location, BarcodeResult& result);

}  // namespace qavlexo::pdf417
