#include "layout/lines/turned_text.h"

#include <algorithm>

#include "base/work_arena.h"
#include "layout/box_relations.h"
#include "layout/regions/regions.h"

namespace qavlexo {
namespace {

// Turned lines run down the page for more than a few characters, and a stamp of a few of them is still taller than
// wide; a page number or a short figure, however its ink falls apart, is neither.
constexpr int kLeastRunTextHeights = 3;
constexpr int kLeastPieces = 3;

// Characters in a row stand beside one another, sharing at least half the height of the lower one, with no more than a
// third of the text height between them: the digits of a figure and the letters of a word always do. Turned, they
// stand one above the other instead.
constexpr int kBesideGapDivisor = 3;

// Upright letters and digits are taller than wide (5 to 4) and at least two thirds of the text height. Where they make
// half of a column's pieces, it is a column of single characters, one to a row, and is read; turned letters lie on
// their side, and a faint stamp falls apart into pieces smaller than that.
constexpr int kUprightHeightFifths = 5;
constexpr int kUprightWidthFourths = 4;
constexpr int kUprightLeastHeightThirds = 3;

bool IsLongColumn(const LayoutBlock& block, int textHeight) {
  return Height(block) >= kLeastRunTextHeights * textHeight && Height(block) > Width(block);
}

bool LiesIn(const RegionRecord& component, const InclusiveBox& box) {
  return component.left >= box.left && component.right <= box.right && component.top >= box.top &&
         component.bottom <= box.bottom;
}

bool StandBeside(const RegionRecord& a, const RegionRecord& b, int textHeight) {
  const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top) + 1;
  return 2 * shared >= std::min(Height(a), Height(b)) && GapX(a, b) <= textHeight / kBesideGapDivisor + 1;
}

// Turned, the letters of a word stand one above the other as closely as they stood side by side, sharing half the
// width of the narrower; the rows of a column of single characters or symbols stand a line's leading apart, and the
// capitals, digits and marks among them are often as wide as they are tall, so that their shape alone does not tell
// them from letters lying on their side.
bool StandAbove(const RegionRecord& upper, const RegionRecord& lower, int textHeight) {
  const int shared = std::min(upper.right, lower.right) - std::max(upper.left, lower.left) + 1;
  return 2 * shared >= std::min(Width(upper), Width(lower)) && lower.top > upper.top &&
         GapY(upper, lower) <= textHeight / kBesideGapDivisor + 1;
}

bool IsUprightCharacter(const RegionRecord& component, int textHeight) {
  return kUprightWidthFourths * Height(component) > kUprightHeightFifths * Width(component) &&
         kUprightLeastHeightThirds * Height(component) >= 2 * textHeight;
}

// The pieces come in the order of their top rows, so the letters of a row lie close together in the list, and the
// search for a neighbour goes out from the piece itself.
bool HasNeighbourBeside(std::span<const RegionRecord> pieces, size_t index, int textHeight) {
  for (size_t step = 1; step <= index || index + step < pieces.size(); ++step) {
    if (step <= index && StandBeside(pieces[index], pieces[index - step], textHeight)) return true;
    if (index + step < pieces.size() && StandBeside(pieces[index], pieces[index + step], textHeight)) return true;
  }
  return false;
}

// The pieces come in the order of their top rows, so the search for one below ends at the first piece that starts
// farther down than the widest gap allowed.
bool HasNeighbourBelow(std::span<const RegionRecord> pieces, size_t index, int textHeight) {
  const int lowestTop = pieces[index].bottom + textHeight / kBesideGapDivisor + 1;
  for (size_t next = index + 1; next < pieces.size() && pieces[next].top <= lowestTop; ++next) {
    if (StandAbove(pieces[index], pieces[next], textHeight)) return true;
  }
  return false;
}

// Half of the pieces have one of the same word below them, as the letters of turned lines do.
bool StandsInColumns(std::span<const RegionRecord> pieces, int textHeight) {
  int64_t stacked = 0;
  for (size_t index = 0; index < pieces.size() && 2 * stacked < std::ssize(pieces); ++index) {
    stacked += HasNeighbourBelow(pieces, index, textHeight);
  }
  return 2 * stacked >= std::ssize(pieces);
}

bool HoldsNoRows(std::span<const RegionRecord> pieces, int textHeight) {
  const auto count = std::ssize(pieces);
  const auto upright =
      std::ranges::count_if(pieces, [&](const RegionRecord& piece) { return IsUprightCharacter(piece, textHeight); });
  if (2 * upright >= count) return false;
  // Stops once half of the pieces have a neighbour.
  int64_t inRows = 0;
  for (size_t index = 0; index < pieces.size() && 2 * inRows < count; ++index) {
    inRows += HasNeighbourBeside(pieces, index, textHeight);
  }
  return 2 * inRows < count && StandsInColumns(pieces, textHeight);
}

// Only this rule turns a block of a page set in rows into a column.
bool IsSetAside(const LayoutBlock& block) { return block.direction == TextDirection::kVertical; }

// The gaps between the words of a turned stamp cut it into blocks, and those beyond the first may be too short to
// judge by their shape: a block that lies within the columns of one set aside, no farther from it than a long column is
// tall at least, is judged by its pieces alone, however few.
bool ContinuesTurnedColumn(const LayoutBlock& block, std::span<const LayoutBlock> blocks, int textHeight) {
  return std::ranges::any_of(blocks, [&](const LayoutBlock& column) {
    return IsSetAside(column) && block.left >= column.left && block.right <= column.right &&
           GapY(block, column) <= kLeastRunTextHeights * textHeight;
  });
}

// Lays the ink of a block that holds no rows aside, and says whether it did.
LayoutStatus SetAsideIfTurned(InkText& text, LayoutBlock& block, int leastPieces, bool& setAside) {
  const ArenaMark mark;
  const auto inBlock = [&](const RegionRecord& component) { return LiesIn(component, block); };
  const auto count = std::ranges::count_if(text.components, inBlock);
  setAside = false;
  if (count < leastPieces) return LayoutStatus::kOk;
  const std::span<RegionRecord> pieces = AllocWorkArray<RegionRecord>(size_t(count));
  if (AnyMissing(pieces)) return LayoutStatus::kArenaExhausted;
  std::ranges::copy_if(text.components, pieces.begin(), inBlock);
  if (!HoldsNoRows(pieces, text.height)) return LayoutStatus::kOk;

  setAside = true;
  block.direction = TextDirection::kVertical;
  for (const RegionRecord& piece : pieces) FillImage(Crop(text.image, AsBoxRect(piece)), kPaper);
  return LayoutStatus::kOk;
}

}  // namespace

LayoutStatus SetAsideTurnedBlocks(InkText& text, std::span<LayoutBlock> blocks, BoundedList<RegionRecord>& pictures) {
  int setAsideCount = 0;
  for (int before = -1; before != setAsideCount;) {
    before = setAsideCount;
    for (LayoutBlock& block : blocks) {
      if (IsSetAside(block)) continue;
      const bool isLong = IsLongColumn(block, text.height);
      if (!isLong && !ContinuesTurnedColumn(block, blocks, text.height)) continue;
      bool setAside = false;
      const auto status = SetAsideIfTurned(text, block, isLong ? kLeastPieces : 1, setAside);
      if (Failed(status)) return status;
      if (!setAside) continue;
      ++setAsideCount;
      RegionRecord figure{};
      static_cast<InclusiveBox&>(figure) = block;
      figure.kind = PageBlockKind::kTableCandidate;
      Append(pictures, figure);
    }
  }
  if (setAsideCount == 0) return LayoutStatus::kOk;

  // The components that stay are copied out, as the list is shared with the stages before.
  const auto staysText = [&](const RegionRecord& component) {
    return std::ranges::none_of(
        blocks, [&](const LayoutBlock& block) { return IsSetAside(block) && LiesIn(component, block); });
  };
  const auto keptCount = std::ranges::count_if(text.components, staysText);
  const std::span<RegionRecord> kept = AllocWorkArray<RegionRecord>(size_t(keptCount));
  if (keptCount > 0 && AnyMissing(kept)) return LayoutStatus::kArenaExhausted;
  std::ranges::copy_if(text.components, kept.begin(), staysText);
  text.components = kept;
  return LayoutStatus::kOk;
}

}  // namespace qavlexo
