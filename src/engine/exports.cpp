// The C boundary: tests the host's pointers, converts its paths and lets no exception out.
#include <vector>

#include "base/arithmetic.h"
#include "base/progress.h"
#include "engine/exceptions.h"
#include "engine/language_data.h"
#include "engine/state.h"
#include "engine/workers/workers.h"
#include "output/output.h"
#include "qavlexo/engine.h"

namespace qavlexo {
namespace {

// ReadZones tests the caller's count against this bound before it lays a span over the zones,
// since a C array brings no length of its own.
constexpr int kMaxCallerZones = 16'384;

// Every argument test is worked out before Call is entered, and work runs only when they all held,
// so a lambda handed in here may dereference the pointers named in its test. A std::bad_alloc from
// work comes back as kOutOfMemory and anything else thrown as kInconsistentState. The host gets
// the Status cast to an EngineResult, so the values of the two have to agree.
template <class Work>
EngineResult Call(bool argumentsGiven, Work work) {
  return EngineResult(argumentsGiven ? CatchExceptions(work) : Status::kBadArgument);
}

// The handle is the address of g_apiLanguage, so every successful call hands out the same one, and
// it holds nothing that belongs to one caller. The other functions here test it for null and read
// nothing through it.
template <class Char>
EngineResult Initialise(EngineHandle* handle, const Char* dataFolder) {
  return Call(handle && dataFolder, [&] {
    const Status status = InitializeEngine(*PathFromHost(dataFolder));
    // After a failure the host's handle variable keeps whatever it held before.
    if (!Failed(status)) *handle = &g_apiLanguage;
    return status;
  });
}

// The progress goes back to 0 only when the language really becomes another one: setting the
// current language again, or a worker that fails, leaves the percentage standing.
EngineResult SetLanguage(EngineHandle handle, EngineLanguage language, Flavour flavour) {
  return Call(handle, [&] {
    // Compared before the worker runs, because afterwards g_apiLanguage may already hold the new
    // language and the change would go unseen.
    const bool changes = language != g_apiLanguage;
    const Status status = SetEngineLanguageWorker(language, flavour);
    if (changes && !Failed(status)) StoreProgressPercent(0);
    return status;
  });
}

// Char is deduced from the paths, so one body serves both the char and the char16_t exports. A
// null image or option is no bad argument here: both go on to the worker as pointers, as they
// came.
template <class Char>
EngineResult ProcessFile(EngineHandle handle, const Char* input, const ImageDescription* image, const Char* output,
                         OutputOption* option) {
  return Call(handle && input && output,
              [&] { return ProcessFileWorker(*PathFromHost(input), image, *PathFromHost(output), option); });
}

template <class Char>
EngineResult ProcessFiles(EngineHandle handle, const Char* const* inputs, int count, const ImageDescription* image,
                          const Char* output, OutputOption* option) {
  // The count must be known to be positive before the span is made: a span's size is unsigned, so
  // -1 would turn into an enormous length.
  return Call(handle && inputs && count > 0 && output, [&] {
    // All paths are converted before the worker starts. Only the array itself was tested for null,
    // not its entries, so the results stay optionals and reach the worker as such. The vector
    // grows inside Call, which turns a failed allocation into kOutOfMemory.
    std::vector<std::optional<HostPath>> paths;
    for (const Char* input : std::span(inputs, count)) paths.push_back(PathFromHost(input));
    return ProcessFilesWorker(paths, image, *PathFromHost(output), option);
  });
}

// Adapts the host's callback, which writes a raw pointer, to a worker that wants converted paths.
// Char is deduced from output and next alike, so a callback of the other character type does not
// compile.
template <class Char>
EngineResult PullFiles(EngineHandle handle, const ImageDescription* image, const Char* output, OutputOption* option,
                       int32_t (*next)(const Char**)) {
  const Char* slot = nullptr;
  const auto nextFile = [&](std::optional<HostPath>& path) {
    const int32_t answer = next(&slot);
    // With its last answer a host may have freed what the slot points to.
    if (answer != QAVLEXO_NEXT_END && answer != QAVLEXO_NEXT_CANCEL) path = PathFromHost(slot);
    // The worker gets the host's answer unchanged. After an end or a cancel, path still holds what
    // the worker passed in, so the answer has to be looked at before the path.
    return answer;
  };
  return Call(handle && output && next,
              [&] { return ProcessFilesAsyncWorker(nextFile, image, *PathFromHost(output), option); });
}

// Here image must be given, unlike in ProcessFile, because it is dereferenced for the worker.
template <class Char>
EngineResult ProcessMemory(EngineHandle handle, const ImageDescription* image, const Char* output,
                           OutputOption* option) {
  return Call(handle && image && output,
              [&] { return ProcessMemoryDataWorker(*image, *PathFromHost(output), option); });
}

// The callback hands out images and no paths, so it needs no adapter as in PullFiles, and Char
// concerns the output path alone.
template <class Char>
EngineResult PullMemory(EngineHandle handle, const Char* output, OutputOption* option, NextImageCallback next) {
  return Call(handle && output && next,
              [&] { return ProcessMemoryDataAsyncWorker(next, *PathFromHost(output), option); });
}

template <class Char>
EngineResult ReadZones(EngineHandle handle, const Char* input, const ImageDescription* image, const ZoneInfo* zones,
                       int count, const Char* output) {
  // The && chain stops at the first failure, so a count such as 0 or -5 ends as kBadArgument and
  // never becomes the size of a span.
  return Call(handle && input && zones && InRange(count, 1, kMaxCallerZones) && output, [&] {
    return ZoneRecognitionWorker(*PathFromHost(input), image, std::span(zones, count), *PathFromHost(output));
  });
}

// The result is the path of a file, converted like the input, and not a buffer that the barcodes
// are written into.
template <class Char>
EngineResult ReadBarcodes(EngineHandle handle, const Char* input, const ImageDescription* image, const Char* result) {
  return Call(handle && input && result,
              [&] { return BarcodeRecognitionWorker(*PathFromHost(input), image, *PathFromHost(result)); });
}

}  // namespace
}  // namespace qavlexo

using namespace qavlexo;

EngineResult QAVLEXOEngine_InitializationA(EngineHandle* handle, const char* dataFolder) {
  return Initialise(handle, dataFolder);
}

// Wide paths are char16_t and not wchar_t, whose width differs between platforms.
EngineResult QAVLEXOEngine_InitializationW(EngineHandle* handle, const char16_t* dataFolder) {
  return Initialise(handle, dataFolder);
}

EngineResult QAVLEXOEngine_Close(EngineHandle handle) { return Call(handle, CloseEngine); }

// No text is passed from which a template could deduce the character type, so the two language
// exports name their flavour outright.
EngineResult QAVLEXOEngine_SetEngineLanguageA(EngineHandle handle, EngineLanguage language) {
  return SetLanguage(handle, language, Flavour::kNarrow);
}

EngineResult QAVLEXOEngine_SetEngineLanguageW(EngineHandle handle, EngineLanguage language) {
  return SetLanguage(handle, language, Flavour::kWide);
}

// This and the other short accessors return the codes of the C interface directly and do not go
// through Call. Anything added to them that may throw has to be wrapped in it.
EngineResult QAVLEXOEngine_GetEngineLanguage(EngineHandle handle, EngineLanguage* language) {
  if (!handle || !language) return QAVLEXO_BAD_ARGUMENT;
  // When g_apiLanguage holds no engine language, the host's variable is left unwritten.
  if (!IsEngineLanguage(g_apiLanguage)) return QAVLEXO_BAD_LANGUAGE;
  *language = g_apiLanguage;
  return QAVLEXO_OK;
}

EngineResult QAVLEXOEngine_SetImageProcessOption(EngineHandle handle, ImageProcessOption option) {
  if (!handle) return QAVLEXO_BAD_ARGUMENT;
  // The progress is reset even when the option stays the same, where SetLanguage resets it only on
  // a change.
  StoreProgressPercent(0);
  g_imageProcessOption = option;
  return QAVLEXO_OK;
}

EngineResult QAVLEXOEngine_GetImageProcessOption(EngineHandle handle, ImageProcessOption* option) {
  if (!handle || !option) return QAVLEXO_BAD_ARGUMENT;
  *option = g_imageProcessOption;
  return QAVLEXO_OK;
}

EngineResult QAVLEXOEngine_GetProgressPercent(EngineHandle handle, int16_t* percent) {
  if (!handle || !percent) return QAVLEXO_BAD_ARGUMENT;
  *percent = g_progressPercent;
  return QAVLEXO_OK;
}

// This only raises a flag and returns at once. QAVLEXO_OK means that the request was noted, not
// that a running job has stopped.
EngineResult QAVLEXOEngine_CancelProgress(EngineHandle handle) {
  if (!handle) return QAVLEXO_BAD_ARGUMENT;
  g_cancelRequested = 1;
  return QAVLEXO_OK;
}

// Needs no handle, so a host can ask before it initialises the engine. Call is used here only to
// keep exceptions in.
EngineResult QAVLEXOEengine_CheckWordIsInstalled() {
  return Call(true, [] { return IsWordAvailable() ? Status::kOk : Status::kNoWordProcessor; });
}

EngineResult QAVLEXOEngine_ProcessFileA(EngineHandle handle, const char* inputPath, const ImageDescription* image,
                                        const char* outputPath, OutputOption* option) {
  return ProcessFile(handle, inputPath, image, outputPath, option);
}

EngineResult QAVLEXOEngine_ProcessFileW(EngineHandle handle, const char16_t* inputPath, const ImageDescription* image,
                                        const char16_t* outputPath, OutputOption* option) {
  return ProcessFile(handle, inputPath, image, outputPath, option);
}

// The 16-bit count allows at most 32,767 files in one call. Widening it to int keeps its sign, so
// a negative count still fails the test in ProcessFiles.
EngineResult QAVLEXOEngine_ProcessFilesA(EngineHandle handle, const char* const* inputPaths, int16_t count,
                                         const ImageDescription* image, const char* outputPath, OutputOption* option) {
  return ProcessFiles(handle, inputPaths, count, image, outputPath, option);
}

EngineResult QAVLEXOEngine_ProcessFilesW(EngineHandle handle, const char16_t* const* inputPaths, int16_t count,
                                         const ImageDescription* image, const char16_t* outputPath,
                                         OutputOption* option) {
  return ProcessFiles(handle, inputPaths, count, image, outputPath, option);
}

EngineResult QAVLEXOEngine_ProcessFilesAsyncA(EngineHandle handle, const ImageDescription* image,
                                              const char* outputPath, OutputOption* option, NextFileCallbackA next) {
  return PullFiles(handle, image, outputPath, option, next);
}

EngineResult QAVLEXOEngine_ProcessFilesAsyncW(EngineHandle handle, const ImageDescription* image,
                                              const char16_t* outputPath, OutputOption* option,
                                              NextFileCallbackW next) {
  return PullFiles(handle, image, outputPath, option, next);
}

EngineResult QAVLEXOEngine_ProcessMemoryDataA(EngineHandle handle, const ImageDescription* image,
                                              const char* outputPath, OutputOption* option) {
  return ProcessMemory(handle, image, outputPath, option);
}

EngineResult QAVLEXOEngine_ProcessMemoryDataW(EngineHandle handle, const ImageDescription* image,
                                              const char16_t* outputPath, OutputOption* option) {
  return ProcessMemory(handle, image, outputPath, option);
}

// Both exports of this pair take the same callback type, as the images it supplies do not depend
// on the character type of the path.
EngineResult QAVLEXOEngine_ProcessMemoryDataAsyncA(EngineHandle handle, const char* outputPath, OutputOption* option,
                                                   NextImageCallback next) {
  return PullMemory(handle, outputPath, option, next);
}

EngineResult QAVLEXOEngine_ProcessMemoryDataAsyncW(EngineHandle handle, const char16_t* outputPath,
                                                   OutputOption* option, NextImageCallback next) {
  return PullMemory(handle, outputPath, option, next);
}

EngineResult QAVLEXOEngine_ZoneRecognitionA(EngineHandle handle, const char* inputPath, const ImageDescription* image,
                                            const ZoneInfo* zones, int32_t zoneCount, const char* outputPath) {
  return ReadZones(handle, inputPath, image, zones, zoneCount, outputPath);
}

EngineResult QAVLEXOEngine_ZoneRecognitionW(EngineHandle handle, const char16_t* inputPath,
                                            const ImageDescription* image, const ZoneInfo* zones, int32_t zoneCount,
                                            const char16_t* outputPath) {
  return ReadZones(handle, inputPath, image, zones, zoneCount, outputPath);
}

EngineResult QAVLEXOEngine_BarcodeRecognitionA(EngineHandle handle, const char* inputPath,
                                               const ImageDescription* image, const char* resultPath) {
  return ReadBarcodes(handle, inputPath, image, resultPath);
}

EngineResult QAVLEXOEngine_BarcodeRecognitionW(EngineHandle handle, const char16_t* inputPath,
                                               const ImageDescription* image, const char16_t* resultPath) {
  return ReadBarcodes(handle, inputPath, image, resultPath);
}
