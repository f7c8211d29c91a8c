/*
 * Detection reports success without touching its output, and computing grid spans always fails.
 */
#include "layout/layout.h"
#include "layout/tables/tables.h"

namespace qavlexo {

LayoutStatus DetectTables(const SegmentedPage&, TableOutput&) { return LayoutStatus::kOk; }

bool ComputeTableGridSpans(std::span<PageTableCell>, WorkMemory, TableGrid&) { return false; }

}  // namespace qavlexo
