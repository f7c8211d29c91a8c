/*
 * Checks a request, reports its progress, and cleans and turns the page images for the stages.
 * Images and boxes are turned by separate functions, so a caller that needs both must turn the
 * boxes while it still has the old image size.
 */
#include "layout/pipeline/preparation.h"

#include "base/language.h"
#include "layout/box_relations.h"
#include "page/page_descriptor.h"
#include "preprocess/preprocess.h"

namespace qavlexo {
namespace {

// Any angle other than 0, 90 and 180 is turned as 270. On failure the sizes stay as they were,
// because they are swapped only after the pixels have been turned.
bool TurnPixels(PageImage& image, int degrees) {
  if (degrees == 0) return true;
  if (degrees == 180) return RotateImage180(image);
  if (!(degrees == 90 ? RotateImage90(image) : RotateImage270(image))) return false;
  std::swap(image.width, image.height);
  // Rows are packed after a quarter turn: 100 by 40 with one channel becomes 40 by 100 with a
  // stride of 40.
  image.stride = image.width * Channels(image);
  return true;
}

}  // namespace

bool IsAnalysable(const LayoutRequest& request, const LayoutPageImage& page) {
  return request.progress.start >= 0 && request.progress.end >= 0 &&
         std::max(page.grey.width, page.grey.height) <= kMaxPageSide &&
         (request.models || !request.options.detectOrientation);
}

LayoutStatus PassCheckpoint(const ProgressSpan& progress, int percentDone) {
  // Maps the percentage into the caller's span: from 20 to 60, 40 percent gives 36. The product is
  // taken in 64 bits so that a long span does not overflow.
  ReportProgress(progress, progress.start + int(int64_t{progress.end - progress.start} * percentDone / 100));
  return PollCancel() ? LayoutStatus::kCancelled : LayoutStatus::kOk;
}

void DropColour(const ImageProcessOption& options, LayoutPageImage& page) {
  if (options.removeColour && page.source.bitsPerPixel == 24) {
    RemoveColour(page.source, page.grey, {options.red, options.green, options.blue});
  }
}

void Deskew(const ImageProcessOption& options, LayoutPageImage& page) {
  // Detecting the orientation calls for levelling as well, even when `deskew` is off.
  if (!options.deskew && !options.detectOrientation) return;
  const bool mayRunDownwards = options.detectOrientation || g_languageId == LanguageId::kJapanese;
  DeskewPage(page.grey, page.source, mayRunDownwards ? SkewMethod::kBothWays : SkewMethod::kRows);
}

LayoutStatus TurnImage(ImageView& image, int degrees) {
  PageImage turned = AsPageImage(image);
  const bool hadRoom = TurnPixels(turned, degrees);
  image = {turned.pixels, turned.width, turned.height, turned.stride};
  return OkIfRoom(hadRoom);
}

// Both images need the same room, so the one is never turned without the other.
LayoutStatus TurnPage(LayoutPageImage& page, int degrees) {
  if (const auto status = TurnImage(page.grey, degrees); Failed(status)) return status;
  return OkIfRoom(TurnPixels(page.source, degrees));
}

InclusiveBox TurnedBox(InclusiveBox box, ConstImageView image, int degrees) {
  // One quarter turn at a time, so 270 takes three passes and 0 none. The sides of the local
  // `image` are swapped each time because the next pass needs the height of the turned image.
  for (int turned = 0; turned < degrees; turned += 90) {
    box = TurnedClockwise(box, image.height);
    std::swap(image.width, image.height);
  }
  return box;
}

}  // namespace qavlexo
