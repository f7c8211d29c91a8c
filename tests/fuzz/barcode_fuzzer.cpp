// Draws its input as a grid of grey cells and reads that as a barcode, so that a mutation damages a module and not a
// pixel. An input is a Header and one byte for each cell, row by row; the modules of any symbol make a good seed.
#include <cassert>
#include <cstring>
#include <vector>

#include "barcode/barcode.h"
#include "barcode/square/square.h"

namespace qavlexo {
namespace {

constexpr int kMostPixels = 250'000;
constexpr int kLongestSide = 7200;

struct Header {
  uint16_t columns;
  uint8_t cellWidth, cellHeight;
  uint8_t margin;
  int8_t shearX, shearY;  // in 256ths
  uint8_t family;
  uint8_t missingText;  // in 256ths of the usual capacity
  uint8_t missingWork;  // likewise
};

void DrawCells(const Header& header, ConstImageView cells, ImageView image) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int across = x - header.margin + (y - image.height / 2) * header.shearX / 256;
      const int down = y - header.margin + (x - image.width / 2) * header.shearY / 256;
      const int column = across < 0 ? -1 : across / header.cellWidth;
      const int row = down < 0 ? -1 : down / header.cellHeight;
      At(image, x, y) = IsInside(cells, column, row) ? At(cells, column, row) : kPaper;
    }
  }
}

void Read(const Header& header, ImageView image) {
  std::vector<std::byte> work(BarcodeWorkBytes(image.width, image.height) * (256 - header.missingWork) / 256);
  std::vector<char> text(8 * (256 - header.missingText));
  BarcodeResult result{.text = text};
  const SymbologyCode code = DecodeBarcode({image, work}, BarcodeFamily(header.family % 3), result);
  assert(result.length >= 0 && result.length <= (code == SymbologyCode::kNone ? 0 : std::ssize(text)));

  // The reader hands a Data Matrix on only when it seems to hold three finder patterns.
  BoundedList<char> characters{text};
  if (const auto symbol = square::LocateSquareSymbol(image, work))
    (void)square::DecodeDataMatrix(symbol->grid, characters);
}

}  // namespace
}  // namespace qavlexo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qavlexo;
  Header header;
  if (size < sizeof header) return 0;
  std::memcpy(&header, data, sizeof header);
  if (header.columns == 0 || header.cellWidth == 0 || header.cellHeight == 0) return 0;
  const ConstImageView cells =
      PackedView(data + sizeof header, header.columns, (size - sizeof header) / header.columns);
  const int width = cells.width * header.cellWidth + 2 * header.margin;
  const int height = cells.height * header.cellHeight + 2 * header.margin;
  if (width > kLongestSide || height > kLongestSide || width * height > kMostPixels) return 0;
  std::vector<uint8_t> pixels(width * height);
  const ImageView image = PackedView(pixels.data(), width, height);
  DrawCells(header, cells, image);
  Read(header, image);
  return 0;
}
