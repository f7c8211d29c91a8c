// The classifier does not see sizes, so the parts of 利, 间 or ル each read perfectly well as something else, and no
// comparison of confidences speaks for joining them. That they fill the place of one character together does.
#include "recognition/cjk/horizontal/run_repair.h"

namespace qavlexo {
namespace {

constexpr int kMostParts = 4;

bool IsSureLetter(const CharCell& cell) { return IsSure(cell) && IsAsciiAlnum(cell.codes[0]); }

bool IsCompleteCharacter(const CjkLine& line, const CharCell& cell) {
  return IsSure(cell) && Width(cell) >= line.size - line.fifth;
}

bool MayBePartsOfOne(const CjkLine& line, int first, int last) {
  const int widest = std::max(line.size, line.pitch) + line.gapFloor;
  if (!InRange(SpanOfCells(line, first, last), 2 * line.third, widest)) return false;
  if (Height(UnionOfCells(line, first, last)) < 2 * line.third) return false;
  const std::span<const CharCell> parts = Cells(line).subspan(first - line.start, last - first + 1);
  if (std::ranges::any_of(parts, [&](const CharCell& part) { return IsCompleteCharacter(line, part); })) return false;
  return !std::ranges::all_of(
      parts, [&](const CharCell& part) { return IsSureLetter(HasCode(part) ? part : ReadAsAlnum(line, part)); });
}

}  // namespace

void JoinWholeCharacters(CjkLine& line) {
  for (int first = line.start; first < line.end; ++first) {
    for (int last = first + kMostParts - 1; last > first; --last) {
      if (!MayBePartsOfOne(line, first, last)) continue;
      const CharCell joined = ReadUnion(line, first, last);
      if (IsSure(joined) && ReplaceCells(line, first, last, joined)) break;
    }
  }
}

}  // namespace qavlexo
