/*
 * Builds zones, cells and pictures by hand and checks that a zone's bookkeeping agrees with
 * itself. A CellZone owns the pixels, cells, lines and groups, while its ZoneState refers to them
 * through pointers. AddLine extends the cell list, the groups and the table of line starts
 * together, and RunsAreContiguous walks the same structures to confirm that they still match after
 * an edit.
 */
#include "recognition/cell_fixture.h"

#include <algorithm>

namespace qavlexo::test {

// With no codes the first one stays 0, which CodesOf shows as '?'. The codes must fit in the cell,
// as the copy sets no limit.
CharCell MakeCell(BoxRect box, std::u16string_view codes, int confidence) {
  CharCell cell = {box, {}, int16_t(confidence), uint8_t(codes.size())};
  std::ranges::copy(codes, cell.codes.begin());
  return cell;
}

// The first row sets the width, so there must be one and no row may be longer. A single '#' at
// scale 4 fills 4 to 8 both ways in a picture 12 pixels square.
Picture DrawPattern(const std::vector<std::string>& rows, int scale) {
  Picture picture = BlankPicture((rows[0].size() + 2) * scale, (rows.size() + 2) * scale);
  for (int y = 1; y <= std::ssize(rows); ++y) {
    for (int x = 1; x <= std::ssize(rows[y - 1]); ++x) {
      if (rows[y - 1][x - 1] != '#') continue;
      FillBox(picture, MakeBoxRect(x * scale, (x + 1) * scale, y * scale, (y + 1) * scale), kInk);
    }
  }
  return picture;
}

CellZone::CellZone(Picture bitmap, LanguageId language)
    : picture(std::move(bitmap)),
      context(LoadContext(language)),
      zone(context->zone),
      cellSlots(kMaxCellsPerZone),
      glyphBuffer(kMaxGlyphSide * kMaxGlyphSide) {
  for (uint8_t& pixel : picture.pixels) pixel = pixel < 128 ? kInk : kPaper;
  // The region starts at the picture's own origin, so cell coordinates and picture coordinates are
  // the same.
  zone.region = zone.regionList[zone.regionCount++] = {Bounds(View(picture)), picture.pixels.data()};
  // AddLine writes to the block at blockCount - 1, so one must exist from the start.
  zone.blockCount = 1;
  zone.cells = cellSlots;
  zone.glyphBuffer = glyphBuffer;
  zone.alphabeticZone = true;
}

// Neither the list nor a group in it may be empty, since the first cell starts each box. The
// deques keep earlier lines and groups in place, so pointers to them outlast later calls.
TextLine& CellZone::AddLine(const std::vector<std::vector<CharCell>>& groups) {
  TextLine& line = lineSlots.emplace_back(TextLine{groups[0][0]});
  for (const std::vector<CharCell>& cells : groups) {
    CharGroup& group = groupSlots.emplace_back(CharGroup{cells[0], nullptr, int(cells.size()), zone.cellCount});
    for (const CharCell& cell : cells) {
      zone.cells[zone.cellCount++] = cell;
      GrowToCover(group, cell);
    }
    line.groups[line.groupCount++] = &group;
    GrowToCover(line, group);
  }
  TextBlock& block = zone.blockList[zone.blockCount - 1];
  block.lines[block.lineCount++] = &line;
  // The entry after the last line holds the end of the cells: lines of 5 and 2 cells give 0, 5, 7.
  zone.lineFirstCell[++zone.zoneLineCount] = zone.cellCount;
  return line;
}

CharCell CellAroundInk(const Picture& picture) { return MakeCell(InkBounds(View(picture), Bounds(View(picture)))); }

std::u16string CodesOf(const ZoneState& zone) {
  std::u16string codes;
  for (const CharCell& cell : zone.cells.first(zone.cellCount)) codes += cell.codes[0] != 0 ? cell.codes[0] : u'?';
  return codes;
}

// next is the cell index at which the coming group must start, and number counts lines across
// blocks.
testing::AssertionResult RunsAreContiguous(const ZoneState& zone) {
  int next = 0;
  int number = 0;
  for (const TextBlock& block : Blocks(zone)) {
    for (const TextLine* line : Lines(block)) {
      if (zone.lineFirstCell[number] != next) return testing::AssertionFailure() << "start of line " << number;
      for (const CharGroup* group : Groups(*line)) {
        if (group->firstCell != next || group->count < 1 || group->count > kMaxCellsPerGroup) {
          return testing::AssertionFailure() << "group at cell " << next;
        }
        next += group->count;
      }
      ++number;
    }
  }
  if (zone.lineFirstCell[number] != next || zone.cellCount != next) return testing::AssertionFailure() << "end of zone";
  return testing::AssertionSuccess();
}

}  // namespace qavlexo::test
