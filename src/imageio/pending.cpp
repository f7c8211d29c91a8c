/*
 * Gives the image functions fixed answers: the type lookup returns 0, both probes and both loads
 * return kUnreadableInput and leave their output arguments as they were, and both compressors
 * return an empty span, which a caller has to test for.
 */
#include "imageio/imageio.h"
#include "imageio/jpeg_encoder.h"

namespace qavlexo {

ImageType GetImageTypeByExtension(std::string_view) { return 0; }
Status ProbeImagePages(ImageType, const std::string&, PageInfoTable&) { return Status::kUnreadableInput; }
Status ProbeImagePages(ImageType, std::span<const uint8_t>, PageInfoTable&) { return Status::kUnreadableInput; }
Status LoadPageImage(const std::string&, const PageInfoTable&, int, PageDescriptor&, WorkMemory) {
  return Status::kUnreadableInput;
}
Status LoadMemoryPage(std::span<const uint8_t>, const PageInfoTable&, int, PageDescriptor&, WorkMemory) {
  return Status::kUnreadableInput;
}
std::span<uint8_t> CompressRowsToJpeg(const PageImage&, int) { return {}; }
std::span<uint8_t> CompressImageToJpeg(const PageImage&, int) { return {}; }

}  // namespace qavlexo
