#pragma once

#include "preprocess/component_box.h"
#include "preprocess/components/flood_fill.h"

namespace qavlexo {

// An empty list of kMaxComponentBoxes slots; test its slots with AnyMissing.
[[nodiscard]] inline ComponentBoxList AllocComponentBoxList() {
  return {AllocWorkArray<ComponentBox>(kMaxComponentBoxes)};
}

// Whether the component's ink gathers along the four sides of its box. Spoils the profiles.
bool IsFrameBox(const InclusiveBox& box, const ComponentProfiles& profiles);

// As ListComponentBoxes, without merging and without the frames whose extents multiply to more than `frameTestArea`.
[[nodiscard]] bool ListComponentBoxesNoFrames(ImageView bilevel, const ComponentFilter& filter, int frameTestArea,
                                              ComponentBoxList& boxes);

// The commonest height extent, within the range of body text.
int BodyTextHeightOfBoxes(std::span<const ComponentBox> boxes);

}  // namespace qavlexo
