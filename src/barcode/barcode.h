// Barcode reading: finds and decodes one symbol in a grey image.
#pragma once

#include <array>
#include <span>

#include "base/image_view.h"
#include "base/memory.h"

namespace qavlexo {

enum class SymbologyCode {
  kNone = 0,
  kDataMatrix = 256,  // never leaves the reader
  kQr = 257,
  kPdf417 = 258,
  kCodabar = 4097,
  kCode128 = 4098,
  kCode39 = 4099,
  kCode39FullAscii = 4100,
  kCode39Plus = 4101,
  kCode93 = 4102,
  kDatalogic2Of5 = 4103,
  kEan13 = 4104,
  kEan2 = 4105,
  kEan5 = 4106,
  kEan8 = 4107,
  kIata2Of5 = 4108,
  kInterleaved2Of5 = 4109,
  kMsi = 4110,
  kPlessey = 4111,
  kPostnet6 = 4112,
  kPostnet5 = 4113,
  kPostnet9 = 4114,
  kPostnet11 = 4115,
  kGs1128 = 4116,
  kUpcA = 4117,
  kUpcE = 4118,
};

// POSTNET is tried whatever the family.
enum class BarcodeFamily { kAll, kLinear, kTwoDimensional };

struct BarcodeImage {
  ConstImageView grey;  // rows back to back
  WorkMemory work;      // not cleared; see BarcodeWorkBytes
};

// Enough for every decoder.
constexpr size_t BarcodeWorkBytes(int width, int height) { return size_t{8} * width * height + (1 << 20); }

struct BarcodeResult {
  std::span<char> text;  // the caller's buffer
  int length;
  std::array<int, 4> cornerX;  // QR and PDF417 only
  std::array<int, 4> cornerY;
};

[[nodiscard]] SymbologyCode DecodeBarcode(const BarcodeImage& image, BarcodeFamily family, BarcodeResult& result);

}  // namespace qavlexo
