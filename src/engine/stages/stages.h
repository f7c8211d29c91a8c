// What is done with a page between loading it and writing it. Each stage tests the engine and the page first.
#pragma once

#include <span>

#include "base/memory.h"
#include "base/progress.h"
#include "base/status.h"
#include "output/output.h"
#include "page/page_descriptor.h"
#include "page/page_document.h"

namespace qavlexo {

constexpr int kMaxDecodedBarcodes = 64;

struct WorkingPage {
  PageDescriptor descriptor;
  PageLayout& layout;
  PageDocument document;
  WorkMemory work;  // what the layout and the document leave of the work area; the document grows into its front
};

// Fills the layout. Straightens, turns and cleans the page's pixels as the stored image-process options ask.
Status DetectPageZones(WorkingPage& page, const ProgressSpan& progress);

enum class Cancelling { kPolled, kIgnored };

// Reads the zones of the layout into the document.
Status RecognizePageZones(WorkingPage& page, const ProgressSpan& progress, Cancelling cancelling);

// The fallback for a page that cannot be zoned or read.
void MakeWholePagePicture(WorkingPage& page);

// Appends the document to the output. The grey page is lost.
Status WriteOutputPage(WorkingPage& page, const OutputTarget& target, bool firstPage);

// Fills the layout with the regions that may hold a barcode.
Status FindBarcodeRegions(WorkingPage& page, const ProgressSpan& progress);

// A barcode zone that leaves a quiet margin around `box`.
BarcodeZone BarcodeZoneAround(PageRect box, BarcodeType type, PageRect page);

// Gives the document one text for each barcode region of the layout.
Status DecodeBarcodeRegions(WorkingPage& page, const ProgressSpan& progress);

// A symbol larger than a quarter of a page of more than 1,920,000 pixels, or one across the cuts between the
// quarters and the centre that such a page is searched in, lies whole in no region. Where no region of such a page
// read anything, the page is searched whole as well, reduced; what it reads becomes the document's one text.
Status SearchLargePageWhole(WorkingPage& page);

// Gives the document one block for each text zone and one barcode text for each barcode zone, in the caller's order.
// The zones have been tested and lie inside the page. The engine's language is the same afterwards.
Status RecognizeUserZones(WorkingPage& page, std::span<const ZoneInfo> zones, const ProgressSpan& progress);

}  // namespace qavlexo
