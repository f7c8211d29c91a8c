// Fitting a box to the components around it.
#pragma once

#include <span>

#include "base/image_view.h"
#include "layout/box_relations.h"
#include "page/region_record.h"

namespace qavlexo {

inline int CountRegionsOverlappingRect(std::span<const RegionRecord> records, const InclusiveBox box) {
  return int(std::ranges::count_if(records, [box](const RegionRecord& record) { return BoxesMeet(record, box); }));
}

// The box together with every record that it meets as given.
inline InclusiveBox CoverOfRecordsMet(const InclusiveBox& box, std::span<const RegionRecord> records) {
  InclusiveBox cover = box;
  for (const RegionRecord& record : records) {
    if (BoxesMeet(box, record)) GrowToCover(cover, record);
  }
  return cover;
}

// One pixel more on every side. Right and bottom may reach the image's width and height, as profiles and the line
// images of recognition stop short of them.
constexpr InclusiveBox WithPixelToSpare(const InclusiveBox& box, ConstImageView image) {
  return MakeInclusiveBox(std::max(box.left - 1, 0), std::min(box.right + 1, image.width), std::max(box.top - 1, 0),
                          std::min(box.bottom + 1, image.height));
}

}  // namespace qavlexo
