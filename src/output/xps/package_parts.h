// The parts that tie the pages of an XPS package together. A package holds one document, numbered 1.
#pragma once

#include "output/xps/fixed_page.h"

namespace qavlexo {

// What never changes: the content types, the way to the document, and the sequence that holds it.
std::vector<XpsPart> BuildXpsSkeleton();

// The list of the pages.
XpsPart BuildXpsDocument(int pageCount);

// Appends the page's markup, its relationships and its images.
void AddXpsPageParts(XpsPage page, XpsPageNumbers numbers, const std::string& fontPart, std::vector<XpsPart>& parts);

}  // namespace qavlexo
