#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "imageio/loading.h"

namespace qavlexo::test {
namespace {

using namespace std::string_literals;

constexpr int kSide = 36;
constexpr int kArea = kSide * kSide;
constexpr uint32_t kSrgb = 16, kGrey = 17, kSycc = 18;

// `format` is as for opj_compress -F, after the size. Samples of two bytes are big-endian.
std::string CodeStream(const std::string& format, const std::string& samples, const std::string& options = "") {
  const TempFolder folder;
  WriteFile(folder / "a.raw", samples);
  return MakeFile(
      "opj_compress -n 2 -mct 0 -F 36,36," + format + ' ' + options + " -i " + Quote(folder / "a.raw") + " -o a.j2k",
      "a.j2k");
}

std::string Box(const std::string& typeAndContent) { return BigEndian(4 + typeAndContent.size()) + typeAndContent; }

std::string Jp2(const std::string& codeStream, uint32_t colours, const std::string& moreHeaderBoxes = "") {
  const std::string componentCount = codeStream.substr(40, 2);
  const std::string header = Box("ihdr" + BigEndian(kSide) + BigEndian(kSide) + componentCount + "\7\7\0\0"s) +
                             Box("colr\1\0\0"s + BigEndian(colours)) + moreHeaderBoxes;
  return Box("jP  \r\n\x87\n") + Box("ftypjp2 \0\0\0\0jp2 "s) + Box("jp2h" + header) + Box("jp2c" + codeStream);
}

std::string Repeated(const std::string& bytes, int count) {
  std::string all;
  while (count-- > 0) all += bytes;
  return all;
}

Picture Plain(const std::string& pixel) {
  const std::string pixels = Repeated(pixel, kArea);
  return {kSide, kSide, int(pixel.size()), {pixels.begin(), pixels.end()}};
}

LoadedPage LoadJpeg2000(const std::string& file) { return Load(QAVLEXO_IMAGE_JPEG2000, file); }

TEST(Jpeg2000, SamplesOfAnyPrecisionBecomeEightBits) {
  const struct {
    const char* format;
    std::string sample;
    uint8_t grey;
  } cases[] = {
      {"1,1,u", "\1", 255},
      {"1,4,u", "\5", 85},
      {"1,8,s", "\xF6", 118},
      {"1,12,u", BigEndian(4095, 2), 255},
      {"1,12,u", BigEndian(2055, 2), 128},
      {"1,12,u", BigEndian(2056, 2), 129},
  };
  for (const auto& [format, sample, grey] : cases) {
    EXPECT_TRUE(LoadedAs(LoadJpeg2000(CodeStream(format, Repeated(sample, kArea))), BlankPicture(kSide, kSide, grey)))
        << format;
  }
}

TEST(Jpeg2000, SyccBecomesRgbAtEachUsualSampling) {
  for (const auto& [steps, share] : {std::pair{"1x1:1x1:1x1", 1}, {"1x1:2x1:2x1", 2}, {"1x1:2x2:2x2", 4}}) {
    // The upper half is coloured and the lower half grey.
    const std::string neutral(kArea / share / 2, '\x80');
    const std::string samples = std::string(kArea, 100) + std::string(neutral.size(), 78) + neutral +
                                std::string(neutral.size(), char(228)) + neutral;
    Picture expected = Plain({char(240), 46, 12});
    FillBox(expected, MakeBoxRect(0, kSide, kSide / 2, kSide), 100);
    EXPECT_TRUE(LoadedAs(LoadJpeg2000(Jp2(CodeStream("3,8,u@"s + steps, samples), kSycc)), expected)) << steps;
  }
}

TEST(Jpeg2000, PaletteIsApplied) {
  const std::string palette = Box("pclr\0\2\3\7\7\7"s + "abc" + "xyz") + Box("cmap\0\0\1\0\0\0\1\1\0\0\1\2"s);
  const std::string indices = CodeStream("1,8,u", std::string(kArea, 1));
  EXPECT_TRUE(LoadedAs(LoadJpeg2000(Jp2(indices, kSrgb, palette)), Plain("xyz")));
  EXPECT_EQ(LoadJpeg2000(Jp2(indices, kGrey, palette)).status, Status::kUnreadableInput);
}

TEST(Jpeg2000, CaptureResolutionKeepsItsFraction) {
  const std::string stream = CodeStream("1,8,u", std::string(kArea, 1));
  const auto dpiOf = [&](uint32_t denominator, const std::string& exponents) {
    const std::string fraction = BigEndian(300, 2) + BigEndian(denominator, 2);
    return LoadJpeg2000(Jp2(stream, kGrey, Box("res " + Box("resc" + fraction + fraction + exponents)))).info.dpi;
  };
  EXPECT_EQ(dpiOf(254, "\4\4"), 300);
  EXPECT_EQ(dpiOf(254, "\4\3"), 0);
  EXPECT_EQ(dpiOf(254, "\x7F\x7F"), 0);
  EXPECT_EQ(dpiOf(0, "\4\4"), 0);
}

TEST(Jpeg2000, ImagesThatDoNotFillThePageAreRefused) {
  const std::string grey = CodeStream("1,8,u", std::string(kArea, 1));
  const std::string colour = CodeStream("3,8,u", std::string(3 * kArea, 1));
  const std::string subsampled = CodeStream("3,8,u@1x1:2x2:2x2", std::string(3 * kArea / 2, 1));
  const std::string greyFile = Jp2(grey, kGrey);
  const std::string tiled = MakeFile("opj_compress -n 2 -t 32,32 -i grey.pgm -o a.j2k", "a.j2k");
  const std::pair<const char*, std::string> cases[] = {
      {"two components", CodeStream("2,8,u", std::string(2 * kArea, 1))},
      {"unlike components", subsampled},
      {"subsampled RGB", Jp2(subsampled, kSrgb)},
      {"odd chroma sampling", Jp2(CodeStream("3,8,u@1x1:1x2:1x2", std::string(2 * kArea, 1)), kSycc)},
      {"grey declared as colour", Jp2(grey, kSrgb)},
      {"colour declared as grey", Jp2(colour, kGrey)},
      {"unknown colours", Jp2(colour, 14)},
      {"header of another size", Patched(greyFile, greyFile.find("ihdr") + 4, BigEndian(kSide - 1))},
      {"last tile missing", tiled.substr(0, tiled.rfind("\xFF\x90\0\x0A"s))},
  };
  for (const auto& [what, file] : cases) EXPECT_EQ(LoadJpeg2000(file).status, Status::kUnreadableInput) << what;
}

double CpuSeconds(clockid_t clock) {
  timespec time{};
  clock_gettime(clock, &time);
  return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

// Large enough that decoding it takes the caller most of a second.
std::string NoisyColourPage() {
  return MakeFile("convert -size 800x800 xc: +noise Random colour.ppm && opj_compress -n 6 -i colour.ppm -o a.j2k",
                  "a.j2k");
}

// The codec would hand its work to a pool of threads of that size, and leave the host's thread waiting.
TEST(Jpeg2000, DecodesOnTheCallersThreadWhateverTheEnvironmentAsks) {
  const std::string noise = NoisyColourPage();
  setenv("OPJ_NUM_THREADS", "8", 1);
  const double process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID), thread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  const LoadedPage page = LoadJpeg2000(noise);
  const double onThisThread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread;
  const double elsewhere = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process - onThisThread;
  unsetenv("OPJ_NUM_THREADS");
  ASSERT_EQ(page.status, Status::kOk);
  EXPECT_LT(elsewhere, onThisThread / 20) << elsewhere << " s of CPU time on other threads";
}

int ThreadsOfProcess() {
  return int(
      std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator{}));
}

struct ThreadCount {
  double workSeconds;  // the CPU time of the process but the watcher's, when the count began
  int threads;
};

// Counts the process's threads until the call returns. The CPU time is read before each count, so that a count is no
// older than its time says.
std::vector<ThreadCount> CountThreadsWhile(const std::function<void()>& call) {
  std::atomic<bool> isDone = false;
  std::vector<ThreadCount> counts;
  std::thread watcher([&] {
    while (!isDone) {
      const double workSeconds = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
      counts.push_back({workSeconds, ThreadsOfProcess()});
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  });
  call();
  isDone = true;
  watcher.join();
  return counts;
}

// The environment makes the codec start its pool as it is created, before it can be told to use none; the pool must
// end right there. Creating and ending a pool takes a fraction of a millisecond of CPU time, decoding this page most of
// a second wherever it is done, so a pool that stayed for the decoding would be seen for far longer than the allowance.
TEST(Jpeg2000, NoThreadOfTheCodecOutlivesItsCreation) {
  constexpr double kCreationAllowance = 0.04;  // seconds of CPU time
  const std::string noise = NoisyColourPage();
  setenv("OPJ_NUM_THREADS", "8", 1);
  const int threadsBefore = ThreadsOfProcess() + 1;  // and the watcher
  LoadedPage page;
  const std::vector<ThreadCount> counts = CountThreadsWhile([&] { page = LoadJpeg2000(noise); });
  unsetenv("OPJ_NUM_THREADS");
  ASSERT_EQ(page.status, Status::kOk);
  ASSERT_GE(counts.size(), 2u);
  // The call must have lasted long enough to tell a pool that ended at creation from one that stayed, even on a
  // machine several times faster than ours.
  ASSERT_GT(counts.back().workSeconds - counts.front().workSeconds, 5 * kCreationAllowance);
  // Each stretch of counts above the process's own threads.
  double stretchStart = -1, longestStretch = 0;
  int mostThreads = threadsBefore;
  for (const ThreadCount& count : counts) {
    mostThreads = std::max(mostThreads, count.threads);
    if (count.threads <= threadsBefore) stretchStart = -1;
    if (count.threads > threadsBefore && stretchStart < 0) stretchStart = count.workSeconds;
    if (stretchStart >= 0) longestStretch = std::max(longestStretch, count.workSeconds - stretchStart);
  }
  EXPECT_LT(longestStretch, kCreationAllowance) << mostThreads - threadsBefore << " threads more at most";
  EXPECT_LE(mostThreads, threadsBefore + 8);
}

}  // namespace
}  // namespace qavlexo::test
