// What a component or a group is, as far as its box and its edges tell.
#include "base/language.h"
#include "layout/edges/zoning.h"
#include "layout/size_statistics.h"

namespace qavlexo::zoning {
namespace {

constexpr int kLeastTextSize = 8;

auto HasKind(int16_t kind) {
  return [kind](const Piece& piece) { return piece.kind == kind; };
}

// The loose pieces and those of the kind itself that lie inside one of that kind.
void MarkInside(Pieces pieces, int16_t kind, int16_t innerKind) {
  MarkContained(
      pieces, HasKind(kind), [kind](const Piece& piece) { return IsLoose(piece) || piece.kind == kind; }, innerKind);
}

bool CannotBeGlyph(const Piece& piece) {
  const int width = Width(piece);
  const int height = Height(piece);
  const bool isHairline = std::min(width, height) <= 2;
  const bool isTiny = std::max(width, height) <= 5;
  if (height > kTallestGlyph || (height >= 20 * width && width <= 5 && height >= 128)) return true;
  // Japanese rejects a piece that is either a hairline or tiny, Korean only one that is both. A
  // piece of 2 by 30 is dropped in the first case and kept in the second.
  if (g_languageId == LanguageId::kJapanese) return Area(piece) > 17 * piece.pixelCount || isHairline || isTiny;
  return IsKorean(g_languageId) && isHairline && isTiny;
}

int TextSize(Pieces pieces) {
  const int dominant = FindDominantHeight(pieces);
  const int mean = ComputeMeanHeight(pieces);
  // The mean takes over once it reaches one and a half times the dominant height: with 20
  // dominant, a mean of 29 gives 20 and a mean of 30 gives 30.
  return dominant < kLeastTextSize || 2 * mean >= 3 * dominant ? mean : dominant;
}

bool IsTallOutline(const Piece& piece, int textSize) {
  return (Height(piece) >= 6 * textSize && Area(piece) >= 4 * piece.pixelCount) ||
         (Height(piece) >= 11 * textSize && Area(piece) >= 3 * piece.pixelCount);
}

// With text of size 10 on an image of 700 by 900, the piece must be at least 40 high, end left of
// column 200 and end above row 95.
bool IsDropCap(const Piece& piece, int textSize, const BoxRect& image) {
  return Height(piece) >= 4 * textSize && 7 * piece.right < 2 * Width(image) &&
         piece.bottom < std::min(2 * Height(image) / 3, 19 * textSize / 2);
}

// Pixels between the edges that have exactly one neighbour like themselves.
int CountPictureEndPoints(ConstImageView edgeMap, const InclusiveBox& box) {
  const auto isClear = [&](int x, int y) { return IsInside(edgeMap, x, y) && At(edgeMap, x, y) != kInk; };
  int endPoints = 0;
  for (int y = box.top + 1; y <= box.bottom; ++y) {
    for (int x = box.left + 1; x <= box.right; ++x) {
      if (!isClear(x, y)) continue;
      // Starts at -1 because the three rows below also count the pixel itself.
      int clearAround = -1;
      for (int row = y - 1; row <= y + 1; ++row)
        clearAround += isClear(x - 1, row) + isClear(x, row) + isClear(x + 1, row);
      endPoints += clearAround == 1;
    }
  }
  return endPoints;
}

// A linear discriminant; text scores 0 or more.
double ScorePictureDiscriminant(const Piece& piece, int endPoints) {
  const double height = SpanY(piece);
  const double sides = SpanX(piece) + height;
  const double area = SpanX(piece) * height;
  return 0.160013344 * piece.fill / sides - (0.036288686 * height / 12 + 0.000252498 * piece.fill / 3) +
         4.864147891 * endPoints / sides + 112.53989628 * piece.pixelCount / area - 177.6682081 * endPoints / area -
         0.399421189;
}

bool MayBeTextByItself(const Piece& piece, ConstImageView edgeMap) {
  // The tests on the sides come first and keep the score from dividing by zero.
  return SpanX(piece) > 0 && SpanY(piece) > 0 && piece.pixelCount >= SpanX(piece) + SpanY(piece) &&
         ScorePictureDiscriminant(piece, CountPictureEndPoints(edgeMap, piece)) >= 0;
}

// Returns the absorbed pieces.
Pieces MoveAbsorbedToBack(Pieces pieces) {
  size_t liveCount = pieces.size();
  for (size_t i = pieces.size(); i-- > 0;) {
    if (!IsLive(pieces[i])) std::swap(pieces[i], pieces[--liveCount]);
  }
  return pieces.subspan(liveCount);
}

// Both limits come from the group's height: at 60, a member must be over 30 high and over 15 wide.
bool IsFullSizeMember(const Piece& piece, const Piece& group) {
  return Contains(group, piece) && SpanY(piece) > SpanY(group) / 2 && SpanX(piece) > SpanY(group) / 4;
}

}  // namespace

void FilterTextComponents(Pieces pieces, const BoxRect& image) {
  for (Piece& piece : pieces) piece.kind = CannotBeGlyph(piece) ? ComponentKind::kRejected : ComponentKind::kLoose;
  const int textSize = TextSize(pieces);
  // Without a usable text size only the first pass counts, and no piece becomes a drop cap.
  if (textSize < kLeastTextSize) return;
  for (Piece& piece : pieces) {
    if (IsTallOutline(piece, textSize)) piece.kind = ComponentKind::kRejected;
    // Comes after the rejections and looks at every piece, so a tall initial that was rejected
    // above is taken back.
    if (IsDropCap(piece, textSize, image)) piece.kind = ComponentKind::kDropCap;
  }
  MarkInside(pieces, ComponentKind::kDropCap, ComponentKind::kAbsorbed);
}

void MarkLineGroups(Pieces pieces) {
  for (Piece& piece : pieces) {
    // With a mean height of 20, a width of 14 is enough here, while MarkSpacedGroups asks for 31.
    if (IsLoose(piece) && piece.members != 1 && 2 * piece.meanHeight < 3 * SpanX(piece)) {
      piece.kind = ComponentKind::kLineGroup;
    }
  }
  MarkInside(pieces, ComponentKind::kLineGroup, ComponentKind::kAbsorbed);
}

void MarkSingleComponents(Pieces pieces, ConstImageView edgeMap) {
  for (Piece& piece : pieces) {
    if (IsLoose(piece) && piece.members == 1 && 4 * SpanX(piece) >= piece.meanHeight) {
      piece.kind = ComponentKind::kSingle;
    }
  }
  // Has to run before the singles are tested, since it looks for the kind that a failed test takes
  // away. What lay inside a rejected single stays marked.
  MarkInside(pieces, ComponentKind::kSingle, ComponentKind::kInsideSingle);
  for (Piece& piece : pieces) {
    if (piece.kind == ComponentKind::kSingle && !MayBeTextByItself(piece, edgeMap)) {
      piece.kind = ComponentKind::kRejected;
    }
  }
}

void MarkSpacedGroups(Pieces pieces) {
  for (Piece& piece : pieces) {
    if (IsLoose(piece) && piece.members != 1 && 3 * piece.meanHeight < 2 * SpanX(piece)) {
      piece.kind = ComponentKind::kSpacedGroup;
    }
  }
  MarkInside(pieces, ComponentKind::kSpacedGroup, ComponentKind::kAbsorbed);
}

void MarkSparseTextGroups(Pieces pieces) {
  // The absorbed pieces are a view of the back of the same array, so they must be moved before the
  // loop refers to any group.
  const Pieces absorbed = MoveAbsorbedToBack(pieces);
  for (Piece& group : pieces) {
    if (group.kind != ComponentKind::kLineGroup || group.members < 4) continue;
    // Four or more members with at most two of full size make a line group doubtful;
    // CheckPictureCandidates then decides.
    if (std::ranges::count_if(absorbed, [&](const Piece& piece) { return IsFullSizeMember(piece, group); }) <= 2) {
      group.kind = ComponentKind::kSparseGroup;
    }
  }
}

}  // namespace qavlexo::zoning
