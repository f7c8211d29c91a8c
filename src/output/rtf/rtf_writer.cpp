/*
 * Writes an RTF document page by page. The first page replaces the file with header, colour table
 * and body; each later page inserts its palette into that table and puts its body at the end. One
 * global record holds the offsets for this, so only one document can be in progress and its pages
 * must come in order. The file lacks its final brace until CloseRtfDocument adds it.
 */
#include "output/rtf/rtf_writer.h"

#include <utility>

#include "output/document_file.h"
#include "output/markup.h"
#include "output/pictures.h"
#include "output/rtf/fonts.h"

namespace qavlexo {
namespace {

constexpr std::string_view kAfterColourTable =
    R"({\stylesheet{\f0;}}{\info{\creatim\yr2000\mo01\dy01\hr00\min00}})"
    R"(\viewkind1\splytwnine\ftnlytwnine\htmautsp\nolnhtadjtbl\useltbaln\alntblind\lytcalctblwd\lyttblrtgr\lnbrkrule)"
    R"(\nobrkwrptbl\snaptogridincell\allowfieldendsel\ApplyBrkRules\wrppunct\asianbrkrule\newtblstyruls\nogrowautofit)";
constexpr std::string_view kDocumentEnd = "}";

// As of the last page written.
struct RtfDocument {
  bool open;
  int64_t pageCount;
  // Must equal the file's length, since the next body is inserted at this offset.
  uint64_t fileBytes;
  uint64_t coloursEnd;  // where the next page's palette goes into the colour table
};
RtfDocument g_rtfDocument;

std::string ColourEntries(const ColourPalette& palette) {
  std::string entries;
  for (const auto [red, green, blue] : palette)
    AppendMarkup(entries, "\\red", red, "\\green", green, "\\blue", blue, ";");
  return entries;
}

std::optional<std::string> BuildPage(const OutputTarget& target, const OutputPage& page, int64_t earlierPages) {
  // Entry 0 of the colour table is the automatic colour.
  const int64_t firstColour = 1 + earlierPages * std::ssize(page.document.palette);
  // The first colour counts on all pages having palettes of equal size: with 16 entries each, the
  // third page starts at 1 + 2 * 16 = 33.
  RtfPage rtf{target.language, page.resolution, Channels(page.image) == 3, firstColour};
  AppendMarkup(rtf.text, earlierPages > 0 ? R"({\sect\sectd})" : "", "\\paperw", Twips(rtf, page.image.width),
               "\\paperh", Twips(rtf, page.image.height), R"(\margl1\margr1\margt1\margb1)");

  // Has to come before the pictures are placed, or the old letters would show behind the new text.
  // It alters the caller's pixels even if a later step fails.
  EraseTextFromImage(page.document, page.image);
  const int quality = target.option.jpegQuality;
  const bool placed = target.option.pageMode == QAVLEXO_PAGE_TEXT_AND_PICTURES
                          ? PlaceRtfPictures(page.image, page.document.pictures, quality, rtf)
                          : PlaceRtfPageImage(page.image, quality, rtf);
  if (!placed) return std::nullopt;
  rtf.text += R"({\pard\sl-1\ls2\par\pard})";
  WriteRtfTextBlocks(page.document.text, rtf);
  WriteRtfTables(page.document.tables, rtf);
  // Frames hang on the next ordinary paragraph. Without one, LibreOffice moves them to the next page or loses them.
  rtf.text += R"(\pard\sl-1\par)";
  return std::move(rtf.text);
}

// Counts the closing brace in advance, so that closing the document cannot take it over the limit.
bool Fits(uint64_t fileBytes, const OutputTarget& target) {
  return !ExceedsSizeLimit(fileBytes + kDocumentEnd.size(), target.option);
}

// A first page that is over the limit leaves a document without pages.
WriterStatus StartDocument(const OutputTarget& target, const std::string& colours, const std::string& body) {
  std::string text;
  AppendMarkup(text, R"({\rtf1\ansi\deff0)", kRtfFontTable, R"({\colortbl;)", colours);
  // Taken before the table's closing brace, so that later palettes land inside the table.
  const size_t coloursEnd = text.size();
  AppendMarkup(text, "}", kAfterColourTable);
  const bool fits = Fits(text.size() + body.size(), target);
  if (fits) text += body;
  if (!ReplaceFile(target.path, text)) return WriterStatus::kFailed;
  // The page counts as 1 even if its body was left out, because its palette is in the table and
  // later colour numbers must allow for it.
  g_rtfDocument = {.open = true, .pageCount = 1, .fileBytes = text.size(), .coloursEnd = coloursEnd};
  return fits ? WriterStatus::kOk : WriterStatus::kSizeLimit;
}

WriterStatus ContinueDocument(const OutputTarget& target, const std::string& colours, const std::string& body) {
  RtfDocument& document = g_rtfDocument;
  const uint64_t fileBytes = document.fileBytes + colours.size() + body.size();
  if (!Fits(fileBytes, target)) return WriterStatus::kSizeLimit;
  // Both offsets refer to the file before either insertion. With colours ending at 900 in a file
  // of 5000 bytes, 200 bytes of colours and 1000 of body make these 1100 and 6200.
  if (!InsertIntoFile(target.path, {{document.coloursEnd, colours}, {document.fileBytes, body}})) {
    return WriterStatus::kFailed;
  }
  // The record changes only after a successful write, so a page over the limit leaves it true to
  // the file and a smaller page can still follow.
  ++document.pageCount;
  document.fileBytes = fileBytes;
  document.coloursEnd += colours.size();
  return WriterStatus::kOk;
}

}  // namespace

WriterStatus AppendRtfPage(const OutputTarget& target, const OutputPage& page) {
  // Clearing the record first means that if the first page fails to be written, later pages fail
  // too instead of using stale offsets.
  if (page.firstPage) g_rtfDocument = {};
  if (!page.firstPage && !g_rtfDocument.open) return WriterStatus::kFailed;
  const std::optional<std::string> body = BuildPage(target, page, g_rtfDocument.pageCount);
  if (!body) return WriterStatus::kFailed;
  return (page.firstPage ? StartDocument : ContinueDocument)(target, ColourEntries(page.document.palette), *body);
}

bool CloseRtfDocument(const std::string& path) {
  // The record is cleared even if the append fails, so a second call returns false and adds no
  // second brace.
  return std::exchange(g_rtfDocument, {}).open && AppendToFile(path, kDocumentEnd);
}

}  // namespace qavlexo
