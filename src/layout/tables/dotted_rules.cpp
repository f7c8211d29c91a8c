// Rules drawn as rows of dots or dashes, joined into solid strokes before the page is cut into regions.
#include <algorithm>

#include "base/arithmetic.h"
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

// The pixels of the image of marks: of a mark along the rows, of one along the columns, or of both.
constexpr uint8_t kFlatMark = 1;
constexpr uint8_t kUprightMark = 2;

// A mark along the rows; one along the columns is flat once transposed.
bool IsFlatMark(const InclusiveBox& box) { return Height(box) <= kThickestMark && Width(box) <= kLongestMark; }

// One row of the image, or one column, with the rows (or columns) beside it: `position` runs along it and `offset`
// goes across.
struct Lane {
  ConstImageView marks;
  ImageView image;
  bool vertical;
  int at;

  uint8_t Flag() const { return vertical ? kUprightMark : kFlatMark; }
  int Length() const { return vertical ? image.height : image.width; }
  bool IsInside(int offset) const { return InRange(at + offset, 0, (vertical ? image.width : image.height) - 1); }
  int X(int position, int offset) const { return vertical ? at + offset : position; }
  int Y(int position, int offset) const { return vertical ? position : at + offset; }
  bool IsMark(int position, int offset) const {
    return IsInside(offset) && (At(marks, X(position, offset), Y(position, offset)) & Flag()) != 0;
  }
  bool IsInk(int position, int offset) const {
    return IsInside(offset) && At(image, X(position, offset), Y(position, offset)) == kInk;
  }
};

enum class BandInk { kNone, kMark, kOther };

struct BandColumn {
  BandInk ink;
  int markRows;
};

// What the band of three lines around the lane holds at `position`.
BandColumn InkInBand(const Lane& lane, int position) {
  BandColumn column{BandInk::kNone, 0};
  for (int offset = -1; offset <= 1; ++offset) {
    column.markRows += lane.IsMark(position, offset);
    if (column.ink == BandInk::kNone && lane.IsInk(position, offset)) column.ink = BandInk::kOther;
  }
  if (column.markRows > 0) column.ink = BandInk::kMark;
  return column;
}

struct Run {
  int first = -1, last = -1;
  int marks = 0;     // separate pieces of marks
  int otherInk = 0;  // positions where other ink, as where a rule crosses, joins the marks
};

// A rule is mostly its marks; where it runs into the letters of a line, they join it too.
bool IsDottedRule(const Run& run) {
  const int length = run.last - run.first + 1;
  return run.marks >= kFewestMarks && length >= kShortestRule && 4 * run.otherInk <= length;
}

// Runs of ink along the band, each gap no wider than twice the thickness of the mark before it.
template <class Visit>
void ForEachDottedRun(const Lane& lane, Visit visit) {
  Run run;
  int gap = 0;
  int thickness = 0;
  BandInk before = BandInk::kNone;
  for (int position = 0; position <= lane.Length(); ++position) {
    const BandColumn column = position < lane.Length() ? InkInBand(lane, position) : BandColumn{BandInk::kNone, 0};
    if (column.ink != BandInk::kNone) {
      if (run.first < 0) run = {position, position};
      if (column.ink == BandInk::kMark && before != BandInk::kMark) {
        ++run.marks;
        thickness = 0;
      }
      thickness = std::max(thickness, column.markRows);
      run.otherInk += column.ink == BandInk::kOther;
      run.last = position;
      gap = 0;
    } else if (run.first >= 0 && (++gap > std::max(kLeastGap, 2 * thickness) || position == lane.Length())) {
      if (IsDottedRule(run)) visit(run);
      run = {};
      thickness = 0;
    }
    before = column.ink;
  }
}

// Along a screen the lines a little to either side hold marks too.
bool RunsAlongScreen(const Lane& lane, const Run& run) {
  const auto hasMark = [&](int position, int first, int last) {
    for (int offset = first; offset <= last; ++offset) {
      if (lane.IsMark(position, offset)) return true;
    }
    return false;
  };
  int beside = 0;
  for (int position = run.first; position <= run.last; ++position) {
    beside += hasMark(position, -kScreenReach, -2) || hasMark(position, 2, kScreenReach);
  }
  return 4 * beside > run.last - run.first + 1;
}

// Paints the run with ink on the lines of the band where its marks lie.
void JoinRun(const Lane& lane, const Run& run, BoundedList<InclusiveBox>& joined) {
  const InclusiveBox stroke =
      MakeInclusiveBox(lane.X(run.first, -1), lane.X(run.last, 1), lane.Y(run.first, -1), lane.Y(run.last, 1));
  if (!IsFull(joined)) Append(joined, stroke);
  for (int offset = -1; offset <= 1; ++offset) {
    bool hasMark = false;
    for (int position = run.first; position <= run.last && !hasMark; ++position)
      hasMark = lane.IsMark(position, offset);
    if (!hasMark) continue;
    for (int position = run.first; position <= run.last; ++position) {
      At(lane.image, lane.X(position, offset), lane.Y(position, offset)) = kInk;
    }
  }
}

// `pieces` counts the marks that reach each line. A band with too few of them holds no rule, which spares most lines
// of a page a look.
void JoinDottedLines(ConstImageView marks, ImageView image, bool vertical, std::span<const int> pieces,
                     BoundedList<InclusiveBox>& joined) {
  for (int at = 0; at < std::ssize(pieces); ++at) {
    const int inBand = pieces[at] + (at > 0 ? pieces[at - 1] : 0) + (at + 1 < std::ssize(pieces) ? pieces[at + 1] : 0);
    if (inBand < kFewestMarks) continue;
    const Lane lane{marks, image, vertical, at};
    ForEachDottedRun(lane, [&](const Run& run) {
      if (!RunsAlongScreen(lane, run)) JoinRun(lane, run, joined);
    });
  }
}

}  // namespace

bool JoinDottedRules(ImageView image, BoundedList<InclusiveBox>& joined) {
  joined.count = 0;
  const ArenaMark mark;
  const ImageView marks = AllocWorkImage(image.width, image.height);
  const std::span<int> rowPieces = AllocWorkArray<int>(image.height);
  const std::span<int> columnPieces = AllocWorkArray<int>(image.width);
  ComponentBoxList boxes;
  if (!marks.pixels || rowPieces.empty() || columnPieces.empty() || !TakeWorkList(boxes, kMaxComponentBoxes)) {
    return false;
  }
  CopyImage(marks, image);
  // Larger components are left out early, so that the list holds the marks of a page full of text.
  const ComponentFilter small{.maxArea = (kThickestMark - 1) * (kLongestMark - 1)};
  if (!ListComponentBoxes(marks, small, BoxMerge::kNestedOnly, boxes)) return false;

  FillImage(marks, 0);
  std::ranges::fill(rowPieces, 0);
  std::ranges::fill(columnPieces, 0);
  for (const ComponentBox& box : boxes) {
    const uint8_t flags = (IsFlatMark(box) ? kFlatMark : 0) | (IsFlatMark(Transposed(box)) ? kUprightMark : 0);
    if (flags == 0) continue;
    for (int y = box.top; y <= box.bottom; ++y) {
      for (int x = box.left; x <= box.right; ++x) {
        if (At(image, x, y) == kInk) At(marks, x, y) |= flags;
      }
      rowPieces[y] += (flags & kFlatMark) != 0;
    }
    for (int x = box.left; x <= box.right; ++x) columnPieces[x] += (flags & kUprightMark) != 0;
  }
  // The marks of both are those of the image as it was.
  JoinDottedLines(marks, image, false, rowPieces, joined);
  JoinDottedLines(marks, image, true, columnPieces, joined);
  return true;
}

}  // namespace qavlexo
