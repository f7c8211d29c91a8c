/*
 * Gives the engine a scoped enum over the host's result codes, and one test for failure. Apart
 * from kOnlyPictures the values are taken from the QAVLEXO_ constants, and the underlying type is
 * EngineResult, so a static_cast yields the host's code without a table. Because the type is
 * nodiscard, a function that returns a Status draws a warning when its caller drops the result.
 */
#pragma once

#include "qavlexo/engine.h"

namespace qavlexo {

// The engine's own spelling of EngineResult.
enum class [[nodiscard]] Status : EngineResult{
    kOk = QAVLEXO_OK,
    kBadArgument = QAVLEXO_BAD_ARGUMENT,
    kBadLanguage = QAVLEXO_BAD_LANGUAGE,
    kOutOfMemory = QAVLEXO_OUT_OF_MEMORY,
    kMissingBuffer = QAVLEXO_MISSING_BUFFER,
    kMisalignedBuffer = QAVLEXO_MISALIGNED_BUFFER,
    kWorkAreaTooSmall = QAVLEXO_WORK_AREA_TOO_SMALL,
    kResolutionTooLow = QAVLEXO_RESOLUTION_TOO_LOW,
    kResolutionTooHigh = QAVLEXO_RESOLUTION_TOO_HIGH,
    kPageTooSmall = QAVLEXO_PAGE_TOO_SMALL,
    kPageTooLarge = QAVLEXO_PAGE_TOO_LARGE,
    kUnsupportedImage = QAVLEXO_UNSUPPORTED_IMAGE,
    kBadOutputFormat = QAVLEXO_BAD_OUTPUT_FORMAT,
    kLayoutFailed = QAVLEXO_LAYOUT_FAILED,
    kNoText = QAVLEXO_NO_TEXT,
    // Written as a number, with no QAVLEXO_ constant behind it. An enum accepts equal values
    // silently, so a host code of 20 could not be told from this one.
    kOnlyPictures = 20,  // never reaches the host: the page is written as one picture
    kCorrectionFailed = QAVLEXO_CORRECTION_FAILED,
    kBadDataFolder = QAVLEXO_BAD_DATA_FOLDER,
    kResultFileFailed = QAVLEXO_RESULT_FILE_FAILED,
    kUnreadableInput = QAVLEXO_UNREADABLE_INPUT,
    kOutputFailed = QAVLEXO_OUTPUT_FAILED,
    kBadLanguageData = QAVLEXO_BAD_LANGUAGE_DATA,
    kCancelled = QAVLEXO_CANCELLED,
    kNoNextFile = QAVLEXO_NO_NEXT_FILE,
    kBadZone = QAVLEXO_BAD_ZONE,
    kSizeLimitReached = QAVLEXO_SIZE_LIMIT_REACHED,
    kWrongExtension = QAVLEXO_WRONG_EXTENSION,
    kNothingToRecognise = QAVLEXO_NOTHING_TO_RECOGNISE,
    kPageNotRecognised = QAVLEXO_PAGE_NOT_RECOGNISED,
    kInconsistentLayout = QAVLEXO_INCONSISTENT_LAYOUT,
    kInconsistentResult = QAVLEXO_INCONSISTENT_RESULT,
    kInconsistentState = QAVLEXO_INCONSISTENT_STATE,
    kNoWordProcessor = QAVLEXO_NO_WORD_PROCESSOR,
    kOutputNotWritable = QAVLEXO_OUTPUT_NOT_WRITABLE,
    kPagesLeftOut = QAVLEXO_PAGES_LEFT_OUT,
};

// True for anything but the `kOk` of a stage's status type: `if (const auto status = Step(); Failed(status)) ...`.
template <class StatusType>
constexpr bool Failed(StatusType status) {
  // Needs only an enumerator kOk, so other status enums work here too.
  return status != StatusType::kOk;
}

}  // namespace qavlexo
