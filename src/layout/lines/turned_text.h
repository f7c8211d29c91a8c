// Ink that a reader of rows cannot read: stamps set on their side, numbers written up a margin.
#pragma once

#include "layout/lines/segmentation.h"

namespace qavlexo {

// On a page whose script is set in rows only, turns aside every block that is a long column and whose characters do
// not stand side by side in rows: its ink cut into rows reads as a column of stray marks among the paragraphs. Such a
// block keeps no lines, its ink leaves `text` so that no line takes it in later, and it is appended to `pictures` as a
// figure, so that what it holds is still shown as it stands on the page.
[[nodiscard]] LayoutStatus SetAsideTurnedBlocks(InkText& text, std::span<LayoutBlock> blocks,
                                                BoundedList<RegionRecord>& pictures);

}  // namespace qavlexo
