/*
 * Checks the two JPEG compressors against cjpeg byte for byte, then on a stream of over a
 * mebibyte, then on input or memory that cannot yield a stream. Each test lends the encoder a
 * block pool through ScopedBlockPool; a stream comes back as a block of that pool, to be copied or
 * compared and then freed while the pool stands, and an empty span stands for failure.
 */
#include "imageio/jpeg_encoder.h"

#include "base/block_pool.h"
#include "imageio/loading.h"

namespace qavlexo::test {
namespace {

std::string TextOf(std::span<const uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// Only a pool that holds no other block can give out all its bytes at once, so a block left behind
// by the encoder makes this false.
bool IsPoolEmpty(size_t poolBytes) {
  void* all = AllocPoolBlock(poolBytes);
  return all && FreePoolBlock(all);
}

TEST(JpegEncoder, WritesWhatTheReferenceEncoderWrites) {
  // A JFIF file opens with 2 bytes of start marker, 4 of APP0 marker and length, 5 of name and 2
  // of version, so byte 13 is the density unit. The patch makes it 2, dots per centimetre, with 37
  // for each axis.
  constexpr size_t kDensityOffset = 13;
  std::vector<std::byte> memory(kMinBlockPoolBytes);
  const ScopedBlockPool pool(memory);
  for (const auto& [channels, source] : {std::pair{1, "grey.pgm"}, {3, "colour.ppm"}}) {
    Picture picture = SamplePicture(channels);
    const std::string reference = MakeFile(std::string("cjpeg -baseline -quality 10 ") + source + " >a.jpg", "a.jpg");
    const std::string atScreenDensity = Patched(reference, kDensityOffset, '\2' + BigEndian(37, 2) + BigEndian(37, 2));
    for (const auto& [compress, expected] :
         {std::pair{&CompressRowsToJpeg, reference}, {&CompressImageToJpeg, atScreenDensity}}) {
      const std::span<uint8_t> jpeg = compress(ImageOf(picture), 10);
      EXPECT_EQ(TextOf(jpeg), expected) << source;
      EXPECT_TRUE(FreePoolBlock(jpeg.data()));
    }
  }
}

TEST(JpegEncoder, JoinsALongStreamAndLeavesNothingElseInThePool) {
  Picture picture = SamplePicture(1, 1600, 1400);
  std::vector<std::byte> memory(8 * kMinBlockPoolBytes);
  std::string stream;
  {
    const ScopedBlockPool pool(memory);
    const std::span<uint8_t> jpeg = CompressRowsToJpeg(ImageOf(picture), 100);
    stream = TextOf(jpeg);
    FreePoolBlock(jpeg.data());
    EXPECT_TRUE(IsPoolEmpty(memory.size()));
  }
  EXPECT_GT(stream.size(), 1 << 20);
  EXPECT_TRUE(LoadedAs(Load(QAVLEXO_IMAGE_JPEG, stream), picture, 2));
}

TEST(JpegEncoder, FailsCleanlyWithoutPixelsOrRoom) {
  Picture picture = SamplePicture(1, 1600, 1400);
  for (const size_t poolBytes : {kMinBlockPoolBytes, 5 * kMinBlockPoolBytes / 2}) {
    std::vector<std::byte> memory(poolBytes);
    const ScopedBlockPool pool(memory);
    EXPECT_TRUE(CompressRowsToJpeg(ImageOf(picture), 100).empty());
    EXPECT_TRUE(CompressImageToJpeg({picture.pixels.data(), 0, 10, 0, 8}, 75).empty());
    EXPECT_TRUE(IsPoolEmpty(poolBytes));
  }
}

}  // namespace
}  // namespace qavlexo::test
