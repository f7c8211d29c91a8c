// Offers its input to PDF input alone: the other formats' probes would take most of the time, and their seeds would
// crowd out the PDFs.
#include "fuzz/probe_and_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qavlexo::ProbeAndDecode(QAVLEXO_IMAGE_PDF, {data, size});
  return 0;
}
