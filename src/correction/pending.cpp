/*
 * Definitions that leave the page unchanged, the CJK pass returning true.
 */
#include "correction/correction.h"

namespace qavlexo {

void PostProcessSpacing(PageResult&) {}

void PostProcessAlphabeticPage(PageResult&) {}

bool PostProcessCjkPage(PageResult&) { return true; }

}  // namespace qavlexo
