// Image input: probe an input once for its pages, then load them one by one into the page buffers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/memory.h"
#include "base/status.h"
#include "imageio/page_info.h"
#include "page/page_descriptor.h"

namespace qavlexo {

constexpr ImageType kTypeFromExtension = 0;

// The encoded type that a file name suggests, or 0. Raw pixel files are always declared.
ImageType GetImageTypeByExtension(std::string_view path);

// Fills `table` from the headers of a file, or of the same bytes in memory. The result is kOk with at least one page,
// or kUnreadableInput with none. Raw types are never probed. Only a file can have kTypeFromExtension.
Status ProbeImagePages(ImageType type, const std::string& path, PageInfoTable& table);
Status ProbeImagePages(ImageType type, std::span<const uint8_t> data, PageInfoTable& table);

// Loads a page, counted from 0, into the colour buffer and the grey page, cropped to multiples of 4.
//
// `page` comes with its type, size, bits per sample, channels, resolution and buffers (for raw input also its layout
// and row stride), and g_paddedWidth and g_paddedHeight are set. It changes on success only. `table` is what the probe
// of this input found; raw input does not read it. `workMemory` is the whole page block, the grey page included: it
// serves as the block pool and as scratch, and holds nothing of use afterwards but the grey page.
Status LoadPageImage(const std::string& path, const PageInfoTable& table, int pageIndex, PageDescriptor& page,
                     WorkMemory workMemory);

// The same for an input in memory. Raw `data` may be the colour buffer itself, which is then changed in place; raw
// data of three times the padded page area or more gives kBadArgument.
Status LoadMemoryPage(std::span<const uint8_t> data, const PageInfoTable& table, int pageIndex, PageDescriptor& page,
                      WorkMemory workMemory);

}  // namespace qavlexo
