/*
 * Owns the engine's global state and takes it through opening, testing and closing.
 * InitializeEngine resets everything, stores the folder, creates the context and loads English;
 * CheckEngineConfig is the test that stages run before they use the context. It returns at the
 * first fault, so its order decides which status a caller sees.
 */
#include "engine/state.h"

#include "base/arithmetic.h"
#include "base/progress.h"
#include "engine/language_data.h"
#include "engine/page_buffers.h"
#include "page/image_description.h"

namespace qavlexo {

EngineLanguage g_apiLanguage = 0;
std::unique_ptr<EngineContext> g_engineContext;
ImageProcessOption g_imageProcessOption{};
Flavour g_callFlavour = Flavour::kNarrow;
ImageDescription g_imageDescription{};
OutputOption g_outputOption{};

namespace {

std::array<HostPath, 2> g_dataFolders;

void ResetEngineGlobals(Flavour flavour) {
  ReleaseLanguageData();
  g_engineContext.reset();
  // The folder of the other flavour survives a reset.
  g_dataFolders[int(flavour)] = {};
  g_imageDescription = {.imageType = QAVLEXO_IMAGE_JPEG};
  g_outputOption = kDefaultOutputOption;
  // A reference is enough, as the new value is complete before it is assigned over the old one.
  const auto& kept = g_imageProcessOption.reserved3;
  g_imageProcessOption = {.deskew = 1, .reserved1 = 1, .reserved3 = {kept[0], kept[1]}};
  g_progressPercent = 0;
  g_cancelRequested = 0;
}

// Keeps length in step with the bytes: "/data" with 5 becomes "/data/" with 6. The caller has
// refused an empty folder, which would turn into the root.
HostPath WithFinalSeparator(HostPath folder) {
  if (!folder.bytes.ends_with('/')) {
    folder.bytes += '/';
    ++folder.length;
  }
  return folder;
}

Status CheckStoredDescription(const ImageDescription& image) {
  if (!IsImageType(image.imageType)) return Status::kUnsupportedImage;
  // A resolution of 0 passes both tests.
  if (InRange(image.resolution, 1, kMinResolution - 1)) return Status::kResolutionTooLow;
  if (image.resolution > kMaxResolution) return Status::kResolutionTooHigh;
  return IsRawType(image.imageType) && !CheckImageGeometry(GeometryOf(image)) ? Status::kUnsupportedImage : Status::kOk;
}

bool CheckWorkContext(const EngineContext& context) {
  return InRange(context.files.knowledge.size(), 1, kMaxKnowledgeBytes) &&
         IsRecognitionDataComplete(context.files, g_languageId, context.models);
}

}  // namespace

const HostPath& DataFolder(Flavour flavour) { return g_dataFolders[int(flavour)]; }

Status InitializeEngine(const HostPath& dataFolder) {
  ResetEngineGlobals(dataFolder.flavour);
  if (!InRange(dataFolder.length, 1, kMaxStringLength)) return Status::kBadDataFolder;
  g_dataFolders[int(dataFolder.flavour)] = WithFinalSeparator(dataFolder);
  g_engineContext = std::make_unique<EngineContext>();
  const Status status = SetEngineLanguageWorker(QAVLEXO_LANGUAGE_ENGLISH, dataFolder.flavour);
  // Without its context, a half-opened engine fails CheckEngineConfig.
  if (Failed(status)) g_engineContext.reset();
  return status;
}

Status CloseEngine() {
  // When the release fails, the context is kept.
  if (!ReleaseLanguageData()) return Status::kInconsistentState;
  g_engineContext.reset();
  return Status::kOk;
}

Status CheckEngineConfig() {
  if (!IsEngineLanguage(g_apiLanguage)) return Status::kBadLanguage;
  // An empty folder fails too, which catches a flavour that was never initialised.
  if (!DataFolder(g_callFlavour).bytes.ends_with('/')) return Status::kBadDataFolder;
  if (const Status status = CheckStoredDescription(g_imageDescription); Failed(status)) return status;
  if (!IsOutputFormat(g_outputOption.format)) return Status::kBadOutputFormat;
  // Must precede the next test, which dereferences the context.
  if (!g_engineContext) return Status::kMissingBuffer;
  if (!CheckWorkContext(*g_engineContext)) return Status::kInconsistentState;
  if (const Status status = CheckPageBuffers(); Failed(status)) return status;
  if (g_languageId == LanguageId::kNone) return Status::kBadLanguage;
  return HasLanguage(g_languageMask, g_languageId) && g_progressPercent <= 100 ? Status::kOk
                                                                               : Status::kInconsistentState;
}

}  // namespace qavlexo
