// What the stages that call layout analysis have in common.
#pragma once

#include "engine/stages/stages.h"
#include "layout/layout.h"

namespace qavlexo {

// Reports progress, then gives kCancelled when a request is pending.
Status ReportAndPoll(const ProgressSpan& progress, int percent);

// Opens a zoning stage: tests the engine and the page, and clears the layout.
Status BeginZoning(WorkingPage& page, const ProgressSpan& progress);

// Both carve the lists that they fill from the front of `work` and use the rest as the arena. The descriptor follows a
// quarter turn of the pixels even when the analysis fails afterwards.
Status AnalyseWholePage(PageDescriptor& page, const ImageProcessOption& options, const ProgressSpan& progress,
                        WorkMemory& work, LayoutLists& found);
Status AnalyseZones(PageDescriptor& page, std::span<const BoxRect> zones, const ProgressSpan& progress,
                    WorkMemory& work, BoundedList<LayoutRegion>& regions);

}  // namespace qavlexo
