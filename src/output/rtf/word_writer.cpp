/*
 * Collects a document's pages as RTF in a private folder and replaces the target's file with the
 * converted result at the end. The folder in g_wordFolder is the state that links the calls: the
 * first page makes it, later pages need it, and finishing removes it. So one document can be open
 * at a time.
 */
#include "output/rtf/word_writer.h"

#include <cstdio>

#include "output/document_file.h"
#include "output/rtf/rtf_writer.h"
#include "platform/folders.h"
#include "platform/word_processor.h"

namespace qavlexo {
namespace {

// Holds the RTF file of the open document, and all that the conversion makes.
std::optional<std::string> g_wordFolder;

// Needs an open folder.
std::string RtfPath() { return *g_wordFolder + "/document.rtf"; }

void RemoveWordFolder() {
  if (g_wordFolder) RemoveFolderTree(*g_wordFolder);
  g_wordFolder.reset();
}

// A copy, since the temporary folder may be on another file system.
bool CopyIntoPlace(const std::string& source, const std::string& path) {
  const std::optional<uint64_t> length = FileLength(source);
  if (!length) return false;
  FileDraft draft(path);
  CopyToDraft(draft, OpenPathFile("rb", source).get(), 0, *length);
  return CommitDraft(draft);
}

bool Convert(const OutputTarget& target) {
  std::printf("%s\n\n", RtfPath().c_str());
  const std::optional<std::string> converted = ConvertRtfToDoc(RtfPath(), target.cancelRequested);
  if (!converted) return false;
  std::printf("%s\n\n", target.path.c_str());
  return CopyIntoPlace(*converted, target.path);
}

}  // namespace

bool IsWordAvailable() { return HasWordProcessor(); }

WriterStatus AppendWordPage(const OutputTarget& target, const OutputPage& page) {
  if (page.firstPage) {
    // A document that was never finished has left its folder behind.
    RemoveWordFolder();
    g_wordFolder = CreatePrivateFolder(FolderPrefix(target.tempStem) + ".word");
  }
  if (!g_wordFolder) return WriterStatus::kFailed;
  OutputTarget rtfTarget = target;
  rtfTarget.path = RtfPath();
  return AppendRtfPage(rtfTarget, page);
}

bool FinishWordDocument(const OutputTarget& target) {
  // Closed first, since the converter needs the complete file.
  const bool finished = g_wordFolder && CloseRtfDocument(RtfPath()) && Convert(target);
  RemoveWordFolder();
  return finished;
}

}  // namespace qavlexo
