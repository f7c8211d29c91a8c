// The five calls that turn their inputs into one document.
#include "base/arithmetic.h"
#include "engine/exceptions.h"
#include "engine/state.h"
#include "engine/workers/page_loop.h"
#include "engine/workers/workers.h"
#include "platform/temporary_files.h"

namespace qavlexo {
namespace {

constexpr int kMaxPulledInputs = 1 << 20;

// Whether the host named its inputs beforehand, or is asked for one after another.
enum class Supply { kGiven, kPulled };

struct DocumentJob {
  OutputTarget target;
  Supply supply;
  int pagesHanded = 0;           // to the writer, which then has a document to finish
  bool cancelSeen = false;       // by a poll, as against asked for by a callback
  Status leftOut = Status::kOk;  // of the first page left out, which the call ends with when nothing else fails
};

Status StoreOutputOption(OutputOption* option) {
  if (option && !IsOutputFormat(option->format)) return Status::kBadOutputFormat;
  if (option && !InRange(option->jpegQuality, 0, 100)) option->jpegQuality = kDefaultJpegQuality;
  g_outputOption = option ? *option : kDefaultOutputOption;
  return g_outputOption.format == QAVLEXO_FORMAT_WORD && !IsWordAvailable() ? Status::kNoWordProcessor : Status::kOk;
}

// Falls back to a picture on any failure but a cancellation.
Status ReadPage(LoadedPage& page, Supply supply) {
  Status status = DetectPageZones(page, Between(page, Milestone::kLoaded, Milestone::kZoned));
  if (!Failed(status)) {
    ReportMilestone(page, Milestone::kZoned);
    const Cancelling cancelling = supply == Supply::kGiven ? Cancelling::kPolled : Cancelling::kIgnored;
    status = RecognizePageZones(page, Between(page, Milestone::kZoned, Milestone::kRecognised), cancelling);
  }
  if (status == Status::kCancelled) return status;
  if (Failed(status) || IsEmpty(page.document)) MakeWholePagePicture(page);
  ReportMilestone(page, Milestone::kRecognised);
  return Status::kOk;
}

Status AppendPage(DocumentJob& job, LoadedPage& page) {
  if (const Status status = ReadPage(page, job.supply); Failed(status)) return status;
  const Status status = WriteOutputPage(page, job.target, job.pagesHanded++ == 0);
  return PollCancel() ? Status::kCancelled : status;
}

// An input of which pages were left out, for want of a readable image, does not end the call: the inputs after it
// are still read into the document.
Status AppendInput(DocumentJob& job, const Input& input) {
  int pagesLeftOut = 0;
  const Status status = ForEachPage(
      input, [&](LoadedPage& page) { return AppendPage(job, page); }, &pagesLeftOut);
  job.cancelSeen = status == Status::kCancelled;
  if (pagesLeftOut == 0 || !Failed(status)) return status;
  if (!Failed(job.leftOut)) job.leftOut = status;
  return Status::kOk;
}

// A request that comes while the document is finished is this call's, however the call ends: the Word conversion
// stops for it, and the next call must not find it waiting.
bool IsCancelledAtEnd(const DocumentJob& job, Status status) {
  return (job.pagesHanded > 0 || (!Failed(status) && job.supply == Supply::kGiven)) && PollCancel();
}

Status EndDocument(DocumentJob& job, Status status) {
  const bool finished = job.pagesHanded == 0 || !Failed(FinishOutputDocument(job.target));
  const bool cancelledAtEnd = IsCancelledAtEnd(job, status);
  if (job.cancelSeen || cancelledAtEnd) {
    RemoveOutputDocument(job.target);
    return Status::kCancelled;
  }
  if (Failed(status)) return status;
  if (!finished) return Status::kOutputFailed;
  if (Failed(job.leftOut)) return job.leftOut;
  if (job.supply == Supply::kGiven) StoreProgressPercent(100);
  return status;
}

// Whatever way `appendInputs` ends, the document is finished.
Status WriteDocument(Supply supply, const ImageDescription* image, const HostPath& output, OutputOption* option,
                     const std::function<Status(DocumentJob&)>& appendInputs) {
  if (const Status status = BeginCall(output); Failed(status)) return status;
  if (supply == Supply::kGiven) StoreProgressPercent(0);
  if (const Status status = StoreImageDescription(image, InputPlace::kFile); Failed(status)) return status;
  if (const Status status = StoreOutputOption(option); Failed(status)) return status;
  DocumentJob job{
      {output.bytes, g_outputOption, g_languageId, DataFolder(output.flavour).bytes, ChooseTempStem(output.bytes)},
      supply};
  // A cancel that a poll has taken still stands while the document is finished.
  job.target.cancelRequested = [&job] { return job.cancelSeen || IsCancelPending(); };
  BeginOutputDocument(job.target);
  const Status status = EndDocument(job, CatchExceptions([&] { return appendInputs(job); }));
  EndOutputDocument(job.target);
  return status;
}

Status PullInputs(const std::function<int32_t()>& askHost, const std::function<Status()>& appendInput) {
  for (int count = 0; count < kMaxPulledInputs; ++count) {
    const int32_t answer = askHost();
    if (answer == QAVLEXO_NEXT_END) return Status::kOk;
    if (answer == QAVLEXO_NEXT_CANCEL) return Status::kCancelled;
    if (const Status status = appendInput(); Failed(status)) return status;
  }
  return Status::kInconsistentState;
}

Input FileOfMany(const std::string& path, int index, int count) {
  const ProgressSpan progress{100 * index / count, 100 * (index + 1) / count, StoreProgressPercent};
  const int share = progress.end - progress.start;
  return {InputPlace::kFile, path, progress, share / 25, share / 50};
}

}  // namespace

Status ProcessFileWorker(const HostPath& input, const ImageDescription* image, const HostPath& output,
                         OutputOption* option) {
  return WriteDocument(Supply::kGiven, image, output, option,
                       [&](DocumentJob& job) { return AppendInput(job, SoleInput(InputPlace::kFile, input.bytes)); });
}

Status ProcessFilesWorker(std::span<const std::optional<HostPath>> inputs, const ImageDescription* image,
                          const HostPath& output, OutputOption* option) {
  return WriteDocument(Supply::kGiven, image, output, option, [&](DocumentJob& job) {
    Status status = Status::kOk;
    for (int index = 0, count = inputs.size(); index < count && !Failed(status); ++index) {
      status =
          inputs[index] ? AppendInput(job, FileOfMany(inputs[index]->bytes, index, count)) : Status::kUnreadableInput;
    }
    return status;
  });
}

Status ProcessFilesAsyncWorker(const NextFile& next, const ImageDescription* image, const HostPath& output,
                               OutputOption* option) {
  return WriteDocument(Supply::kPulled, image, output, option, [&](DocumentJob& job) {
    std::optional<HostPath> path;
    return PullInputs([&] { return next(path); },
                      [&] {
                        return path ? AppendInput(job, {InputPlace::kFile, path->bytes}) : Status::kNoNextFile;
                      });
  });
}

Status ProcessMemoryDataWorker(const ImageDescription& image, const HostPath& output, OutputOption* option) {
  if (!CheckImageDescriptor(image, InputPlace::kMemory)) return Status::kBadArgument;
  return WriteDocument(Supply::kGiven, &image, output, option,
                       [&](DocumentJob& job) { return AppendInput(job, SoleInput(InputPlace::kMemory, {})); });
}

Status ProcessMemoryDataAsyncWorker(NextImageCallback next, const HostPath& output, OutputOption* option) {
  return WriteDocument(Supply::kPulled, nullptr, output, option, [&](DocumentJob& job) {
    ImageDescription image{};
    const auto appendImage = [&] {
      const Status status = StoreImageDescription(&image, InputPlace::kMemory);
      return Failed(status) ? status : AppendInput(job, {InputPlace::kMemory});
    };
    return PullInputs([&] { return next(&image); }, appendImage);
  });
}

}  // namespace qavlexo
