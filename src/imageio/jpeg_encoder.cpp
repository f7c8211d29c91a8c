/*
 * Compresses a page image to JPEG with libjpeg and returns the stream as one pool block. Both
 * public functions hand a density to the same routine, which lets the library write into a chain
 * of chunks, joins the chunks once compression has ended, and then frees them. A library error or
 * a failed chunk allocation jumps out of the compression; the codec and the chain are declared
 * outside that jump, so both are still released.
 */
#include "imageio/jpeg_encoder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/block_pool.h"
#include "imageio/jpeg_errors.h"

namespace qavlexo {
namespace {

struct JfifDensity {
  uint8_t unit;
  uint16_t dots;
};

constexpr JfifDensity kSquarePixelsOnly{0, 1};
constexpr JfifDensity kScreenDotsPerCentimetre{2, 37};

constexpr size_t kChunkBytes = 524'288;

struct OutputChunk {
  OutputChunk* next;
  std::array<uint8_t, kChunkBytes> bytes;
};

// The stream grows as a chain of pool blocks, so that nothing is copied until its length is known.
struct ChunkDestination : jpeg_destination_mgr {
  OutputChunk* first;
  OutputChunk* last;
  size_t chunkCount;
};

void StartNextChunk(j_compress_ptr codec) {
  ChunkDestination& destination = *static_cast<ChunkDestination*>(codec->dest);
  auto* chunk = static_cast<OutputChunk*>(AllocPoolBlock(sizeof(OutputChunk)));
  if (!chunk) {
    // Failing to get the very first chunk prints nothing. Later failures print 0 when one chunk is
    // held and 1 when more are.
    if (destination.chunkCount > 0) std::printf("\njdatadst%d\tLEXO_MALLOC\t\tNULL!!!\n", destination.chunkCount > 1);
    AbandonJpegCalls(codec->err);
  }
  chunk->next = nullptr;
  (destination.last ? destination.last->next : destination.first) = chunk;
  destination.last = chunk;
  ++destination.chunkCount;
  destination.next_output_byte = chunk->bytes.data();
  destination.free_in_buffer = kChunkBytes;
}

ChunkDestination MakeChunkDestination() {
  ChunkDestination destination{};
  destination.init_destination = StartNextChunk;
  destination.empty_output_buffer = [](j_compress_ptr codec) -> boolean {
    StartNextChunk(codec);
    // TRUE tells libjpeg to go on at once; FALSE would suspend the compression.
    return TRUE;
  };
  // libjpeg calls this at the end, so it may not be null. The unused room stays in free_in_buffer
  // for JoinChunks.
  destination.term_destination = [](j_compress_ptr) {};
  return destination;
}

std::span<uint8_t> JoinChunks(const ChunkDestination& destination) {
  // Only the last chunk has room left. Two chunks with 500,000 bytes free give 1,048,576 - 500,000
  // = 548,576 bytes, copied as 524,288 and 24,288.
  const size_t length = destination.chunkCount * kChunkBytes - destination.free_in_buffer;
  auto* stream = static_cast<uint8_t*>(AllocPoolBlock(length));
  if (!stream) return {};
  size_t copied = 0;
  for (const OutputChunk* chunk = destination.first; chunk; chunk = chunk->next) {
    const size_t count = std::min(kChunkBytes, length - copied);
    CopyBytes(stream + copied, chunk->bytes.data(), count);
    copied += count;
  }
  return {stream, length};
}

void FreeChunks(OutputChunk* chunk) {
  while (chunk) FreePoolBlock(std::exchange(chunk, chunk->next));
}

void Configure(jpeg_compress_struct& codec, const PageImage& image, int quality, JfifDensity density) {
  const bool isColour = Channels(image) == 3;
  codec.image_width = image.width;
  codec.image_height = image.height;
  codec.input_components = isColour ? 3 : 1;
  codec.in_color_space = isColour ? JCS_RGB : JCS_GRAYSCALE;
  // The defaults depend on in_color_space and reset the density, so the first is set before this
  // call and the second after it.
  jpeg_set_defaults(&codec);
  jpeg_set_quality(&codec, quality, /*force_baseline=*/TRUE);
  codec.density_unit = density.unit;
  codec.X_density = codec.Y_density = density.dots;
}

std::span<uint8_t> Compress(const PageImage& image, int quality, JfifDensity density) {
  JpegErrorTrap trap;
  ChunkDestination destination = MakeChunkDestination();
  jpeg_compress_struct codec{.err = SetUpJpegErrorTrap(trap)};
  const bool compressed = RunJpegCalls(trap, [&] {
    jpeg_create_compress(&codec);
    // Creating the codec keeps `err` but clears `dest`, so this cannot be set any earlier.
    codec.dest = &destination;
    Configure(codec, image, quality, density);
    jpeg_start_compress(&codec, /*write_all_tables=*/TRUE);
    for (int y = 0; y < image.height; ++y) {
      JSAMPROW row = Row(image, y).data();
      jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    return true;
  });
  // Valid even if creation failed, because the codec starts zeroed and libjpeg skips a null memory
  // manager.
  jpeg_destroy_compress(&codec);
  const std::span<uint8_t> stream = compressed ? JoinChunks(destination) : std::span<uint8_t>();
  FreeChunks(destination.first);
  return stream;
}

}  // namespace

std::span<uint8_t> CompressRowsToJpeg(const PageImage& image, int quality) {
  return Compress(image, quality, kSquarePixelsOnly);
}

std::span<uint8_t> CompressImageToJpeg(const PageImage& image, int quality) {
  return Compress(image, quality, kScreenDotsPerCentimetre);
}

}  // namespace qavlexo
