// Prints the accuracy, CPU time and peak memory of qavlexo-ocr on pages that it typesets itself.
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "pages.h"
#include "qavlexo/engine.h"
#include "support/folders.h"
#include "support/typeset.h"

namespace qavlexo::bench {
namespace {

using namespace test;

constexpr int kRepeats = 5;
constexpr int kLongDocumentPages = 100;
// A host may append the pages of thousands of inputs to one document, so each hundred should cost as much as the first.
constexpr int kGrowingDocumentPages = 400;
// Has to divide kGrowingDocumentPages, because the loop in MeasureGrowingDocument steps by this
// and reads the time one whole step ahead. With 400 pages it prints four figures.
constexpr int kPagesAHundred = 100;

struct Cost {
  double cpuSeconds;
  double peakMegabytes;
};

// A child starts with its parent's peak memory, so all that is large happens in one.
Cost InChildProcess(const std::function<void()>& work) {
  std::fflush(stdout);  // else the child prints what the parent has not yet written
  const pid_t child = fork();
  if (child == 0) {
    work();
    std::fflush(stdout);
    // _exit keeps the parent's exit handlers and static destructors from running in the child too.
    // It does not flush stdio either, hence the flush before it.
    _exit(0);
  }
  int ending = 0;
  rusage usage{};
  // wait4 gives the usage of this child, where getrusage would add up the children waited for so
  // far. A non-zero ending covers both a failing exit code and death by a signal.
  if (child < 0 || wait4(child, &ending, 0, &usage) < 0 || ending != 0) throw std::runtime_error("a run failed");
  const auto seconds = [](timeval time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), double(usage.ru_maxrss) / 1024};
}

// Names the same input `pages` times on one command line, so that they become one document, and
// divides the CPU time by that count. The program's start therefore weighs fully on a single page,
// but only a hundredth on each of 100. The peak memory is not divided.
Cost Recognise(const std::string& input, int pages, const std::string& language, const std::string& output) {
  const std::string program = BuildFolder() + "/bin/qavlexo-ocr";
  std::vector<const char*> arguments{program.c_str(), "--lang", language.c_str()};
  arguments.insert(arguments.end(), pages, input.c_str());
  arguments.insert(arguments.end(), {output.c_str(), nullptr});
  // execv returns only on failure. Its -1 then becomes exit code 255, which InChildProcess turns
  // into an exception.
  const Cost cost = InChildProcess([&] { _exit(execv(program.c_str(), const_cast<char**>(arguments.data()))); });
  return {cost.cpuSeconds / pages, cost.peakMegabytes};
}

// Keeps the run with the least CPU time as a whole: the memory is that run's, not the lowest of
// the five. The runs share one output path, so callers afterwards read what the last run wrote.
Cost BestOfSeveral(const std::string& input, const std::string& language, const std::string& output) {
  std::vector<Cost> costs;
  for (int i = 0; i < kRepeats; ++i) costs.push_back(Recognise(input, 1, language, output));
  return std::ranges::min(costs, {}, &Cost::cpuSeconds);
}

// Leaves the line open, so that the caller can add a column of its own and must end the line.
void PrintRow(const std::string& name, Cost cost) {
  std::printf("%-34s %6.3f s a page %5.0f MB", name.c_str(), cost.cpuSeconds, cost.peakMegabytes);
}

void MeasureTextPage(const TempFolder& folder, const std::string& language) {
  PrintRow(language + " as text", BestOfSeveral(folder / (language + ".png"), language, folder / "out.txt"));
  std::string truth = ReadFile(folder / (language + ".truth"));
  std::string text = ReadFile(folder / "out.txt");
  // SaveFullPage joins the Chinese paragraphs without a space, so the truth is one unbroken run.
  // Line breaks in the recognised text would otherwise enter the comparison.
  if (language.starts_with("zh")) {
    for (std::string* unspaced : {&truth, &text})
      std::erase_if(*unspaced, [](char c) { return c == '\r' || c == '\n'; });
  }
  std::printf(" %7.2f %% of characters\n", TextAccuracy(truth, text));
}

double CpuSeconds() {
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

// The engine asks for each input when it has written the page before, so the times between its questions are the
// pages' own. The callback has no argument of the host's own.
struct GrowingDocument {
  std::string input;
  std::vector<double> askedAt;
} g_growingDocument;

// Notes the time before it decides, so 400 pages leave 401 times. The last comes from the call
// that answers QAVLEXO_NEXT_END, and it closes the final hundred.
int32_t NextGrowingDocumentPage(const char** path) {
  g_growingDocument.askedAt.push_back(CpuSeconds());
  if (g_growingDocument.askedAt.size() > kGrowingDocumentPages) return QAVLEXO_NEXT_END;
  *path = g_growingDocument.input.c_str();
  return QAVLEXO_NEXT_READY;
}

// In a child process, which prints the row but for its peak memory.
void MeasureGrowingDocument(const std::string& input, const std::string& output, OutputFormat format) {
  EngineHandle engine = nullptr;
  if (QAVLEXOEngine_InitializationA(&engine, DataFolder().c_str()) != QAVLEXO_OK ||
      QAVLEXOEngine_SetEngineLanguageA(engine, QAVLEXO_LANGUAGE_ENGLISH) != QAVLEXO_OK) {
    throw std::runtime_error("the data files cannot be loaded");
  }
  const ImageDescription image{.imageType = QAVLEXO_IMAGE_PNG};
  OutputOption option{.format = format, .layered = 1, .pageMode = QAVLEXO_PAGE_IMAGE_AND_TEXT, .jpegQuality = 75};
  // Has to come before the engine starts to ask. It also empties askedAt, from whose size the
  // callback counts the pages.
  g_growingDocument = {.input = input};
  const EngineResult result =
      QAVLEXOEngine_ProcessFilesAsyncA(engine, &image, output.c_str(), &option, NextGrowingDocumentPage);
  // Closed before the result is looked at, so that a failed run releases the engine as well.
  QAVLEXOEngine_Close(engine);
  if (result != QAVLEXO_OK) throw std::runtime_error("a document of many pages failed");
  const std::vector<double>& askedAt = g_growingDocument.askedAt;
  std::printf("%d A5 pages as one .%-10s", kGrowingDocumentPages, output.substr(output.rfind('.') + 1).c_str());
  // The first figure is (askedAt[100] - askedAt[0]) / 100. Loading the engine comes before
  // askedAt[0], and whatever follows the last question comes after askedAt[400], so neither is
  // counted.
  for (int first = 0; first < kGrowingDocumentPages; first += kPagesAHundred) {
    std::printf(" %6.3f", (askedAt[first + kPagesAHundred] - askedAt[first]) / kPagesAHundred);
  }
  std::printf(" s a page by hundreds %6zu KB", std::filesystem::file_size(output) / 1024);
}

// Wall time, unlike the CPU time of the page rows, so waiting for the disk counts here.
double Milliseconds(const std::function<EngineResult()>& call) {
  const auto start = std::chrono::steady_clock::now();
  if (call() != QAVLEXO_OK) throw std::runtime_error("the data files cannot be loaded");
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Loads the engine in this very process, so it comes last in Run: children forked after it would
// start with its peak memory.
void MeasureLanguageLoading() {
  EngineHandle engine = nullptr;
  const double start = Milliseconds([&] { return QAVLEXOEngine_InitializationA(&engine, DataFolder().c_str()); });
  double slowest = 0;
  // Relies on the language numbers running from 1 to this one without a gap, since a number that
  // the engine refuses ends the run with an exception.
  for (EngineLanguage language = 1; language <= QAVLEXO_LANGUAGE_UZBEK_CYRILLIC; ++language) {
    slowest = std::max(slowest, Milliseconds([&] { return QAVLEXOEngine_SetEngineLanguageA(engine, language); }));
  }
  QAVLEXOEngine_Close(engine);
  std::printf("initialisation %.1f ms, slowest language switch %.1f ms\n", start, slowest);
}

void Run() {
  const TempFolder folder;
  // Has to come first, since the recognition runs below read these pages. In a child, the
  // typesetting does not raise the peak that later children start with.
  InChildProcess([&] { TypesetPages(folder.path); });
  for (const char* language : {"en", "ru", "zh-hans"}) MeasureTextPage(folder, language);
  PrintRow("colour page as layered PDF", BestOfSeveral(folder / "colour.png", "en", folder / "out.pdf"));
  std::printf(" %7zu KB\n", ReadFile(folder / "out.pdf").size() / 1024);
  for (const std::string extension : {"txt", "pdf"}) {
    PrintRow("100 en pages as one ." + extension,
             Recognise(folder / "en.png", kLongDocumentPages, "en", folder / ("long." + extension)));
    std::puts("");
  }
  for (const auto& [extension, format] : {std::pair{"pdf", QAVLEXO_FORMAT_PDF}, std::pair{"xps", QAVLEXO_FORMAT_XPS}}) {
    const std::string output = folder / ("growing." + std::string(extension));
    const Cost cost = InChildProcess([&] { MeasureGrowingDocument(folder / "en-a5.png", output, format); });
    std::printf(" %5.0f MB\n", cost.peakMegabytes);
  }
  MeasureLanguageLoading();
}

}  // namespace
}  // namespace qavlexo::bench

int main() {
  try {
    qavlexo::bench::Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qavlexo-bench: %s\n", error.what());
    return 1;
  }
}
