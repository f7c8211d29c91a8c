/*
 * Loads raw pixels in several layouts and bit depths, and checks the grey page, the refusal of bad
 * descriptors, the choice of a type by extension and the state that a failed probe leaves. RawPage
 * describes a page of the sample's size, and LoadRawInEveryWay sends the same bytes through a
 * file, through memory and through the output buffer itself. Raw loads get an empty page table, as
 * no probe comes before them.
 */
#include <functional>

#include "imageio/loading.h"

namespace qavlexo::test {
namespace {

PageDescriptor RawPage(RawLayout layout, int bits, int channels, int stride, ImageType type = QAVLEXO_IMAGE_RAW_RGB) {
  return {type, layout, kSampleWidth, kSampleHeight, bits, channels, kDefaultResolution, stride};
}

LoadedPage LoadRawFile(const PageDescriptor& geometry, const std::string& data, const std::string& name = "a.RAW") {
  const TempFolder folder;
  WriteFile(folder / name, data);
  PageBuffers buffers(geometry);
  return ResultOf(LoadPageImage(folder / name, {}, 0, buffers.page, buffers.block), buffers.page);
}

// From a file, from memory, and from the colour buffer itself.
std::vector<LoadedPage> LoadRawInEveryWay(const PageDescriptor& geometry, const std::string& data) {
  PageBuffers apart(geometry), inPlace(geometry);
  // The input lies at the start of the buffer that the load writes, so a loader that writes over
  // pixels before reading them spoils this copy. The data has to fit: three padded planes of 74 *
  // 45 bytes are 9990, and colour has 3 * 72 * 52 = 11232.
  std::ranges::copy(data, inPlace.colour.begin());
  const std::span<const uint8_t> ownBuffer(inPlace.colour.data(), data.size());
  return {LoadRawFile(geometry, data),
          ResultOf(LoadMemoryPage(BytesOf(data), {}, 0, apart.page, apart.block), apart.page),
          ResultOf(LoadMemoryPage(ownBuffer, {}, 0, inPlace.page, inPlace.block), inPlace.page)};
}

std::string WithRowPadding(const std::string& data, int rowBytes, int padding) {
  std::string padded;
  for (size_t row = 0; row < data.size(); row += rowBytes)
    padded += data.substr(row, rowBytes) + std::string(padding, 'x');
  return padded;
}

std::string Tiled(const std::string& bytes, size_t length) {
  std::string all;
  while (all.size() < length) all += bytes;
  return all.substr(0, length);
}

TEST(RawPixels, LoadInEveryLayout) {
  const struct {
    const char* source;
    RawLayout layout;
    int bits, channels, rowBytes;
  } cases[] = {
      {"colour.ppm -interlace plane rgb:a", QAVLEXO_RAW_PLANAR, 8, 3, kSampleWidth},
      {"colour.ppm -interlace line rgb:a", QAVLEXO_RAW_ROW_INTERLEAVED, 8, 3, kSampleWidth},
      {"colour.ppm rgb:a", QAVLEXO_RAW_INTERLEAVED, 8, 3, 3 * kSampleWidth},
      {"grey.pgm gray:a", QAVLEXO_RAW_PLANAR, 8, 1, kSampleWidth},
  };
  for (const auto& [source, layout, bits, channels, rowBytes] : cases) {
    const std::string data = MakeFile(std::string("convert ") + source, "a");
    for (const int padding : {0, 7}) {
      const PageDescriptor geometry = RawPage(layout, bits, channels, rowBytes + padding);
      for (const LoadedPage& page : LoadRawInEveryWay(geometry, WithRowPadding(data, rowBytes, padding))) {
        EXPECT_TRUE(LoadedAs(page, SamplePicture(channels))) << source << ", padding " << padding;
      }
    }
  }
}

TEST(RawPixels, PackedBitsCountInk) {
  const struct {
    int bits, stride;
    char byte;
    // At one bit, 0x80 is a set bit and seven clear ones, so a black pixel and seven white. At
    // two, 0x1B is 00 01 10 11, and each step takes 85 from 255. A row of 67 pixels then needs 17
    // bytes, so the stride of 20 leaves 3 spare.
    std::string pixels;
  } cases[] = {{1, 9, '\x80', '\0' + std::string(7, '\xFF')}, {2, 20, '\x1B', {'\xFF', '\xAA', 85, 0}}};
  for (const auto& [bits, stride, byte, pixels] : cases) {
    const PageDescriptor geometry = RawPage(QAVLEXO_RAW_PLANAR, bits, 1, stride);
    for (const LoadedPage& page : LoadRawInEveryWay(geometry, std::string(stride * kSampleHeight, byte))) {
      EXPECT_EQ(std::string(page.grey.pixels.begin(), page.grey.pixels.end()), Tiled(pixels, 64 * 44));
    }
  }
}

TEST(PageLoading, BuildsTheGreyPageFromRgbOrYCbCr) {
  const struct {
    ImageType type;
    std::vector<uint8_t> pixel, rgb;
    // For {200, 100, 10} the usual weights give 59.8 + 58.7 + 1.14 = 119.64, and 119 is expected.
    // YCbCr keeps Y as the grey, so 16 stays 16 though its RGB is black; a Cr of 240 drives red
    // past 255, where it is held.
    uint8_t grey;
  } cases[] = {
      {QAVLEXO_IMAGE_RAW_RGB, {255, 255, 255}, {255, 255, 255}, 255},
      {QAVLEXO_IMAGE_RAW_RGB, {200, 100, 10}, {200, 100, 10}, 119},
      {QAVLEXO_IMAGE_RAW_YCBCR, {16, 128, 128}, {0, 0, 0}, 16},
      {QAVLEXO_IMAGE_RAW_YCBCR, {235, 128, 128}, {254, 255, 254}, 235},
      {QAVLEXO_IMAGE_RAW_YCBCR, {120, 90, 240}, {255, 45, 44}, 120},
  };
  for (const auto& [type, pixel, rgb, grey] : cases) {
    const LoadedPage page = LoadRawFile(RawPage(QAVLEXO_RAW_INTERLEAVED, 8, 3, 3 * kSampleWidth, type),
                                        Tiled({pixel.begin(), pixel.end()}, 3 * kSampleWidth * kSampleHeight));
    // A failed load has no pixels, and end() - 3 would then point before the vector.
    ASSERT_EQ(page.status, Status::kOk);
    EXPECT_EQ(std::vector(page.source.pixels.end() - 3, page.source.pixels.end()), rgb);
    EXPECT_EQ(page.grey.pixels, BlankPicture(64, 44, grey).pixels);
  }
}

TEST(PageLoading, ChecksTheDescriptorAndLeavesItAloneOnFailure) {
  const std::string data(kSampleWidth * kSampleHeight, 1);
  // Each change breaks one thing in a page that would load. The buffers are padded to 72 by 52, so
  // 73 columns or 60 rows are too many; a stride of 66 is shorter than a row of 67, and one of 68
  // asks for 3060 bytes where there are 3015.
  const std::pair<Status, std::function<void(PageDescriptor&)>> cases[] = {
      {Status::kResolutionTooLow, [](auto& page) { page.resolution = 49; }},
      {Status::kResolutionTooHigh, [](auto& page) { page.resolution = 6001; }},
      {Status::kUnsupportedImage, [](auto& page) { page.bitsPerSample = 4; }},
      {Status::kPageTooSmall, [](auto& page) { page.height = 32; }},
      {Status::kPageTooLarge, [](auto& page) { page.width = 73; }},
      {Status::kPageTooLarge, [](auto& page) { page.height = 60; }},
      {Status::kWorkAreaTooSmall, [](auto& page) { page.channels = 3; }},
      {Status::kWorkAreaTooSmall, [](auto& page) { page.greyBuffer = {}; }},
      {Status::kUnsupportedImage, [](auto& page) { page.imageType = 9; }},
      {Status::kUnsupportedImage, [](auto& page) { page.rowStride = 66; }},
      {Status::kUnreadableInput, [](auto& page) { page.rowStride = 68; }},
  };
  for (const auto& [status, change] : cases) {
    PageBuffers buffers(RawPage(QAVLEXO_RAW_PLANAR, 8, 1, kSampleWidth));
    change(buffers.page);
    // A load that succeeds crops the width from 67 to 64, so an unchanged width shows that the
    // descriptor was left alone.
    const int width = buffers.page.width;
    EXPECT_EQ(LoadMemoryPage(BytesOf(data), {}, 0, buffers.page, buffers.block), status);
    EXPECT_EQ(buffers.page.width, width);
  }
}

TEST(PageLoading, RawInputNeedsItsExtensionAndItsExactLength) {
  const PageDescriptor geometry = RawPage(QAVLEXO_RAW_PLANAR, 8, 1, kSampleWidth);
  const std::string data(kSampleWidth * kSampleHeight, 1);
  EXPECT_EQ(LoadRawFile(geometry, data, "a.txt").status, Status::kWrongExtension);
  EXPECT_EQ(LoadRawFile(geometry, data + 'x').status, Status::kUnreadableInput);
  PageBuffers buffers(geometry);
  // These 3 * 72 * 52 = 11232 bytes are far more than the 3015 of the page, and are refused as a
  // bad argument, where one byte too many is unreadable input. The padded sizes are those that
  // buffers has just set.
  const std::string threePaddedPages(3 * g_paddedWidth * g_paddedHeight, 1);
  EXPECT_EQ(LoadMemoryPage(BytesOf(threePaddedPages), {}, 0, buffers.page, buffers.block), Status::kBadArgument);
}

TEST(Probing, TakesTheTypeFromTheLastExtension) {
  // Only the last dot counts, and a bare name is taken as an extension, yet .png with nothing
  // before the dot is not. Raw files get no type from their extension, hence 0 for a.raw.
  const std::pair<const char*, ImageType> cases[] = {
      {"scan.TIFF", QAVLEXO_IMAGE_TIFF},
      {"png", QAVLEXO_IMAGE_PNG},
      {"a.b.jpx", QAVLEXO_IMAGE_JPEG2000},
      {"scan.tiff.bak", 0},
      {".png", 0},
      {"png.", 0},
      {"a.raw", 0},
      {"", 0},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(GetImageTypeByExtension(path), type) << path;
}

TEST(Probing, FailureLeavesNoPages) {
  const TempFolder folder;
  SavePicture(SamplePicture(1), folder / "a.png");
  WriteFile(folder / "empty.png", "");
  const std::pair<ImageType, std::string> failures[] = {
      {QAVLEXO_IMAGE_JPEG, folder / "a.png"},    {QAVLEXO_IMAGE_RAW_RGB, folder / "a.png"},
      {QAVLEXO_IMAGE_PNG, folder / "empty.png"}, {QAVLEXO_IMAGE_PNG, folder / "missing.png"},
      {QAVLEXO_IMAGE_PDF, folder.path},
  };
  PageInfoTable table;
  for (const auto& [type, path] : failures) {
    // A good probe fills the table first, so pages left over from it would show in the count after
    // the failure.
    ASSERT_EQ(ProbeImagePages(kTypeFromExtension, folder / "a.png", table), Status::kOk);
    EXPECT_EQ(ProbeImagePages(type, path, table), Status::kUnreadableInput) << path;
    EXPECT_EQ(table.pageCount, 0);
  }
}

}  // namespace
}  // namespace qavlexo::test
