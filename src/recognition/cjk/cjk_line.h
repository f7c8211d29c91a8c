// The line or column that the CJK passes work on: its sizes, its cells by their index in the zone's array, and the
// edits that keep its end in step with that array. A refused edit changes nothing and answers false.
#pragma once

#include <string_view>

#include "recognition/cells/cell_editing.h"
#include "recognition/cells/cjk_classes.h"
#include "recognition/cells/engine_context.h"
#include "recognition/cells/line_metrics.h"
#include "recognition/cells/readings.h"

namespace qavlexo {

struct CjkLine : LineMetrics {
  EngineContext& context;
  BoxRect box;
  int start;  // the line's cells in the zone's array
  int end;
};

// Of the line under the zone's `lineCursor`, not yet measured.
CjkLine MakeCjkLine(EngineContext& context, const TextLine& line);
void MeasureCjkLine(CjkLine& line, int expectedSize);

inline int CellCount(const CjkLine& line) { return line.end - line.start; }
inline std::span<CharCell> Cells(const CjkLine& line) {
  return line.context.zone.cells.subspan(line.start, CellCount(line));
}

// Null outside the line. An edit moves the cells behind it, so a pointer is good until the next one.
inline CharCell* CellAt(const CjkLine& line, int index) {
  return index >= line.start && index < line.end ? &line.context.zone.cells[index] : nullptr;
}

// Whether there is such a cell and its best candidate is of the class, or one of the codes.
inline bool CellReads(const CjkLine& line, int index, bool (*isOfClass)(char16_t)) {
  const CharCell* cell = CellAt(line, index);
  return cell && isOfClass(cell->codes[0]);
}
inline bool CellReads(const CjkLine& line, int index, std::u16string_view codes) {
  const CharCell* cell = CellAt(line, index);
  return cell && ReadsOneOf(*cell, codes);
}

constexpr bool HasCode(const CharCell& cell) { return cell.codes[0] != 0; }
constexpr bool IsUndecided(const CharCell& cell) { return cell.status == CellStatus::kUndecided; }
constexpr bool IsSettledAsCjk(const CharCell& cell) { return cell.status == CellStatus::kCjk; }
constexpr bool IsSettledAsLatin(const CharCell& cell) { return cell.status == CellStatus::kLatin; }

constexpr CharCell WithStatus(CharCell cell, CellStatus status) {
  cell.status = status;
  return cell;
}

// A copy of the cell as the one or the other classifier reads it.
CharCell ReadAsAlnum(const CjkLine& line, CharCell cell);
CharCell ReadAsCjk(const CjkLine& line, CharCell cell);

// With the CJK classifier, unless the cell has a code already.
void EnsureCjkReading(const CjkLine& line, CharCell& cell);

// The last word on a cell that has no reading: `guess` is a read copy of it, which is taken when it is fair or beats a
// weak reading as a letter.
void ReadAsLetterOrTake(const CjkLine& line, CharCell& cell, const CharCell& guess);

bool DeleteCellAt(CjkLine& line, int index);

// Puts `joined`, settled as a CJK character unless told otherwise, in the place of the cells `first` to `last`.
bool ReplaceCells(CjkLine& line, int first, int last, CharCell joined, CellStatus status = CellStatus::kCjk);

// Puts two pieces in the place of the cell at `index`; in a column the left one is the upper one.
bool StoreSplit(CjkLine& line, int index, const CellSplit& split);

}  // namespace qavlexo
