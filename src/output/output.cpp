/*
 * Routes a page to the writer of its format, and sees to the start, end and removal of the
 * document. A table pairs formats with extensions and page entries. The dispatcher finds the
 * entry, which checks the path, and for formats that show images also the picture and the block
 * pool, before it calls the format's append function. A call begins the document, writes its
 * pages, finishes it, removes it if need be and ends it, in that order. What must last between
 * pages is kept by the writers and the document file, not here.
 */
#include "output/output.h"

#include "base/block_pool.h"
#include "base/strings.h"
#include "output/document_file.h"
#include "output/html/html_writer.h"
#include "output/pdf/pdf_writer.h"
#include "output/rtf/rtf_writer.h"
#include "output/rtf/word_writer.h"
#include "output/text/text_writers.h"
#include "output/xps/xps_writer.h"

namespace qavlexo {
namespace {

using PageWriter = WriterStatus (*)(const OutputTarget&, const OutputPage&);

// The extension is in lower case and has no dot, since it is compared with the result of
// LowerExtension.
struct FormatEntry {
  OutputFormat format;
  std::string_view extension;
  PageWriter writePage;
};

// HTML has two rows for the sake of its two extensions. A search by format stops at the first,
// which is enough, as both name the same entry.
constexpr FormatEntry kFormats[] = {
    {QAVLEXO_FORMAT_RTF, "rtf", WriteRtfPage},          {QAVLEXO_FORMAT_PDF, "pdf", WritePdfPage},
    {QAVLEXO_FORMAT_CSV, "csv", WriteCsvPage},          {QAVLEXO_FORMAT_TEXT_CODE_PAGE, "txt", WriteTxtPage},
    {QAVLEXO_FORMAT_TEXT_UTF8, "txt", WriteTxtPage},    {QAVLEXO_FORMAT_TEXT_UTF16BE, "txt", WriteTxtPage},
    {QAVLEXO_FORMAT_TEXT_UTF16LE, "txt", WriteTxtPage}, {QAVLEXO_FORMAT_WORD, "doc", WriteDocPage},
    {QAVLEXO_FORMAT_HTML, "html", WriteHtmlPage},       {QAVLEXO_FORMAT_HTML, "htm", WriteHtmlPage},
    {QAVLEXO_FORMAT_XPS, "xps", WriteXpsPage},
};

bool IsUsablePath(std::string_view path, OutputFormat format) {
  // A dot and three letters take four characters, so a least length of five leaves room for a
  // name: a.pdf passes, .pdf does not.
  const size_t shortest = format == QAVLEXO_FORMAT_HTML ? 4 : 5;
  return path.size() >= shortest && HasFormatExtension(path, format);
}

bool HasUsableImage(const OutputPage& page) {
  const PageImage& image = page.image;
  return image.pixels && image.width > 0 && image.height > 0 && page.resolution > 0 &&
         (image.bitsPerPixel == 8 || image.bitsPerPixel == 24);
}

WriterStatus WriteWithText(PageWriter append, OutputFormat format, const OutputTarget& target, const OutputPage& page) {
  return IsUsablePath(target.path, format) ? append(target, page) : WriterStatus::kWrongExtension;
}

WriterStatus WriteWithImage(PageWriter append, OutputFormat format, const OutputTarget& target,
                            const OutputPage& page) {
  // The path comes first, so that a page with a wrong extension and a bad image reports the
  // extension.
  if (!IsUsablePath(target.path, format)) return WriterStatus::kWrongExtension;
  if (!HasUsableImage(page)) return WriterStatus::kFailed;
  // Lives until the return, so that the pool is there for the whole of append.
  const ScopedBlockPool pool(page.work);
  return pool.ready ? append(target, page) : WriterStatus::kFailed;
}

WriterStatus FinishFormat(const OutputTarget& target) {
  switch (target.option.format) {
    case QAVLEXO_FORMAT_RTF:
      return StatusOf(CloseRtfDocument(target.path));
    case QAVLEXO_FORMAT_PDF:
      return StatusOf(ClosePdfDocument());
    case QAVLEXO_FORMAT_WORD:
      return StatusOf(FinishWordDocument(target));
    case QAVLEXO_FORMAT_XPS:
      return StatusOf(FinishXpsDocument());
    case QAVLEXO_FORMAT_HTML:
      return StatusOf(FinishHtmlDocument());
    // The text formats and CSV have no closing step.
    default:
      return WriterStatus::kOk;
  }
}

}  // namespace

bool HasFormatExtension(std::string_view path, OutputFormat format) {
  const std::string extension = LowerExtension(path);
  // A path ending in .HTM passes for HTML through the second of its rows.
  return std::ranges::any_of(
      kFormats, [&](const FormatEntry& entry) { return entry.format == format && entry.extension == extension; });
}

WriterStatus WriteDocumentPage(const OutputTarget& target, const OutputPage& page) {
  const auto entry = std::ranges::find(kFormats, target.option.format, &FormatEntry::format);
  // A format without a row fails here, before any writer is called.
  return entry == std::end(kFormats) ? WriterStatus::kFailed : entry->writePage(target, page);
}

WriterStatus WriteTxtPage(const OutputTarget& target, const OutputPage& page) {
  // UTF-8 stands for all four text formats, which share one extension. The target is passed on as
  // it is, so its option still tells which encoding is wanted.
  return WriteWithText(AppendTextPage, QAVLEXO_FORMAT_TEXT_UTF8, target, page);
}

WriterStatus WriteCsvPage(const OutputTarget& target, const OutputPage& page) {
  return WriteWithText(AppendCsvPage, QAVLEXO_FORMAT_CSV, target, page);
}

WriterStatus WriteHtmlPage(const OutputTarget& target, const OutputPage& page) {
  return WriteWithImage(AppendHtmlPage, QAVLEXO_FORMAT_HTML, target, page);
}

WriterStatus WriteRtfPage(const OutputTarget& target, const OutputPage& page) {
  return WriteWithImage(AppendRtfPage, QAVLEXO_FORMAT_RTF, target, page);
}

WriterStatus WriteDocPage(const OutputTarget& target, const OutputPage& page) {
  return WriteWithImage(AppendWordPage, QAVLEXO_FORMAT_WORD, target, page);
}

WriterStatus WritePdfPage(const OutputTarget& target, const OutputPage& page) {
  return WriteWithImage(AppendPdfPage, QAVLEXO_FORMAT_PDF, target, page);
}

WriterStatus WriteXpsPage(const OutputTarget& target, const OutputPage& page) {
  return WriteWithImage(AppendXpsPage, QAVLEXO_FORMAT_XPS, target, page);
}

void BeginOutputDocument(const OutputTarget& target) { BeginDocumentFile(target.path); }

WriterStatus FinishOutputDocument(const OutputTarget& target) {
  // This runs even when every page was refused, so the extension is tested again before a writer
  // closes anything under that path.
  if (!HasFormatExtension(target.path, target.option.format)) return WriterStatus::kWrongExtension;
  const WriterStatus status = FinishFormat(target);
  // A file that another program wrote after the last page is not this document, whatever it holds.
  return HasDocumentFileChanged(target.path) ? WriterStatus::kFailed : status;
}

void RemoveOutputDocument(const OutputTarget& target) {
  if (!IsDocumentFileAsWritten(target.path)) return;
  // The pictures go only after the test above has shown that the document is still this one. Their
  // folder is let go later, in EndOutputDocument.
  if (target.option.format == QAVLEXO_FORMAT_HTML) RemoveHtmlPictures();
  RemoveDocumentFile(target.path);
}

void EndOutputDocument(const OutputTarget& target) {
  if (target.option.format == QAVLEXO_FORMAT_HTML) ReleaseHtmlPictureFolder();
}

}  // namespace qavlexo
