// Document output: appends one page at a time to a document on disk. One document is open at a time.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/image_view.h"
#include "base/language.h"
#include "base/memory.h"
#include "base/status.h"
#include "page/page_document.h"
#include "qavlexo/engine.h"

namespace qavlexo {

enum class [[nodiscard]] WriterStatus{
    kOk,          kWrongExtension, kFailed,
    kSizeLimit,    // the page was not written
    kDamagedData,  // a font of the data folder; nothing was written
};

constexpr WriterStatus StatusOf(bool done) { return done ? WriterStatus::kOk : WriterStatus::kFailed; }

// The document of one call. A failure leaves the pages written before it readable, and no stray file.
struct OutputTarget {
  std::string path;
  OutputOption option;
  LanguageId language;
  std::string dataFolder;  // holds the fonts; ends in a slash
  std::string tempStem;    // a path beside which temporary files may be created
  // Whether the host has asked to cancel. A step that may take long, the Word conversion, ends early when it has.
  std::function<bool()> cancelRequested;
};

struct OutputPage {
  const PageDocument& document;
  PageImage image;  // erasing text and splitting into layers change its pixels
  int resolution;
  bool firstPage;   // starts the document anew
  WorkMemory work;  // for the block pool
};

[[nodiscard]] bool HasFormatExtension(std::string_view path, OutputFormat format);

// Calls the entry of the target's format.
WriterStatus WriteDocumentPage(const OutputTarget& target, const OutputPage& page);

// Each entry checks the path. Those that show images lay the block pool over the page's work memory while they run.
WriterStatus WriteTxtPage(const OutputTarget& target, const OutputPage& page);
WriterStatus WriteCsvPage(const OutputTarget& target, const OutputPage& page);
WriterStatus WriteHtmlPage(const OutputTarget& target, const OutputPage& page);
WriterStatus WriteRtfPage(const OutputTarget& target, const OutputPage& page);
WriterStatus WriteDocPage(const OutputTarget& target, const OutputPage& page);
WriterStatus WritePdfPage(const OutputTarget& target, const OutputPage& page);
WriterStatus WriteXpsPage(const OutputTarget& target, const OutputPage& page);

// Called at the start of every call that writes a document. The path names the same file until the call ends, and a
// page or the end of the document fails when someone else has changed that file since the page before.
void BeginOutputDocument(const OutputTarget& target);

// Called once at the end of every call that got as far as a page to write, whether or not one was written.
WriterStatus FinishOutputDocument(const OutputTarget& target);

// Removes all that the document's pages put on disk: its file, and for HTML its pictures and their folder. Nothing
// goes when the file is no longer the one written last, since it is then another writer's.
void RemoveOutputDocument(const OutputTarget& target);

// Called last in every call that began a document, after any removal: lets go of what the writers hold open for it,
// such as the HTML picture folder, which no later call needs.
void EndOutputDocument(const OutputTarget& target);

[[nodiscard]] bool IsWordAvailable();

}  // namespace qavlexo
