/*
 * Defines the PDF writer's two functions so that they do nothing and report failure.
 */
#include "output/pdf/pdf_writer.h"

namespace qavlexo {

WriterStatus AppendPdfPage(const OutputTarget&, const OutputPage&) { return WriterStatus::kFailed; }
bool ClosePdfDocument() { return false; }

}  // namespace qavlexo
