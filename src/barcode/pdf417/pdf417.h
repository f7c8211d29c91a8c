// PDF417: finds a symbol at any quarter turn, straightens it, reads and corrects its codewords and unpacks them.
#pragma once

#include <optional>

#include "barcode/barcode.h"

namespace qavlexo {

// The corners are the ends of the left edges of the two wide bars: start top, stop top, stop bottom, start bottom.
// They are written as soon as a symbol is located. A text that does not fit is a failure; one that leaves room is
// terminated. After a failure the text is empty. `located` receives the box of a symbol that was located.
[[nodiscard]] bool DecodePdf417(const BarcodeImage& image, BarcodeResult& result,
                                std::optional<BoxRect>* located = nullptr);

// The second try at a symbol that was located but not read: its part of the region is read again enlarged twice.
// Below two pixels a module its widths are whole pixels too coarse to tell, and its rows are too low to be told
// apart below five pixels; the same corrections check what is read.
[[nodiscard]] bool DecodeEnlargedPdf417(const BarcodeImage& image, BoxRect located, BarcodeResult& result);

}  // namespace qavlexo
