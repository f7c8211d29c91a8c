// Ink that a reader of rows cannot read: stamps set on their side, numbers written up a margin, scribbles.
#pragma once

#include "layout/lines/segmentation.h"

namespace qavlexo {

// On a page whose script is set in rows only, turns aside every block that runs in columns and whose characters do not
// stand in rows: its ink cut into rows reads as a column of stray marks among the paragraphs. Such a block keeps no
// lines and is appended to `pictures` as a figure, so that what it holds is shown as it stands on the page.
[[nodiscard]] LayoutStatus SetAsideTurnedBlocks(const InkText& text, std::span<LayoutBlock> blocks,
                                                BoundedList<RegionRecord>& pictures);

}  // namespace qavlexo
