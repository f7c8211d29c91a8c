/*
 * Words the reason for which a page or a whole input is left out, and prints it as one line on
 * standard error.
 */
#include "engine/workers/left_out_pages.h"

#include <cstdio>

namespace qavlexo {
namespace {

// A page's cause, and that of an input that cannot be opened, which is no page yet.
struct LeftOutCause {
  Status status;
  const char* page;
  const char* input;
};

// These are the four statuses that IsUnreadablePage accepts. One added there without a row here is
// told with the general sentence at the end of CauseOf.
constexpr LeftOutCause kLeftOutCauses[] = {
    {Status::kUnreadableInput, "it does not decode, or draws no image of a kind that is read",
     "it is missing or damaged, or a variant of its format that is not read"},
    {Status::kUnsupportedImage, "its image is of a kind that is not read", "it is of a kind that is not read"},
    {Status::kPageTooSmall, "it is too small to read", "it is too small to read"},
    {Status::kPageTooLarge, "it has more than 7196 pixels a side or 36 million in all",
     "it has more than 7196 pixels a side or 36 million in all"},
};

const char* CauseOf(Status status, bool wholeInput) {
  for (const LeftOutCause& cause : kLeftOutCauses) {
    if (cause.status == status) return wholeInput ? cause.input : cause.page;
  }
  return "it cannot be read";
}

}  // namespace

void TellLeftOutPage(int input, int page, Status cause) {
  // Indices count from 0 and the printed numbers from 1: input 0 and page 2 give "input 1, page
  // 3". A negative page selects the wording for an input.
  if (page < 0) {
    std::fprintf(stderr, "Left out: input %d: %s\n", input + 1, CauseOf(cause, true));
  } else {
    std::fprintf(stderr, "Left out: input %d, page %d: %s\n", input + 1, page + 1, CauseOf(cause, false));
  }
}

}  // namespace qavlexo
