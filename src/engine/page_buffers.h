// The two buffers that one page lives in: a block of the work area followed by the grey page, and the colour buffer.
#pragma once

#include "base/memory.h"
#include "base/status.h"
#include "page/page_descriptor.h"

namespace qavlexo {

// Sizes the buffers for the page and for the stored output options, and enters them into `page`.
Status AllocPageBuffers(PageDescriptor& page);

// The same, but a single plane of the host's 8-bit raw pixels serves as the colour buffer.
Status AllocMemoryPageBuffers(PageDescriptor& page, const ImageDescription& image);

void FreePageBuffers();

struct PageBuffersGuard {
  PageBuffersGuard() = default;
  PageBuffersGuard(const PageBuffersGuard&) = delete;
  ~PageBuffersGuard() { FreePageBuffers(); }
};

WorkMemory PageWorkArea();

// The work area and the grey page behind it.
WorkMemory PageBlock();

Status CheckPageBuffers();

}  // namespace qavlexo
