/*
 * Refuses each page, and has no open document to finish.
 */
#include "output/xps/xps_writer.h"

namespace qavlexo {

WriterStatus AppendXpsPage(const OutputTarget&, const OutputPage&) { return WriterStatus::kFailed; }
bool FinishXpsDocument() { return false; }

}  // namespace qavlexo
