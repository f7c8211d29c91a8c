/*
 * Each function here ignores its arguments and reports failure at once, as kFailed or false. None
 * of them touches a file or keeps any state between calls.
 */
#include "output/html/html_writer.h"
#include "output/rtf/rtf_writer.h"
#include "output/rtf/word_writer.h"

namespace qavlexo {

WriterStatus AppendHtmlPage(const OutputTarget&, const OutputPage&) { return WriterStatus::kFailed; }
WriterStatus AppendRtfPage(const OutputTarget&, const OutputPage&) { return WriterStatus::kFailed; }
WriterStatus AppendWordPage(const OutputTarget&, const OutputPage&) { return WriterStatus::kFailed; }
bool CloseRtfDocument(const std::string&) { return false; }
bool FinishWordDocument(const std::string&) { return false; }
bool IsWordAvailable() { return false; }

}  // namespace qavlexo
