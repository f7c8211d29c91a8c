// The edge mask is a bilevel image with ink where the grey level changes steeply. Its components show where there is
// something to read, whatever the paper's shade.
#pragma once

#include "preprocess/component_box.h"

namespace qavlexo {

// A little below the gradient's own threshold, so that the outlines of faint strokes stay closed.
int EdgeThreshold(ConstImageView gradient);

// The next two leave the mask as it is when the arena is exhausted.
void RemoveSmallComponents3(ImageView mask);

// Thresholds the gradient anew in every block of the mask, and empties the blocks that hold only dirt.
void RefineEdgeMaskByBlocks(ConstImageView gradient, ImageView mask);

// Drops the boxes at the edges of the page, such as the shadows of a scan, when clear paper parts them from the rest.
void DropMarginBoxes(int textHeight, ConstImageView mask, ComponentBoxList& boxes);

}  // namespace qavlexo
