/*
 * Takes one input from its description to loaded pages, and hands each page to the caller's
 * function. The input is first probed for its pages; then every page gets its descriptor, its
 * buffers and its pixels before the function runs. The description stored by StoreImageDescription
 * is shared state that the loop reads throughout, so it has to be stored before ForEachPage is
 * called. Each page owns a slice of the input's progress, and milestones are percentages of that
 * slice.
 */
#include "engine/workers/page_loop.h"

#include "base/arithmetic.h"
#include "engine/page_buffers.h"
#include "engine/state.h"
#include "imageio/imageio.h"
#include "platform/temporary_files.h"

namespace qavlexo {
namespace {

constexpr int kMinStageProgressSpan = 21;

// For a slice from 5 to 100, kZoned gives 5 + 95 * 60 / 100 = 62.
int PercentAt(const ProgressSpan& progress, Milestone milestone) {
  return progress.start + (progress.end - progress.start) * int(milestone) / 100;
}

std::span<const uint8_t> Plane(const ImageDescription& image, int index) {
  return {static_cast<const uint8_t*>(image.planes[index]), image.planeSizes[index]};
}

// Raw pixels have no header to probe: they are one page, and only the geometry that the caller
// states is tested.
Status OpenInput(const Input& input, const ImageDescription& image, PageInfoTable& table) {
  if (IsRawType(image.imageType)) {
    table.pageCount = 1;
    return CheckImageGeometry(GeometryOf(image)) ? Status::kOk : Status::kUnsupportedImage;
  }
  return input.place == InputPlace::kFile ? ProbeImagePages(image.imageType, input.path, table)
                                          : ProbeImagePages(image.imageType, Plane(image, 0), table);
}

// The caller's resolution wins over the one found in the file, and a value out of range counts as
// not given.
int ChooseResolution(int callers, int pages) {
  if (InRange(callers, kMinResolution, kMaxResolution)) return callers;
  return InRange(pages, kMinResolution, kMaxResolution) ? pages : kDefaultResolution;
}

PageDescriptor DescribePage(const ImageDescription& image, const PageInfo& info) {
  const int resolution = ChooseResolution(image.resolution, info.dpi);
  if (IsRawType(image.imageType)) {
    return {image.imageType,     image.rawLayout, image.width, image.height,
            image.bitsPerSample, image.channels,  resolution,  image.rowStride};
  }
  // Encoded pages are described as 8 bits a sample with unpadded rows, whatever depth the file
  // has: 1000 pixels in 3 channels make a stride of 3000. A channel count of 0 makes ProcessPage
  // reject the page.
  const int channels = Channels(info);
  return {image.imageType, QAVLEXO_RAW_INTERLEAVED, info.width, info.height, 8, channels,
          resolution,      channels * info.width};
}

// Three separate planes become one buffer that holds a row of each in turn.
Status LoadThreePlanes(const ImageDescription& image, const PageInfoTable& table, PageDescriptor& page) {
  const size_t size = size_t{3} * image.planeSizes[0];
  if (size >= page.colourBuffer.size()) return Status::kBadArgument;
  // Row 4 of the buffer, for example, is row 4 / 3 = 1 of plane 4 % 3 = 1.
  for (size_t row = 0; row < size_t{3} * image.height; ++row) {
    CopyBytes(&page.colourBuffer[row * image.rowStride], &Plane(image, row % 3)[row / 3 * image.rowStride],
              image.rowStride);
  }
  // The descriptor must name the new layout before the load, which reads the rows just gathered
  // and no longer the caller's planes.
  page.rawLayout = QAVLEXO_RAW_ROW_INTERLEAVED;
  return LoadMemoryPage(page.colourBuffer.first(size), table, 0, page, PageBlock());
}

Status LoadPixels(const Input& input, const PageInfoTable& table, int index, PageDescriptor& page) {
  if (const Status status = CheckEngineConfig(); Failed(status)) return status;
  if (input.place == InputPlace::kFile) return LoadPageImage(input.path, table, index, page, PageBlock());
  if (g_imageDescription.planeCount == 3) return LoadThreePlanes(g_imageDescription, table, page);
  return LoadMemoryPage(Plane(g_imageDescription, 0), table, index, page, PageBlock());
}

Status ProcessPage(const Input& input, const PageInfoTable& table, int index, const ProgressSpan& progress,
                   const std::function<Status(LoadedPage&)>& process) {
  PageDescriptor descriptor = DescribePage(g_imageDescription, table.pages[index]);
  if (descriptor.channels == 0) return Status::kUnreadableInput;
  // Held until the function returns, thus also while `process` runs, since the layout and the work
  // memory of the page lie in these buffers.
  const PageBuffersGuard buffers;
  const Status allocated = input.place == InputPlace::kFile ? AllocPageBuffers(descriptor)
                                                            : AllocMemoryPageBuffers(descriptor, g_imageDescription);
  if (Failed(allocated)) return allocated;
  ReportProgress(progress, PercentAt(progress, Milestone::kAllocated));

  // Taken before LoadPixels, which may crop the page and change the descriptor. Zones from the
  // host refer to the uncropped image and are tested against these bounds.
  const PageRect imageBounds = Bounds(descriptor);
  if (const Status status = LoadPixels(input, table, index, descriptor); Failed(status)) return status;
  ReportProgress(progress, PercentAt(progress, Milestone::kLoaded));

  WorkMemory work = PageWorkArea();
  // The layout record is placed in the work area itself, so a null here means that the area has no
  // room for it.
  PageLayout* layout = CarveRecord<PageLayout>(work);
  if (!layout) return Status::kWorkAreaTooSmall;
  LoadedPage page{{descriptor, *layout, {}, work}, imageBounds, progress};
  return process(page);
}

}  // namespace

// The flavour is stored even when the test fails. An overlong path is refused without being
// probed.
Status BeginCall(const HostPath& outputPath) {
  g_callFlavour = outputPath.flavour;
  const bool writable = outputPath.length <= kMaxStringLength && ProbeWritablePath(outputPath.bytes);
  return writable ? Status::kOk : Status::kOutputNotWritable;
}

// A rejected description leaves the stored one as it was. Only the structure is copied, not the
// pixels, so the caller's planes must stay valid until the call has read them.
Status StoreImageDescription(const ImageDescription* image, InputPlace place) {
  if (image && !CheckImageDescriptor(*image, place)) return Status::kBadArgument;
  g_imageDescription =
      image ? *image : ImageDescription{.imageType = QAVLEXO_IMAGE_JPEG, .resolution = kDefaultResolution};
  return Status::kOk;
}

Input SoleInput(InputPlace place, const std::string& path) {
  return {.place = place, .path = path, .progress = {0, 100, StoreProgressPercent}, .probeShare = 5, .rawShare = 1};
}

void ReportMilestone(const LoadedPage& page, Milestone milestone) {
  ReportProgress(page.progress, PercentAt(page.progress, milestone));
}

// Five pages that share 5 to 100 get 19 points each and report no stage progress; four get at
// least 23 and do. The span without a callback is what silences the stage.
ProgressSpan Between(const LoadedPage& page, Milestone from, Milestone to) {
  const ProgressSpan& whole = page.progress;
  if (!whole.callback || whole.end - whole.start < kMinStageProgressSpan) return {whole.start, whole.end};
  return {PercentAt(whole, from), PercentAt(whole, to), whole.callback};
}

bool IsUnreadablePage(Status status) {
  return status == Status::kUnreadableInput || status == Status::kUnsupportedImage || status == Status::kPageTooSmall ||
         status == Status::kPageTooLarge;
}

Status ForEachPage(const Input& input, const std::function<Status(LoadedPage&)>& process, const LeaveOut& leaveOut) {
  ReportProgress(input.progress, input.progress.start);
  PageInfoTable table;
  // With no one to tell of them, the pages left out of an input of several end it with the first one's status,
  // after the others.
  Status firstLeftOut = Status::kOk;
  // Returns true when the loop may go on without the page, and false when the status has to end
  // it. With no `leaveOut`, an input that does not open or has a single page offers nothing else
  // to read, so its status is returned at once.
  const auto leftOut = [&](int index, Status status) {
    if (!IsUnreadablePage(status)) return false;
    if (leaveOut) {
      leaveOut(index, status);
    } else if (index < 0 || table.pageCount < 2) {
      return false;
    } else if (!Failed(firstLeftOut)) {
      firstLeftOut = status;
    }
    return true;
  };
  if (const Status status = OpenInput(input, g_imageDescription, table); Failed(status)) {
    return leftOut(-1, status) ? Status::kOk : status;
  }
  const int start =
      input.progress.start + (IsRawType(g_imageDescription.imageType) ? input.rawShare : input.probeShare);
  // Multiplying before dividing keeps the slices adjoining and ends the last one exactly at the
  // input's end: three pages from 5 to 100 start at 5, 36 and 68.
  const auto startOfPage = [&](int index) { return start + index * (input.progress.end - start) / table.pageCount; };
  for (int index = 0; index < table.pageCount; ++index) {
    const ProgressSpan progress{startOfPage(index), startOfPage(index + 1), input.progress.callback};
    ReportProgress(progress, progress.start);
    // Tells a page that failed to load from one that failed in `process`. A failure of the latter
    // ends the loop, even if its status is one of the unreadable ones.
    bool loaded = false;
    const Status status = ProcessPage(input, table, index, progress, [&](LoadedPage& page) {
      loaded = true;
      return process(page);
    });
    if (Failed(status) && (loaded || !leftOut(index, status))) return status;
    // Reached for a left-out page too, so progress moves past it. The 100 is kept for the caller,
    // which stores it once the whole call has succeeded.
    if (progress.end < 100) ReportProgress(progress, progress.end);
  }
  return firstLeftOut;
}

}  // namespace qavlexo
