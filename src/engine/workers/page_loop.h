// The loop that all processing calls share: probe an input, then load its pages one at a time into fresh buffers.
#pragma once

#include <functional>

#include "engine/flavour.h"
#include "engine/stages/stages.h"
#include "page/image_description.h"

namespace qavlexo {

// Opens a processing call: notes its flavour and tests that its output can be written.
Status BeginCall(const HostPath& outputPath);

// Tests and stores the description of the call's input. Without one, that is JPEG at 300 dpi.
Status StoreImageDescription(const ImageDescription* image, InputPlace place);

// The stored description says what the input is and, for memory, where.
struct Input {
  InputPlace place;
  std::string path;
  ProgressSpan progress;  // what its pages share
  int probeShare;         // of the progress, the points that opening it takes when it is encoded,
  int rawShare;           // and when it is raw
};

// An input that has all of the call's progress.
Input SoleInput(InputPlace place, const std::string& path);

struct LoadedPage : WorkingPage {
  PageRect imageBounds;  // before loading cropped it
  ProgressSpan progress;
};

// Fractions of a page's progress, in hundredths.
enum class Milestone { kAllocated = 4, kLoaded = 10, kZoned = 60, kRecognised = 95 };

void ReportMilestone(const LoadedPage& page, Milestone milestone);

// The progress of a stage. Where the page's own share is small, the stage reports none.
ProgressSpan Between(const LoadedPage& page, Milestone from, Milestone to);

// Whether a page's own data cannot be read, while the pages beside it still may be: it does not decode, or it is of
// a kind or a size that is not read. Memory, state and the output are the call's, not the page's.
bool IsUnreadablePage(Status status);

// Called for a page that the loop leaves out, with its index from 0 (-1 for an input that cannot be opened) and the
// status that it would have ended the loop with.
using LeaveOut = std::function<void(int page, Status cause)>;

// Stops at the first failure, or, given `leaveOut`, hands it an unreadable page or input and goes on. Without it, an
// unreadable page of an input of several is left out all the same, and its status is returned after the others.
// Progress stays below 100.
Status ForEachPage(const Input& input, const std::function<Status(LoadedPage&)>& process,
                   const LeaveOut& leaveOut = nullptr);

}  // namespace qavlexo
