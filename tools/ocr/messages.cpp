/*
 * Turns a failed processing call into one sentence for the user. DescribeFailure has Sentence
 * choose the wording by the engine's status; for unreadable inputs and unwritable outputs that
 * goes on to look for a cause. Only then are the engine's printed lines added, because the search
 * for a cause may take one of them for itself.
 */
#include "messages.h"

#include "causes.h"
#include "diverted_errors.h"
#include "image_details.h"

namespace qavlexo::ocr {
namespace {

// The engine says why it refuses a PDF file, whose objects only it reads.
std::string WhyUnreadable(Failure& failure) {
  // The causes are tried from the most telling down: the engine's own line about a PDF, then what
  // keeps the file from being read, then the first page's cause, and last a description of the
  // contents.
  if (failure.type == QAVLEXO_IMAGE_PDF) {
    if (const std::optional<std::string> cause = TakeLineAfter(failure.printed, "PDF: "))
      return failure.input + " cannot be read: " + *cause;
  }
  const std::optional<std::string> why = WhyNotReadable(failure.inputPath);
  if (!why && !failure.pageCause.empty())
    return failure.input + " cannot be read: no page of it can be read; page 1: " + failure.pageCause;
  return failure.input + " cannot be read: " + (why ? *why : DescribeContent(failure.inputPath, failure.type));
}

// The cause may remain unknown, and the sentence then ends without one.
std::string WhyUnwritable(const Failure& failure) {
  const std::optional<std::string> why = WhyNotWritable(failure.outputPath, failure.errorNumber);
  return failure.output + " cannot be written" + (why ? ": " + *why : "");
}

std::string Sentence(Failure& failure) {
  const std::string& input = failure.input;
  const std::string& output = failure.output;
  switch (failure.status) {
    case QAVLEXO_UNREADABLE_INPUT:
    case QAVLEXO_UNSUPPORTED_IMAGE:
      return WhyUnreadable(failure);
    case QAVLEXO_PAGE_TOO_SMALL:
      return input + " has a page that is too small to read";
    case QAVLEXO_PAGE_TOO_LARGE:
      return input + " has a page of more than 7196 pixels a side or 36 million in all";
    case QAVLEXO_OUT_OF_MEMORY:
      return "There is not enough memory for " + input;
    case QAVLEXO_BAD_ZONE:
      return "A zone is empty or lies outside " + input;
    case QAVLEXO_NO_TEXT:
      return "A zone of " + input + " holds something that cannot be read as text";
    case QAVLEXO_CANCELLED:
      return "Cancelled before " + output + " was finished";
    case QAVLEXO_OUTPUT_NOT_WRITABLE:
    case QAVLEXO_OUTPUT_FAILED:
    case QAVLEXO_RESULT_FILE_FAILED:
      return WhyUnwritable(failure);
    case QAVLEXO_BAD_LANGUAGE_DATA:
      return "A file in the data folder is damaged, a font or a language's data; " + input + " was not finished";
    case QAVLEXO_NO_WORD_PROCESSOR:
      return output + " cannot be written without LibreOffice's soffice on PATH";
    default:
      // The number is kept, so that a status without wording of its own can still be told apart.
      return input + " could not be processed (engine status " + std::to_string(failure.status) + ")";
  }
}

}  // namespace

std::string DescribeFailure(Failure failure) {
  std::string sentence = Sentence(failure);
  // Two lines a and b give "Sentence (a; b).", and none gives "Sentence.".
  for (size_t i = 0; i < failure.printed.size(); ++i) sentence += (i == 0 ? " (" : "; ") + failure.printed[i];
  return sentence + (failure.printed.empty() ? "." : ").");
}

}  // namespace qavlexo::ocr
