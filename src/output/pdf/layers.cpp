/*
 * Splits a page into a text mask of full size and two coarser JPEG layers, one for ink and one for
 * ground. The mask comes first, because both layer builders read it.
 */
#include "output/pdf/layers.h"

#include "base/block_pool.h"
#include "imageio/jpeg_encoder.h"
#include "output/pdf/group4.h"
#include "output/pdf/text_mask.h"
#include "output/pictures.h"

namespace qavlexo {

std::optional<MrcLayers> CompressMrcLayers(const PageDocument& document, const PageImage& image, int quality) {
  const PoolArray<uint8_t> maskRoom = AllocPoolArray<uint8_t>(size_t(image.width) * image.height);
  const ImageView mask = PackedView(maskRoom.get(), image.width, image.height);
  if (!maskRoom || !BuildTextMask(document, image, mask)) return std::nullopt;

  const auto compressLayer = [&](int scale, auto build) -> std::string {
    // The division drops what is left over: a page 1003 pixels wide gives 167 columns at scale 6
    // and 501 at scale 2.
    const int width = image.width / scale, height = image.height / scale, stride = width * Channels(image);
    const PoolArray<uint8_t> room = AllocPoolArray<uint8_t>(size_t(stride) * height);
    if (!room) return {};
    const PageImage layer{room.get(), width, height, stride, image.bitsPerPixel};
    build(image, mask, layer);
    return CompressWholeImage(layer, CompressImageToJpeg, quality);
  };
  MrcLayers layers{compressLayer(kForegroundScale, BuildMrcForeground),
                   compressLayer(kBackgroundScale, BuildMrcBackground), EncodeG4Image(mask)};
  // An empty string is how the lambda reports that it found no room, so a single failed layer
  // discards the whole result.
  if (layers.foreground.empty() || layers.background.empty()) return std::nullopt;
  return layers;
}

}  // namespace qavlexo
