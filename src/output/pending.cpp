#include "base/strings.h"
#include "output/output.h"
#include "platform/files.h"
#include "platform/unicode.h"

namespace qavlexo {

bool HasFormatExtension(std::string_view path, OutputFormat) { return LowerExtension(path) == "txt"; }

WriterStatus WriteTxtPage(const OutputTarget& target, const OutputPage& page) {
  std::string text;
  for (const PageTextLine& line : page.document.text.lines) {
    for (const PageTextChar& character : line.chars) EncodeUtf8Char(text, character.code);
    text += "\r\n";
  }
  const File file = OpenPathFile(page.firstPage ? "wb" : "ab", target.path);
  return file && WriteBytes(file.get(), text) ? WriterStatus::kOk : WriterStatus::kFailed;
}
WriterStatus WriteCsvPage(const OutputTarget&, const OutputPage&) { return WriterStatus::kFailed; }
WriterStatus WriteHtmlPage(const OutputTarget&, const OutputPage&) { return WriterStatus::kFailed; }
WriterStatus WriteRtfPage(const OutputTarget&, const OutputPage&) { return WriterStatus::kFailed; }
WriterStatus WriteDocPage(const OutputTarget&, const OutputPage&) { return WriterStatus::kFailed; }
WriterStatus WritePdfPage(const OutputTarget&, const OutputPage&) { return WriterStatus::kFailed; }
WriterStatus WriteXpsPage(const OutputTarget&, const OutputPage&) { return WriterStatus::kFailed; }
WriterStatus FinishOutputDocument(const OutputTarget&) { return WriterStatus::kOk; }
bool IsWordAvailable() { return false; }

}  // namespace qavlexo
