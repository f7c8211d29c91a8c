/*
 * Wipes all but a four-sided symbol to paper and shifts the symbol to the middle of the image,
 * within the same pixels. CropAroundFinderPatterns pushes the four centres out to the symbol's
 * corners, has ClearOutsideQuad clear around them, and then copies the rows. ClearOutsideQuad
 * first clears outside the upright box around the corners, then the wedges between that box and
 * the slanted edges. Clearing has to come before the move, because the corners are places in the
 * unmoved image.
 */
#include "barcode/qr/cut_out.h"

namespace qavlexo::qr {
namespace {

enum class BoxSide { kTop, kLeft, kBottom, kRight };

InclusiveBox BoxAround(const PixelQuad& quad) {
  const auto [left, right] = std::ranges::minmax(quad, {}, &PixelPoint::x);
  const auto [top, bottom] = std::ranges::minmax(quad, {}, &PixelPoint::y);
  return MakeInclusiveBox(left.x, right.x, top.y, bottom.y);
}

// The right and bottom ends are excluded. The box may reach beyond the image; only the part inside
// is cleared.
void ClearBox(ImageView binary, int left, int right, int top, int bottom) {
  const BoxRect box = Intersection(MakeBoxRect(left, right, top, bottom), Bounds(binary));
  if (!IsEmpty(box)) FillImage(Crop(binary, box), kPaper);
}

void ClearOutsideBox(ImageView binary, const BoxRect& box) {
  ClearBox(binary, 0, binary.width, 0, box.top);
  ClearBox(binary, 0, box.left, box.top, box.bottom);
  ClearBox(binary, box.right, binary.width, box.top, box.bottom);
  ClearBox(binary, 0, binary.width, box.bottom, binary.height);
}

// Clears from a slanted edge to one side of the box.
void ClearBeyondEdge(ImageView binary, const InclusiveBox& box, PixelPoint from, PixelPoint to, BoxSide side) {
  if (from.x == to.x || from.y == to.y) return;
  const float slope = float(to.y - from.y) / float(to.x - from.x);
  const float intercept = from.y - from.x * slope;
  // Flat sides are cleared column by column, steep ones row by row. For a top edge from (20, 0) to
  // (0, 10) the slope is -0.5 and the intercept 10, so column 10 is cleared from the box's top
  // down to row 5.
  if (side == BoxSide::kTop || side == BoxSide::kBottom) {
    for (int x = std::min(from.x, to.x); x <= std::max(from.x, to.x); ++x) {
      const int y = int(intercept + slope * x + 0.5f);
      if (side == BoxSide::kTop) ClearBox(binary, x, x + 1, box.top, y + 1);
      if (side == BoxSide::kBottom) ClearBox(binary, x, x + 1, y, box.bottom + 1);
    }
    return;
  }
  for (int y = std::min(from.y, to.y); y <= std::max(from.y, to.y); ++y) {
    const int x = int((y - intercept) / slope);
    if (side == BoxSide::kLeft) ClearBox(binary, box.left, x + 1, y, y + 1);
    if (side == BoxSide::kRight) ClearBox(binary, x, box.right + 1, y, y + 1);
  }
}

// Moves whole rows of the image, which lie back to back; the box ends above the last of them.
bool MoveBoxToStart(ImageView binary, const InclusiveBox& box, PixelPoint start) {
  // The copy takes a full stride for each row but starts at start.x, so it runs on into one more
  // row, which the check on the height keeps inside the image.
  if (start.x + Width(box) >= binary.width || start.y + Height(box) >= binary.height) return false;
  CopyBytes(&At(binary, start.x, start.y), &At(binary, box.left, box.top), ptrdiff_t{binary.stride} * Height(box));
  return true;
}

}  // namespace

void ClearOutsideQuad(ImageView binary, const PixelQuad& quad) {
  const InclusiveBox box = BoxAround(quad);
  // The inclusive right and bottom become excluded ends here, so the box's last column and row are
  // cleared as well.
  ClearOutsideBox(binary, SameSides<BoxRect>(box));
  const auto corner = [&](int index) { return quad[index % 4]; };
  const int highest = std::ranges::min_element(quad, {}, &PixelPoint::y) - quad.begin();
  if (corner(highest + 1).x == corner(highest).x) return;
  // The top edge runs leftwards. Unless it begins at the highest corner, it ends there.
  int index = corner(highest + 1).x < corner(highest).x ? highest : highest + 3;
  // Counter-clockwise from the top edge, the corners meet the sides in this order. The index may
  // pass 3, and `corner` wraps it.
  for (const BoxSide side : {BoxSide::kTop, BoxSide::kLeft, BoxSide::kBottom, BoxSide::kRight}) {
    ClearBeyondEdge(binary, box, corner(index), corner(index + 1), side);
    ++index;
  }
}

std::optional<PixelPoint> CropAroundFinderPatterns(ImageView binary, const FinderPatterns& finders) {
  const PixelQuad centres = {finders.topRight, finders.topLeft, finders.bottomLeft,
                             ClampToImage(BottomRight(finders), binary)};
  const int betweenCentres = QrModuleCount(finders.version) - 7;
  const float moduleWidth = FloatSqrt(SquaredLength(finders.topRight - finders.topLeft)) / betweenCentres;
  const float moduleHeight = FloatSqrt(SquaredLength(finders.bottomLeft - finders.topLeft)) / betweenCentres;
  if (moduleWidth > 2 * moduleHeight || moduleHeight > 2 * moduleWidth) return std::nullopt;
  const float moduleSize = (moduleWidth + moduleHeight) / 2;

  // Along the diagonal: 3.5 modules from a centre to the edge, times the square root of 2. Modules
  // of 4 pixels give 19.8.
  const float centreToCorner = 3.5f * moduleSize * 1.4142f;
  PixelQuad corners;
  for (int i = 0; i < 4; ++i) {
    corners[i] = ClampToImage(ExtendPointAlongLine(centres[i], centres[(i + 2) % 4], centreToCorner), binary);
  }
  ClearOutsideQuad(binary, corners);

  // 3.5 modules reach the symbol's edge, and 5.25 more are kept around it.
  const int margin = int(8.75f * moduleSize);
  const InclusiveBox inner = BoxAround(centres);
  const InclusiveBox box = Intersection(
      MakeInclusiveBox(inner.left - margin, inner.right + margin, inner.top - margin, inner.bottom + margin),
      MakeInclusiveBox(1, binary.width - 2, 1, binary.height - 2));
  const PixelPoint start{binary.width / 2 - Width(box) / 2, binary.height / 2 - Height(box) / 2};
  // By now the image has been cleared, even if the move fails.
  if (!MoveBoxToStart(binary, box, start)) return std::nullopt;
  // Subtracting this from a place in the moved symbol leads back to the place it had before.
  return start - PixelPoint{box.left, box.top};
}

}  // namespace qavlexo::qr
