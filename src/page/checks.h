// The consistency tests that stand between the stages. They are all or nothing: one bad record fails the page.
#pragma once

#include "page/page_descriptor.h"
#include "page/page_document.h"
#include "page/page_layout.h"
#include "page/page_result.h"

namespace qavlexo {

// Whether a page of this size, turned or not, can lie in the current page buffers.
[[nodiscard]] bool FitsPageBuffers(PageRect page);

[[nodiscard]] bool AnyTablesOverlap(const PageLayout& layout);

// Tests the descriptor and the layout against each other and, once the page is recognised, the document too.
[[nodiscard]] bool CheckLayoutResult(const PageDescriptor& page, const PageLayout& layout,
                                     const PageDocument* document = nullptr);

[[nodiscard]] bool CheckPageDocument(PageRect page, const PageLayout& layout, const PageDocument& document);

[[nodiscard]] bool CheckPageResult(const PageResult& result);

// Repairs what CheckPageResult would refuse. False for a line count or a line box beyond repair.
[[nodiscard]] bool SanitisePageResult(PageResult& result);

// Inside `outer` and not empty.
constexpr bool IsProperlyInside(const Boxed auto& box, const Boxed auto& outer) {
  return Contains(outer, box) && !IsEmpty(box);
}

// The rule for the box of a picture or a barcode.
constexpr bool IsSoundFigure(PageRect box, PageRect page) {
  return Contains(page, box) && Width(box) >= 4 && Height(box) >= 4;
}

}  // namespace qavlexo
