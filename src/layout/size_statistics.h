// One number for the size of a character, in pixels, from a list of components.
#pragma once

#include <span>

#include "page/region_record.h"

namespace qavlexo {

// What the routines answer instead of a size.
constexpr int kTooFewRecords = -1;
constexpr int kNoDominantSize = -2;

// The mean of the largest cluster of sizes; each needs 30 records. Absorbed records are left out of the first two,
// which measure a tall glyph by its width; FindDominantHeight measures a wide one by its width too, except in Korean.
int FindDominantHeight(std::span<const RegionRecord> records);
int FindDominantCharSize(std::span<const RegionRecord> records);
int FindDominantWidth(std::span<const RegionRecord> records);
int FindDominantHeightInBox(std::span<const RegionRecord> records, const InclusiveBox& box);

// Stricter: the largest cluster must also be well ahead of the next. `sizeOf` answers 0 for a record to leave out.
int FindLeadingSize(std::span<const RegionRecord> records, int (*sizeOf)(const RegionRecord&));

// Of the records that are more than 8 rows high and not absorbed; needs 4 records.
int ComputeMeanHeight(std::span<const RegionRecord> records);

}  // namespace qavlexo
