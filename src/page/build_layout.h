#pragma once

#include <span>

#include "page/zone_entry.h"

namespace qavlexo {

// Fills `layout` from entries in reading order and the rules and cells of their tables. Gives kOnlyPictures when no
// entry is text or a cell. After a failure the layout is partly written.
Status BuildPageLayout(PageRect page, std::span<const ZoneEntry> entries, std::span<const LayoutRule> rules,
                       std::span<const LayoutCell> cells, PageLayout& layout);

// The typical height (width, when vertical) of a zone's pieces; 0 when they don't agree on one.
int MeasureZoneTextHeight(std::span<const LayoutBox> pieces, bool vertical);

}  // namespace qavlexo
