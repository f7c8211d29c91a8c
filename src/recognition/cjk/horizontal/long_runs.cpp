// Runs of five and more undecided cells.
#include <functional>

#include "recognition/cjk/horizontal/run_repair.h"

namespace qavlexo {
namespace {

// A longer run is taken for Latin text.
constexpr int kLongestRunOfPieces = 10;

// As it was before the repair, which works from the right and so leaves the indices on its left as they are.
struct LongRun {
  int first;
  int last;
  std::array<int, kLongestRunOfPieces - 1> gaps;
};

std::span<const int> InnerGaps(const LongRun& run) { return std::span(run.gaps).first(run.last - run.first); }
int InnerGapBefore(const LongRun& run, int index) { return run.gaps[index - run.first - 1]; }

void ReadAsLetters(const CjkLine& line, int first, int last) {
  for (int index = first; index <= last; ++index) *CellAt(line, index) = ReadAsAlnum(line, *CellAt(line, index));
}

// The least gap that parts two characters; 0 when no gaps stand out.
int FindPartingGap(const CjkLine& line, LongRun run) {
  const std::span<int> gaps = std::span(run.gaps).first(run.last - run.first);
  std::ranges::sort(gaps, std::greater{});
  if (gaps[0] >= line.meanGap) return line.meanGap;
  for (size_t rank = 0; rank + 1 < gaps.size() && gaps[rank] >= line.gapFloor; ++rank) {
    if (gaps[rank] - gaps[rank + 1] >= 3) return gaps[rank];
  }
  return 0;
}

int RepairBetweenGaps(CjkLine& line, const LongRun& run, int partingGap) {
  int removed = 0;
  int last = run.last;
  for (int first = last; first >= run.first; --first) {
    if (first > run.first && InnerGapBefore(run, first) < partingGap) continue;
    removed += RepairCellRun(line, last, last - first + 1);
    last = first - 1;
  }
  return removed;
}

int JoinGroup(CjkLine& line, int first, int last, bool opensRun) {
  const int size = last - first + 1;
  if (size == 2) return MergeWithPrevious(line, last);
  if (size == 1 && !opensRun) return 0;
  const CharCell joined = ReadUnion(line, first, last);
  const int needed = size <= 3 ? kFairConfidence : opensRun ? 10 : 12;
  return joined.confidence >= needed && ReplaceCells(line, first, last, joined) ? size - 1 : 0;
}

// Whether the gap before a group is too like the one inside it for a character to start there.
bool StartsMidCharacter(const LongRun& run, int first) {
  const int gap = InnerGapBefore(run, first);
  return gap < 2 * InnerGapBefore(run, first + 1) && gap != std::ranges::max(InnerGaps(run));
}

int JoinByWidth(CjkLine& line, const LongRun& run) {
  int removed = 0;
  for (int last = run.last; last >= run.first;) {
    int first = last;
    while (first > run.first && FitOneCharacter(line, first - 1, last)) --first;
    if (first > run.first && first < last && StartsMidCharacter(run, first)) {
      --last;
      continue;
    }
    removed += JoinGroup(line, first, last, first == run.first);
    last = first - 1;
  }
  return removed;
}

int RepairCellRunN(CjkLine& line, int last, int length) {
  LongRun run = {last - length + 1, last, {}};
  if (!CellAt(line, run.first) || !CellAt(line, last)) return 0;
  int removed = 0;
  if (length <= kLongestRunOfPieces) {
    for (int i = 0; i < length - 1; ++i) run.gaps[i] = GapAfter(line, run.first + i);
    if (const int partingGap = FindPartingGap(line, run)) return RepairBetweenGaps(line, run, partingGap);
    removed = JoinByWidth(line, run);
  }
  if (removed == 0) ReadAsLetters(line, run.first, last);
  return removed;
}

}  // namespace

int RepairCellRun(CjkLine& line, int last, int length) {
  constexpr std::array kShortRepairs = {RepairCellRun1, RepairCellRun2, RepairCellRun3, RepairCellRun4};
  return length <= std::ssize(kShortRepairs) ? kShortRepairs[length - 1](line, last)
                                             : RepairCellRunN(line, last, length);
}

}  // namespace qavlexo
