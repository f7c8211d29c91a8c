// The command-line host. It uses nothing but the public header, and so shows all that a host has to do.
#include <qavlexo/engine.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "causes.h"
#include "diverted_errors.h"
#include "image_details.h"

#include "messages.h"
#include "options.h"
#include "watcher.h"

namespace qavlexo::ocr {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoBarcode = 3;

int Complain(const std::string& sentence, int exitCode = kExitFailure) {
  std::fprintf(stderr, "qavlexo-ocr: %s\n", sentence.c_str());
  return exitCode;
}

// Where installation puts it, or else where the build does.
std::string DefaultDataFolder() {
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
  const std::filesystem::path installed = folder / INSTALLED_DATA_FOLDER;
  return (is_directory(installed, ignored) ? installed : folder / "../data").lexically_normal();
}

EngineResult Process(EngineHandle engine, Options& options) {
  const char* output = options.output.c_str();
  std::vector<const char*> inputs;
  for (const std::string& input : options.inputs) inputs.push_back(input.c_str());

  if (options.barcodes) {
    // The engine writes no result file for an input without a barcode, so a result of an earlier run would remain and
    // pass for this one's. A link stays, as the user made it, but the file it leads to is emptied.
    std::error_code ignored;
    if (is_regular_file(std::filesystem::symlink_status(options.output, ignored))) {
      std::filesystem::remove(options.output, ignored);
    } else if (is_regular_file(std::filesystem::status(options.output, ignored))) {
      std::filesystem::resize_file(options.output, 0, ignored);
    }
    return QAVLEXOEngine_BarcodeRecognitionA(engine, inputs[0], &options.image, output);
  }
  if (!options.zones.empty()) {
    return QAVLEXOEngine_ZoneRecognitionA(engine, inputs[0], &options.image, options.zones.data(), options.zones.size(),
                                          output);
  }
  return QAVLEXOEngine_ProcessFilesA(engine, inputs.data(), inputs.size(), &options.image, output, &options.document);
}

// The inputs share the progress evenly, so where it stopped tells which one failed: exactly, for up to 100 of them.
// Inputs are read in order, so an earlier one that cannot even be opened is the one.
std::string FailedInput(EngineHandle engine, std::span<const std::string> inputs) {
  int16_t percent = 0;
  QAVLEXOEngine_GetProgressPercent(engine, &percent);
  const size_t index = std::min(((percent + 1) * inputs.size() - 1) / 100, inputs.size() - 1);
  for (size_t earlier = 0; earlier < index; ++earlier) {
    if (WhyNotReadable(inputs[earlier])) return inputs[earlier];
  }
  return inputs.size() <= 100 ? inputs[index] : inputs[index] + " or an input shortly before it";
}

// A library that complains of a page it read has most often met one that is cut short.
void TellWarnings(const Options& options, const std::vector<std::string>& printed) {
  std::string complaints;
  for (const std::string& line : printed) complaints += (complaints.empty() ? " (" : "; ") + line;
  complaints += ')';
  bool told = false;
  for (const std::string& input : options.inputs) {
    if (!IsCutShort(input, options.image.imageType)) continue;
    Complain(input + " is cut short: its page was read as far as its data goes, and the rest of it is lost" +
             complaints + '.');
    told = true;
  }
  if (!told) Complain("The image libraries say" + complaints + '.');
}

int Recognise(EngineHandle engine, Options& options) {
  if (QAVLEXOEngine_SetEngineLanguageA(engine, options.language) != QAVLEXO_OK) {
    return Complain("The language's data in " + options.dataFolder + " is missing or damaged.");
  }
  QAVLEXOEngine_SetImageProcessOption(engine, options.cleaning);
  int errorNumber = 0;
  std::vector<std::string> printed;
  const EngineResult status = RunWatched(engine, [&] {
    DivertedErrors diverted = DivertErrors();
    errno = 0;
    const EngineResult result = Process(engine, options);
    errorNumber = errno;
    printed = RestoreErrors(diverted);
    return result;
  });
  if (status == QAVLEXO_OK) {
    if (!printed.empty()) TellWarnings(options, printed);
    std::error_code ignored;
    // No symbol gives no file, or an emptied one behind a link.
    const auto resultSize = std::filesystem::file_size(options.output, ignored);
    if (options.barcodes && (ignored || resultSize == 0)) {
      return Complain("No barcode was found in " + options.inputs[0] + ", so " + options.output + " was not written.",
                      kExitNoBarcode);
    }
    return 0;
  }
  return Complain(DescribeFailure(
      {status, FailedInput(engine, options.inputs), options.image.imageType, options.output, errorNumber, printed}));
}

int Run(Options options) {
  if (options.help) return std::fputs(kUsage, stdout) < 0 ? kExitFailure : 0;
  if (options.version) return std::puts("qavlexo-ocr " QAVLEXO_VERSION) < 0 ? kExitFailure : 0;
  if (options.dataFolder.empty()) options.dataFolder = DefaultDataFolder();
  EngineHandle engine = nullptr;
  if (QAVLEXOEngine_InitializationA(&engine, options.dataFolder.c_str()) != QAVLEXO_OK) {
    return Complain("The data files in " + options.dataFolder + " are missing or damaged.");
  }
  const int exitCode = Recognise(engine, options);
  QAVLEXOEngine_Close(engine);
  return exitCode;
}

}  // namespace
}  // namespace qavlexo::ocr

int main(int argc, char** argv) {
  using namespace qavlexo::ocr;
  try {
    return Run(ParseOptions(std::span(argv + 1, argc - 1)));
  } catch (const UsageError& error) {
    return Complain(std::string(error.what()) + " See --help.", kExitUsage);
  }
}
