/*
 * Adds pages one at a time to an XPS package. The parts of a page are gathered in one list, packed
 * together, and only after success does g_openXps take the new counts, fonts and archive index.
 * The first page opens that state afresh, later pages fail without it, and finishing clears it.
 */
#include "output/xps/xps_writer.h"

#include <set>
#include <utility>

#include "output/font_tables.h"
#include "output/xps/languages.h"
#include "output/xps/package_parts.h"

namespace qavlexo {
namespace {

// What the file on disk holds.
struct XpsContents {
  int pageCount = 0;
  int imageCount = 0;
  std::set<std::string> fontParts;
  XpsArchiveIndex archive;
};

std::optional<XpsContents> g_openXps;

WriterStatus AddXpsFont(const std::string& path, const std::string& partName, std::vector<XpsPart>& parts) {
  return ReadFontFile(path, parts.emplace_back(XpsPart{partName, {}}).bytes);
}

}  // namespace

WriterStatus AppendXpsPage(const OutputTarget& target, const OutputPage& page) {
  if (page.firstPage) g_openXps.emplace();
  if (!g_openXps) return WriterStatus::kFailed;
  // Work goes on in a copy, so that each early return leaves the state matching the file.
  XpsContents grown = *g_openXps;
  // After two pages with three images in all, the next gets page 3 and first image 4.
  const XpsPageNumbers numbers{++grown.pageCount, grown.imageCount + 1};
  const bool startsPackage = numbers.page == 1;

  std::vector<XpsPart> parts = startsPackage ? BuildXpsSkeleton() : std::vector<XpsPart>();
  const std::string fontFile(FindXpsLanguage(target.language).fontFile);
  const std::string fontPart = "Resources/" + fontFile;
  // A font is packed only with the first page that uses it.
  const bool isNewFont = grown.fontParts.insert(fontPart).second;
  if (isNewFont) {
    if (const WriterStatus font = AddXpsFont(target.dataFolder + fontFile, fontPart, parts); Failed(font)) return font;
  }

  std::optional<XpsPage> content = WriteXpsFixedPage(target, page, numbers, fontPart);
  if (!content) return WriterStatus::kFailed;
  // Counted before the content is moved away.
  grown.imageCount += content->images.size();
  AddXpsPageParts(std::move(*content), numbers, fontPart, parts);
  parts.push_back(BuildXpsDocument(grown.pageCount));

  const WriterStatus status = ZipXpsPackage(target, parts, grown.archive);
  if (!Failed(status)) g_openXps = std::move(grown);
  return status;
}

bool FinishXpsDocument() { return std::exchange(g_openXps, std::nullopt).has_value(); }

}  // namespace qavlexo
