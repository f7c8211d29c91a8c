// The line that the alphabetic passes work on: its sizes, a cursor over its cells, and the edits that keep the cursor
// and the line's end in step with the zone's cell array. A refused edit changes nothing and answers false.
#pragma once

#include <string_view>

#include "base/language.h"
#include "recognition/cells/cell_editing.h"
#include "recognition/cells/engine_context.h"
#include "recognition/cells/line_metrics.h"
#include "recognition/cells/readings.h"

namespace qavlexo {

// From here on no real sign is as small as the least gap.
constexpr int kLargeCapHeight = 40;

// What the left half of the Russian letter yery reads as.
constexpr std::u16string_view kBowlsOfYery = u"\u042C\u042A\u0411";  // Ь Ъ Б

struct AlphaLine : LineMetrics {
  EngineContext& context;
  BoxRect& box;
  int midHeight;  // between the x-height and the capital height: it parts small letters from tall ones
  int start;      // the line's cells in the zone's array
  int end;
  int index;      // of the cell being examined; each pass steps it on by one when its rules are done
  LineBand band;  // around that cell, where a pass has asked for it
};

AlphaLine MakeAlphaLine(EngineContext& context, BoxRect& box, const LineMetrics& metrics, int start, int end);

inline bool IsLanguage(LanguageId language) { return g_languageId == language; }

// The cell `offset` places from the current one; null outside the line.
inline CharCell* CellAt(const AlphaLine& line, int offset) {
  const int index = line.index + offset;
  return index >= line.start && index < line.end ? &line.context.zone.cells[index] : nullptr;
}

inline CharCell& Current(const AlphaLine& line) { return line.context.zone.cells[line.index]; }
inline CharCell* Next(const AlphaLine& line) { return CellAt(line, 1); }
inline CharCell* Previous(const AlphaLine& line) { return CellAt(line, -1); }

// The same, but also null unless the cell reads as one of `codes`.
inline CharCell* CellReading(const AlphaLine& line, int offset, std::u16string_view codes) {
  CharCell* cell = CellAt(line, offset);
  return cell && ReadsOneOf(*cell, codes) ? cell : nullptr;
}
inline CharCell* NextReading(const AlphaLine& line, std::u16string_view codes) { return CellReading(line, 1, codes); }
inline CharCell* PreviousReading(const AlphaLine& line, std::u16string_view codes) {
  return CellReading(line, -1, codes);
}

// A cell of exactly the mid height is neither.
inline bool IsShort(const AlphaLine& line, const CharCell& cell) { return Height(cell) < line.midHeight; }
inline bool IsTall(const AlphaLine& line, const CharCell& cell) { return Height(cell) > line.midHeight; }

// An 'l' as low as a small letter is a stem of a wider letter, or in Turkish the dotless i.
inline bool IsShortStem(const AlphaLine& line, const CharCell& cell) {
  return Reads(cell, u'l') && IsShort(line, cell);
}

// Shaped like two small letters side by side.
inline bool IsOblong(const CharCell& cell) { return Width(cell) > Height(cell) && Width(cell) < 2 * Height(cell); }

// With the alphanumeric classifier, held against the line's sizes (see RecognizeAndFixCell).
void ReadLetter(const AlphaLine& line, CharCell& cell);
// With the symbol classifier, held against the band, or first against `neighbour` when there is one.
void ReadSign(const AlphaLine& line, CharCell& cell, const CharCell* neighbour = nullptr);
// As a letter when it is higher than half a capital, else as a sign.
void ReadPiece(const AlphaLine& line, CharCell& cell);

// The two cells as one, read as a letter.
CharCell ReadJoined(const AlphaLine& line, const CharCell& first, const CharCell& second);

// Deleting the current cell or one before it steps the cursor back.
bool DeleteCellAt(AlphaLine& line, int offset);

// Puts `joined` in the place of the cells from `firstOffset` to `lastOffset`, and the cursor on it.
bool ReplaceCells(AlphaLine& line, int firstOffset, int lastOffset, CharCell joined);
inline bool TakeWithNext(AlphaLine& line, const CharCell& joined) { return ReplaceCells(line, 0, 1, joined); }
inline bool TakeWithPrevious(AlphaLine& line, const CharCell& joined) { return ReplaceCells(line, -1, 0, joined); }

// Puts two pieces in the place of the current cell. With the cursor left on the first, the second is examined next;
// with the cursor on the second, both are done with.
bool StoreSplit(AlphaLine& line, const CellSplit& split);
bool StoreSplitAndAdvance(AlphaLine& line, const CellSplit& split);

}  // namespace qavlexo
