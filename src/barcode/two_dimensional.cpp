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

// A finder pattern whose middle, three modules of two pixels or more, was crossed by this many columns at least: too
// many for the chance patterns of text and pictures.
constexpr int kLeastHitsOfAFinderSeen = 5;

// What the first reading of a region saw of QR finder patterns, for the second.
struct FinderEvidence {
  int threshold = 0;
  std::optional<qr::FinderPatterns> finders;  // with a version
  bool anyClusterFull = false;
  int mostHits = 0;  // of any cluster of finder hits
};

std::optional<MatrixSymbol> DecodeMatrixBarcode(const BarcodeImage& image, BoundedList<char>& text,
                                                FinderEvidence& evidence) {
  WorkMemory work = image.work;
  const std::span<uint8_t> pixels = CarveArray<uint8_t>(work, size_t(image.grey.width) * image.grey.height);
  if (AnyMissing(pixels)) return std::nullopt;
  const ImageView binary = PackedView(pixels.data(), image.grey.width, image.grey.height);
  evidence.threshold = ComputeGlobalThreshold(image.grey);
  BinariseAtThreshold(image.grey, binary, evidence.threshold);
  const qr::FinderSearch search = qr::SearchQrFinderPatterns(binary, qr::FinderClustering::kAtMost99Hits);
  evidence.anyClusterFull = search.anyClusterFull;
  evidence.mostHits = search.mostHits;
  const std::optional<qr::FinderPatterns>& finders = search.finders;
  if (!finders || finders->version < 1) return std::nullopt;
  evidence.finders = finders;
  const std::optional<MatrixSymbol> symbol = DecodeQrCode(binary, *finders, work, text);
  return symbol ? symbol : LocateAndDecodeSquareSymbol(binary, *finders, work, text);
}

// The corners that the finder patterns give, for each version near the estimate: the walks towards the symbol's
// edges find none where its white margin is narrow on a dark or cluttered ground, and meet its edges modules off in
// perspective or on a curled label. The grid's format and error correction check what is read as for any corners.
std::optional<MatrixSymbol> DecodeQrFromFinders(ConstImageView binary, const qr::FinderPatterns& finders,
                                                BoundedList<char>& text) {
  for (const int version : {finders.version, finders.version - 1, finders.version + 1}) {
    if (version < 1 || version > kLargestQrVersion) continue;
    const std::optional<qr::SymbolCorners> corners = qr::CornersFromFinders(binary, finders, version);
    if (!corners) continue;
    const std::optional<ModuleGrid> grid = qr::SampleQrGrid(binary, *corners, version);
    if (!grid || !qr::DecodeQrGrid(*grid, text)) continue;
    MatrixSymbol symbol{SymbologyCode::kQr};
    std::ranges::transform(*corners, symbol.corners.begin(), [&](qr::ExactPoint corner) {
      return ClampToImage(PixelPoint{int(corner.x + 0.5), int(corner.y + 0.5)}, binary);
    });
    return symbol;
  }
  return std::nullopt;
}

// Where the finder patterns put the symbol, with a margin of a finder pattern's width for a misjudged version and
// for perspective.
BoxRect AroundFinders(const qr::FinderPatterns& finders, ConstImageView image) {
  const PixelPoint fourth = BottomRight(finders);
  const int margin = 8 * std::max(finders.moduleSize, 1);
  const auto [left, right] = std::minmax({finders.topRight.x, finders.topLeft.x, finders.bottomLeft.x, fourth.x});
  const auto [top, bottom] = std::minmax({finders.topRight.y, finders.topLeft.y, finders.bottomLeft.y, fourth.y});
  return Intersection(MakeBoxRect(left - margin, right + margin + 1, top - margin, bottom + margin + 1), Bounds(image));
}

// The finder patterns gathered each whole, and the symbol they lead to by its edges or by the patterns alone.
std::optional<MatrixSymbol> DecodeQrOfWholeFinders(ImageView binary, WorkMemory work, BoundedList<char>& text) {
  const std::optional<qr::FinderPatterns> finders =
      qr::SearchQrFinderPatterns(binary, qr::FinderClustering::kWholeWidth).finders;
  if (!finders || finders->version < 1) return std::nullopt;
  if (std::optional<MatrixSymbol> symbol = DecodeQrCode(binary, *finders, work, text)) return symbol;
  return DecodeQrFromFinders(binary, *finders, text);
}

// The second tries at a QR symbol, only where the first reading saw finder patterns, on the binary image that it
// read, made again where they lie. A finder pattern wider than a cluster holds is split into two, which are then
// taken for two patterns: its hits are gathered again, whole, over the whole image.
std::optional<MatrixSymbol> DecodeQrThatTheFirstReadingMissed(const BarcodeImage& image, const FinderEvidence& evidence,
                                                              BoundedList<char>& text) {
  if (!evidence.finders && !evidence.anyClusterFull && evidence.mostHits < kLeastHitsOfAFinderSeen) return std::nullopt;
  WorkMemory work = image.work;
  const std::span<uint8_t> pixels = CarveArray<uint8_t>(work, size_t(image.grey.width) * image.grey.height);
  if (AnyMissing(pixels)) return std::nullopt;
  const ImageView binary = PackedView(pixels.data(), image.grey.width, image.grey.height);
  if (evidence.anyClusterFull) {
    BinariseAtThreshold(image.grey, binary, evidence.threshold);
    if (std::optional<MatrixSymbol> symbol = DecodeQrOfWholeFinders(binary, work, text)) return symbol;
  }
  if (evidence.finders) {
    const BoxRect around = AroundFinders(*evidence.finders, image.grey);
    FillImage(binary, kPaper);
    BinariseAtThreshold(Crop(image.grey, around), Crop(binary, around), evidence.threshold);
    if (std::optional<MatrixSymbol> symbol = DecodeQrFromFinders(binary, *evidence.finders, text)) return symbol;
  }
  if (evidence.mostHits < kLeastHitsOfAFinderSeen) return std::nullopt;
  // Shadow or glare across the symbol puts the one threshold of the region wrong across part of it, where a finder
  // pattern or the modules are lost.
  BinariseAgainstNeighbourhood(image.grey, binary);
  return DecodeQrOfWholeFinders(binary, work, text);
}

std::optional<SymbologyCode> DeliverMatrixSymbol(const MatrixSymbol& symbol, const BoundedList<char>& text,
                                                 BarcodeResult& result) {
  // The interface has no type for a Data Matrix.
  if (symbol.code != SymbologyCode::kQr) return SymbologyCode::kNone;
  std::ranges::transform(symbol.corners, result.cornerX.begin(), &PixelPoint::x);
  std::ranges::transform(symbol.corners, result.cornerY.begin(), &PixelPoint::y);
  if (text.count > std::ssize(result.text)) return SymbologyCode::kNone;
  std::ranges::copy(text, result.text.begin());
  result.length = text.count;
  return SymbologyCode::kQr;
}

}  // namespace

std::optional<SymbologyCode> Decode2DBarcode(const BarcodeImage& image, BarcodeResult& result) {
  std::array<char, qr::kLongestText> scratch;
  BoundedList<char> text{scratch};
  FinderEvidence evidence;
  if (const std::optional<MatrixSymbol> symbol = DecodeMatrixBarcode(image, text, evidence))
    return DeliverMatrixSymbol(*symbol, text, result);
  std::optional<BoxRect> pdf417;
  if (DecodePdf417(image, result, &pdf417)) return SymbologyCode::kPdf417;
  result.length = 0;
  if (const std::optional<MatrixSymbol> symbol = DecodeQrThatTheFirstReadingMissed(image, evidence, text))
    return DeliverMatrixSymbol(*symbol, text, result);
  if (pdf417 && DecodeEnlargedPdf417(image, *pdf417, result)) return SymbologyCode::kPdf417;
  return std::nullopt;
}

}  // namespace qavlexo
