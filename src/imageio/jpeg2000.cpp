// JPEG 2000 code streams and JP2 files of one or three components, at any precision.
#include <openjpeg.h>

#include <algorithm>
#include <array>
#include <memory>

#include "imageio/formats.h"
#include "imageio/jpeg2000_header.h"

namespace qavlexo {
namespace {

using Codec = std::unique_ptr<opj_codec_t, decltype(&opj_destroy_codec)>;
using Stream = std::unique_ptr<opj_stream_t, decltype(&opj_stream_destroy)>;
using DecodedImage = std::unique_ptr<opj_image_t, decltype(&opj_image_destroy)>;
using Components = std::span<const opj_image_comp_t>;

constexpr int kMaxPrecision = 31;

OPJ_SIZE_T ReadForStream(void* buffer, OPJ_SIZE_T count, void* input) {
  const size_t read = ReadSomeBytes(*static_cast<ByteReader*>(input), {static_cast<uint8_t*>(buffer), count});
  return read > 0 ? read : OPJ_SIZE_T(-1);
}

OPJ_OFF_T SkipForStream(OPJ_OFF_T count, void* input) {
  return SkipReaderBytes(*static_cast<ByteReader*>(input), count) ? count : -1;
}

OPJ_BOOL SeekForStream(OPJ_OFF_T position, void* input) {
  return SeekByteReader(*static_cast<ByteReader*>(input), position);
}

Stream OpenStream(ByteReader& input) {
  Stream stream(opj_stream_default_create(/*p_is_input=*/OPJ_TRUE), opj_stream_destroy);
  if (!stream) return stream;
  opj_stream_set_user_data(stream.get(), &input, nullptr);
  opj_stream_set_user_data_length(stream.get(), input.size);
  opj_stream_set_read_function(stream.get(), ReadForStream);
  opj_stream_set_skip_function(stream.get(), SkipForStream);
  opj_stream_set_seek_function(stream.get(), SeekForStream);
  return stream;
}

// A codec created while OPJ_NUM_THREADS is set has started up to that many threads already (fewer where the number
// is far above the processors'): the library reads the variable as it creates the codec and offers no way to create
// one without them, and the environment is the host's to set. Asking for none ends them before any work is handed
// out. Its answer is false where the library was built without threads, which is as good.
void UseHostThreadOnly(opj_codec_t* codec) { opj_codec_set_threads(codec, 0); }

// Null on failure. Without handlers the library discards its messages.
DecodedImage DecodeComponents(ByteReader input, bool isJp2File) {
  const Stream stream = OpenStream(input);
  const Codec codec(opj_create_decompress(isJp2File ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K), opj_destroy_codec);
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  opj_image_t* found = nullptr;
  const bool isSetUp = stream && codec && opj_setup_decoder(codec.get(), &parameters);
  if (isSetUp) UseHostThreadOnly(codec.get());
  const bool hasHeader = isSetUp && opj_read_header(stream.get(), codec.get(), &found);
  DecodedImage image(found, opj_image_destroy);
  if (!hasHeader || !opj_decode(codec.get(), stream.get(), image.get())) image.reset();
  return image;
}

// Only the chroma of an sYCC image may be sampled more coarsely than the page.
bool DoComponentsCoverPage(Components components, bool isSycc, const PageImage& page) {
  if (components.size() != size_t(Channels(page))) return false;
  const opj_image_comp_t& first = components[0];
  if (first.w != uint32_t(page.width) || first.h != uint32_t(page.height)) return false;
  return std::ranges::all_of(components, [&](const opj_image_comp_t& component) {
    const bool isLikeFirst = component.dx == first.dx && component.dy == first.dy;
    return component.data && component.w > 0 && component.h > 0 && InRange(component.prec, 1, kMaxPrecision) &&
           (isLikeFirst || isSycc);
  });
}

int64_t HalfRange(const opj_image_comp_t& component) { return int64_t{1} << (component.prec - 1); }
int64_t MaxSample(const opj_image_comp_t& component) { return 2 * HalfRange(component) - 1; }

// From 0 to the component's maximum, also for a signed one. An odd image origin leaves the chroma a sample short.
int64_t SampleAt(const opj_image_comp_t& component, uint32_t x, uint32_t y) {
  const int64_t sample =
      component.data[size_t{std::min(y, component.h - 1)} * component.w + std::min(x, component.w - 1)];
  return std::clamp<int64_t>(component.sgnd ? sample + HalfRange(component) : sample, 0, MaxSample(component));
}

uint8_t ToEightBits(int64_t sample, const opj_image_comp_t& component) {
  if (component.prec < 8) sample = (255 * sample + MaxSample(component) / 2) / MaxSample(component);
  if (component.prec > 8) sample = ((sample >> (component.prec - 9)) + 1) >> 1;
  return std::min<int64_t>(sample, 255);
}

std::array<int64_t, 3> ConvertSyccToRgb(Components components, int x, int y) {
  const auto chroma = [&](const opj_image_comp_t& component) {
    return float(SampleAt(component, x / component.dx, y / component.dy) - HalfRange(components[0]));
  };
  const int64_t luma = SampleAt(components[0], x, y);
  const float blueChroma = chroma(components[1]), redChroma = chroma(components[2]);
  std::array<int64_t, 3> rgb{luma + int64_t(1.402 * redChroma),
                             luma - (int64_t(0.344 * blueChroma) + int64_t(0.714 * redChroma)),
                             luma + int64_t(1.772 * blueChroma)};
  for (int64_t& sample : rgb) sample = std::clamp<int64_t>(sample, 0, MaxSample(components[0]));
  return rgb;
}

void WriteSyccRow(Components components, int y, std::span<uint8_t> row) {
  for (size_t x = 0; x < row.size() / 3; ++x) {
    const std::array<int64_t, 3> rgb = ConvertSyccToRgb(components, x, y);
    for (int channel = 0; channel < 3; ++channel) row[3 * x + channel] = ToEightBits(rgb[channel], components[channel]);
  }
}

void WriteDirectRow(Components components, int y, std::span<uint8_t> row) {
  for (size_t channel = 0; channel < components.size(); ++channel) {
    const opj_image_comp_t component = components[channel];
    for (uint32_t x = 0; x < components[0].w; ++x) {
      row[x * components.size() + channel] = ToEightBits(SampleAt(component, x, y), component);
    }
  }
}

}  // namespace

PageInfo ProbeJpeg2000(ByteReader input) {
  const std::optional<Jpeg2000Header> header = ReadJpeg2000Header(input);
  return header ? header->page : PageInfo{};
}

bool DecodeJpeg2000Page(ByteReader input, const PageImage& page) {
  const std::optional<Jpeg2000Header> header = ReadJpeg2000Header(input);
  if (!header || !DescribesPage(header->page, page)) return false;
  if (header->componentCount != 1 && header->componentCount != 3) return false;
  const DecodedImage image = DecodeComponents(input, header->isJp2File);
  if (!image) return false;
  // The library has applied any palette by now, which changes the number of components.
  const Components components(image->comps, image->numcomps);
  if (!DoComponentsCoverPage(components, header->isSycc, page)) return false;
  const auto writeRow = header->isSycc && components.size() == 3 ? WriteSyccRow : WriteDirectRow;
  for (int y = 0; y < page.height; ++y) writeRow(components, y, Row(page, y));
  return true;
}

}  // namespace qavlexo
