/*
 * Makes PNG files with outside tools and checks what the loader returns for them. Damaged files
 * are patched copies of one good grey file. Chunks built here carry a matching length and
 * checksum, so those alone give no cause for refusal.
 */
#include <zlib.h>

#include "base/block_pool.h"
#include "imageio/loading.h"
#include "imageio/png_plain_grey.h"

namespace qavlexo::test {
namespace {

using namespace std::string_literals;

// The signature takes 8 bytes and the header chunk 4 + 4 + 13 + 4 = 25, so the next chunk starts
// at 33.
constexpr size_t kHeaderChunk = 8, kSecondChunk = 33;

// The length leaves out the 4 letters of the type, but the checksum covers them.
std::string Chunk(const std::string& typeAndData) {
  return BigEndian(typeAndData.size() - 4) + typeAndData +
         BigEndian(crc32(0, BytesOf(typeAndData).data(), typeAndData.size()));
}

std::string GreyPng() { return MakeFile("pnmtopng -force grey.pgm >a.png", "a.png"); }

// The loader would hide a failure here behind libpng, at several times the cost.
TEST(Png, PlainGreyTakesTheShortCut) {
  const std::string file = MakeFile("convert grey.pgm -density 300 a.png", "a.png");
  std::vector<std::byte> memory(kMinBlockPoolBytes);
  const ScopedBlockPool pool(memory);
  Picture page = BlankPicture(kSampleWidth, kSampleHeight);
  ASSERT_TRUE(DecodePlainGreyPng(OpenByteReaderMemory(BytesOf(file)), ImageOf(page)));
  EXPECT_EQ(page.pixels, SamplePicture(1).pixels);
}

TEST(Png, BrokenFilesAreRefused) {
  const std::string file = GreyPng();
  const auto withSize = [&](uint32_t width, uint32_t height) {
    return Patched(file, kHeaderChunk, Chunk("IHDR" + BigEndian(width) + BigEndian(height) + "\x08\0\0\0\0"s));
  };
  // Cut to 16 bits, the first width would look right. A row takes its width plus a filter byte, so
  // the size out of step needs H * (W + 1) bytes, as many as the true one, and a check of the
  // total alone would pass it.
  const std::pair<const char*, std::string> cases[] = {
      {"width of 17 bits", withSize(65536 + kSampleWidth, kSampleHeight)},
      {"too few rows", withSize(kSampleWidth, kSampleHeight + 1)},
      {"rows out of step", withSize(kSampleHeight - 1, kSampleWidth + 1)},
      {"wrong header checksum", Patched(file, kSecondChunk - 4, "oops")},
      {"wrong data checksum", Patched(file, file.size() - 16, "oops")},
      {"no end chunk", file.substr(0, file.size() - 12)},
      {"unknown critical chunk", std::string(file).insert(kSecondChunk, Chunk("WHAT"))},
  };
  for (const auto& [what, broken] : cases)
    EXPECT_EQ(Load(QAVLEXO_IMAGE_PNG, broken).status, Status::kUnreadableInput) << what;
}

TEST(Png, FileMayBeLargerThanThePoolAndHaveMoreChunksThanItHasSlots) {
  // A small first letter marks a chunk that a reader may skip, unlike the capital of WHAT above.
  std::string chunks = Chunk("juNk" + std::string(17 << 20, 'x'));
  for (int i = 0; i < 900; ++i) chunks += Chunk("tEXtNote\0text"s);
  EXPECT_TRUE(LoadedAs(Load(QAVLEXO_IMAGE_PNG, GreyPng().insert(kSecondChunk, chunks)), SamplePicture(1)));
}

}  // namespace
}  // namespace qavlexo::test
