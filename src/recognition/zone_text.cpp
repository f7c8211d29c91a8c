/*
 * Turns the lines found in a zone into cells, has them read, and hands them to the export that
 * fills the page. The zone state carries everything between the steps: cells lie in line order,
 * and lineFirstCell and each group's firstCell index into them. The alphabetic flag picks the
 * reader, and the CJK reader sets it anew from the codes it got.
 */
#include "recognition/zone_text.h"

#include "base/arithmetic.h"
#include "base/strings.h"
#include "recognition/alphabetic/alphabetic.h"
#include "recognition/cells/glyph_classes.h"
#include "recognition/cjk/cjk.h"
#include "recognition/line_export.h"

namespace qavlexo {
namespace {

constexpr int kMaxReadLines = 60;

bool HasUsableCellCount(const ZoneState& zone) { return InRange(zone.cellCount, 1, kMaxCellsPerZone - 1); }

// The zone's count stays below kMaxCellsPerZone, the same bound that HasUsableCellCount checks
// after segmentation.
bool AddWordCells(ZoneState& zone, CharGroup& group) {
  if (!InRange(group.count, 1, kMaxCellsPerGroup) || zone.cellCount + group.count >= kMaxCellsPerZone) return false;
  group.firstCell = zone.cellCount;
  for (const BoxRect& component : std::span(group.components, group.count)) zone.cells[zone.cellCount++] = {component};
  return true;
}

bool AddLineCells(ZoneState& zone, TextLine& line) {
  if (zone.lineCursor >= kMaxReadLines) return false;
  // A line that is too thick loses its groups but keeps its place, with an empty cell range.
  if ((zone.verticalZone ? Width(line) : Height(line)) > kMaxLineThickness) line.groupCount = 0;
  zone.lineFirstCell[zone.lineCursor] = zone.cellCount;
  for (CharGroup* group : Groups(line)) {
    if (!AddWordCells(zone, *group)) return false;
  }
  zone.lineFirstCell[zone.lineCursor + 1] = zone.cellCount;
  return true;
}

// Only the count and box grow, so next must lie to the right and its cells directly after the
// group's.
void Absorb(CharGroup& group, const CharGroup& next) {
  group.count += next.count;
  BoxOf(group) =
      MakeBoxRect(group.left, next.right, std::min(group.top, next.top), std::max(group.bottom, next.bottom));
}

// Halves the spaces that the export puts between groups, and gives its noise rule more letters to measure.
void PairGroups(TextLine& line) {
  if (line.groupCount < 2) return;
  const int pairs = line.groupCount / 2;
  for (int i = 0; i < pairs; ++i) {
    Absorb(*line.groups[2 * i], *line.groups[2 * i + 1]);
    line.groups[i] = line.groups[2 * i];
  }
  // Five groups become two, of two and three; back() still needs the old groupCount, so that is
  // set last.
  if (line.groupCount % 2 != 0) Absorb(*line.groups[pairs - 1], *Groups(line).back());
  line.groupCount = pairs;
}

bool ReadAlphabeticZone(EngineContext& context) {
  SegmentAlphaZone(context);
  if (!HasUsableCellCount(context.zone)) return false;
  ForEachLine(context.zone, PairGroups);
  return true;
}

bool IsLatinOrSign(const CharCell& cell) { return IsAsciiAlnum(cell.codes[0]) || IsPunctOrSymbol(cell.codes[0]); }

bool ReadCjkZone(EngineContext& context) {
  ZoneState& zone = context.zone;
  SegmentCjkZone(context);
  // Also keeps an empty zone from passing all_of below as alphabetic.
  if (!HasUsableCellCount(zone)) return false;
  zone.alphabeticZone = std::ranges::all_of(zone.cells.first(zone.cellCount), IsLatinOrSign);
  if (!zone.alphabeticZone && !IsKorean(g_languageId)) CorrectCjkLines(context, zone.verticalZone);
  return HasUsableCellCount(zone);
}

}  // namespace

bool BuildZoneCells(ZoneState& zone) {
  zone.cellCount = 0;
  bool built = true;
  ForEachLine(zone, [&](TextLine& line) { built = built && AddLineCells(zone, line); });
  zone.zoneLineCount = built ? zone.lineCursor : 0;
  if (!built) zone.cellCount = 0;
  return built;
}

bool RecognizeZoneText(EngineContext& context, PageResult& page) {
  ZoneState& zone = context.zone;
  if (page.lineCount >= kMaxLinesPerPage || page.slotsUsed >= kMaxCharsPerPage) return false;
  // A zone without components builds successfully with zero cells, hence the second test.
  if (!BuildZoneCells(zone) || zone.cellCount == 0) return false;
  const bool read = zone.alphabeticZone ? ReadAlphabeticZone(context) : ReadCjkZone(context);
  return read && ExportLinesToPageResult(zone, page);
}

}  // namespace qavlexo
