#include "layout/lines/repair.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <tuple>

#include "base/arithmetic.h"
#include "layout/component_cover.h"
#include "layout/merging.h"
#include "layout/profiles.h"
#include "layout/size_statistics.h"
#include "layout/work_list.h"

namespace qavlexo {
namespace {

void NumberLineGroups(LineList& lines) {
  for (int position = 0; position < lines.count; ++position) lines[position].lineGroup = int16_t(position);
}

// Rounded; 0 for a block without lines.
int MeanSpanInBlock(std::span<const LayoutRegion> lines, int blockIndex) {
  int sum = 0;
  int count = 0;
  for (const LayoutRegion& line : lines) {
    if (line.blockIndex != blockIndex) continue;
    sum += SpanY(line);
    ++count;
  }
  return count > 0 ? (sum + count / 2) / count : 0;
}

int MeanSpan(std::span<const LayoutRegion> lines) {
  int sum = 0;
  for (const LayoutRegion& line : lines) sum += SpanY(line);
  return lines.empty() ? 0 : sum / int(lines.size());
}

template <class Records>
auto* FirstMeeting(const Records& records, const InclusiveBox& box) {
  const auto found = std::ranges::find_if(records, [&](const InclusiveBox& record) { return BoxesMeet(record, box); });
  return found == records.end() ? nullptr : &*found;
}

bool IsDropCap(const RegionRecord& component, const LayoutBlock& block, int blockTextHeight, int pageTextHeight) {
  return BoxesMeet(component, block) && Height(component) > 3 * blockTextHeight &&
         DifferByAtMost(component.left, block.left, pageTextHeight) &&
         DifferByAtMost(component.top, block.top, pageTextHeight);
}

bool IsFarTooTall(const LayoutRegion& line, const InkText& text, int blockMean, int pageMean) {
  constexpr int kCrowdOfSeveralLines = 80;
  return SpanY(line) > 2 * std::max(text.height, blockMean) ||
         (2 * SpanY(line) > 5 * std::max(text.height, pageMean) &&
          CountRegionsOverlappingRect(text.components, line) >= kCrowdOfSeveralLines);
}

// The first component that meets the line and stands nearly as tall; none when the line holds no such component.
const RegionRecord* TallComponentOf(const InkText& text, const LayoutRegion& line) {
  const auto tall = std::ranges::find_if(text.components, [&](const RegionRecord& component) {
    return BoxesMeet(component, line) && 4 * SpanY(component) > 3 * SpanY(line);
  });
  return tall == text.components.end() ? nullptr : &*tall;
}

InclusiveBox LeftOf(const InclusiveBox& component, const LayoutRegion& line) {
  return MakeInclusiveBox(line.left, component.left - 1, line.top, line.bottom);
}

InclusiveBox RightOf(const InclusiveBox& component, const LayoutRegion& line) {
  return MakeInclusiveBox(component.right + 1, line.right, line.top, line.bottom);
}

bool IsWideEnoughToCut(const InclusiveBox& beside, int textHeight) { return Width(beside) > 2 * textHeight; }

void SplitAtComponent(const InkText& text, const RegionRecord& tall, LayoutRegion& line, LineList& lines) {
  for (const InclusiveBox& beside : {LeftOf(tall, line), RightOf(tall, line)}) {
    if (IsWideEnoughToCut(beside, text.height)) {
      SegmentZoneLines(text.image, AsBoxRect(beside), line.blockIndex, lines);
    }
  }
  BoxOf(line) = tall;
}

// Heavy type set close leaves no blank row between its lines: the accents of one line and the descenders of the line
// above fill the rows between them with nearly as much ink as a line has on average, so that the cut by rows runs
// several lines together into one. The letters of each line still lie apart from those of the next, so such a line
// is cut again where the fewest letters cross a row, and there only when little ink lies in that row. A tall heading
// is not cut: its letters cross its middle rows.
struct RowCut {
  int row;
  int crossings;
  int ink;
};

// Typed lines run together are as wide as the longest of them; a stamp is much narrower.
constexpr int kLeastWidthOfRunInTextHeights = 25;

bool RunsLinesTogether(const InclusiveBox& line, int textHeight) {
  return textHeight > 0 && 2 * SpanY(line) > 5 * textHeight &&
         Width(line) >= kLeastWidthOfRunInTextHeights * textHeight;
}

int CountCrossings(std::span<const RegionRecord> members, int row) {
  return int(std::ranges::count_if(
      members, [=](const RegionRecord& member) { return member.top < row && member.bottom > row; }));
}

// The row of the fewest crossings, and of those the one of least ink, at least a letter's height from either end.
std::optional<RowCut> ThinnestRow(std::span<const RegionRecord> members, std::span<const uint16_t> ink, int top,
                                  int first, int last) {
  std::optional<RowCut> best;
  for (int row = first; row <= last; ++row) {
    const RowCut cut{row, CountCrossings(members, row), ink[row - top]};
    if (!best || std::tie(cut.crossings, cut.ink) < std::tie(best->crossings, best->ink)) best = cut;
  }
  return best;
}

bool IsGapBetweenLines(const RowCut& cut, std::span<const RegionRecord> members, std::span<const uint16_t> ink) {
  const int64_t total = std::accumulate(ink.begin(), ink.end(), int64_t{0});
  return 3 * cut.crossings <= int(members.size()) && 2 * int64_t{cut.ink} * int64_t(ink.size()) <= total;
}

// A stamp or a note in hand across a few typed words is no run of typed lines: it holds few pieces.
constexpr int kFewestLettersOfCutLine = 12;

bool HoldsLineOfLetters(std::span<const RegionRecord> members, int top, int bottom) {
  return std::ranges::count_if(members, [=](const RegionRecord& member) {
           return InRange((member.top + member.bottom) / 2, top, bottom);
         }) >= kFewestLettersOfCutLine;
}

// The marks over the letters of a heading set large lie apart from them as one line of close type lies apart from the
// next, and few letters cross the rows between them; but a row of marks is not as tall as the letters of its line,
// while a line of type is at least as tall. Both parts of a cut must be.
bool BothSidesAsTallAsLetters(const RowCut& cut, int top, int bottom, int letterHeight) {
  return cut.row - top >= letterHeight && bottom - cut.row >= letterHeight;
}

// The height of the line's middle piece by height: a letter's, as the marks and the pieces that run lines together
// are fewer than the letters.
int TypicalLetterHeight(std::span<const RegionRecord> members) {
  const ArenaMark mark;
  const std::span<int> heights = AllocWorkArray<int>(members.size());
  if (AnyMissing(heights) || heights.empty()) return 0;
  std::ranges::transform(members, heights.begin(), [](const RegionRecord& member) { return Height(member); });
  std::ranges::nth_element(heights, heights.begin() + heights.size() / 2);
  return heights[heights.size() / 2];
}

struct LetterHeights {
  int text;  // the page's
  int line;  // of the line's own letters
};

// Appends the rows `top` to `bottom` of `line`, cut at its gaps until no part is taller than two letters.
void AppendCutRows(const LayoutRegion& line, std::span<const RegionRecord> members, std::span<const uint16_t> ink,
                   int top, int bottom, LetterHeights heights, LineList& parts) {
  const int textHeight = heights.text;
  if (IsFull(parts)) return;
  const auto rows = ink.subspan(top - line.top, bottom - top + 1);
  const auto cut = SpanY(MakeInclusiveBox(line.left, line.right, top, bottom)) > 2 * textHeight
                       ? ThinnestRow(members, ink, line.top, top + textHeight, bottom - textHeight)
                       : std::nullopt;
  if (!cut || !IsGapBetweenLines(*cut, members, rows) || !HoldsLineOfLetters(members, top, cut->row - 1) ||
      !HoldsLineOfLetters(members, cut->row + 1, bottom) ||
      !BothSidesAsTallAsLetters(*cut, top, bottom, heights.line)) {
    LayoutRegion part = line;
    part.top = int16_t(top);
    part.bottom = int16_t(bottom);
    Append(parts, part);
    return;
  }
  AppendCutRows(line, members, ink, top, cut->row - 1, heights, parts);
  AppendCutRows(line, members, ink, cut->row + 1, bottom, heights, parts);
}

// False, with the line as it was, where no row parts it.
bool SplitRunTogetherLines(const InkText& text, LayoutRegion& line, LineList& lines) {
  const ArenaMark mark;
  BoundedList<RegionRecord> members;
  ProfileBuffer ink{};
  LineList parts;
  if (!TakeWorkList(members, text.components.size()) || !TakeWorkList(parts, kMaxLayoutRegions)) return false;
  for (const RegionRecord& component : text.components) {
    if (BoxesMeet(component, line)) Append(members, component);
  }
  const BoxRect box = AsBoxRect(line);
  AddZeroPerRow(text.image, box, std::span(ink).first(Height(box)));
  const LetterHeights heights{text.height, TypicalLetterHeight(Items(members))};
  AppendCutRows(line, Items(members), std::span(ink).first(Height(box)), line.top, line.bottom, heights, parts);
  BoxOf(line) = parts[0];
  for (const LayoutRegion& part : Items(parts).subspan(1)) {
    if (!IsFull(lines)) AppendLine(lines, part);
  }
  return parts.count > 1;
}

// Heavy type blots the letters of a few words into those of the line below, and the blot is as tall as the lines that
// the cut by rows ran together. Taken for the line's tall component, it would stand as a line of its own, two typed
// lines high, with its words as garbage, and both lines would come out in pieces on either side of it. Such a blot
// stands among the words of a wide run of lines, with typed words on both sides of it; an initial stands at the start
// of the lines beside it, and a picture set into the text at one end of them, and there the split at the component
// reads better than rows cut across it.
bool IsBlotAmongTypedWords(const RegionRecord& tall, const LayoutRegion& line, int textHeight) {
  return RunsLinesTogether(line, textHeight) && IsWideEnoughToCut(LeftOf(tall, line), textHeight) &&
         IsWideEnoughToCut(RightOf(tall, line), textHeight);
}

int64_t PixelArea(const InclusiveBox& box) { return int64_t{Width(box)} * Height(box); }

bool IsSameLineTwice(const LayoutRegion& a, const LayoutRegion& b) {
  return a.blockIndex == b.blockIndex && BoxesCross(a, b) &&
         10 * PixelArea(Intersection(a, b)) >= 9 * std::min(PixelArea(a), PixelArea(b));
}

bool AreInOneRow(const InclusiveBox& a, const InclusiveBox& b, int textHeight) {
  return FacingDistanceX(a, b) <= textHeight && DifferByAtMost(a.top, b.top, textHeight) &&
         DifferByAtMost(a.bottom, b.bottom, textHeight);
}

// The first line in the first block that meets both the box and a line.
const LayoutRegion* LineOfEnclosingBlock(const InclusiveBox& box, std::span<const LayoutBlock> blocks,
                                         std::span<const LayoutRegion> lines) {
  for (const LayoutBlock& block : blocks) {
    if (!BoxesMeet(block, box)) continue;
    if (const LayoutRegion* line = FirstMeeting(lines, block)) return line;
  }
  return nullptr;
}

// The blank space that cuts text into blocks may take the end of a line, or all of it but its start, when the lines
// are far apart: what is left over in the row of a line and close beside it belongs to that line.
bool ContinuesRowOf(const InclusiveBox& box, const LayoutRegion& line, int textHeight) {
  return line.kind == LayoutRegionKind::kHorizontalText && GapX(line, box) <= textHeight &&
         DifferByAtMost(line.top, box.top, textHeight) && DifferByAtMost(line.bottom, box.bottom, textHeight);
}

LayoutRegion* LineContinuedBy(const InclusiveBox& leftover, std::span<LayoutRegion> lines, int textHeight) {
  const auto found =
      std::ranges::find_if(lines, [&](const LayoutRegion& line) { return ContinuesRowOf(leftover, line, textHeight); });
  return found == lines.end() ? nullptr : &*found;
}

struct SizedLine : LayoutRegion {
  bool isThin;
};

bool AreSlicesOfOneLine(const SizedLine& a, const SizedLine& b, int widestGap) {
  return a.isThin && b.isThin && a.blockIndex == b.blockIndex && FacingDistanceY(a, b) <= widestGap &&
         (DifferByAtMost(a.left, b.left, 2 * widestGap) || DifferByAtMost(a.right, b.right, 2 * widestGap));
}

bool ShareRow(const InclusiveBox& a, const InclusiveBox& b) {
  return InRange(CentreY(a), b.top, b.bottom) || InRange(CentreY(b), a.top, a.bottom);
}

bool ComesBeforeInBlock(const LayoutRegion& line, const LayoutRegion& other) {
  if (line.blockIndex != other.blockIndex) return false;
  if (line.kind == LayoutRegionKind::kVerticalText) {
    return ShareRow(Transposed(line), Transposed(other)) ? line.top < other.top : line.left > other.left;
  }
  return ShareRow(line, other) ? line.left < other.left : line.top < other.top;
}

}  // namespace

void SplitOffDropCaps(const InkText& text, std::span<const LayoutBlock> blocks, LineList& drops) {
  for (int index = 0; index < int(blocks.size()); ++index) {
    const LayoutBlock& block = blocks[index];
    const int blockTextHeight = FindDominantHeightInBox(text.components, block);
    if (blockTextHeight <= 0) continue;
    for (const RegionRecord& component : text.components) {
      if (IsFull(drops) || !IsDropCap(component, block, blockTextHeight, text.height)) continue;
      FillImage(Crop(text.image, AsBoxRect(component)), kPaper);
      AppendLine(drops, MakeLayoutRegion(component, KindOfLines(block), index));
    }
  }
}

void AppendDropCaps(std::span<const LayoutRegion> drops, std::span<const LayoutBlock> blocks, LineList& lines) {
  for (LayoutRegion drop : drops) {
    drop.blockIndex = blocks[drop.blockIndex].zoneNumber;
    if (drop.blockIndex != kNoZoneNumber) AppendLine(lines, drop);
  }
}

void SplitTallLinesAtComponents(const InkText& text, LineList& lines) {
  // Zone numbers are handed out to blocks with lines only, so there are no more of them than lines.
  std::array<int, kMaxLayoutRegions> blockMeans{};
  for (const LayoutRegion& line : lines) blockMeans[line.blockIndex] = MeanSpanInBlock(Items(lines), line.blockIndex);
  const int pageMean = MeanSpan(Items(lines));

  for (int position = 0; position < lines.count; ++position) {
    LayoutRegion& line = lines[position];
    const RegionRecord* tall =
        IsFarTooTall(line, text, blockMeans[line.blockIndex], pageMean) ? TallComponentOf(text, line) : nullptr;
    if (tall && !IsBlotAmongTypedWords(*tall, line, text.height)) {
      SplitAtComponent(text, *tall, line, lines);
      continue;
    }
    if (RunsLinesTogether(line, text.height) && SplitRunTogetherLines(text, line, lines)) continue;
    if (tall) SplitAtComponent(text, *tall, line, lines);
  }
}

void MergeBlockLines(LineList& lines) {
  UniteWhere(lines, IsSameLineTwice);
  NumberLineGroups(lines);
}

LayoutStatus GroupLeftoverComponents(const InkText& text, std::span<const LayoutBlock> blocks, LineList& lines) {
  const ArenaMark mark;
  BoundedList<InclusiveBox> leftovers;
  if (!TakeWorkList(leftovers, text.components.size())) return LayoutStatus::kArenaExhausted;
  const std::span<LayoutRegion> foundLines = Items(lines);
  for (const RegionRecord& component : text.components) {
    if (!FirstMeeting(foundLines, component)) Append(leftovers, component);
  }
  UniteWhere(leftovers, [&](const InclusiveBox& a, const InclusiveBox& b) { return AreInOneRow(a, b, text.height); });

  for (const InclusiveBox& leftover : leftovers) {
    if (LayoutRegion* continued = LineContinuedBy(leftover, foundLines, text.height)) {
      GrowToCover(*continued, leftover);
    } else if (const LayoutRegion* line = LineOfEnclosingBlock(leftover, blocks, foundLines)) {
      AppendLine(lines, MakeLayoutRegion(leftover, LayoutRegionKind::kHorizontalText, line->blockIndex));
    }
  }
  return LayoutStatus::kOk;
}

void JoinLinesOfOneRow(int first, int textHeight, LineList& lines) {
  for (int index = first; index < lines.count; ++index) {
    const LayoutRegion& joined = lines[index];
    for (LayoutRegion& line : lines) {
      if (&line == &joined || joined.kind != LayoutRegionKind::kHorizontalText ||
          !ContinuesRowOf(joined, line, textHeight)) {
        continue;
      }
      GrowToCover(line, joined);
      RemoveAt(lines, index--);
      break;
    }
  }
}

LayoutStatus MergeThinLinesInBlocks(int lineGap, LineList& lines) {
  const ArenaMark mark;
  BoundedList<SizedLine> sized;
  if (!TakeWorkList(sized, lines.count)) return LayoutStatus::kArenaExhausted;
  for (const LayoutRegion& line : lines) {
    Append(sized, {line, line.kind == LayoutRegionKind::kHorizontalText &&
                             10 * SpanY(line) <= 6 * MeanSpanInBlock(Items(lines), line.blockIndex)});
  }
  UniteWhere(sized, [=](const SizedLine& a, const SizedLine& b) { return AreSlicesOfOneLine(a, b, lineGap / 4); });

  lines.count = 0;
  for (const SizedLine& line : sized) AppendLine(lines, line);
  return LayoutStatus::kOk;
}

void MoveLinesIntoPlace(LineList& lines) {
  for (LayoutRegion* line = lines.begin(); line != lines.end(); ++line) {
    LayoutRegion* const place =
        std::find_if(lines.begin(), line, [&](const LayoutRegion& other) { return ComesBeforeInBlock(*line, other); });
    std::rotate(place, line, line + 1);
  }
  NumberLineGroups(lines);
}

}  // namespace qavlexo
