#include "recognition/lines/edge_smoothing.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>

#include "base/language.h"

namespace qavlexo {
namespace {

constexpr int kLongestSpur = 3;

enum class Place { kCorner, kEdge, kInterior };

struct Direction {
  int dx, dy;
};
constexpr std::array<Direction, 4> kDirections = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

// The pixels in one direction from a pixel, which is step 0.
struct Ray {
  ConstImageView image;
  int x, y;
  Direction direction;
};

// Nothing outside the image agrees.
bool Agrees(const Ray& ray, int step, int sideways = 0) {
  const int x = ray.x + step * ray.direction.dx + sideways * ray.direction.dy;
  const int y = ray.y + step * ray.direction.dy + sideways * ray.direction.dx;
  return IsInside(ray.image, x, y) && At(ray.image, x, y) == At(ray.image, ray.x, ray.y);
}

bool SideAgrees(const Ray& ray, int step) { return Agrees(ray, step, 1) || Agrees(ray, step, -1); }

// How many pixels to flip at the tip of a stroke that goes on along the ray only.
int SpurLength(const Ray& ray, Place place) {
  if (SideAgrees(ray, 1)) {
    const bool stepOfDiagonal = place == Place::kInterior && !IsCjk(g_languageId) && SideAgrees(ray, -1);
    return stepOfDiagonal ? 0 : 1;
  }
  if (!Agrees(ray, 2) || SideAgrees(ray, 2)) return 2;
  const bool longer = Agrees(ray, kLongestSpur) && (place == Place::kEdge || !SideAgrees(ray, kLongestSpur));
  return longer ? 0 : kLongestSpur;
}

void SmoothPixel(ImageView image, int x, int y, Place place) {
  Direction toPartner{};
  int partners = 0;
  for (const Direction direction : kDirections) {
    if (!Agrees({image, x, y, direction}, 1)) continue;
    toPartner = direction;
    ++partners;
  }
  if (partners > 1) return;
  const int length = partners == 0 ? 1 : SpurLength({image, x, y, toPartner}, place);
  for (int step = 0; step < length; ++step) At(image, x + step * toPartner.dx, y + step * toPartner.dy) ^= 255;
}

void SmoothBoxCorners(ImageView image) {
  for (const int y : {0, image.height - 1}) {
    for (const int x : {0, image.width - 1}) SmoothPixel(image, x, y, Place::kCorner);
  }
}

void SmoothBoxEdges(ImageView image) {
  for (const int x : {0, image.width - 1}) {
    for (int y = image.height - 2; y > 0; --y) SmoothPixel(image, x, y, Place::kEdge);
  }
  for (const int y : {0, image.height - 1}) {
    for (int x = image.width - 2; x > 0; --x) SmoothPixel(image, x, y, Place::kEdge);
  }
}

void SmoothBoxInterior(ImageView image) {
  for (int y = image.height - 2; y > 0; --y) {
    const uint8_t* above = Row(image, y - 1).data();
    const uint8_t* row = Row(image, y).data();
    const uint8_t* below = Row(image, y + 1).data();
    for (int x = image.width - 2; x > 0; --x) {
      // Nearly every pixel is settled here.
      const uint8_t value = row[x];
      const int partners = (row[x - 1] == value) + (row[x + 1] == value) + (above[x] == value) + (below[x] == value);
      if (partners < 2) SmoothPixel(image, x, y, Place::kInterior);
    }
  }
}

struct InkPixel {
  int x, y;
};

// The ink at (x, y) with all the ink it touches, even at a corner, while that stays within `side` pixels either way:
// nothing once it spreads further.
std::optional<std::span<const InkPixel>> FindSpeck(ConstImageView image, int x, int y, int side,
                                                   std::span<InkPixel> room) {
  size_t count = 0;
  room[count++] = {x, y};
  BoxRect bounds = MakeBoxRect(x, x + 1, y, y + 1);
  for (size_t next = 0; next < count; ++next) {
    const InkPixel pixel = room[next];
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const InkPixel neighbour{pixel.x + dx, pixel.y + dy};
        if (!IsInside(image, neighbour.x, neighbour.y) || At(image, neighbour.x, neighbour.y) != kInk) continue;
        const auto found = room.first(count);
        if (std::ranges::any_of(found, [&](InkPixel p) { return p.x == neighbour.x && p.y == neighbour.y; })) continue;
        bounds = Union(bounds, MakeBoxRect(neighbour.x, neighbour.x + 1, neighbour.y, neighbour.y + 1));
        if (Width(bounds) > side || Height(bounds) > side || count == room.size()) return std::nullopt;
        room[count++] = neighbour;
      }
    }
  }
  return room.first(count);
}

// Specks are erased whole, so ink met earlier in the scan that is still there belongs to no speck, and neither does
// ink that touches it.
bool TouchesInkScannedBefore(ConstImageView image, int x, int y) {
  if (x > 0 && At(image, x - 1, y) == kInk) return true;
  if (y == 0) return false;
  const uint8_t* above = Row(image, y - 1).data();
  return (x > 0 && above[x - 1] == kInk) || above[x] == kInk || (x + 1 < image.width && above[x + 1] == kInk);
}

}  // namespace

void EraseSpecks(ImageView bitmap, const BoxRect& box, int side) {
  if (IsEmpty(box) || !Contains(Bounds(bitmap), box)) return;
  const ImageView image = Crop(bitmap, box);
  side = std::clamp(side, 1, kMostSpeckSide);
  std::array<InkPixel, kMostSpeckSide * kMostSpeckSide> room;
  const auto roomForSpeck = std::span(room).first(size_t(side * side));
  for (int y = 0; y < image.height; ++y) {
    uint8_t* row = Row(image, y).data();
    for (int x = 0; const void* ink = std::memchr(row + x, kInk, image.width - x);) {
      x = int(static_cast<const uint8_t*>(ink) - row);
      if (!TouchesInkScannedBefore(image, x, y)) {
        const auto speck = FindSpeck(image, x, y, side, roomForSpeck);
        if (speck) {
          for (const InkPixel pixel : *speck) At(image, pixel.x, pixel.y) = kPaper;
        }
      }
      // The rest of the run went with its first pixel as a speck, or else touches it.
      while (x < image.width && row[x] == kInk) ++x;
    }
  }
}

void SmoothGlyphEdges(ImageView bitmap, const BoxRect& box) {
  if (Width(box) < 2 || Height(box) < 2 || !Contains(Bounds(bitmap), box)) return;
  const ImageView image = Crop(bitmap, box);
  SmoothBoxCorners(image);
  SmoothBoxEdges(image);
  SmoothBoxInterior(image);
}

}  // namespace qavlexo
