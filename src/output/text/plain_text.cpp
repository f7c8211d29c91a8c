/*
 * Turns each page into UTF-16 text, encodes it in the target's format and writes it to the file.
 * The first page replaces the file and starts the byte count anew; later pages append and add to
 * it. So the pages of one document must come in order, without another document between them.
 */
#include "output/code_pages.h"
#include "output/document_file.h"
#include "output/text/line_text.h"
#include "output/text/text_writers.h"
#include "platform/unicode.h"

namespace qavlexo {
namespace {

constexpr std::u16string_view kByteOrderMark = u"\uFEFF";

// Of the open document, with the pages that were refused: after one of those, no later page gets in.
uint64_t g_textByteCount;

std::u16string PageText(const PageDocument& document, bool firstPage) {
  // An empty page adds nothing, not even the line end that sets pages apart.
  if (document.text.blocks.empty() && document.tables.empty()) return {};
  std::u16string text(firstPage ? u"" : kLineEnd);
  ForEachInReadingOrder(
      document, [&](const PageTextBlock& block) { text.append(JoinLines(block.lines)).append(kLineEnd); },
      [&](const PageTable& table) {
        for (const PageTableCell& cell : table.cells)
          text.append(JoinLines(cell.lines)).append(cell.rowEnd ? kLineEnd : u"\t");
      });
  return text;
}

std::optional<std::string> Encode(std::u16string_view text, const OutputTarget& target) {
  switch (target.option.format) {
    case QAVLEXO_FORMAT_TEXT_UTF8:
      return ToUtf8(text);
    case QAVLEXO_FORMAT_TEXT_UTF16BE:
      return SwapUtf16Bytes(text);
    case QAVLEXO_FORMAT_TEXT_UTF16LE:
      return CopyUtf16Le(text);
    case QAVLEXO_FORMAT_TEXT_CODE_PAGE:
      // A language without a code page fails here, before the file is touched.
      if (const auto codePage = CodePageOf(target.language)) return ConvertToCodePage(text, *codePage);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace

WriterStatus AppendTextPage(const OutputTarget& target, const OutputPage& page) {
  // No code page has the mark, so there it comes to nothing.
  const std::optional<std::string> mark = Encode(page.firstPage ? kByteOrderMark : u"", target);
  const std::optional<std::string> text = Encode(PageText(page.document, page.firstPage), target);
  if (!mark || !text) return WriterStatus::kFailed;

  g_textByteCount = (page.firstPage ? mark->size() : g_textByteCount) + text->size();
  // An empty page is never refused, even when the count is already past the limit.
  const bool refused = !text->empty() && ExceedsSizeLimit(g_textByteCount, target.option);
  // A refused first page still creates the file, with the mark alone; a refused later page appends
  // nothing.
  const std::string bytes = refused ? *mark : *mark + *text;
  if (!(page.firstPage ? ReplaceFile : AppendToFile)(target.path, bytes)) return WriterStatus::kFailed;
  return refused ? WriterStatus::kSizeLimit : WriterStatus::kOk;
}

}  // namespace qavlexo
