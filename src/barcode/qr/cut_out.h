// Prepares a symbol that its finder patterns did not unlock for the locator of square symbols.
#pragma once

#include "barcode/qr/qr.h"

namespace qavlexo::qr {

// Clears all around the symbol and moves it to the middle of the image. Returns how far it moved. The version is 1 or
// more.
std::optional<PixelPoint> CropAroundFinderPatterns(ImageView binary, const FinderPatterns& finders);

// The corners lie inside the image and run counter-clockwise. The pixels on the sides may be cleared too.
void ClearOutsideQuad(ImageView binary, const PixelQuad& quad);

}  // namespace qavlexo::qr
