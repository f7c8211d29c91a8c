/*
 * Takes a zone line by line from boxes to read characters. For a line that has groups, it lays
 * their cells out as one run, estimates the text size from the group heights and some trial
 * readings, and derives the line's metrics from that. A first pass then examines the cells one by
 * one, and later passes refine the result. They all share one AlphaLine, whose cursor and end move
 * as cells are split, joined or deleted.
 */
#include "recognition/alphabetic/alphabetic.h"

#include <algorithm>

#include "recognition/alphabetic/line_band.h"
#include "recognition/alphabetic/passes.h"
#include "recognition/cells/cell_recognition.h"
#include "recognition/cells/glyph_classes.h"

namespace qavlexo {
namespace {

// Four fifths of the groups' mean height, without the lowest and the highest group.
int GetMeanWordHeight(const TextLine& line) {
  int sum = 0;
  int highest = 0;
  int lowest = Height(line);
  for (const CharGroup* group : Groups(line)) {
    sum += Height(*group);
    highest = std::max(highest, Height(*group));
    lowest = std::min(lowest, Height(*group));
  }
  int mean = sum;
  // Of two groups the taller alone counts: there is no middle left to average.
  if (line.groupCount == 2) mean = sum - lowest;
  if (line.groupCount > 2) mean = (sum - highest - lowest) / (line.groupCount - 2);
  // Heights of 20, 30, 31 and 50 leave 61 / 2 = 30, which gives 123 / 5 = 24.
  return (4 * mean + 3) / 5;
}

// Returns the end of the line's cells.
int NumberGroups(TextLine& line, int start) {
  int end = start;
  for (CharGroup* group : Groups(line)) {
    group->firstCell = end;
    end += group->count;
  }
  return end;
}

// Reads the cells that look like single letters, which gives the line's metrics something to go by. The last good
// reading decides the size, which lies between the x-height and the capital height.
int ProbeTextSize(EngineContext& context, std::span<CharCell> cells, int size) {
  constexpr int kLeastConfidence = 35;
  int leastHeight = 2 * size / 3;
  for (CharCell& cell : cells) {
    const int height = Height(cell);
    if (height < leastHeight || Width(cell) >= 2 * leastHeight) continue;
    RecognizeCellAlnum(cell, context);
    if (cell.confidence < kLeastConfidence) continue;
    if (IsCapHeightGlyph(cell.codes[0])) {
      // A capital 30 high gives 24, and so does a small letter 21 high (7 * 21 / 6), so either
      // kind leads to the same scale. The least height follows each good reading and filters the
      // cells after it.
      size = 4 * height / 5;
      leastHeight = 3 * height / 5;
    } else if (IsXHeightGlyph(cell.codes[0])) {
      size = 7 * height / 6;
      leastHeight = 4 * height / 5;
    }
  }
  return size;
}

void RaiseLineToBreve(AlphaLine& line) {
  // Deleting the line's first cell leaves the cursor before the start, where this lookup gives
  // null.
  const CharCell* shortI = CellReading(line, 0, u"\u0419");  // Й
  if (shortI) line.box.top = std::min(line.box.top, shortI->top);
}

void SegmentCells(AlphaLine& line, void (*segmentCell)(AlphaLine&), bool watchForBreve) {
  // The end is compared afresh at each step because the edits move it.
  for (line.index = line.start; line.index < line.end; ++line.index) {
    line.band = GetAlphaLineBand(line);
    segmentCell(line);
    if (watchForBreve) RaiseLineToBreve(line);
  }
}

void SegmentLine(EngineContext& context, TextLine& textLine) {
  ZoneState& zone = context.zone;
  if (textLine.groupCount == 0) return;
  const int start = zone.lineFirstCell[zone.lineCursor];
  const int end = NumberGroups(textLine, start);
  const int size = ProbeTextSize(context, zone.cells.subspan(start, end - start), GetMeanWordHeight(textLine));
  AlphaLine line = MakeAlphaLine(context, textLine, ComputeLineMetrics(zone, start, end, size), start, end);
  if (line.capHeight == 0) return;

  if (line.xHeight != 0) {
    SegmentCells(line, SegmentAlphaCell, IsCyrillic(g_languageId));
    RefineAlphaLine(line);
    CorrectAlphaLine(line);
  } else {
    SegmentCells(line, SegmentAlphaCellPlain, IsLanguage(LanguageId::kRussian));
    RefineAlphaLinePlain(line);
  }
  // This is the end after all edits, which may differ from the one counted from the groups.
  zone.lineFirstCell[zone.lineCursor + 1] = line.end;
}

}  // namespace

void SegmentAlphaZone(EngineContext& context) {
  ForEachLine(context.zone, [&](TextLine& line) { SegmentLine(context, line); });
}

}  // namespace qavlexo
