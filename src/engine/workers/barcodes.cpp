/*
 * Reads the barcodes of a file page by page and gathers their texts in one result file. For each
 * page it settles the regions to look at, decodes them, searches a large page once more as a whole
 * and appends the texts found. The first failing stage ends the call. The count of texts written
 * belongs to the worker and outlives the pages, because it decides whether the file is created or
 * extended.
 */
#include "engine/workers/result_files.h"
#include "engine/workers/workers.h"

namespace qavlexo {
namespace {

constexpr int kSingleRegionPixels = 640 * 480;
constexpr std::string_view kTextSeparator = "\r\n\r\n";

// Candidate regions overlap, so one symbol may be read several times.
bool RepeatsAnEarlierText(std::span<const BarcodeText> barcodes, size_t index) {
  // Equal texts alone are not a repeat: two labels with the same content that lie apart on the
  // page are both reported.
  const BarcodeText& barcode = barcodes[index];
  return std::ranges::any_of(barcodes.first(index), [&](const BarcodeText& earlier) {
    return earlier.type == barcode.type && TextOf(earlier) == TextOf(barcode) && Overlap(earlier, barcode);
  });
}

// The file is created with the first text of the call.
Status AppendBarcodeResults(std::span<const BarcodeText> barcodes, const std::string& path, int& textsWritten) {
  // Must be taken before the loop, which raises the count.
  const bool startsFile = textsWritten == 0;
  std::string bytes;
  for (size_t index = 0; index < barcodes.size(); ++index) {
    if (barcodes[index].text.empty() || RepeatsAnEarlierText(barcodes, index)) continue;
    // The separator goes before a text, not after it, so the first text of a later page is parted
    // from the previous page's last one and the file does not end with a separator.
    if (textsWritten++ > 0) bytes += kTextSeparator;
    bytes += TextOf(barcodes[index]);
  }
  // A page that adds no text leaves the file alone, so the next page with a text still creates it.
  return bytes.empty() ? Status::kOk : WriteResultFile(path, startsFile ? "wb" : "ab", bytes);
}

Status ChooseRegions(LoadedPage& page) {
  const PageRect bounds = Bounds(page.descriptor);
  // An image of exactly 640 by 480 still counts as small and becomes a single region of any
  // barcode type.
  if (Area(bounds) > kSingleRegionPixels)
    return FindBarcodeRegions(page, Between(page, Milestone::kLoaded, Milestone::kZoned));
  page.layout.barcodes[page.layout.barcodeCount++] = {bounds, QAVLEXO_BARCODE_ANY};
  // The search is skipped on this path, so the layout has to be marked as done here.
  page.descriptor.layoutDone = true;
  return Status::kOk;
}

}  // namespace

Status BarcodeRecognitionWorker(const HostPath& input, const ImageDescription* image, const HostPath& result) {
  int textsWritten = 0;
  return ProcessPagesOfFile(input, image, result, [&](LoadedPage& page) {
    Status status = ChooseRegions(page);
    if (!Failed(status)) status = DecodeBarcodeRegions(page, Between(page, Milestone::kZoned, Milestone::kRecognised));
    if (!Failed(status)) status = SearchLargePageWhole(page);
    return Failed(status) ? status : AppendBarcodeResults(page.document.barcodes, result.bytes, textsWritten);
  });
}

}  // namespace qavlexo
