#include "barcode/two_dimensional.h"

#include "barcode/binary_image.h"
#include "barcode/pdf417/pdf417.h"
#include "barcode/qr/cut_out.h"
#include "barcode/qr/qr.h"
#include "barcode/square/square.h"

namespace qavlexo {
namespace {

struct MatrixSymbol {
  SymbologyCode code;
  PixelQuad corners;  // counter-clockwise from the top right
};

std::optional<MatrixSymbol> DecodeQrCode(ConstImageView binary, const qr::FinderPatterns& finders, WorkMemory work,
                                         BoundedList<char>& text) {
  if (finders.version > kLargestQrVersion) return std::nullopt;
  const std::optional<qr::SymbolCorners> corners = qr::FitQrSymbolCorners(binary, finders, work);
  if (!corners) return std::nullopt;
  const std::optional<ModuleGrid> grid = qr::SampleQrGrid(binary, *corners, finders.version);
  if (!grid || !qr::DecodeQrGrid(*grid, text)) return std::nullopt;
  MatrixSymbol symbol{SymbologyCode::kQr};
  std::ranges::transform(*corners, symbol.corners.begin(), [](qr::ExactPoint corner) {
    return PixelPoint{int(corner.x + 0.5), int(corner.y + 0.5)};
  });
  return symbol;
}

// The second chance of a symbol whose version or corners were misjudged. Its corners are those of an upright box.
std::optional<MatrixSymbol> LocateAndDecodeSquareSymbol(ImageView binary, const qr::FinderPatterns& finders,
                                                        WorkMemory work, BoundedList<char>& text) {
  const std::optional<PixelPoint> shift = qr::CropAroundFinderPatterns(binary, finders);
  if (!shift) return std::nullopt;
  const std::optional<square::SquareSymbol> symbol = square::LocateSquareSymbol(binary, work);
  if (!symbol) return std::nullopt;
  const bool isQr = symbol->kind == square::SymbolKind::kQr;
  if (!(isQr ? qr::DecodeQrGrid(symbol->grid, text) : square::DecodeDataMatrix(symbol->grid, text)))
    return std::nullopt;
  const auto corner = [&](int x, int y) { return ClampToImage(PixelPoint{x, y} - *shift, binary); };
  const InclusiveBox& box = symbol->box;
  return MatrixSymbol{isQr ? SymbologyCode::kQr : SymbologyCode::kDataMatrix,
                      {corner(box.right, box.top), corner(box.left, box.top), corner(box.left, box.bottom),
                       corner(box.right, box.bottom)}};
}

std::optional<MatrixSymbol> DecodeMatrixBarcode(const BarcodeImage& image, BoundedList<char>& text) {
  WorkMemory work = image.work;
  const std::span<uint8_t> pixels = CarveArray<uint8_t>(work, size_t(image.grey.width) * image.grey.height);
  if (AnyMissing(pixels)) return std::nullopt;
  const ImageView binary = PackedView(pixels.data(), image.grey.width, image.grey.height);
  BinariseImage(image.grey, binary);
  const std::optional<qr::FinderPatterns> finders = qr::FindQrFinderPatterns(binary);
  if (!finders || finders->version < 1) return std::nullopt;
  const std::optional<MatrixSymbol> symbol = DecodeQrCode(binary, *finders, work, text);
  return symbol ? symbol : LocateAndDecodeSquareSymbol(binary, *finders, work, text);
}

}  // namespace

std::optional<SymbologyCode> Decode2DBarcode(const BarcodeImage& image, BarcodeResult& result) {
  std::array<char, qr::kLongestText> scratch;
  BoundedList<char> text{scratch};
  const std::optional<MatrixSymbol> symbol = DecodeMatrixBarcode(image, text);
  if (!symbol) return DecodePdf417(image, result) ? std::optional(SymbologyCode::kPdf417) : std::nullopt;
  // The interface has no type for a Data Matrix.
  if (symbol->code != SymbologyCode::kQr) return SymbologyCode::kNone;

  std::ranges::transform(symbol->corners, result.cornerX.begin(), &PixelPoint::x);
  std::ranges::transform(symbol->corners, result.cornerY.begin(), &PixelPoint::y);
  if (text.count > std::ssize(result.text)) return SymbologyCode::kNone;
  std::ranges::copy(text, result.text.begin());
  result.length = text.count;
  return SymbologyCode::kQr;
}

}  // namespace qavlexo
