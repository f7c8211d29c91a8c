// JPEG in grey or colour, from a file of its own or from inside a PDF.
#include <algorithm>
#include <array>

#include "base/block_pool.h"
#include "imageio/formats.h"
#include "imageio/jpeg_errors.h"

namespace qavlexo {
namespace {

constexpr int kDotsPerInchUnit = 1;
constexpr int kDotsPerCentimetreUnit = 2;

// Encoders write about ten. Each scan is a pass over the whole image and costs a hostile file only a few bytes.
constexpr int kMaxScans = 500;

struct JpegSource : jpeg_source_mgr {
  ByteReader input;
  std::array<uint8_t, 8192> buffer;
};

// Data that is cut short gets an end-of-image marker, so that what there is of the page is read.
boolean FillJpegSource(j_decompress_ptr codec) {
  JpegSource& source = *static_cast<JpegSource*>(codec->src);
  source.next_input_byte = source.buffer.data();
  source.bytes_in_buffer = ReadSomeBytes(source.input, source.buffer);
  if (source.bytes_in_buffer == 0) {
    source.buffer[0] = 0xFF;
    source.buffer[1] = JPEG_EOI;
    source.bytes_in_buffer = 2;
  }
  return TRUE;
}

void SkipJpegSource(j_decompress_ptr codec, long count) {
  if (count <= 0) return;
  JpegSource& source = *static_cast<JpegSource*>(codec->src);
  const size_t buffered = std::min<size_t>(count, source.bytes_in_buffer);
  source.next_input_byte += buffered;
  source.bytes_in_buffer -= buffered;
  if (!SkipReaderBytes(source.input, count - buffered)) source.input = {};
}

void SetUpJpegSource(JpegSource& source, ByteReader input) {
  source.input = input;
  source.init_source = source.term_source = [](j_decompress_ptr) {};
  source.fill_input_buffer = FillJpegSource;
  source.skip_input_data = SkipJpegSource;
  source.resync_to_restart = jpeg_resync_to_restart;
}

void LimitScans(j_common_ptr codec) {
  if (reinterpret_cast<j_decompress_ptr>(codec)->input_scan_number > kMaxScans) AbandonJpegCalls(codec->err);
}

double JfifResolution(const jpeg_decompress_struct& codec) {
  if (codec.X_density != codec.Y_density) return 0;
  if (codec.density_unit == kDotsPerInchUnit) return codec.X_density;
  return codec.density_unit == kDotsPerCentimetreUnit ? codec.X_density * kCentimetresPerInch + 0.5 : 0;
}

PageInfo DescribeJpeg(jpeg_decompress_struct& codec) {
  const J_COLOR_SPACE space = codec.out_color_space;
  if (space != JCS_GRAYSCALE && space != JCS_RGB && space != JCS_YCbCr) return {};
  jpeg_calc_output_dimensions(&codec);
  return DescribePage(codec.output_width, codec.output_height, 8 * codec.output_components, JfifResolution(codec));
}

// Reads the header and hands the decompressor to `work`, which is bound by the rule of RunJpegCalls.
template <class Work>
bool WithJpegHeader(ByteReader input, Work work) {
  JpegErrorTrap trap;
  JpegSource source{};
  SetUpJpegSource(source, input);
  jpeg_progress_mgr progress{.progress_monitor = LimitScans};
  jpeg_decompress_struct codec{.err = SetUpJpegErrorTrap(trap)};
  const bool done = RunJpegCalls(trap, [&] {
    jpeg_create_decompress(&codec);
    codec.src = &source;
    codec.progress = &progress;
    return jpeg_read_header(&codec, TRUE) == JPEG_HEADER_OK && work(codec);
  });
  jpeg_destroy_decompress(&codec);
  return done;
}

}  // namespace

PageInfo ProbeJpeg(ByteReader input) {
  PageInfo page;
  const bool read = WithJpegHeader(input, [&](jpeg_decompress_struct& codec) {
    page = DescribeJpeg(codec);
    return true;
  });
  return read ? page : PageInfo{};
}

bool DecodeJpegPage(ByteReader input, const PageImage& page) {
  return WithJpegHeader(input, [&](jpeg_decompress_struct& codec) {
    if (!DescribesPage(DescribeJpeg(codec), page) || !jpeg_start_decompress(&codec)) return false;
    for (int y = 0; y < page.height; ++y) {
      JSAMPROW row = Row(page, y).data();
      if (jpeg_read_scanlines(&codec, &row, 1) != 1) return false;
    }
    return true;
  });
}

// Every row is decoded, since the data of a row depends on the rows before it; only the window's part is kept.
bool DecodeJpegWindow(ByteReader input, const PixelWindow& window, const PageImage& page) {
  return WithJpegHeader(input, [&](jpeg_decompress_struct& codec) {
    const PageInfo whole = DescribeJpeg(codec);
    const bool fits = Channels(whole) == Channels(page) && window.width == page.width && window.height == page.height &&
                      window.left + window.width <= whole.width && window.top + window.height <= whole.height;
    if (!fits || !jpeg_start_decompress(&codec)) return false;
    const size_t channels = size_t(Channels(whole));
    PoolArray<uint8_t> row = AllocPoolArray<uint8_t>(size_t(whole.width) * channels);
    if (!row) return false;
    for (int y = 0; y < window.top + window.height; ++y) {
      JSAMPROW rows = row.get();
      if (jpeg_read_scanlines(&codec, &rows, 1) != 1) return false;
      if (y < window.top) continue;
      std::copy_n(row.get() + size_t(window.left) * channels, size_t(window.width) * channels,
                  Row(page, y - window.top).data());
    }
    jpeg_abort_decompress(&codec);
    return true;
  });
}

}  // namespace qavlexo
