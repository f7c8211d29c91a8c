#include "output/document_file.h"
#include "output/text/line_text.h"
#include "output/text/text_writers.h"
#include "platform/unicode.h"

namespace qavlexo {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Of the open document, without its mark and with the pages that were refused.
uint64_t g_csvByteCount;

// A comma follows every field, the last of a record too.
void AppendField(std::string& records, std::span<const PageTextLine> lines) {
  records += '"';
  for (const char16_t code : JoinLines(lines)) {
    if (code == u'"') records += '"';
    EncodeUtf8Char(records, code);
  }
  records += "\",";
}

std::string PageRecords(const PageDocument& document) {
  std::string records;
  ForEachInReadingOrder(
      document,
      [&](const PageTextBlock& block) {
        for (const PageTextLine& line : block.lines) {
          AppendField(records, {&line, 1});
          records += '\n';
        }
        records += '\n';
      },
      [&](const PageTable& table) {
        for (const PageTableCell& cell : table.cells) {
          AppendField(records, cell.lines);
          if (cell.rowEnd) records += '\n';
        }
        records += '\n';
      });
  return records;
}

}  // namespace

WriterStatus AppendCsvPage(const OutputTarget& target, const OutputPage& page) {
  const std::string records = PageRecords(page.document);
  g_csvByteCount = (page.firstPage ? 0 : g_csvByteCount) + records.size();
  // Unlike in the other formats, reaching the limit is enough.
  const bool refused = ExceedsSizeLimit(g_csvByteCount + 1, target.option);
  std::string bytes(page.firstPage ? kUtf8Mark : "");
  if (!refused) bytes += records;
  if (!(page.firstPage ? ReplaceFile : AppendToFile)(target.path, bytes)) return WriterStatus::kFailed;
  return refused ? WriterStatus::kSizeLimit : WriterStatus::kOk;
}

}  // namespace qavlexo
