// Reads a small grey page from memory into a document, as a host's call does once the export has tested its pointers:
// zoning, recognition, correction and writing. An input is a Header and one byte for each cell, row by row, so that
// a mutation moves a stroke and not a pixel; any typeset page, cut into cells, makes a good seed.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/exceptions.h"
#include "engine/language_data.h"
#include "engine/state.h"
#include "engine/workers/workers.h"
#include "support/writers.h"

namespace qavlexo {
namespace {

constexpr int kShortestSide = 33;
constexpr int kLongestSide = 480;

struct Header {
  uint8_t columns;
  uint8_t cellSide;
  uint8_t language;  // an EngineLanguage, less one
  uint8_t format;
  uint8_t settings;    // the bits of kSettings
  uint8_t resolution;  // in tens of dots per inch
};

enum Settings : uint8_t { kDeskew = 1, kOrient = 2, kDespeckle = 4, kRemoveLines = 8, kTextMode = 16, kLayers = 32 };

char g_outputFolder[] = "/tmp/qavlexo-fuzz-XXXXXX";

const std::string& OutputFolder() {
  static const std::string folder = [] {
    if (!mkdtemp(g_outputFolder)) __builtin_trap();
    std::atexit([] { std::filesystem::remove_all(g_outputFolder); });
    return std::string(g_outputFolder) + '/';
  }();
  return folder;
}

bool Initialise() {
  const std::string folder = DATA_FOLDER;
  return !Failed(InitializeEngine({Flavour::kNarrow, folder, folder.size()}));
}

Status ReadPage(const Header& header, std::vector<uint32_t>& pixels, int width, int height) {
  if (const Status status = SetEngineLanguageWorker(1 + header.language % 29, Flavour::kNarrow); Failed(status))
    return status;
  g_imageProcessOption = {.deskew = uint8_t(header.settings & kDeskew),
                          .detectOrientation = uint8_t(header.settings & kOrient ? 1 : 0),
                          .removeSpecks = uint8_t(header.settings & kDespeckle ? 1 : 0),
                          .removeLongLines = uint8_t(header.settings & kRemoveLines ? 1 : 0)};
  ImageDescription image{.imageType = QAVLEXO_IMAGE_RAW_RGB,
                         .rawLayout = QAVLEXO_RAW_INTERLEAVED,
                         .width = uint16_t(width),
                         .height = uint16_t(height),
                         .bitsPerSample = 8,
                         .channels = 1,
                         .rowStride = uint16_t(width),
                         .planes = {pixels.data()},
                         .planeSizes = {uint32_t(width * height)},
                         .planeCount = 1,
                         .resolution = uint16_t(std::max(50, 10 * header.resolution))};
  const auto& [format, extension] = test::kEveryWriter[header.format % std::size(test::kEveryWriter)];
  OutputOption option{
      .format = format,
      .layered = uint8_t(header.settings & kLayers ? 1 : 0),
      .pageMode = uint8_t(header.settings & kTextMode ? QAVLEXO_PAGE_TEXT_AND_PICTURES : QAVLEXO_PAGE_IMAGE_AND_TEXT),
      .jpegQuality = 75};
  const std::string output = OutputFolder() + "page." + extension;
  return ProcessMemoryDataWorker(image, {Flavour::kNarrow, output, output.size()}, &option);
}

}  // namespace
}  // namespace qavlexo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qavlexo;
  static const bool initialised = Initialise();
  if (!initialised) __builtin_trap();
  Header header;
  if (size < sizeof header) return 0;
  std::memcpy(&header, data, sizeof header);
  if (header.columns == 0 || header.cellSide == 0) return 0;
  const int rows = (size - sizeof header) / header.columns;
  const int width = header.columns * header.cellSide;
  const int height = rows * header.cellSide;
  if (width < kShortestSide || height < kShortestSide || width > kLongestSide || height > kLongestSide) return 0;

  std::vector<uint32_t> pixels((width * height + 3) / 4);
  uint8_t* const bytes = reinterpret_cast<uint8_t*>(pixels.data());
  const uint8_t* const cells = data + sizeof header;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      bytes[y * width + x] = cells[y / header.cellSide * header.columns + x / header.cellSide];
  }
  (void)CatchExceptions([&] { return ReadPage(header, pixels, width, height); });
  return 0;
}
