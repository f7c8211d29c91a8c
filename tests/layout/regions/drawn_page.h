// A page for the tests of region segmentation, with the memory that its steps need.
#pragma once

#include <gmock/gmock.h>

#include <ostream>
#include <vector>

#include "base/language.h"
#include "base/work_arena.h"
#include "layout/regions/page_areas.h"
#include "support/picture.h"

namespace qavlexo::segmentation {

struct KindAndBox {
  int kind;
  InclusiveBox box;
  bool operator==(const KindAndBox&) const = default;
};

// GoogleTest finds this overload through the namespace of its argument and uses it to make failed
// comparisons readable.
inline void PrintTo(const KindAndBox& item, std::ostream* out) {
  *out << item.kind << " at x " << item.box.left << "-" << item.box.right << ", y " << item.box.top << "-"
       << item.box.bottom;
}

inline std::vector<KindAndBox> KindsAndBoxes(const BoundedList<RegionRecord>& records) {
  std::vector<KindAndBox> items;
  for (const RegionRecord& record : records) items.push_back({record.kind, record});
  return items;
}

// Both ends of a box belong to it, hence the minus one: Sized(100, 100, 180, 140) covers x 100-279
// and y 100-239.
constexpr InclusiveBox Sized(int x, int y, int width, int height) {
  return MakeInclusiveBox(x, x + width - 1, y, y + height - 1);
}

// Only one may exist at a time, as it holds the work arena.
struct DrawnPage {
  // Selecting the language for each page keeps a choice made by an earlier test from carrying
  // over. The work memory grows with the page, three bytes a pixel plus a fixed part, and is
  // computed as size_t from the first factor on.
  DrawnPage(int width, int height, LanguageId language = LanguageId::kEnglish)
      : picture(test::BlankPicture(width, height)),
        mapPicture(test::BlankPicture(width, height, 77)),
        memory(size_t(3) * width * height + 500'000) {
    SelectLanguage(language);
  }

  // The order of the members matters, since they are initialised from top to bottom: views need
  // their pictures, the arena needs its memory and the lists need their slots.
  test::Picture picture, mapPicture;
  ImageView image = View(picture), map = View(mapPicture);
  std::vector<std::byte> memory;
  ScopedWorkArena arena{memory};
  std::vector<RegionRecord> regionSlots{kMaxRegionRecords}, blockSlots{kMaxPageBlocks};
  BoundedList<RegionRecord> regions{regionSlots}, blocks{blockSlots};
};

inline void DrawBox(DrawnPage& page, const InclusiveBox& box) { PaintBox(page.image, box, kInk); }

inline void DrawRing(DrawnPage& page, const InclusiveBox& box, int thickness) {
  // Rows give the top and bottom bars, columns the left and right ones. An 8 x 10 letter of
  // thickness 2 keeps a hole of 4 x 6, and its ink stays connected.
  for (const Axis axis : {Axis::kRows, Axis::kColumns}) {
    const Interval lines = LinesOf(box, axis);
    DrawBox(page, Slice(box, axis, {lines.first, lines.first + thickness - 1}));
    DrawBox(page, Slice(box, axis, {lines.last - thickness + 1, lines.last}));
  }
}

// Lines of letters of 8 x 10 pixels, one every 10 columns and 16 rows. Answers the box of their ink.
inline InclusiveBox DrawLetters(DrawnPage& page, int x, int y, int perLine, int lines) {
  for (int line = 0; line < lines; ++line) {
    for (int letter = 0; letter < perLine; ++letter) DrawRing(page, Sized(x + 10 * letter, y + 16 * line, 8, 10), 2);
  }
  // The gap after the last letter and line is left out: 30 letters on 12 lines give 298 x 186.
  return Sized(x, y, 10 * perLine - 2, 16 * lines - 6);
}

inline int CountPixels(ConstImageView image, const InclusiveBox& box, uint8_t value) {
  int count = 0;
  for (int y = box.top; y <= box.bottom; ++y) count += std::ranges::count(RowPart(image, y, ColumnsOf(box)), value);
  return count;
}

}  // namespace qavlexo::segmentation
