// The processing calls, once the exports have tested their pointers and converted their paths.
#pragma once

#include <functional>
#include <span>

#include "base/status.h"
#include "engine/flavour.h"

namespace qavlexo {

// Asks the host for its next file, and returns its answer.
using NextFile = std::function<int32_t(std::optional<HostPath>& path)>;

// `image` and `option` may be null where they are pointers.
Status ProcessFileWorker(const HostPath& input, const ImageDescription* image, const HostPath& output,
                         OutputOption* option);
Status ProcessFilesWorker(std::span<const std::optional<HostPath>> inputs, const ImageDescription* image,
                          const HostPath& output, OutputOption* option);
Status ProcessFilesAsyncWorker(const NextFile& next, const ImageDescription* image, const HostPath& output,
                               OutputOption* option);
Status ProcessMemoryDataWorker(const ImageDescription& image, const HostPath& output, OutputOption* option);
Status ProcessMemoryDataAsyncWorker(NextImageCallback next, const HostPath& output, OutputOption* option);

Status ZoneRecognitionWorker(const HostPath& input, const ImageDescription* image, std::span<const ZoneInfo> zones,
                             const HostPath& output);
Status BarcodeRecognitionWorker(const HostPath& input, const ImageDescription* image, const HostPath& result);

}  // namespace qavlexo
