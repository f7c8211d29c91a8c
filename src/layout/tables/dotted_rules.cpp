// Rules drawn as rows of dots or dashes, joined into solid strokes before the page is cut into regions.
#include <algorithm>

#include "base/work_arena.h"
#include "layout/box_relations.h"
#include "layout/tables/tables.h"
#include "layout/work_list.h"
#include "preprocess/component_box.h"

namespace qavlexo {
namespace {

// In pixels of the work image. A dot or dash of a rule is a small mark no thicker than a rule, and the gaps of a rule
// are no wider than twice its thickness, while the full stops of a leader stand further apart.
constexpr int kThickestMark = 3;
constexpr int kLongestMark = 16;
constexpr int kLeastGap = 3;
constexpr int kFewestMarks = 12;
constexpr int kShortestRule = 60;
// The rows of a dot screen are rows of marks too, but others run alongside them this close.
constexpr int kScreenReach = 4;

// Of a rule along the rows; the marks of a column are flat in the transposed image.
bool IsFlatMark(const InclusiveBox& box) { return Height(box) <= kThickestMark && Width(box) <= kLongestMark; }

enum class BandInk { kNone, kMark, kOther };

struct BandColumn {
  BandInk ink;
  int markRows;
};

// What the rows from y - 1 to y + 1 hold at column x.
BandColumn InkInBand(ConstImageView marks, ConstImageView image, int x, int y) {
  BandColumn column{BandInk::kNone, 0};
  for (int row = std::max(y - 1, 0); row <= std::min(y + 1, marks.height - 1); ++row) {
    column.markRows += At(marks, x, row) == kInk;
    if (column.ink == BandInk::kNone && At(image, x, row) == kInk) column.ink = BandInk::kOther;
  }
  if (column.markRows > 0) column.ink = BandInk::kMark;
  return column;
}

struct Run {
  int first = -1, last = -1;  // columns
  int marks = 0;              // separate pieces of marks
  int otherInk = 0;           // columns where other ink, as where a rule crosses, joins the marks
};

// A rule is mostly its marks; where it runs into the letters of a line, they join it too.
bool IsDottedRule(const Run& run) {
  const int length = run.last - run.first + 1;
  return run.marks >= kFewestMarks && length >= kShortestRule && 4 * run.otherInk <= length;
}

// Runs of ink along the band of rows around `y`, each gap no wider than twice the thickness of the mark before it.
template <class Visit>
void ForEachDottedRun(ConstImageView marks, ConstImageView image, int y, Visit visit) {
  Run run;
  int gap = 0;
  int thickness = 0;
  BandInk before = BandInk::kNone;
  for (int x = 0; x <= marks.width; ++x) {
    const BandColumn column = x < marks.width ? InkInBand(marks, image, x, y) : BandColumn{BandInk::kNone, 0};
    if (column.ink != BandInk::kNone) {
      if (run.first < 0) run = {x, x};
      if (column.ink == BandInk::kMark && before != BandInk::kMark) {
        ++run.marks;
        thickness = 0;
      }
      thickness = std::max(thickness, column.markRows);
      run.otherInk += column.ink == BandInk::kOther;
      run.last = x;
      gap = 0;
    } else if (run.first >= 0 && (++gap > std::max(kLeastGap, 2 * thickness) || x == marks.width)) {
      if (IsDottedRule(run)) visit(run);
      run = {};
      thickness = 0;
    }
    before = column.ink;
  }
}

// Along a screen the rows a little above and below hold marks too.
bool RunsAlongScreen(ConstImageView marks, int y, const Run& run) {
  const auto hasMark = [&](int x, int first, int last) {
    for (int row = std::max(first, 0); row <= std::min(last, marks.height - 1); ++row) {
      if (At(marks, x, row) == kInk) return true;
    }
    return false;
  };
  int beside = 0;
  for (int x = run.first; x <= run.last; ++x) {
    beside += hasMark(x, y - kScreenReach, y - 2) || hasMark(x, y + 2, y + kScreenReach);
  }
  return 4 * beside > run.last - run.first + 1;
}

// Paints the run with ink on the rows where its marks lie.
void JoinRun(ConstImageView marks, ImageView image, int y, const Run& run) {
  for (int row = std::max(y - 1, 0); row <= std::min(y + 1, marks.height - 1); ++row) {
    const auto line = Row(marks, row).subspan(run.first, run.last - run.first + 1);
    if (std::ranges::find(line, kInk) != line.end())
      std::ranges::fill(Row(image, row).subspan(run.first, line.size()), kInk);
  }
}

void JoinDottedRows(ConstImageView marks, ImageView image) {
  for (int y = 0; y < marks.height; ++y) {
    ForEachDottedRun(marks, image, y, [&](const Run& run) {
      if (!RunsAlongScreen(marks, y, run)) JoinRun(marks, image, y, run);
    });
  }
}

void Transpose(ConstImageView from, ImageView to) {
  for (int y = 0; y < from.height; ++y) {
    for (int x = 0; x < from.width; ++x) At(to, y, x) = At(from, x, y);
  }
}

// Copies the ink of the flat marks among `boxes` onto paper. The boxes are those of the image before it was
// transposed.
void DrawFlatMarks(ConstImageView image, std::span<const ComponentBox> boxes, bool transposed, ImageView marks) {
  FillImage(marks, kPaper);
  for (const ComponentBox& box : boxes) {
    if (!IsFlatMark(transposed ? Transposed(box) : box)) continue;
    for (int y = box.top; y <= box.bottom; ++y) {
      for (int x = box.left; x <= box.right; ++x) {
        if (transposed ? At(image, y, x) == kInk : At(image, x, y) == kInk) {
          (transposed ? At(marks, y, x) : At(marks, x, y)) = kInk;
        }
      }
    }
  }
}

}  // namespace

bool JoinDottedRules(ImageView image) {
  const ArenaMark mark;
  const ImageView marks = AllocWorkImage(image.width, image.height);
  const ImageView across = AllocWorkImage(image.height, image.width);
  ComponentBoxList boxes;
  if (!marks.pixels || !across.pixels || !TakeWorkList(boxes, kMaxComponentBoxes)) return false;
  CopyImage(marks, image);
  // Larger components are left out early, so that the list holds the marks of a page full of text.
  const ComponentFilter small{.maxArea = (kThickestMark - 1) * (kLongestMark - 1)};
  if (!ListComponentBoxes(marks, small, BoxMerge::kNestedOnly, boxes)) return false;

  // Columns are the rows of the transposed images; the marks of both are found in the image as it was.
  Transpose(image, across);
  DrawFlatMarks(image, Items(boxes), false, marks);
  JoinDottedRows(marks, image);
  const ImageView acrossMarks = PackedView(marks.pixels, image.height, image.width);
  DrawFlatMarks(across, Items(boxes), true, acrossMarks);
  JoinDottedRows(acrossMarks, across);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) At(image, x, y) = std::min(At(image, x, y), At(across, y, x));
  }
  return true;
}

}  // namespace qavlexo
