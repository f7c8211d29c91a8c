/*
 * Wraps the page loop into a complete call over one file, and writes result bytes to a path.
 * Progress is set to 0 only after the output has proved writable, and to 100 only on success.
 */
#include "engine/workers/result_files.h"

#include "platform/files.h"

namespace qavlexo {

Status ProcessPagesOfFile(const HostPath& input, const ImageDescription* image, const HostPath& output,
                          const std::function<Status(LoadedPage&)>& process) {
  if (const Status status = BeginCall(output); Failed(status)) return status;
  StoreProgressPercent(0);
  if (const Status status = StoreImageDescription(image, InputPlace::kFile); Failed(status)) return status;
  const Status status = ForEachPage(SoleInput(InputPlace::kFile, input.bytes), process);
  if (!Failed(status)) StoreProgressPercent(100);
  return status;
}

Status WriteResultFile(const std::string& path, std::string_view mode, std::string_view bytes) {
  File file = OpenPathFile(mode, path);
  if (!file) return Status::kResultFileFailed;
  // Closing is part of the test, because buffered bytes may fail to reach the disk only then.
  return WriteBytes(file.get(), bytes) && CloseFile(std::move(file)) ? Status::kOk : Status::kOutputFailed;
}

}  // namespace qavlexo
