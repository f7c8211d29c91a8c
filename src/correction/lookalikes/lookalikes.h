// Letters and digits that look alike, told apart by the word and the line they stand in. The line after the one given
// is read too, for numbered lists.
#pragma once

#include "page/page_result.h"

namespace qavlexo::correction {

void CorrectLineConfusions(PageResult& page, int lineIndex);
void CorrectLineConfusionsCjk(PageResult& page, int lineIndex);

// On a typewritten page, an í whose mark is the long dot of a typed i reads as i.
void ReadDottedIReadAsAcute(PageResult& page);

}  // namespace qavlexo::correction
