// The command-line host. It uses nothing but the public header, and so shows all that a host has to do.
#include <qavlexo/engine.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "causes.h"
#include "diverted_errors.h"
#include "image_details.h"
#include "inputs.h"
#include "interrupts.h"
#include "left_out_pages.h"
#include "memory_feed.h"
#include "messages.h"
#include "options.h"
#include "output_place.h"
#include "progress_text.h"
#include "watcher.h"

namespace qavlexo::ocr {
namespace {

// These numbers are the ones that kUsage lists under its exit statuses, so the two have to change
// together.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoBarcode = 3;
constexpr int kExitPagesLeftOut = 4;

// Hands back the exit code, so that a caller can tell and return in one statement. The sentence
// brings its own full stop.
int Complain(const std::string& sentence, int exitCode = kExitFailure) {
  std::fprintf(stderr, "qavlexo-ocr: %s\n", sentence.c_str());
  return exitCode;
}

// Where installation puts it, or else where the build does.
std::string DefaultDataFolder() {
  // Errors are not looked at. If the link cannot be read, the path is empty and the data is sought
  // relative to the current directory.
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
  const std::filesystem::path installed = folder / INSTALLED_DATA_FOLDER;
  return (is_directory(installed, ignored) ? installed : folder / "../data").lexically_normal();
}

// What the steps of one run share. The options are held by reference, because Process writes the
// image type into them. The progress functions keep a reference to the Run, so it has to outlive
// the engine's call.
struct Run {
  Options& options;
  std::vector<Input> inputs;
  OutputPlace output;
  bool outputExisted = false;      // before the run, at its destination
  std::atomic<size_t> handed = 0;  // inputs given to the engine one by one
};

// Process, FailedInput and ProgressOf have to choose by this same test, as `handed` moves only
// when the inputs go in one by one.
bool IsOneByOne(const Run& run) { return !AreOfOneKind(run.inputs); }

// Barcodes and zones come first. ParseOptions has let only one of the two through, and with a
// single input, so inputs[0] is all there is.
EngineResult Process(EngineHandle engine, Run& run) {
  Options& options = run.options;
  const char* output = run.output.draft.c_str();
  options.image.imageType = run.inputs.front().type;
  if (options.barcodes)
    return QAVLEXOEngine_BarcodeRecognitionA(engine, run.inputs[0].path.c_str(), &options.image, output);
  if (!options.zones.empty()) {
    return QAVLEXOEngine_ZoneRecognitionA(engine, run.inputs[0].path.c_str(), &options.image, options.zones.data(),
                                          options.zones.size(), output);
  }
  if (IsOneByOne(run))
    return ProcessInputsOneByOne(engine, run.inputs, options.image.resolution, output, &options.document, run.handed);
  // These pointers borrow from the strings in run.inputs, which must stay unchanged until the call
  // returns.
  std::vector<const char*> paths;
  for (const Input& input : run.inputs) paths.push_back(input.path.c_str());
  return QAVLEXOEngine_ProcessFilesA(engine, paths.data(), paths.size(), &options.image, output, &options.document);
}

// The inputs share the progress evenly, so where it stopped tells which one failed: exactly, for up to 100 of them.
// Inputs are read in order, so an earlier one that cannot even be opened is the one.
const Input& FailedInput(EngineHandle engine, const Run& run) {
  const std::vector<Input>& inputs = run.inputs;
  // The count goes up as an input is handed over, so the one in hand is number `handed`: after 3
  // it is inputs[2]. The lower bound of 1 covers a call that failed before it asked for any.
  if (IsOneByOne(run)) return inputs[std::clamp<size_t>(run.handed, 1, inputs.size()) - 1];
  int16_t percent = 0;
  QAVLEXOEngine_GetProgressPercent(engine, &percent);
  // Gives the last input whose share has begun at this percent. With 4 inputs, 24 percent gives 99
  // / 100 = 0 and 25 percent gives 103 / 100 = 1. At 100 percent the quotient is 4, which the
  // bound brings back to 3.
  const size_t index = std::min(((percent + 1) * inputs.size() - 1) / 100, inputs.size() - 1);
  for (size_t earlier = 0; earlier < index; ++earlier) {
    if (WhyNotReadable(inputs[earlier].path)) return inputs[earlier];
  }
  return inputs[index];
}

std::string FailedInputName(EngineHandle engine, const Run& run) {
  const Input& input = FailedInput(engine, run);
  // Beyond 100 inputs, one percent covers several. With 200, 0 percent stands for the first two,
  // and FailedInput takes the later one.
  const bool exact = IsOneByOne(run) || run.inputs.size() <= 100;
  return exact ? input.name : input.name + " or an input shortly before it";
}

// A library that complains of a page it read has most often met one that is cut short.
void TellWarnings(const Run& run, const std::vector<std::string>& printed) {
  // Builds " (first; second)". The bracket is opened by the first line, so `printed` must not be
  // empty; Finish sees to that.
  std::string complaints;
  for (const std::string& line : printed) complaints += (complaints.empty() ? " (" : "; ") + line;
  complaints += ')';
  bool told = false;
  for (const Input& input : run.inputs) {
    if (!IsCutShort(input.path, input.type)) continue;
    Complain(input.name + " is cut short: its page was read as far as its data goes, and the rest of it is lost" +
             complaints + '.');
    told = true;
  }
  // No input explains the lines, so they are passed on by themselves rather than lost.
  if (!told) Complain("The image libraries say" + complaints + '.');
}

// The engine writes no result file for an input without a barcode, so a result of an earlier run would remain and
// pass for this one's. A link stays, as the user made it, but the file it leads to is emptied.
int TellNoBarcode(const Run& run) {
  const std::string& output = run.options.output;
  const std::string found = "No barcode was found in " + run.inputs[0].name;
  // Without a destination there is no earlier file to remove or empty.
  if (run.output.destination.empty()) return Complain(found + '.', kExitNoBarcode);
  std::error_code ignored;
  if (!run.outputExisted) return Complain(found + ", so " + output + " was not written.", kExitNoBarcode);
  // symlink_status looks at the link itself, where status would follow it. Removing the name of a
  // link would take away the link and leave the old result in the file behind it.
  if (is_symlink(std::filesystem::symlink_status(output, ignored))) {
    std::filesystem::resize_file(run.output.destination, 0, ignored);
    return Complain(found + ", so the file that " + output + " leads to was emptied.", kExitNoBarcode);
  }
  std::filesystem::remove(output, ignored);
  return Complain(found + ", so the earlier " + output + " was removed.", kExitNoBarcode);
}

int TellLeftOutPages(const Run& run, const LeftOutPages& leftOut, std::vector<std::string> printed) {
  // The pages are described first; the lines that `printed` holds after that go into the closing
  // sentence.
  for (const std::string& sentence : DescribeLeftOutPages(leftOut, run.inputs, printed)) Complain(sentence);
  std::string said;
  for (const std::string& line : printed) said += (said.empty() ? " (" : "; ") + line;
  const int64_t count = leftOut.count;
  const std::string pages = count == 1 ? "the page" : "the " + std::to_string(count) + " pages";
  return Complain(run.output.name + " was written without " + pages + " that could not be read" +
                      (said.empty() ? "" : said + ')') + '.',
                  kExitPagesLeftOut);
}

// The order matters. An empty or absent barcode draft is dealt with before CommitOutput, and
// nothing is said to be written until the commit has succeeded. Left-out pages return before
// TellWarnings, since TellLeftOutPages passes on the printed lines itself.
int Finish(Run& run, EngineResult status, const LeftOutPages& leftOut, const std::vector<std::string>& printed) {
  if (run.options.barcodes && DraftSize(run.output).value_or(0) == 0) return TellNoBarcode(run);
  if (const std::optional<std::string> failed = CommitOutput(run.output))
    return failed == kReaderGone ? ExitStatusOf(SIGPIPE) : Complain(*failed + '.');
  if (status == QAVLEXO_PAGES_LEFT_OUT) return TellLeftOutPages(run, leftOut, printed);
  if (!printed.empty()) TellWarnings(run, printed);
  if (status == QAVLEXO_SIZE_LIMIT_REACHED) {
    return Complain(run.output.name + " was written without the pages that would have taken it past its size limit.",
                    kExitPagesLeftOut);
  }
  return 0;
}

std::string Cancelled(const Run& run) {
  const std::string& name = run.output.name;
  return "Cancelled before " + name + " was finished, so " +
         (run.outputExisted ? "the earlier " + name + " is left as it was." : name + " was not written.");
}

// Zones and barcodes show no page or input. One by one, the text follows `handed` and takes no
// notice of the percent.
ProgressText ProgressOf(const Run& run) {
  if (!run.options.zones.empty() || run.options.barcodes) return [](int) { return std::string(); };
  if (IsOneByOne(run)) return [&run](int) { return InputOfProgress(run.inputs, run.handed); };
  return [&run](int percent) { return PageOfProgress(run.inputs, percent); };
}

int Recognise(EngineHandle engine, Run& run) {
  Options& options = run.options;
  if (QAVLEXOEngine_SetEngineLanguageA(engine, options.language) != QAVLEXO_OK) {
    return Complain("The language's data in " + options.dataFolder + " is missing or damaged.");
  }
  QAVLEXOEngine_SetImageProcessOption(engine, options.cleaning);
  // These three are filled inside the watched call and read only after it has returned.
  int errorNumber = 0;
  std::vector<std::string> printed;
  LeftOutPages leftOut;
  const EngineResult status = RunWatched(
      engine,
      [&] {
        DivertedStream errors = Divert(stderr);
        // What the engine prints there is not the text that the user asked for.
        DivertedStream output = Divert(stdout);
        // Cleared just before the call, so that an older error is not taken for its cause, and
        // copied just after it, before restoring the streams can change it.
        errno = 0;
        const EngineResult result = Process(engine, run);
        errorNumber = errno;
        Restore(output);
        printed = Restore(errors, [&](const std::string& line) { return TakeLeftOutLine(line, leftOut); });
        return result;
      },
      ProgressOf(run), options.quiet);
  // Asked before the status: even a call that finished is not committed once an interrupt has
  // come, so an earlier output stays.
  if (const int signal = InterruptSignal()) {
    Complain(Cancelled(run));
    return ExitStatusOf(signal);
  }
  if (status == QAVLEXO_OK || status == QAVLEXO_SIZE_LIMIT_REACHED || status == QAVLEXO_PAGES_LEFT_OUT)
    return Finish(run, status, leftOut, printed);
  if (status == QAVLEXO_CANCELLED) return Complain(Cancelled(run));
  // FailedInput may ask the engine how far it got, so this has to happen before Work closes the
  // engine.
  const Input& failed = FailedInput(engine, run);
  const std::string pageCause = FirstPageCause(leftOut, failed, printed);
  return Complain(DescribeFailure({status, FailedInputName(engine, run), failed.path, failed.type, run.output.name,
                                   run.output.destination.empty() ? run.output.draft : run.output.destination,
                                   errorNumber, printed, pageCause}));
}

int Work(Options& options) {
  CatchInterrupts(false);
  // A closed standard output is seen as a failed write, so that the program still takes away its files.
  std::signal(SIGPIPE, SIG_IGN);
  Run run{options};
  PrivateFolder scratch;
  if (const int error = MakePrivateFolder(TemporaryFolder(), scratch))
    return Complain("No temporary folder can be made in " + TemporaryFolder() + ": " + std::strerror(error) + '.');
  std::optional<std::string> refused = PrepareInputs(options.inputs, scratch.path, run.inputs);
  if (!refused) refused = PrepareOutput(options.output, run.output);
  // Asked before the refusal, so that an interrupt during the preparation is reported as one and
  // gives the signal's exit status.
  if (const int signal = InterruptSignal())
    return Complain("Interrupted before anything was written.", ExitStatusOf(signal));
  if (refused) return Complain(*refused + '.');
  std::error_code absent;
  // Has to be noted before the run can put anything there, because Cancelled and TellNoBarcode
  // speak of the earlier file. A failed look counts as no file.
  run.outputExisted = !run.output.destination.empty() && std::filesystem::exists(run.output.destination, absent);

  // Stored in the options, so that later messages name the folder that was really used.
  if (options.dataFolder.empty()) options.dataFolder = DefaultDataFolder();
  EngineHandle engine = nullptr;
  if (QAVLEXOEngine_InitializationA(&engine, options.dataFolder.c_str()) != QAVLEXO_OK) {
    return Complain("The data files in " + options.dataFolder + " are missing or damaged.");
  }
  const int exitCode = Recognise(engine, run);
  QAVLEXOEngine_Close(engine);
  return exitCode;
}

// These three are answered before Work, because ParseOptions returns early for them and has then
// not checked that there is an input or an output.
int Start(Options options) {
  if (options.help) return std::fputs(kUsage, stdout) < 0 ? kExitFailure : 0;
  if (options.version) return std::puts("qavlexo-ocr " QAVLEXO_VERSION) < 0 ? kExitFailure : 0;
  if (options.listLanguages) return std::fputs(LanguageList().c_str(), stdout) < 0 ? kExitFailure : 0;
  return Work(options);
}

}  // namespace
}  // namespace qavlexo::ocr

int main(int argc, char** argv) {
  using namespace qavlexo::ocr;
  try {
    return Start(ParseOptions(std::span(argv + 1, argc - 1)));
  } catch (const UsageError& error) {
    // The hint is appended as a sentence, so the text of every UsageError has to end with a full
    // stop.
    return Complain(std::string(error.what()) + " See --help.", kExitUsage);
  }
}
