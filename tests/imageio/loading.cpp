/*
 * Makes sample pictures and files, runs them through the probe and the loader, and compares what
 * comes out with a crop of what went in. Load probes first, sizes a PageBuffers from the probed
 * page, loads into it and copies the result out before the buffers go. PageBuffers also sets the
 * globals g_paddedWidth and g_paddedHeight, so it has to be built before the load that it serves.
 */
#include "imageio/loading.h"

#include <algorithm>
#include <random>

#include "base/arithmetic.h"
#include "base/block_pool.h"

namespace qavlexo::test {
namespace {

void WriteSample(int channels, const std::string& path) {
  const std::vector<uint8_t> pixels = SamplePicture(channels).pixels;
  const std::string size = std::to_string(kSampleWidth) + ' ' + std::to_string(kSampleHeight);
  WriteFile(path, (channels == 1 ? "P5\n" : "P6\n") + size + "\n255\n" + std::string(pixels.begin(), pixels.end()));
}

template <class Input, class Loader>
LoadedPage ProbeAndLoad(ImageType type, const Input& input, int pageIndex, Loader load) {
  PageInfoTable table;
  if (const Status status = ProbeImagePages(type, input, table); Failed(status)) return {.status = status};
  const PageInfo info = table.pages[pageIndex];
  // With no channels there is nothing to size buffers by; status keeps its default,
  // kUnreadableInput, and the page count still gets out.
  if (Channels(info) == 0) return {.pageCount = table.pageCount};
  PageBuffers buffers({type, QAVLEXO_RAW_INTERLEAVED, info.width, info.height, 8, Channels(info), kDefaultResolution});
  const Status status = load(input, table, pageIndex, buffers.page, buffers.block);
  LoadedPage page = ResultOf(status, buffers.page);
  // ResultOf gives back the bare status on failure, so the count and the info are added afterwards
  // and a page that cannot be loaded still reports both.
  page.pageCount = table.pageCount;
  page.info = info;
  return page;
}

}  // namespace

Picture SamplePicture(int channels, int width, int height) {
  Picture picture{width, height, channels};
  // The fixed seed gives the same pixels for the same arguments, which the tests rely on when they
  // build the expected picture anew.
  std::minstd_rand noise(1);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int channel = 0; channel < channels; ++channel) {
        // Blocks of 9 by 7 pixels: (0, 0) falls in a flat one of 240, while (9, 0) in channel 0
        // gets 3 * 9 + 0 plus noise of 0 to 11, so 27 to 38. Large pictures run past 255 and wrap.
        const int level = (x / 9 + y / 7) % 3 == 0 ? 240 : (3 - channel) * x + (channel + 1) * y + noise() % 12;
        picture.pixels.push_back(level % 256);
      }
    }
  }
  return picture;
}

Picture CroppedAsLoaded(const Picture& picture) {
  // 67 by 45 becomes 64 by 44; rows are still found by the full width, so what goes is the right
  // and the bottom edge.
  Picture cropped{RoundDown(picture.width, 4), RoundDown(picture.height, 4), picture.channels};
  for (int y = 0; y < cropped.height; ++y) {
    const auto row = picture.pixels.begin() + y * picture.width * picture.channels;
    cropped.pixels.insert(cropped.pixels.end(), row, row + cropped.width * cropped.channels);
  }
  return cropped;
}

std::span<const uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string LittleEndian(uint32_t value, int length) {
  std::string bytes;
  // In two bytes 37 gives 37, 0, which BigEndian turns into 0, 37. A length above 4 would shift a
  // 32-bit value by 32 bits or more, which is undefined.
  for (int i = 0; i < length; ++i) bytes += char(value >> 8 * i);
  return bytes;
}

std::string BigEndian(uint32_t value, int length) {
  const std::string bytes = LittleEndian(value, length);
  return {bytes.rbegin(), bytes.rend()};
}

std::string Patched(std::string file, size_t offset, const std::string& bytes) {
  return file.replace(offset, bytes.size(), bytes);
}

std::string MakeFile(const std::string& command, const std::string& name) {
  const TempFolder folder;
  WriteSample(1, folder / "grey.pgm");
  WriteSample(3, folder / "colour.ppm");
  OutputOf("cd " + Quote(folder.path) + " && (" + command + ") 2>&1");
  std::string file = ReadFile(folder / name);
  EXPECT_FALSE(file.empty()) << command;
  return file;
}

PageBuffers::PageBuffers(const PageDescriptor& geometry) : page(geometry) {
  constexpr uint8_t kStale = 0xA5;
  // For the sample, 67 + 4 rounds up to 72 and 45 + 4 to 52, an area of 3744 bytes for each
  // channel.
  g_paddedWidth = RoundUp(page.width + 4, 4);
  g_paddedHeight = RoundUp(page.height + 4, 4);
  const size_t area = g_paddedWidth * g_paddedHeight;
  block.assign(std::max(kMinBlockPoolBytes, 3 * area / 2) + area, std::byte{kStale});
  colour.assign(page.channels * area, kStale);
  page.colourBuffer = colour;
  // The grey page is the last area bytes of block, behind the part left as working memory.
  page.greyBuffer = {reinterpret_cast<uint8_t*>(&block[block.size() - area]), area};
}

LoadedPage ResultOf(Status status, const PageDescriptor& page) {
  if (Failed(status)) return {.status = status};
  const auto copy = [&](std::span<const uint8_t> buffer, int channels) {
    return Picture{
        page.width, page.height, channels, {buffer.data(), buffer.data() + page.width * page.height * channels}};
  };
  return {.status = status, .source = copy(page.colourBuffer, page.channels), .grey = copy(page.greyBuffer, 1)};
}

LoadedPage Load(ImageType type, const std::string& file, int pageIndex) {
  const TempFolder folder;
  WriteFile(folder / "input", file);
  const LoadedPage fromFile = ProbeAndLoad(type, folder / "input", pageIndex, LoadPageImage);
  const LoadedPage fromMemory = ProbeAndLoad(type, BytesOf(file), pageIndex, LoadMemoryPage);
  EXPECT_EQ(fromFile.status, fromMemory.status);
  EXPECT_EQ(fromFile.pageCount, fromMemory.pageCount);
  EXPECT_EQ(fromFile.info.dpi, fromMemory.info.dpi);
  EXPECT_TRUE(fromFile.source.pixels == fromMemory.source.pixels);
  return fromFile;
}

testing::AssertionResult LoadedAs(const LoadedPage& page, const Picture& expected, int tolerance) {
  if (Failed(page.status)) return testing::AssertionFailure() << "status " << int(page.status);
  const Picture &found = page.source, wanted = CroppedAsLoaded(expected);
  // Sizes are compared first, since the loop below indexes both pictures by the length of the
  // wanted one.
  if (found.width != wanted.width || found.height != wanted.height || found.channels != wanted.channels) {
    return testing::AssertionFailure() << "loaded " << found.width << " x " << found.height << " x " << found.channels;
  }
  for (size_t i = 0; i < wanted.pixels.size(); ++i) {
    if (std::abs(found.pixels[i] - wanted.pixels[i]) <= tolerance) continue;
    return testing::AssertionFailure() << "sample " << i << " is " << +found.pixels[i] << ", not " << +wanted.pixels[i];
  }
  return testing::AssertionSuccess();
}

Picture ReferenceOf(const std::string& file, const std::string& name, int channels) {
  const TempFolder folder;
  WriteFile(folder / name, file);
  return LoadPicture(folder / name, channels, "-strip -alpha off");
}

}  // namespace qavlexo::test
