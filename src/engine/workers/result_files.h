// What the zone call and the barcode call have in common.
#pragma once

#include <string_view>

#include "engine/workers/page_loop.h"

namespace qavlexo {

// A whole call over the pages of one file, from its first tests to a progress of 100.
Status ProcessPagesOfFile(const HostPath& input, const ImageDescription* image, const HostPath& output,
                          const std::function<Status(LoadedPage&)>& process);

// `mode` is "wb" or "ab".
Status WriteResultFile(const std::string& path, std::string_view mode, std::string_view bytes);

inline std::string_view TextOf(const BarcodeText& barcode) { return {barcode.text.data(), barcode.text.size()}; }

}  // namespace qavlexo
