// Layout analysis finds a picture by what binarisation takes for ink, so a light sky or a pale ground at the edge of a
// photograph is left out of it, and a picture's box stops one pixel short of its last row and column. The tint around
// the box tells where the picture ends.
#include "page/picture_extent.h"

#include <array>

namespace qavlexo {
namespace {

// A pixel this much darker than the paper belongs to a picture.
constexpr int kLeastTint = 24;
// Paper is light; the level most seen among the light ones is the paper's.
constexpr int kDarkestPaper = 128;
constexpr int kSampleStep = 4;

std::array<int, 256> CountLevels(ConstImageView grey) {
  std::array<int, 256> counts{};
  for (int y = 0; y < grey.height; y += kSampleStep) {
    const std::span<const uint8_t> row = Row(grey, y);
    for (size_t x = 0; x < row.size(); x += kSampleStep) ++counts[row[x]];
  }
  return counts;
}

// On a page whose ground is dark, as a slide's, the ground itself would pass for tint and a picture would spread over
// all of it: there is no paper to tell a picture from.
bool HasLightPaper(const std::array<int, 256>& counts) {
  return std::max_element(counts.begin(), counts.end()) - counts.begin() >= kDarkestPaper;
}

int PaperLevel(const std::array<int, 256>& counts) {
  return int(std::max_element(counts.begin() + kDarkestPaper, counts.end()) - counts.begin());
}

// Nine in ten of the pixels of a strip one row high or one column wide, so that a frame or a margin stops the growth.
bool IsMostlyTinted(ConstImageView grey, PageRect strip, int paper) {
  int tinted = 0;
  for (int y = strip.top; y < strip.bottom; ++y) {
    for (int x = strip.left; x < strip.right; ++x) tinted += At(grey, x, y) + kLeastTint <= paper;
  }
  return 10 * tinted >= 9 * Area(strip);
}

// A zone's right and bottom are its last column and row.
bool MeetsZone(PageRect strip, std::span<const LayoutZone> zones) {
  return std::ranges::any_of(zones, [&](const LayoutZone& zone) {
    return strip.left <= zone.right && zone.left < strip.right && strip.top <= zone.bottom && zone.top < strip.bottom;
  });
}

PictureBox ExtendOverTint(PictureBox box, ConstImageView grey, int paper, std::span<const LayoutZone> zones) {
  const auto mayTake = [&](PageRect strip) {
    return Contains(Bounds(grey), strip) && !MeetsZone(strip, zones) && IsMostlyTinted(grey, strip, paper);
  };
  for (bool grew = true; grew;) {
    grew = false;
    for (; mayTake(MakePageRect(box.left, box.top - 1, box.right, box.top)); grew = true) --box.top;
    for (; mayTake(MakePageRect(box.left, box.bottom, box.right, box.bottom + 1)); grew = true) ++box.bottom;
    for (; mayTake(MakePageRect(box.left - 1, box.top, box.left, box.bottom)); grew = true) --box.left;
    for (; mayTake(MakePageRect(box.right, box.top, box.right + 1, box.bottom)); grew = true) ++box.right;
  }
  return box;
}

}  // namespace

void ExtendPicturesOverTint(ConstImageView grey, PageLayout& layout) {
  if (layout.pictureCount == 0) return;
  const std::array<int, 256> counts = CountLevels(grey);
  if (!HasLightPaper(counts)) return;
  const int paper = PaperLevel(counts);
  for (PictureBox& picture : std::span(layout.pictures).first(layout.pictureCount)) {
    picture = ExtendOverTint(picture, grey, paper, Zones(layout));
  }
}

}  // namespace qavlexo
