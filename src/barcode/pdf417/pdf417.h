// PDF417: finds a symbol at any quarter turn, straightens it, reads and corrects its codewords and unpacks them.
#pragma once

#include "barcode/barcode.h"

namespace qavlexo {

// The corners are the ends of the left edges of the two wide bars: start top, stop top, stop bottom, start bottom.
// They are written as soon as a symbol is located. A text that does not fit is a failure; one that leaves room is
// terminated. After a failure the text is empty.
[[nodiscard]] bool DecodePdf417(const BarcodeImage& image, BarcodeResult& result);

}  // namespace qavlexo
