#include "platform/word_processor.h"

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/programs.h"
#include "platform/url.h"

namespace qavlexo {
namespace {

constexpr std::string_view kProgram = "soffice";

// Only there to end a word processor that hangs; a page takes a few seconds.
std::chrono::seconds TimeLimit(uint64_t rtfBytes) {
  constexpr uint64_t kLeastBytesPerSecond = 50'000;
  return std::chrono::minutes(3) + std::chrono::seconds(rtfBytes / kLeastBytesPerSecond);
}

std::string FileUrl(const std::string& path) { return "file://" + PercentEncode(path); }

}  // namespace

bool HasWordProcessor() { return FindProgram(kProgram).has_value(); }

std::optional<std::string> ConvertRtfToDoc(const std::string& rtfPath, const StopRequest& stop) {
  const std::optional<std::string> program = FindProgram(kProgram);
  const std::optional<uint64_t> rtfBytes = FileLength(rtfPath);
  if (!program || !rtfBytes) return std::nullopt;

  const std::string folder = FolderPrefix(rtfPath);
  // It removes its temporary files as it ends, but not when it is ended: in the private folder they go with it.
  const std::string temporary = folder + "temporary";
  const bool ran =
      CreateFolder(temporary) && RunProgram({*program, "-env:UserInstallation=" + FileUrl(folder + "settings"),
                                             "--headless", "--infilter=Rich Text Format", "--convert-to",
                                             "doc:MS Word 97", "--outdir", FileUrl(folder), FileUrl(rtfPath)},
                                            TimeLimit(*rtfBytes), stop, {"TMPDIR=" + temporary});
  // It reports success even when it could not convert.
  const std::string docPath = rtfPath.substr(0, rtfPath.rfind('.')) + ".doc";
  return ran && FileLength(docPath) > 0 ? std::optional(docPath) : std::nullopt;
}

}  // namespace qavlexo
