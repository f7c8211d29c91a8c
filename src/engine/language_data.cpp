/*
 * Switches the engine to one language by reading its recognition files from the host's data folder
 * into memory. SetEngineLanguageWorker drops the loaded language first, then reads, selects,
 * parses and checks the new one, and the code is stored only at the end, so a nonzero
 * g_apiLanguage means that all of it was accepted. The file bytes belong to g_fileBuffers while
 * the engine context holds spans into them, so ReleaseLanguageData clears both together.
 */
#include "engine/language_data.h"

#include <vector>

#include "base/arithmetic.h"
#include "correction/correction.h"
#include "engine/state.h"
#include "platform/files.h"

namespace qavlexo {
namespace {

// What the context's RecognitionFiles and RecognitionModels point into.
std::vector<std::unique_ptr<std::byte[]>> g_fileBuffers;

// Empty, which no file is called, when there is no folder or the path would be too long.
std::string DataPath(const HostPath& folder, std::string_view name) {
  // The folder counts in the host's units, not in converted bytes. The name is appended as it is,
  // with no separator put between.
  const bool usable = folder.length > 0 && folder.length + name.size() <= kMaxStringLength;
  return usable ? folder.bytes + std::string(name) : std::string();
}

// The length of a file whose first word holds it; else 0.
size_t GetSelfSizedFileLength(const std::string& path) {
  // A missing, short or empty file, or one whose first word differs from its real length, gives 0,
  // which LoadKnowledge's range rejects.
  const std::optional<uint64_t> length = FileLength(path);
  const File file = length ? OpenPathFile("rb", path) : nullptr;
  uint32_t firstWord = 0;
  return file && std::fread(&firstWord, sizeof firstWord, 1, file.get()) == 1 && firstWord == *length ? firstWord : 0;
}

// Growth of the vector moves the owning pointers but not the arrays, so spans from earlier calls
// stay valid. A failed read leaves its buffer in place until the next release.
bool LoadFile(const HostPath& folder, SizedFile file, std::span<const std::byte>& contents) {
  const std::span buffer(g_fileBuffers.emplace_back(new std::byte[file.size]).get(), file.size);
  contents = buffer;
  return ReadWholeFile(DataPath(folder, file.name), buffer);
}

bool LoadKnowledge(const HostPath& folder, std::string_view name, std::span<const std::byte>& contents) {
  const size_t size = GetSelfSizedFileLength(DataPath(folder, name));
  return InRange(size, 1, kMaxKnowledgeBytes) && size % 4 == 0 && LoadFile(folder, {name, size}, contents);
}

bool LoadRecognitionFiles(const HostPath& folder, const LanguageFiles& language, RecognitionFiles& files) {
  if (IsCjk(language.id) && !(LoadFile(folder, language.templates, files.cjkTemplates) &&
                              LoadFile(folder, language.classifier, files.cjkClassifier))) {
    return false;
  }
  return LoadKnowledge(folder, language.knowledge, files.knowledge) &&
         LoadFile(folder, {kAlnumFileName, kAlnumFileSize}, files.alnumParameters) &&
         LoadFile(folder, {kSymbolFileName, kSymbolFileSize}, files.symbolParameters);
}

Status LoadLanguageData(EngineLanguage code, Flavour flavour, EngineContext& context) {
  // Codes start at 1 and the table at 0; the caller has already checked the range.
  const LanguageFiles& language = kLanguageFiles[code - 1];
  if (!LoadRecognitionFiles(DataFolder(flavour), language, context.files)) return Status::kInconsistentState;
  SelectLanguage(language.id);
  if (!ParseRecognitionData(context.files, language.id, context.models).IsAccepted() ||
      !ValidateKnowledge(context.files.knowledge)) {
    return Status::kBadLanguageData;
  }
  g_apiLanguage = code;
  return Status::kOk;
}

}  // namespace

Status SetEngineLanguageWorker(EngineLanguage code, Flavour flavour) {
  if (!IsEngineLanguage(code)) return Status::kBadLanguage;
  if (code == g_apiLanguage) return Status::kOk;
  // Doubles as the null check for the context that the next line dereferences.
  if (!ReleaseLanguageData()) return Status::kInconsistentState;
  const Status status = LoadLanguageData(code, flavour, *g_engineContext);
  // A failure may come after some files are loaded and the language selected; this undoes both.
  if (Failed(status)) ReleaseLanguageData();
  return status;
}

bool ReleaseLanguageData() {
  g_fileBuffers.clear();
  g_apiLanguage = 0;
  SelectLanguage(LanguageId::kNone);
  if (g_engineContext) *g_engineContext = {};
  return g_engineContext != nullptr;
}

}  // namespace qavlexo
