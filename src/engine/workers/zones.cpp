/*
 * Reads the zones that the host has marked on a page and writes the text of each to a file of its
 * own. On every page the zones are tested, fitted to the cropped page and recognised together, and
 * the results are then matched to the zones by their order.
 */
#include <vector>

#include "engine/language_data.h"
#include "engine/workers/result_files.h"
#include "engine/workers/workers.h"
#include "page/checks.h"

namespace qavlexo {
namespace {

// A text zone needs a known language and a barcode zone a known type; any other kind is refused.
bool IsSoundZone(const ZoneInfo& zone, PageRect image) {
  if (!IsProperlyInside(SameSides<PageRect>(zone), image)) return false;
  return zone.kind == QAVLEXO_ZONE_TEXT ? IsEngineLanguage(zone.language)
                                        : zone.kind == QAVLEXO_ZONE_BARCODE && IsBarcodeType(zone.barcodeType);
}

std::string ZoneFilePath(std::string outputPath, size_t position) {
  constexpr std::string_view kExtension = ".txt";
  // The extension is matched in any case but written in lower case: "Out.TXT" at position 2
  // becomes "Out_zone2.txt".
  if (LowerString(outputPath).ends_with(kExtension)) outputPath.resize(outputPath.size() - kExtension.size());
  return outputPath + "_zone" + std::to_string(position) + std::string(kExtension);
}

std::string ToUtf16LittleEndian(const PageTextBlock& block) {
  std::u16string text = u"\uFEFF";
  for (const PageTextLine& line : block.lines) {
    // The address identifies the first line, so line breaks stand only between lines. A block
    // without lines yields just the byte order mark.
    if (&line != block.lines.data()) text += u"\r\n";
    for (const PageTextChar& character : line.chars) text += character.code;
  }
  std::string bytes;
  // The low byte goes first whatever the machine's own order: U+20AC is written as AC 20.
  for (const char16_t unit : text) bytes += {char(unit & 0xFF), char(unit >> 8)};
  return bytes;
}

Status WriteZoneTextFiles(const PageDocument& document, std::span<const ZoneInfo> zones,
                          const std::string& outputPath) {
  // Each list advances only for its own kind: text, barcode, text take block 0, barcode 0 and
  // block 1. This relies on recognition giving one entry for every zone, in the order of the
  // zones.
  auto block = document.text.blocks.begin();
  auto barcode = document.barcodes.begin();
  for (size_t position = 0; position < zones.size(); ++position) {
    const std::string bytes =
        zones[position].kind == QAVLEXO_ZONE_TEXT ? ToUtf16LittleEndian(*block++) : std::string(TextOf(*barcode++));
    if (const Status status = WriteResultFile(ZoneFilePath(outputPath, position), "wb", bytes); Failed(status))
      return status;
  }
  return Status::kOk;
}

}  // namespace

Status ZoneRecognitionWorker(const HostPath& input, const ImageDescription* image, std::span<const ZoneInfo> zones,
                             const HostPath& output) {
  return ProcessPagesOfFile(input, image, output, [&](LoadedPage& page) {
    // A fresh copy for each page, since the cropping differs from page to page.
    std::vector<ZoneInfo> cropped(zones.begin(), zones.end());
    for (ZoneInfo& zone : cropped) {
      if (!IsSoundZone(zone, page.imageBounds)) return Status::kBadZone;
      ForceInside(zone, Bounds(page.descriptor));
    }
    const Status status = RecognizeUserZones(page, cropped, Between(page, Milestone::kLoaded, Milestone::kRecognised));
    return Failed(status) ? status : WriteZoneTextFiles(page.document, zones, output.bytes);
  });
}

}  // namespace qavlexo
