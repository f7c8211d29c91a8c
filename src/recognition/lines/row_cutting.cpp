#include "base/language.h"
#include "recognition/cells/box_trimming.h"
#include "recognition/lines/box_cutting.h"

namespace qavlexo {
namespace {

// Cuts the parts of a band, one for each strip, at the columns that no stroke crosses. A piece starts one column before
// its ink and has the rows of the part in which it ends.
struct ColumnCutter {
  ConstImageView bitmap;
  bool uncrossedInkOpens;  // whether a sliver that no stroke runs through makes a piece
  BoxList pieces;
  int pieceStart = 0;
  std::optional<int> runningEnd;  // of the open piece
  bool overflowed = false;
};

void ClosePiece(ColumnCutter& cutter, const BoxRect& part, int end) {
  cutter.overflowed |= !Append(cutter.pieces, MakeBoxRect(cutter.pieceStart, end, part.top, part.bottom));
  cutter.pieceStart = end;
  cutter.runningEnd.reset();
}

void CutPart(ColumnCutter& cutter, const BoxRect& part) {
  for (int x = part.left + 1; x < part.right - 1; ++x) {
    if (IsColumnCrossed(cutter.bitmap, x, part.top + 2, part.bottom - 1)) {
      cutter.runningEnd = x;
      continue;
    }
    const bool hasInk = !IsColumnBlank(cutter.bitmap, x, part.top + 2, part.bottom - 1);
    if (cutter.runningEnd) {
      if (hasInk && IsColumnBlank(cutter.bitmap, x + 1, part.top + 1, part.bottom)) ++x;
      ClosePiece(cutter, part, x);
    } else {
      cutter.pieceStart = hasInk ? x - 1 : x;
      if (hasInk && cutter.uncrossedInkOpens) cutter.runningEnd = x + 1;
    }
  }
}

// The walk ends two columns short of the band's right edge, so a piece can still be open there in two ways: a stroke
// crosses the last column walked, or ink that no stroke crosses opened it in that column. The second is a mark no more
// than two columns wide at the very end of the line, most often a faint full stop or comma, or the thin stem of a last
// l; closing only the first would lose it with no trace in the line. Such a mark stands close after the last letter;
// one further out than half the band's height is a speck of the paper at the edge of the zone, and stays out.
bool IsOpenAtBandEnd(const ColumnCutter& cutter, const BoxRect& part) {
  if (cutter.runningEnd == part.right - 2) return true;
  if (cutter.runningEnd != part.right - 1) return false;
  const int lastEnd = cutter.pieces.count > 0 ? cutter.pieces[cutter.pieces.count - 1].right : part.left;
  return part.right - 2 - lastEnd <= Height(part) / 2;
}

// False when there are too many pieces.
bool CutParts(ConstImageView bitmap, std::span<const BoxRect> parts, bool uncrossedInkOpens, BoxList& pieces) {
  ColumnCutter cutter{bitmap, uncrossedInkOpens, {pieces.slots}};
  for (size_t i = 0; i < parts.size(); ++i) {
    const BoxRect& part = parts[i];
    if (i == 0 || parts[i - 1].right < part.left) {
      if (cutter.runningEnd) ClosePiece(cutter, parts[i - 1], parts[i - 1].right);
      cutter.pieceStart = part.left;
    }
    CutPart(cutter, part);
    if (i + 1 == parts.size() && IsOpenAtBandEnd(cutter, part)) ClosePiece(cutter, part, part.right);
  }
  pieces = cutter.pieces;
  return !cutter.overflowed;
}

// The sparse row between the text and an underline at the bottom of the part.
std::optional<int> FindGapAboveUnderline(ConstImageView bitmap, const BoxRect& part) {
  const int highest = std::max<int>(part.top, part.bottom - std::max(10, Height(part) / 4));
  const int gapLimit = IsCjk(g_languageId) ? (Width(part) + 4) / 8 : Width(part) / 20;
  const auto ink = [&](int y) { return CountRowInk(bitmap, y, part.left, part.right); };
  int y = part.bottom - 1;
  while (y >= highest && ink(y) < 3 * Width(part) / 5) --y;
  for (--y; y >= highest; --y) {
    if (ink(y) < gapLimit) return y;
  }
  return std::nullopt;
}

// An underline joins a whole band into one piece: cuts again above it.
bool RecutSingleSegmentBand(ConstImageView bitmap, std::span<const BoxRect> parts, BoxList& pieces) {
  std::array<BoxRect, kMaxStrips> slots;
  BoxList lifted{slots};
  for (const BoxRect& part : parts) {
    if (const std::optional<int> gap = FindGapAboveUnderline(bitmap, part)) {
      Append(lifted, MakeBoxRect(part.left, part.right, part.top, *gap));
    }
  }
  return CutParts(bitmap, Items(lifted), false, pieces) && pieces.count > 1;
}

bool CanBeCharacter(const BoxRect& piece) {
  return Width(piece) >= 3 && (Height(piece) > 13 || 2 * Height(piece) >= Width(piece));
}

bool AppendCharBoxes(ConstImageView bitmap, std::span<const BoxRect> parts, int stripCount, BoxList& boxes) {
  std::array<BoxRect, kMaxPiecesPerCut> slots;
  BoxList pieces{slots};
  if (!CutParts(bitmap, parts, true, pieces)) return false;
  if (pieces.count == 1) {
    const BoxRect only = pieces[0];
    const bool recut = Width(only) > 3 * Height(only) && RecutSingleSegmentBand(bitmap, parts, pieces);
    if (!recut && (stripCount > 1 || Width(only) > 3 * Height(only) / 2)) return false;
  }
  for (const BoxRect& piece : pieces) {
    if (!CanBeCharacter(piece)) continue;
    BoxRect box = MakeBoxRect(piece.left + 1, piece.right, piece.top + 1, piece.bottom);
    ShrinkRectToInk(bitmap, box);
    if (!Append(boxes, box)) return false;
  }
  return true;
}

bool MayHoldRule(ConstImageView bitmap, const BoxRect& box, const BoxRect& line) {
  const bool strokeOfIdeograph =
      IsCjk(g_languageId) && Width(box) < 2 * Height(line) && line.bottom - box.bottom >= Height(line) / 4;
  return Width(box) > bitmap.width / 4 && Width(box) > 3 * Height(box) && !strokeOfIdeograph;
}

// True when the box held a rule. One near its top takes the top with it.
bool EraseRules(ImageView bitmap, BoxRect& box) {
  bool found = false;
  for (int y = box.top + 2; y <= box.bottom - 2; ++y) {
    if (CountRowInk(bitmap, y, box.left + 1, box.right) < 7 * Width(box) / 8) continue;
    found = true;
    EraseInk(bitmap, MakeBoxRect(box.left, box.right, y - 1, y + 2));
    if (y < box.top + Height(box) / 4) {
      y += 2;
      box.top = y;
    }
  }
  return found;
}

bool IsFullRow(ConstImageView bitmap, const BoxRect& box, int y) {
  return CountRowInk(bitmap, y, box.left + 1, box.right) >= 7 * Width(box) / 8;
}

// Calls `visit(left, right, carried)` for each run of ink in row `soft`, where `carried` tells whether any of it
// continues inward, into the next row from the rule.
template <typename Visit>
void ForEachSoftRun(ConstImageView bitmap, const BoxRect& line, int soft, int step, Visit visit) {
  for (int x = line.left; x < line.right;) {
    if (!IsInk(bitmap, x, soft)) {
      ++x;
      continue;
    }
    bool carried = false;
    int end = x;
    for (; end < line.right && IsInk(bitmap, end, soft); ++end) carried = carried || IsInk(bitmap, end, soft + step);
    visit(x, end, carried);
    x = end;
  }
}

// A soft row beside a rule holds either the rule's own ragged edge, which shows between the letters too, or only the
// ink of the letters standing on it. In the second every run that a letter carries is its foot or its top, and stays
// whole: the thin foot of an L joins its stem at one end only, and judged pixel by pixel it would go all but that end.
// In the first, told by any ink that nothing carries, only what the letters carry stays, pixel by pixel, for there the
// edge runs on from a letter's end along the rule. What nothing carries goes in both.
void EraseSoftRow(ImageView bitmap, const BoxRect& line, int soft, int step) {
  bool ruleEdge = false;
  ForEachSoftRun(bitmap, line, soft, step, [&](int, int, bool carried) { ruleEdge = ruleEdge || !carried; });
  ForEachSoftRun(bitmap, line, soft, step, [&](int left, int right, bool carried) {
    if (carried && !ruleEdge) return;
    for (int x = left; x < right; ++x) {
      if (!IsInk(bitmap, x, soft + step)) EraseInk(bitmap, MakeBoxRect(x, x + 1, soft, soft + 1));
    }
  });
}

constexpr int kSoftRowsBesideRule = 2;

// The rows along the edge of a line that belong to a rule cut through: as many as two of its soft outer edge, then
// the rows as full as a rule, no more than a quarter of the line. None when no full row lies so near the edge.
struct RuleRows {
  int outer = 0;
  int full = 0;
};

RuleRows FindRuleAlongEdge(ConstImageView bitmap, const BoxRect& line, int edge, int step) {
  for (int outer = 0; outer <= kSoftRowsBesideRule; ++outer) {
    int full = 0;
    while (full < Height(line) / 4 && IsFullRow(bitmap, line, edge + (outer + full) * step)) ++full;
    if (full > 0) return {outer, full};
  }
  return {};
}

// A table's cell cut out right under a rule, or right above one, keeps some rows of it along its edge, where the
// search for rules inside a box does not look. There it joins the tops of all the letters that touch it, and each
// comes out with a bar across it, which no classifier reads. Rows along the edge as full as a rule are one, as long
// as they are no more than a quarter of the line, and so are the rows of its outer edge beyond them, where no letter
// of the line reaches; of the two softer rows on the inner side, what no letter carries goes too.
void EraseRuleAlongEdge(ImageView bitmap, const BoxRect& line, int edge, int step) {
  const RuleRows rule = FindRuleAlongEdge(bitmap, line, edge, step);
  if (rule.full == 0) return;
  for (int row = 0; row < rule.outer + rule.full; ++row) {
    const int y = edge + row * step;
    EraseInk(bitmap, MakeBoxRect(line.left, line.right, y, y + 1));
  }
  // From the row furthest from the rule inwards, so that a clump of two rows goes whole.
  const int y = edge + (rule.outer + rule.full) * step;
  for (int soft = y + (kSoftRowsBesideRule - 1) * step; soft != y - step; soft -= step) {
    EraseSoftRow(bitmap, line, soft, step);
  }
}

// A short line, such as the head of a narrow column, may hold two letters and no more. The bar of a letter never
// reaches past the letter, so full rows along the edge that run on across a column between two letters, blank in all
// the other rows of the line, are a rule that the letters touch.
bool RuleJoinsLettersAlongEdge(ConstImageView bitmap, const BoxRect& line, int edge, int step) {
  const RuleRows rule = FindRuleAlongEdge(bitmap, line, edge, step);
  if (rule.full == 0) return false;
  // A rule may run along the other edge as well, and cross the same column.
  const auto clearOf = [&](int from, int inwards) {
    const RuleRows rows = FindRuleAlongEdge(bitmap, line, from, inwards);
    return rows.full == 0 ? 0 : rows.outer + rows.full + kSoftRowsBesideRule;
  };
  const int restTop = line.top + clearOf(line.top, 1);
  const int restBottom = line.bottom - clearOf(line.bottom - 1, -1);
  if (restTop >= restBottom) return false;
  const auto isBlankElsewhere = [&](int x) { return IsColumnBlank(bitmap, x, restTop, restBottom); };
  const auto isCrossedByRule = [&](int x) {
    for (int row = rule.outer; row < rule.outer + rule.full; ++row) {
      if (!IsInk(bitmap, x, edge + row * step)) return false;
    }
    return true;
  };
  int first = line.left;
  int last = line.right - 1;
  while (first < last && isBlankElsewhere(first)) ++first;
  while (last > first && isBlankElsewhere(last)) --last;
  // The ink right beside the blank, on each side, is as tall as a letter: a serif hanging from the end of a bar is not,
  // though the stem of the letter stands just beyond it, nor are the serifs at the ends of two arms, one above the
  // other.
  const auto isTallInk = [&](int left, int right) {
    int rows = 0;
    for (int y = restTop; y < restBottom; ++y) rows += !IsRowBlank(bitmap, y, left, right);
    return 2 * rows >= restBottom - restTop;
  };
  const auto isTallBefore = [&](int x) {
    int left = x;
    while (left > first && !isBlankElsewhere(left - 1)) --left;
    return isTallInk(left, x);
  };
  const auto isTallFrom = [&](int x) {
    int right = x;
    while (right <= last && !isBlankElsewhere(right)) ++right;
    return isTallInk(x, right);
  };
  // The blank between two letters is crossed all the way; inside an E, an L or a 7 the bar that reaches out over it
  // stops short of the next letter, and the gap after it is not.
  for (int x = first + 1; x < last;) {
    if (!isBlankElsewhere(x)) {
      ++x;
      continue;
    }
    const int start = x;
    bool crossed = true;
    for (; x < last && isBlankElsewhere(x); ++x) crossed = crossed && isCrossedByRule(x);
    if (crossed && isTallBefore(start) && isTallFrom(x)) return true;
  }
  return false;
}

// A line wider than twice its height holds more than one letter, so that no letter's bar spans it. In a table's cell
// a shorter line is cleared of a rule too, where the rule joins two letters.
void EraseRulesAlongEdges(ImageView bitmap, const BoxRect& line, LineSource source) {
  if (Height(line) < 8) return;
  const bool isWide = Width(line) > 2 * Height(line);
  const auto mayErase = [&](int edge, int step) {
    return isWide || (source == LineSource::kTableCell && RuleJoinsLettersAlongEdge(bitmap, line, edge, step));
  };
  if (mayErase(line.top, 1)) EraseRuleAlongEdge(bitmap, line, line.top, 1);
  if (mayErase(line.bottom - 1, -1)) EraseRuleAlongEdge(bitmap, line, line.bottom - 1, -1);
}

// The pieces of a box that was cut again stand at the end; this takes them back to its place.
void OrderLeftToRight(std::span<BoxRect> boxes) {
  for (size_t i = 1; i < boxes.size(); ++i) {
    if (boxes[i].left + boxes[i].right >= boxes[i - 1].left + boxes[i - 1].right) continue;
    size_t place = i;
    while (place > 0 && boxes[place - 1].right > boxes[i].left) --place;
    std::rotate(boxes.begin() + place, boxes.begin() + i, boxes.begin() + i + 1);
  }
}

}  // namespace

bool IsColumnCrossed(ConstImageView bitmap, int x, int top, int bottom) {
  for (int y = top; y < bottom; ++y) {
    if (IsInk(bitmap, x, y) && !IsColumnBlank(bitmap, x - 1, y - 1, y + 2) &&
        !IsColumnBlank(bitmap, x + 1, y - 1, y + 2)) {
      return true;
    }
  }
  return false;
}

bool CutLineIntoCharBoxes(ImageView bitmap, const BoxRect& line, const BandDivision& division, BoxList& boxes,
                          LineSource source) {
  const int first = boxes.count;
  EraseRulesAlongEdges(bitmap, line, source);
  if (!AppendCharBoxes(bitmap, {&line, 1}, division.stripCount, boxes)) {
    // An underline that descenders run through leaves no gap to cut above, and so a single piece.
    BoxRect rest = line;
    return boxes.count == first && Width(line) > 3 * Height(line) && EraseRules(bitmap, rest) &&
           CutLineIntoCharBoxes(bitmap, rest, division, boxes, source);
  }
  for (int i = first; i < boxes.count;) {
    BoxRect box = boxes[i];
    if (!MayHoldRule(bitmap, box, line) || !EraseRules(bitmap, box)) {
      ++i;
      continue;
    }
    if (!CutLineIntoCharBoxes(bitmap, box, division, boxes, source)) return false;
    RemoveAt(boxes, i);
  }
  OrderLeftToRight(Items(boxes).subspan(first));
  return true;
}

bool CutBandIntoCharBoxes(ConstImageView bitmap, const BandDivision& division, int band, BoxList& boxes) {
  std::array<BoxRect, kMaxStrips> parts;
  for (int i = 0; i < division.stripCount; ++i) {
    const Strip& strip = division.strips[i];
    parts[i] = {strip.extent.start, strip.extent.end, strip.bands[band].start, strip.bands[band].end};
  }
  return AppendCharBoxes(bitmap, std::span(parts).first(division.stripCount), division.stripCount, boxes);
}

}  // namespace qavlexo
