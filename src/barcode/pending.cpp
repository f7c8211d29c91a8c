#include "barcode/barcode.h"

namespace qavlexo {

SymbologyCode DecodeBarcode(const BarcodeImage&, BarcodeFamily, BarcodeResult&) { return SymbologyCode::kNone; }

}  // namespace qavlexo
