/*
 * Probes the limits of accepted raw images: first the geometry alone, as plain numbers, then a
 * whole descriptor with its plane pointers and sizes.
 */
#include "page/image_description.h"

#include <gtest/gtest.h>

namespace qavlexo {
namespace {

// The least stride is the row's bits rounded up to bytes. 100 pixels of 1 bit need 13, so 12 and
// 21 are refused; 100 pixels of three 8-bit channels need 300, so 307 passes and 308 does not.
TEST(ImageGeometry, TheStrideCoversARowAndAtMostSevenBytesMore) {
  const struct {
    RawGeometry raw;
    bool sound;
  } cases[] = {
      {{2, 33, 33, 8, 1, 33}, true},    {{2, 32, 1000, 8, 1, 32}, false}, {{2, 7200, 5001, 8, 1, 7200}, false},
      {{2, 100, 50, 1, 1, 12}, false},  {{2, 100, 50, 1, 1, 13}, true},   {{2, 100, 50, 1, 1, 21}, false},
      {{2, 101, 50, 2, 1, 25}, false},  {{2, 100, 50, 1, 3, 100}, false}, {{2, 100, 50, 8, 3, 307}, true},
      {{2, 100, 50, 8, 3, 308}, false}, {{3, 100, 50, 8, 3, 100}, true},  {{4, 100, 50, 8, 1, 100}, false},
  };
  for (const auto& [raw, sound] : cases)
    EXPECT_EQ(CheckImageGeometry(raw), sound) << raw.width << " pixels in " << raw.rowStride << " bytes";
}

TEST(ImageDescription, PlanesInMemoryMatchTheGeometry) {
  // Only eight bytes lie behind planes declared as 5000 each (100 by 50), so the check must not
  // read pixels. The alignment puts bytes + 2 off a 4-byte boundary, which is refused.
  alignas(4) char bytes[8];
  const ImageDescription planar{QAVLEXO_IMAGE_RAW_RGB, QAVLEXO_RAW_PLANAR, 100, 50, 8, 3, 100,
                                {bytes, bytes, bytes}, {5000, 5000, 5000}, 3};
  const auto isSound = [&](auto change) {
    ImageDescription image = planar;
    change(image);
    return CheckImageDescriptor(image, InputPlace::kMemory);
  };
  EXPECT_TRUE(isSound([](auto&) {}));
  // A single plane has to hold all three channels, 3 times 5000 bytes.
  EXPECT_TRUE(isSound([](auto& image) { image.planeCount = 1, image.planeSizes[0] = 15000; }));
  EXPECT_FALSE(isSound([](auto& image) { image.planeCount = 1; }));
  EXPECT_FALSE(isSound([](auto& image) { image.planeSizes[2] = 4999; }));
  EXPECT_FALSE(isSound([&](auto& image) { image.planes[1] = bytes + 2; }));
  EXPECT_FALSE(isSound([](auto& image) { image.rawLayout = QAVLEXO_RAW_ROW_INTERLEAVED; }));
  EXPECT_FALSE(isSound([](auto& image) { image.imageType = QAVLEXO_IMAGE_PNG; }));
  EXPECT_FALSE(isSound([](auto& image) { image.resolution = 49; }));
}

}  // namespace
}  // namespace qavlexo
