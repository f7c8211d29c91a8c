// The table that the engine finds in the module.
#include "imageio/pdf/document.h"

namespace qavlexo {
namespace {

const QavlexoPdfHost* g_host = nullptr;

void Probe(const ByteReader* input, PageInfoTable* table) { ProbePdfDocument(*input, *table); }

constexpr QavlexoPdfFunctions kFunctions{kPdfModuleVersion, Probe};

}  // namespace

const QavlexoPdfHost& PdfHost() { return *g_host; }

}  // namespace qavlexo

extern "C" __attribute__((visibility("default"))) const QavlexoPdfFunctions* qavlexo_pdf_functions(
    const QavlexoPdfHost* host) {
  qavlexo::g_host = host;
  qavlexo::UseBoundedPdfFilters();
  return &qavlexo::kFunctions;
}
