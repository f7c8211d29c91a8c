#include "messages.h"

namespace qavlexo::ocr {

std::string DescribeFailure(EngineResult status, const std::string& input, const std::string& output) {
  switch (status) {
    case QAVLEXO_UNREADABLE_INPUT:
    case QAVLEXO_UNSUPPORTED_IMAGE:
      return input + " cannot be read: it is missing, damaged, or a kind of image that is not supported.";
    case QAVLEXO_PAGE_TOO_SMALL:
      return input + " has a page that is too small to read.";
    case QAVLEXO_PAGE_TOO_LARGE:
      return input + " has a page of more than 7196 pixels a side or 36 million in all.";
    case QAVLEXO_OUT_OF_MEMORY:
      return "There is not enough memory for " + input + '.';
    case QAVLEXO_BAD_ZONE:
      return "A zone is empty or lies outside " + input + '.';
    case QAVLEXO_NO_TEXT:
      return "A zone of " + input + " holds something that cannot be read as text.";
    case QAVLEXO_CANCELLED:
      return "Cancelled before " + output + " was finished.";
    case QAVLEXO_OUTPUT_NOT_WRITABLE:
    case QAVLEXO_OUTPUT_FAILED:
    case QAVLEXO_RESULT_FILE_FAILED:
      return output + " cannot be written.";
    case QAVLEXO_SIZE_LIMIT_REACHED:
      return output + " has reached its size limit and lacks the remaining pages.";
    case QAVLEXO_NO_WORD_PROCESSOR:
      return output + " cannot be written without LibreOffice's soffice on PATH.";
    default:
      return input + " could not be processed (engine status " + std::to_string(status) + ").";
  }
}

}  // namespace qavlexo::ocr
