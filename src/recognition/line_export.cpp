#include "recognition/line_export.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "base/bounded_list.h"
#include "base/strings.h"
#include "recognition/cells/char_attributes.h"
#include "recognition/cells/glyph_classes.h"
#include "recognition/cells/row_trimming.h"
#include "recognition/cells/word_codes.h"

namespace qavlexo {
namespace {

constexpr int kTieConfidence = 25;
constexpr int kSpaceConfidence = 50;

bool IsNarrowGlyph(char16_t code) { return IsOneOf(code, u"!()/1:IJ\\fijlr¡ÌÍÎÏàìíîïİı"); }

bool HasBody(const CharCell& cell) { return Width(cell) > 2 && Height(cell) > 2; }
bool HasReading(const CharCell& cell) { return cell.codes[0] != 0 && cell.candidateCount != 0; }

struct MeanSize {
  int width;
  int height;
};

std::optional<MeanSize> MeasureSureCells(std::span<const CharCell> cells) {
  MeanSize sum{};
  int count = 0;
  for (const CharCell& cell : cells) {
    if (cell.confidence <= kTieConfidence || !HasReading(cell) || !HasBody(cell)) continue;
    sum.width += Width(cell);
    sum.height += Height(cell);
    ++count;
  }
  if (count == 0) return std::nullopt;
  return MeanSize{sum.width / count, sum.height / count};
}

bool IsSuspect(const CharCell& cell) {
  return (cell.confidence == 0 && !IsNarrowGlyph(cell.codes[0])) || !HasReading(cell) || Width(cell) < 2 ||
         Height(cell) < 2;
}

// A guess without confidence, on a cell as large as the letters around it.
bool IsLetterSizedGuess(const CharCell& cell, std::optional<MeanSize> letters) {
  return cell.confidence == 0 && cell.codes[0] != 0 && !IsNarrowGlyph(cell.codes[0]) && letters && HasBody(cell) &&
         (Width(cell) > letters->width / 2 || Height(cell) > letters->height / 2);
}

bool IsConfident(const CharCell& cell) {
  return cell.confidence > kTieConfidence || (cell.confidence >= 1 && cell.codes[0] > 0xFF);
}

// The classes of marks are those of the page's script, and those of Chinese, Japanese and Korean leave out the stops,
// commas and hyphens of Latin type, which stand among their characters all the same: they are marks, not letters.
bool IsMarkCode(char16_t code) { return IsPunctOrSymbol(code) || (code > u' ' && code < 0x80 && !IsAsciiAlnum(code)); }
bool IsLetterCode(char16_t code) { return code != 0 && !IsMarkCode(code) && !IsAsciiDigit(code); }

// Two letters are too few to tell a scribble from a short word, or from a figure misread on a screened ground.
constexpr int kFewestLettersToJudge = 3;

// The strokes of a stamp's line or of a note in hand make a short line. A longer one whose letters all read as guesses
// is type on grainy or dithered paper, which a reader would rather have misread than not at all.
constexpr int kMostCellsOfNote = 16;

// The classifier of marks gives every stop, quote and stroke the same middling confidence, so the specks and strokes
// of a stamp, a seal or a note in hand pass the count of sure cells by their marks alone, while none of the letters
// read among them is more than a guess. Type, however faint, reads some of its letters surely, and a figure misread as
// a letter stands beside figures read surely; so a line whose letters are held to the count of sure cells that the
// whole line is held to, and fail it, and which holds no sure figure, is no type but a drawing.
bool HasSureLetters(const ZoneState& zone, const TextLine& line, int cellCount) {
  if (cellCount > kMostCellsOfNote) return true;
  int letters = 0;
  int sure = 0;
  for (const CharGroup* group : Groups(line)) {
    for (const CharCell& cell : Cells(zone, *group)) {
      if (IsAsciiDigit(cell.codes[0]) && IsConfident(cell)) return true;
      if (!IsLetterCode(cell.codes[0])) continue;
      ++letters;
      sure += IsConfident(cell);
    }
  }
  return letters < kFewestLettersToJudge || sure >= std::min(letters / 2, 2);
}

// Fewer marks than this may be the brackets and stops of an item's letter, as in "(a)".
constexpr int kFewestMarksOfScrawl = 3;

// Stops, quotes and strokes all read with this middling confidence, and specks on grainy paper often read more surely
// as stops and colons. The hook of a question mark read more surely than that, though, is no speck but type: a letter
// in quotes before it, as in "I?", is type however weakly it reads.
constexpr int kMarkConfidence = 50;

bool IsSureQuestionMark(const CharCell& cell) { return cell.codes[0] == u'?' && cell.confidence > kMarkConfidence; }

// A line of marks with a letter or two among them, none of them read surely and no figure, is the scrawl of a
// hand or the edge of a stamp. Type that is mostly marks is a rule, which holds no letter, or a number or a list's
// item, which holds a figure or a letter read surely.
bool IsScrawlOfMarks(const ZoneState& zone, const TextLine& line) {
  int letters = 0;
  int marks = 0;
  for (const CharGroup* group : Groups(line)) {
    for (const CharCell& cell : Cells(zone, *group)) {
      const char16_t code = cell.codes[0];
      if (IsAsciiDigit(code) || (IsLetterCode(code) && IsConfident(cell)) || IsSureQuestionMark(cell)) return false;
      if (IsLetterCode(code)) ++letters;
      if (IsMarkCode(code)) ++marks;
    }
  }
  return letters > 0 && marks >= kFewestMarksOfScrawl && marks >= 2 * letters;
}

bool ReadsAsText(const ZoneState& zone, const TextLine& line) {
  int confident = 0;
  for (const CharGroup* group : Groups(line)) confident += std::ranges::count_if(Cells(zone, *group), IsConfident);
  const int cellCount = zone.lineFirstCell[zone.lineCursor + 1] - zone.lineFirstCell[zone.lineCursor];
  return confident >= std::min(cellCount / 2, 2) && confident <= kMaxCharsPerLine &&
         HasSureLetters(zone, line, cellCount) && !IsScrawlOfMarks(zone, line);
}

// Correction tells such a letter's case by the height of its box, which its mark makes uncertain; the letter under the
// mark tells it better.
bool IsTwinWithMarkAbove(char16_t code) {
  const uint16_t attributes = LookupCharAttr(code);
  return (attributes & kAttrSignAbove) && (attributes & kAttrSameShapeInBothCases);
}

uint8_t BodyHeightOf(ZoneState& zone, const CharCell& cell) {
  if (!zone.alphabeticZone || !IsTwinWithMarkAbove(cell.codes[0])) return 0;
  const RegionImage current = zone.region;
  const int height = MeasureBodyUnderMark(zone, cell);
  zone.region = current;
  return height <= UINT8_MAX ? uint8_t(height) : 0;
}

ResultChar CharacterOf(ZoneState& zone, const CharCell& cell) {
  ResultChar character{
      BoxOf(cell), {}, cell.confidence, 0, {.italic = zone.slantIndex > 0, .bodyHeight = BodyHeightOf(zone, cell)}};
  for (const char16_t code : cell.codes) {
    if (code == 0) break;
    character.codes[character.candidateCount++] = code;
  }
  for (const char16_t code : cell.altCodes) {
    if (code == 0 || zone.alphabeticZone) break;
    if (std::ranges::count(character.codes, code) == 0) character.codes[character.candidateCount++] = code;
  }
  return character;
}

bool ExportGroup(ZoneState& zone, const TextLine& line, CharGroup& group, BoundedList<ResultChar>& chars) {
  const int nextGroupCell = group.firstCell + group.count;
  group.count = zone.alphabeticZone ? DropNoiseComponents(Cells(zone, group))
                                    : CollectWordCodes(zone.cells, group.firstCell, group.count);
  for (const CharCell& cell : Cells(zone, group)) {
    if (!Append(chars, CharacterOf(zone, cell))) return false;
  }
  if (group.count == 0 || &group == Groups(line).back()) return true;

  const CharCell& next = zone.cells[zone.alphabeticZone ? group.firstCell + group.count : nextGroupCell];
  const BoxRect gap{Items(chars).back().right, next.left, line.top, line.bottom};
  return Append(chars, {gap, {u' '}, kSpaceConfidence, 1});
}

// Correction needs room to insert characters.
int SlotsFor(int charCount) { return charCount <= 15 ? 24 : std::min(6 * charCount / 4 + 1, kMaxCharsPerLine); }

bool HasRoomForALine(const PageResult& page) { return page.slotsUsed + kMaxCharsPerLine <= kMaxCharsPerPage; }

// A page of many short lines, as a list or a column of numbers, fills the pool with the spare room of the lines
// long before it holds the most lines a page may have. Then the lines so far keep only the room that the corrected
// page will give them, and move up to close the gaps, so the lines after them still find room.
void PackLines(PageResult& page) {
  ResultChar* next = page.pool.data();
  for (ResultLine& line : Lines(page)) {
    const int capacity = std::min<int>(line.capacity, CorrectedLineRoom(line.charCount));
    const int kept = std::min(line.charCount + 1, capacity);
    std::copy(line.chars, line.chars + kept, next);  // forwards: `next` never lies past `line.chars`
    line.chars = next;
    line.capacity = int16_t(capacity);
    next += capacity;
  }
  page.slotsUsed = int(next - page.pool.data());
}

bool ExportLine(ZoneState& zone, const TextLine& line, PageResult& page) {
  const std::span<ResultChar> slots = std::span(page.pool).subspan(page.slotsUsed, kMaxCharsPerLine);
  BoundedList<ResultChar> chars{slots.first(kMaxCharsPerLine - 1)};
  for (CharGroup* group : Groups(line)) {
    if (!ExportGroup(zone, line, *group, chars)) return false;
  }
  if (page.lineCount + 1 >= kMaxLinesPerPage) return false;
  slots[chars.count] = {};

  ResultLine& result = page.lines[page.lineCount++];
  result = {BoxOf(line), slots.data(), int16_t(chars.count), int16_t(SlotsFor(chars.count))};
  result.kind = zone.alphabeticZone ? LineKind::kAlphabetic : LineKind::kCjk;
  page.slotsUsed += result.capacity;
  return true;
}

}  // namespace

int DropNoiseComponents(std::span<CharCell> cells) {
  const std::optional<MeanSize> letters = MeasureSureCells(cells);
  auto end = cells.end();
  for (auto cell = cells.begin(); cell != end;) {
    if (!IsSuspect(*cell)) {
      ++cell;
    } else if (IsLetterSizedGuess(*cell, letters)) {
      cell++->confidence = 1;
    } else {
      end = std::rotate(cell, cell + 1, end);
    }
  }
  return end - cells.begin();
}

bool ExportLinesToPageResult(ZoneState& zone, PageResult& page) {
  const int linesBefore = page.lineCount;
  int slotsBefore = page.slotsUsed;
  bool exported = true;
  ForEachLine(zone, [&](const TextLine& line) {
    if (!exported || !ReadsAsText(zone, line)) return;
    if (!HasRoomForALine(page)) {
      PackLines(page);
      slotsBefore =
          linesBefore == page.lineCount ? page.slotsUsed : int(page.lines[linesBefore].chars - page.pool.data());
    }
    if (HasRoomForALine(page)) exported = ExportLine(zone, line, page);
  });
  if (!exported) {
    page.lineCount = linesBefore;
    page.slotsUsed = slotsBefore;
  }
  return exported;
}

}  // namespace qavlexo
