// An input of any format, as the page loaders see it.
#pragma once

#include "base/image_view.h"
#include "base/memory.h"
#include "imageio/byte_reader.h"
#include "imageio/page_info.h"
#include "page/image_description.h"

namespace qavlexo {

// Decodes a page, counted from 0, of the input that `table` was probed from. False unless it has the size and depth of
// `page`. `poolMemory` serves as the block pool for the length of the call.
[[nodiscard]] bool DecodeImagePage(ImageType type, ByteReader input, const PageInfoTable& table, int pageIndex,
                                   const PageImage& page, WorkMemory poolMemory);

// Turns raw pixels of a valid geometry into the packed 8-bit samples of `page`. False unless the input is exactly as
// long as the geometry says. Input in memory may start where `page` does.
[[nodiscard]] bool ImportRawPixels(ByteReader input, const RawGeometry& raw, const PageImage& page, WorkMemory scratch);

}  // namespace qavlexo
