#include "barcode/two_dimensional.h"

namespace qavlexo {

SymbologyCode Decode2DBarcode(const BarcodeImage&, BarcodeResult&) { return SymbologyCode::kNone; }

}  // namespace qavlexo
