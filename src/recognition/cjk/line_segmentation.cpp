// The passes over a horizontal line, in their order.
#include "recognition/cells/cell_recognition.h"
#include "recognition/cells/line_heights.h"
#include "recognition/cjk/cjk.h"
#include "recognition/cjk/hangul/hangul.h"
#include "recognition/cjk/horizontal/cell_decision.h"
#include "recognition/cjk/horizontal/leftovers.h"
#include "recognition/cjk/horizontal/refinement.h"
#include "recognition/cjk/horizontal/run_repair.h"
#include "recognition/cjk/latin_in_cjk.h"

namespace qavlexo {
namespace {

// So few cells cannot be measured unless all of them are read.
constexpr int kMostCellsOfShortLine = 4;

// On the small side, since a group is as high as the highest and the lowest of its characters together.
int ExpectedCharacterSize(const TextLine& line) {
  RunningMean height;
  for (const CharGroup* group : Groups(line)) {
    // Low groups, such as punctuation, would pull the mean down.
    if (Height(*group) > Height(line) / 2) AddSample(height, Height(*group));
  }
  // A mean height of 48 gives an expected size of 32.
  return 2 * TruncatedMean(height, Height(line)) / 3;
}

void ReadRegularCells(const CjkLine& line, int expectedSize) {
  // For an expected size of 32, both sides must be from 24 to 63. In longer lines the other cells
  // stay unread here and are left to the decisions.
  const auto isRegular = [&](int side) { return side >= 3 * expectedSize / 4 && side < 2 * expectedSize; };
  for (CharCell& cell : Cells(line)) {
    if (isRegular(Width(cell)) && isRegular(Height(cell))) {
      RecognizeCellCjk(cell, line.context);
    } else if (CellCount(line) <= kMostCellsOfShortLine) {
      const bool flat = Height(cell) < expectedSize / 2 && Width(cell) < 3 * expectedSize;
      // A low cell is tried as a bar first, and the CJK classifier gets it if that fails.
      if (!flat || !ReadAsBar(line, cell)) RecognizeCellCjk(cell, line.context);
    }
  }
}

void DecideCells(CjkLine& line) {
  const auto decide = IsKorean(g_languageId) ? DecideHangulCell : DecideCjkCell;
  for (int index = line.start; index < line.end;) {
    const CellStatus status = decide(line, index);
    // The next cell has moved to this index, so the index must not advance.
    if (status == CellStatus::kMergedLeft) continue;
    const bool split = status == CellStatus::kSplit;
    // A split leaves two cells in place of one. Both are marked here and stepped over, so neither
    // is decided again.
    if (split) CellAt(line, index++)->status = CellStatus::kCjk;
    CellAt(line, index++)->status = split ? CellStatus::kCjk : status;
  }
}

// A wide gap ends a run even between two undecided cells.
bool ContinuesRun(const CjkLine& line, int index) {
  return GapBefore(line, index) <= line.wideSize && IsUndecided(*CellAt(line, index));
}

void RepairRuns(CjkLine& line) {
  for (int index = line.start; index < line.end; ++index) {
    // A one that touches the next cell is more likely a stem, however well it reads.
    if (!IsKorean(g_languageId) && CellReads(line, index, u"1") && GapAfter(line, index) < line.gapFloor) {
      // Joins shorten the line, so the index moves back by the cells removed, but not past the
      // start. The cell now there goes through the test below.
      index = std::max(index - RepairCellRun1(line, index), line.start);
    }
    if (!IsUndecided(*CellAt(line, index))) continue;
    int last = index;
    while (ContinuesRun(line, last + 1)) ++last;
    // The loop's own step follows, hence `start - 1`. For a run from 4 to 6 that loses two cells,
    // the index becomes 4 and the loop goes on at 5, the old cell 7.
    index = std::max(last - RepairCellRun(line, last, last - index + 1), line.start - 1);
  }
}

void SegmentLine(EngineContext& context, const TextLine& textLine) {
  CjkLine line = MakeCjkLine(context, textLine);
  const int expectedSize = ExpectedCharacterSize(textLine);
  ReadRegularCells(line, expectedSize);
  MeasureCjkLine(line, expectedSize);
  DecideCells(line);
  RepairRuns(line);
  ReadLeftoverCells(line);

  // Decisions and repairs have joined, split and deleted cells, so the first measures no longer
  // fit the line.
  MeasureCjkLine(line, expectedSize);
  if (IsKorean(g_languageId)) {
    RefineHangulLine(line);
    RerankHangulByRightStroke(line);
    FixLatinLookalikes(line);
    RecheckHangulInDigits(line);
  } else {
    RefineCjkLine(line);
    // Lookalikes come after refinement, because they are judged by the confidence of the readings
    // and spread from cells that already read as Latin.
    FixLatinLookalikes(line);
  }
}

}  // namespace

void SegmentCjkLine(EngineContext& context) {
  ForEachLine(context.zone, [&](const TextLine& line) { SegmentLine(context, line); });
}

}  // namespace qavlexo
