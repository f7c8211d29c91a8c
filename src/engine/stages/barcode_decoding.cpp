/*
 * Reads the text of the page's barcode zones, and can search a large page once more as a whole
 * when no zone gave any. DecodeBarcodeRegions copies each zone out of the grey page for the
 * reader; SearchLargePageWhole must run after it, since it looks at the texts found, and gives the
 * reader a reduced copy of the page. The texts stay at the front of page.work, where the
 * document's spans point, while pixels and reader memory live on the heap for a single read.
 */
#include <vector>

#include "barcode/barcode.h"
#include "base/arithmetic.h"
#include "engine/stages/layout_call.h"

namespace qavlexo {
namespace {

// A side of 5 still leaves 4 pixels once it is rounded down to a multiple of four.
constexpr int kMinRegionSide = 5;

constexpr std::pair<SymbologyCode, BarcodeType> kBarcodeTypes[] = {
    {SymbologyCode::kCodabar, QAVLEXO_BARCODE_CODABAR},
    {SymbologyCode::kCode39, QAVLEXO_BARCODE_CODE39},
    {SymbologyCode::kCode39FullAscii, QAVLEXO_BARCODE_CODE39_FULL_ASCII},
    {SymbologyCode::kCode39Plus, QAVLEXO_BARCODE_CODE39_PLUS},
    {SymbologyCode::kCode93, QAVLEXO_BARCODE_CODE93},
    {SymbologyCode::kCode128, QAVLEXO_BARCODE_CODE128},
    {SymbologyCode::kDatalogic2Of5, QAVLEXO_BARCODE_DATALOGIC_2_OF_5},
    {SymbologyCode::kEan2, QAVLEXO_BARCODE_EAN2},
    {SymbologyCode::kEan5, QAVLEXO_BARCODE_EAN5},
    {SymbologyCode::kEan8, QAVLEXO_BARCODE_EAN8},
    {SymbologyCode::kEan13, QAVLEXO_BARCODE_EAN13},
    {SymbologyCode::kIata2Of5, QAVLEXO_BARCODE_IATA_2_OF_5},
    {SymbologyCode::kInterleaved2Of5, QAVLEXO_BARCODE_INTERLEAVED_2_OF_5},
    {SymbologyCode::kMsi, QAVLEXO_BARCODE_MSI},
    {SymbologyCode::kPlessey, QAVLEXO_BARCODE_PLESSEY},
    {SymbologyCode::kPostnet6, QAVLEXO_BARCODE_POSTNET6},
    {SymbologyCode::kPostnet5, QAVLEXO_BARCODE_POSTNET5},
    {SymbologyCode::kPostnet9, QAVLEXO_BARCODE_POSTNET9},
    {SymbologyCode::kPostnet11, QAVLEXO_BARCODE_POSTNET11},
    {SymbologyCode::kGs1128, QAVLEXO_BARCODE_GS1_128},
    {SymbologyCode::kUpcA, QAVLEXO_BARCODE_UPC_A},
    {SymbologyCode::kUpcE, QAVLEXO_BARCODE_UPC_E},
    {SymbologyCode::kQr, QAVLEXO_BARCODE_QR},
    {SymbologyCode::kPdf417, QAVLEXO_BARCODE_PDF417},
};

// A code outside the table gives QAVLEXO_BARCODE_ANY, which the decoders below take to mean that
// nothing was read.
BarcodeType TypeOf(SymbologyCode code) {
  for (const auto& [symbology, type] : kBarcodeTypes) {
    if (symbology == code) return type;
  }
  return QAVLEXO_BARCODE_ANY;
}

// A request narrows the reader to a family, not to one type: a zone that asks for EAN13 is read as
// any linear code, and the result carries the type that was found.
BarcodeFamily FamilyOf(BarcodeType type) {
  if (type == QAVLEXO_BARCODE_ANY) return BarcodeFamily::kAll;
  return type == QAVLEXO_BARCODE_QR || type == QAVLEXO_BARCODE_PDF417 ? BarcodeFamily::kTwoDimensional
                                                                      : BarcodeFamily::kLinear;
}

// The reader's memory comes from the heap: the page's work area is sized for layout, and too small for a large region.
BarcodeText DecodeBarcodeRegion(ConstImageView grey, const BarcodeZone& zone, std::span<char> buffer) {
  // Up to three columns on the right and three rows at the bottom are dropped: a zone of 103 by 50
  // is read as 100 by 48.
  const int width = RoundDown(Width(zone), 4);
  const int height = RoundDown(Height(zone), 4);
  const size_t size = size_t(width) * height + BarcodeWorkBytes(width, height);
  const auto block = std::make_unique_for_overwrite<std::byte[]>(size);
  WorkMemory work(block.get(), size);
  // Carving takes the pixels off the front of `work`, so what is left for the reader is the
  // BarcodeWorkBytes part.
  const ImageView copy = PackedView(CarveArray<uint8_t>(work, size_t(width) * height).data(), width, height);
  CopyImage(copy, Crop(grey, MakeBoxRect(zone.left, zone.left + width, zone.top, zone.top + height)));

  std::ranges::fill(buffer, 0);
  BarcodeResult result{.text = buffer};
  const BarcodeType type = TypeOf(DecodeBarcode({copy, work}, FamilyOf(zone.requestedType), result));
  // The text must leave at least one byte of the buffer unused. Otherwise the result has the
  // zone's box and an empty text, by which later code knows a failed read.
  if (type == QAVLEXO_BARCODE_ANY || !InRange(result.length, 1, std::ssize(buffer) - 1)) return {BoxOf(zone)};
  return {BoxOf(zone), type, buffer.first(result.length)};
}

// So that a whole large page costs no more to search than a photograph of 640 by 480 pixels. A symbol too large for
// the pieces of such a page keeps modules of several pixels.
constexpr int64_t kReducedPagePixels = 320 * 240;

// Finds the smallest factor, from 2 up, that brings the page to at most 76,800 pixels. A page of
// 2480 by 3508 has 8,699,840; a factor of 10 allows 7,680,000 and 11 allows 9,292,800, so it gets
// 11.
int ReductionOf(PageRect page) {
  int factor = 2;
  while (Area(page) > kReducedPagePixels * factor * factor) ++factor;
  return factor;
}

// Each pixel of `reduced` is the mean of a square of `factor` pixels of `grey`.
void ReduceByAveraging(ConstImageView grey, int factor, ImageView reduced) {
  // One sum for each reduced pixel of the current row. The caller must see to it that `factor`
  // times each reduced side fits within `grey`.
  std::vector<int> sums(reduced.width);
  for (int y = 0; y < reduced.height; ++y) {
    std::ranges::fill(sums, 0);
    for (int row = y * factor; row < (y + 1) * factor; ++row) {
      const std::span<const uint8_t> levels = Row(grey, row);
      for (int x = 0; x < reduced.width; ++x) {
        for (int column = x * factor; column < (x + 1) * factor; ++column) sums[x] += levels[column];
      }
    }
    // The division drops the fraction: with a factor of 2, levels 10, 10, 10 and 13 add up to 43
    // and give 10.
    for (int x = 0; x < reduced.width; ++x) At(reduced, x, y) = uint8_t(sums[x] / (factor * factor));
  }
}

BarcodeText DecodeReducedPage(ConstImageView grey, PageRect page, std::span<char> buffer) {
  const int factor = ReductionOf(page);
  // Rounding down twice keeps every averaged square inside the page, and leaves a strip at the
  // right and bottom unread. With a factor of 11, 2480 by 3508 becomes 224 by 316.
  const int width = RoundDown(grey.width / factor, 4);
  const int height = RoundDown(grey.height / factor, 4);
  // Both sides are multiples of four here, so the reduced page needs at least 8 pixels each way.
  if (std::min(width, height) < kMinRegionSide) return {page};
  const size_t size = size_t(width) * height + BarcodeWorkBytes(width, height);
  const auto block = std::make_unique_for_overwrite<std::byte[]>(size);
  WorkMemory work(block.get(), size);
  const ImageView reduced = PackedView(CarveArray<uint8_t>(work, size_t(width) * height).data(), width, height);
  ReduceByAveraging(grey, factor, reduced);
  std::ranges::fill(buffer, 0);
  BarcodeResult result{.text = buffer};
  const BarcodeType type = TypeOf(DecodeBarcode({reduced, work}, BarcodeFamily::kAll, result));
  if (type == QAVLEXO_BARCODE_ANY || !InRange(result.length, 1, std::ssize(buffer) - 1)) return {page};
  return {page, type, buffer.first(result.length)};
}

// Keeps the crop in DecodeBarcodeRegion within the grey page. One zone that fails this ends the
// whole stage with an error.
bool IsSoundRegion(const BarcodeZone& zone, PageRect page) {
  return Contains(page, zone) && std::min(Width(zone), Height(zone)) >= kMinRegionSide &&
         IsBarcodeType(zone.requestedType);
}

}  // namespace

Status DecodeBarcodeRegions(WorkingPage& page, const ProgressSpan& progress) {
  const std::span<const BarcodeZone> zones = Barcodes(page.layout);
  if (!InRange(zones.size(), 1, kMaxDecodedBarcodes)) return Status::kBadArgument;
  const std::span<BarcodeText> texts = CarveArray<BarcodeText>(page.work, zones.size());
  for (size_t index = 0; index < zones.size(); ++index) {
    // With a span from 20 to 80 and three zones this reports 20, 40 and 60; the last line of the
    // method reports 80.
    const int percent = progress.start + (progress.end - progress.start) * index / zones.size();
    if (const Status status = ReportAndPoll(progress, percent); Failed(status)) return status;
    if (!IsSoundRegion(zones[index], Bounds(page.descriptor))) return Status::kInconsistentState;
    // The buffer is carved from a copy, so page.work itself has not moved yet. Each zone needs
    // room for the longest text, but afterwards only the bytes of its real text are taken: 13
    // characters move page.work by 13, and a failed read by none.
    WorkMemory room = page.work;
    const std::span<char> buffer = CarveArray<char>(room, kMaxBarcodeTextBytes);
    if (AnyMissing(texts, buffer)) return Status::kWorkAreaTooSmall;
    texts[index] = DecodeBarcodeRegion(GreyPage(page.descriptor), zones[index], buffer);
    page.work = page.work.subspan(texts[index].text.size());
  }
  // Set only after the last zone, so an early return leaves the document's barcodes as they were.
  page.document.barcodes = texts;
  page.descriptor.recognised = true;
  return ReportAndPoll(progress, progress.end);
}

// An extra attempt that cannot fail the page: too little memory or no symbol found still returns
// kOk.
Status SearchLargePageWhole(WorkingPage& page) {
  const PageRect bounds = Bounds(page.descriptor);
  const bool anyRead =
      std::ranges::any_of(page.document.barcodes, [](const BarcodeText& barcode) { return !barcode.text.empty(); });
  if (Area(bounds) <= kLargePagePixels || anyRead) return Status::kOk;
  const std::span<BarcodeText> texts = CarveArray<BarcodeText>(page.work, 1);
  WorkMemory room = page.work;
  const std::span<char> buffer = CarveArray<char>(room, kMaxBarcodeTextBytes);
  if (AnyMissing(texts, buffer)) return Status::kOk;  // the regions' texts stand
  texts[0] = DecodeReducedPage(GreyPage(page.descriptor), bounds, buffer);
  if (texts[0].text.empty()) return Status::kOk;
  page.work = page.work.subspan(texts[0].text.size());
  // Replaces the list of zones, all without text, by a single entry boxed as the whole page.
  page.document.barcodes = texts;
  return Status::kOk;
}

}  // namespace qavlexo
