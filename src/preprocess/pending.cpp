/*
 * Definitions with fixed results: none reads its arguments or writes to an image, list or document
 * passed to it. Callers therefore see the failure value, a zero or an empty result, and their
 * buffers keep what they held before the call.
 */
#include "preprocess/preprocess.h"
#include "preprocess/zone_binarisation.h"

namespace qavlexo {

// The same level that an image of one grey throughout gives.
int ComputeOtsuThreshold(ConstImageView, const InclusiveBox&) { return 1; }
uint32_t ComputeProfileVariance(std::span<const uint16_t>) { return 0; }
void SortIndexByKey(std::span<int>, std::span<const int>) {}
bool BinarisePageRect(ConstImageView, ImageView, UnderlineList*) { return false; }
bool BinarisePageRectAlt(ConstImageView, ImageView) { return false; }
bool RemoveSpecks(ImageView) { return false; }
bool RemoveLongLines(ImageView) { return false; }
void RemoveColour(const PageImage&, ImageView, Rgb) {}
bool RotateImage90(const PageImage&) { return false; }
bool RotateImage180(const PageImage&) { return false; }
bool RotateImage270(const PageImage&) { return false; }
// Zero reads as no skew found, and the page keeps its position.
double DeskewPage(ImageView, const PageImage&, SkewMethod) { return 0; }
bool DetectCannyEdges(ConstImageView, ImageView) { return false; }
// No list at all, which callers must tell apart from an empty list: that one means no components
// were listed.
std::optional<std::span<RegionRecord>> LabelComponentsByRuns(ConstImageView, uint8_t) { return std::nullopt; }
bool SampleCharColours(const PageImage&, ConstImageView, WorkMemory, PageDocument&) { return false; }
bool ListComponentBoxes(ImageView, const ComponentFilter&, BoxMerge, ComponentBoxList&) { return false; }
void MergeOverlappingBoxes(ComponentBoxList&) {}
ComponentStats MeasureComponentStats(std::span<ComponentBox>) { return {}; }
void SplitBoxesByXYCut(int, int, std::span<const ComponentBox>, const ComponentStats&, ComponentBoxList&) {}
bool CarveBandWork(WorkMemory&, int, BandWork&) { return false; }
bool BinariseZoneRegions(std::span<RegionImage>, const ZoneShape&, const BandWork&) { return false; }

}  // namespace qavlexo
