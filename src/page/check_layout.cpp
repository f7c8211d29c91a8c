/*
 * Tests whether the descriptor, the layout and, after recognition, the document of a page fit
 * together. The zones are walked in order with a Tally of the lines, pieces and cells used so far,
 * so that their spans must cover the layout's arrays without gap or overlap. Tables are tested
 * afterwards, against the number of cells the walk has found. Tests of counts and indices come
 * before the code that reads records through them, so their order matters.
 */
#include "base/arithmetic.h"
#include "page/checks.h"
#include "page/image_description.h"

namespace qavlexo {
namespace {

// The records that the zones before the current one have used up.
struct Tally {
  int lines = 0;
  int pieces = 0;
  int cells = 0;
};

bool IsSoundDescriptor(const PageDescriptor& page) {
  const bool hasBuffers = !page.colourBuffer.empty() && !page.greyBuffer.empty();
  // One side may be up to twice the longer padded side, provided that the area still fits.
  const bool hasSoundSize = page.width > 0 && page.height > 0 && page.width % 4 == 0 && page.height % 4 == 0 &&
                            page.width * page.height <= g_paddedWidth * g_paddedHeight &&
                            std::max(page.width, page.height) / 2 <= LongerPaddedSide();
  // Three channels are refused together with nearestReduction; one channel goes with either
  // setting.
  const bool hasSoundPixels =
      page.bitsPerSample == 8 && (page.channels == 1 || (page.channels == 3 && !page.nearestReduction));
  return hasBuffers && hasSoundSize && hasSoundPixels && IsImageType(page.imageType) &&
         InRange(page.resolution, kMinResolution, kMaxResolution);
}

bool IsBlank(const PageLayout& layout) {
  // The counts joined by bitwise or give 0 only when each of them is 0.
  return (layout.pictureCount | layout.barcodeCount | layout.tableCount | layout.zoneCount | layout.lineCount |
          layout.pieceCount | layout.ruleCount) == 0;
}

bool HasSoundCounts(const PageLayout& layout) {
  const bool withinCapacity =
      InRange(layout.tableCount, 0, kMaxTablesPerPage) && InRange(layout.barcodeCount, 0, kMaxBarcodeZones) &&
      InRange(layout.pictureCount, 0, kMaxPicturesPerPage) && InRange(layout.zoneCount, 0, kMaxZonesPerPage) &&
      InRange(layout.lineCount, 0, kMaxLinesPerPage) && InRange(layout.pieceCount, 0, kMaxPiecesPerPage) &&
      InRange(layout.ruleCount, 0, kMaxLayoutRules);
  // Tables, lines, pieces or rules alone don't make a layout, since they mean nothing without
  // zones.
  return withinCapacity && layout.zoneCount + layout.barcodeCount + layout.pictureCount > 0;
}

bool HasSoundTablePlace(const LayoutZone& zone, const PageLayout& layout, const Tally& before) {
  // A zone outside tables must have none of the marks of a cell, and must be recognised.
  if (zone.table < 0) return zone.tableRow == kNoTable && zone.cellNumber == kNoTable && !zone.rowEnd && zone.recognise;
  // The cells before this one bound its number: after three cells, 0 to 3 pass.
  return zone.table < layout.tableCount && zone.tableRow >= 0 && InRange(zone.cellNumber, 0, before.cells) &&
         !zone.vertical;
}

bool TakesTheNextRecords(const LayoutZone& zone, const PageLayout& layout, const Tally& before) {
  return zone.lines.data() == layout.lines.data() + before.lines &&
         zone.pieces.data() == layout.pieces.data() + before.pieces &&
         InRange(zone.lines.size(), 1, layout.lineCount - before.lines) &&
         InRange(zone.pieces.size(), zone.lines.size(), layout.pieceCount - before.pieces);
}

// The pieces must carry their own index and that of the line, and share the polarity of the line's
// first piece. The caller has already bounded the line's piece range.
bool HasSoundPieces(const LayoutLine& line, const PageLayout& layout) {
  for (int index = line.firstPiece; index < line.firstPiece + line.pieceCount; ++index) {
    const LayoutBox& piece = layout.pieces[index];
    if (!IsProperlyInside(piece, line) || piece.pieceIndex != index || piece.lineIndex != line.lineIndex ||
        piece.textHeight > ShorterPaddedSide() || piece.polarity == ZonePolarity::kUnset ||
        piece.polarity != layout.pieces[line.firstPiece].polarity) {
      return false;
    }
  }
  return true;
}

bool HasSoundLines(const PageLayout& layout, int zoneIndex, Tally& tally) {
  const LayoutZone& zone = layout.zones[zoneIndex];
  // Fixed before the tally moves: with 12 pieces used and 5 in the zone the end is 17, which lines
  // of 3 and 2 pieces reach exactly.
  const int piecesEnd = tally.pieces + zone.pieces.size();
  for (const LayoutLine& line : zone.lines) {
    if (!IsProperlyInside(line, zone) || line.lineIndex != tally.lines || line.zoneIndex != zoneIndex ||
        line.firstPiece != tally.pieces ||
        !InRange(line.pieceCount, 1, std::min(kMaxPiecesPerLine, piecesEnd - tally.pieces)) ||
        !HasSoundPieces(line, layout)) {
      return false;
    }
    ++tally.lines;
    tally.pieces += line.pieceCount;
  }
  // Lines that leave pieces of the zone unused fail here.
  return tally.pieces == piecesEnd;
}

bool HasSoundZones(const PageLayout& layout, PageRect page, Tally& tally) {
  for (int index = 0; index < layout.zoneCount; ++index) {
    const LayoutZone& zone = layout.zones[index];
    // HasSoundLines goes last because it advances the tally, while the two tests before it need
    // the counts from before this zone.
    if (!IsProperlyInside(zone, page) || !InRange(zone.textHeight, 0, g_paddedHeight) ||
        !HasSoundTablePlace(zone, layout, tally) || !TakesTheNextRecords(zone, layout, tally) ||
        !HasSoundLines(layout, index, tally)) {
      return false;
    }
    // Adds 1 for a cell and 0 for other zones.
    tally.cells += zone.table >= 0;
  }
  return tally.lines == layout.lineCount && tally.pieces == layout.pieceCount;
}

bool IsSoundTable(const PageLayout& layout, int ordinal, PageRect page) {
  const LayoutTable& table = layout.tables[ordinal];
  const auto isItsCell = [&](const LayoutZone& zone) { return Contains(table, zone) && zone.table == ordinal; };
  const auto isItsRule = [&](const LayoutRule& rule) {
    return Contains(table, Bounds(rule)) && !IsSinglePoint(rule) && rule.table == ordinal;
  };
  // The first indices and counts are bounded before Zones and Rules use them.
  return Contains(page, table) && table.firstZone >= 0 && table.firstRule >= 0 &&
         InRange(table.zoneCount, 1, layout.zoneCount - table.firstZone) &&
         InRange(table.ruleCount, 1, layout.ruleCount - table.firstRule) &&
         std::ranges::all_of(Zones(layout, table), isItsCell) && std::ranges::all_of(Rules(layout, table), isItsRule);
}

bool HasSoundTables(const PageLayout& layout, PageRect page, int cellCount) {
  int cells = 0;
  int rules = 0;
  for (int ordinal = 0; ordinal < layout.tableCount; ++ordinal) {
    if (!IsSoundTable(layout, ordinal, page)) return false;
    cells += layout.tables[ordinal].zoneCount;
    rules += layout.tables[ordinal].ruleCount;
  }
  // A zone names one table, so no cell is counted for two, and equal sums mean that each cell lies
  // in its table's range. Rules may be present without tables, in which case they aren't counted.
  return cells == cellCount && (layout.tableCount == 0 || rules == layout.ruleCount) && !AnyTablesOverlap(layout);
}

bool HasSoundFigures(const PageLayout& layout, PageRect page) {
  return std::ranges::all_of(Pictures(layout), [&](PageRect box) { return IsSoundFigure(box, page); }) &&
         std::ranges::all_of(Barcodes(layout), [&](const BarcodeZone& zone) {
           return IsSoundFigure(zone, page) && IsBarcodeType(zone.requestedType);
         });
}

}  // namespace

// Orientation doesn't matter, as the sides are compared by length. If the padded sides were 1000
// and 1400, the page's could reach 1250 and 1750, but not both at once, since the area is held to
// 1,400,000.
bool FitsPageBuffers(PageRect page) {
  return !IsEmpty(page) && Area(page) <= g_paddedWidth * g_paddedHeight &&
         std::min(Width(page), Height(page)) <= 5 * ShorterPaddedSide() / 4 &&
         std::max(Width(page), Height(page)) <= 5 * LongerPaddedSide() / 4;
}

bool AnyTablesOverlap(const PageLayout& layout) {
  for (int i = 0; i < layout.tableCount; ++i) {
    // Stopping below i visits each pair once and never compares a table with itself.
    for (int j = 0; j < i; ++j) {
      if (Overlap(layout.tables[i], layout.tables[j])) return true;
    }
  }
  return false;
}

bool CheckLayoutResult(const PageDescriptor& page, const PageLayout& layout, const PageDocument* document) {
  if (!IsSoundDescriptor(page)) return false;
  // Until layout analysis has run, the layout must still be blank.
  if (!page.layoutDone) return IsBlank(layout);
  const PageRect bounds = Bounds(page);
  Tally tally;
  // The counts come first because the other tests loop up to them, and the zones come before the
  // tables because they fill tally.cells.
  if (!HasSoundCounts(layout) || !HasSoundZones(layout, bounds, tally) ||
      !HasSoundTables(layout, bounds, tally.cells) || !HasSoundFigures(layout, bounds)) {
    return false;
  }
  // A document is needed only once the page is recognised; before that it isn't looked at.
  return !page.recognised || (document && CheckPageDocument(bounds, layout, *document));
}

}  // namespace qavlexo
