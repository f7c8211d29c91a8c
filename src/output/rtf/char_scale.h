// How narrow a line's letters are, so that the text set anew covers about as much as it did on the page.
#pragma once

#include "page/page_document.h"

namespace qavlexo {

bool IsRtfLineCondensed(const PageTextLine& line);

// In percent; 100 when the line has no Latin letter to go by.
int GetRtfLineCharScale(const PageTextLine& line);

}  // namespace qavlexo
