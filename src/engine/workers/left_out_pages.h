// The line on standard error by which a document call tells of a page that it leaves out. A host has no other way to
// learn which pages its document lacks, and why.
#pragma once

#include "base/status.h"

namespace qavlexo {

// `input` is the input's index among the call's, from 0, and `page` the page's within it, from 0, or -1 for an input
// that cannot be opened. `cause` is the status that the page alone would have ended the call with.
void TellLeftOutPage(int input, int page, Status cause);

}  // namespace qavlexo
