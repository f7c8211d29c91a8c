/*
 * Reports failure for every image and leaves the result untouched.
 */
#include "barcode/pdf417/pdf417.h"

namespace qavlexo {

bool DecodePdf417(const BarcodeImage&, BarcodeResult&) { return false; }

}  // namespace qavlexo
