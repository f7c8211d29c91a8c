// The step between the regions that layout analysis reports and the zoned page.
#pragma once

#include <span>

#include "base/bounded_list.h"
#include "base/status.h"
#include "page/page_layout.h"

namespace qavlexo {

constexpr int kMaxZoneEntries = 2048;

enum class ZoneEntryKind : uint8_t { kText, kTableCell, kPicture };

// What all entries of one zone have in common.
struct ZoneIdentity {
  ZoneEntryKind kind = ZoneEntryKind::kText;
  int16_t zoneNumber = 0;
  int16_t tableIndex = kNoTable;
  int16_t tableRow = kNoTable;
  int16_t cellIndex = kNoTable;
  bool emptyCell = false;
  bool vertical = false;
  bool rowEnd = false;
  bool operator==(const ZoneIdentity&) const = default;
};

// Neighbours with the same line number form a line, and neighbouring lines with the same zone number a zone.
struct ZoneEntry : PageRect {
  ZoneIdentity zone;
  int16_t lineNumber;
  int16_t pieceNumber;
  int16_t textHeight;
  ZonePolarity polarity;
};

// Whether the entry may enter the layout of a page.
[[nodiscard]] bool CheckZoneRecord(const ZoneEntry& entry, PageRect page);

// Appends an entry for every region that passes CheckZoneRecord, while there is room.
Status CollectZoneEntries(std::span<const LayoutRegion> regions, std::span<const LayoutCell> cells, PageRect page,
                          BoundedList<ZoneEntry>& entries);

}  // namespace qavlexo
