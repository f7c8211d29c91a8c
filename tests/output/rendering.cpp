/*
 * Renders a page to a colour picture with an outside program and measures it: mean colour, darkest
 * colour and bounds of the ink. The three measures share one pixel walk, which clips the box to
 * the picture. A separate helper cuts pieces out of text.
 */
#include "output/rendering.h"

#include <optional>

#include "support/commands.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

// The index takes 3 bytes per pixel, so the picture must have three channels. A box wholly outside
// the picture gives no visits.
void ForEachColour(const Picture& picture, PageRect box, auto visit) {
  const PageRect inside = Intersection(box, MakePageRect(0, 0, picture.width, picture.height));
  for (int y = inside.top; y < inside.bottom; ++y) {
    for (int x = inside.left; x < inside.right; ++x) {
      const uint8_t* pixel = &picture.pixels[(y * picture.width + x) * 3];
      visit(x, y, std::array<int, 3>{pixel[0], pixel[1], pixel[2]});
    }
  }
}

}  // namespace

Picture RenderPage(const std::string& path, int page, int dpi) {
  const TempFolder folder;
  // mutool picks the image format from the file's ending, and a .ppm holds the three channels that
  // LoadPicture is asked for.
  OutputOf("mutool draw -q -N -r " + std::to_string(dpi) + " -o " + Quote(folder / "page.ppm") + ' ' + Quote(path) +
           ' ' + std::to_string(page));
  return LoadPicture(folder / "page.ppm", 3);
}

std::array<int, 3> MeanIn(const Picture& picture, PageRect box) {
  std::array<int, 3> sums{};
  int count = 0;
  ForEachColour(picture, box, [&](int, int, std::array<int, 3> colour) {
    for (int channel = 0; channel < 3; ++channel) sums[channel] += colour[channel];
    ++count;
  });
  // An empty box leaves count at 0; dividing by 1 instead then returns black.
  for (int& sum : sums) sum /= std::max(count, 1);
  return sums;
}

std::array<int, 3> DarkestIn(const Picture& picture, PageRect box) {
  std::array<int, 3> darkest{255, 255, 255};
  ForEachColour(picture, box, [&](int, int, std::array<int, 3> colour) {
    // On a tie the first pixel in reading order stays. White is returned when no pixel has a green
    // below 255.
    if (colour[1] < darkest[1]) darkest = colour;
  });
  return darkest;
}

PageRect InkBoundsIn(const Picture& picture, PageRect area) {
  std::optional<PageRect> bounds;
  ForEachColour(picture, area, [&](int x, int y, std::array<int, 3> colour) {
    const PageRect pixel = MakePageRect(x, y, x + 1, y + 1);
    // The first dark pixel is joined with itself to start the box. Dark pixels at (5, 7) and (9,
    // 8) give left 5, top 7, right 10, bottom 9.
    if (colour[1] < 100) bounds = Union(bounds.value_or(pixel), pixel);
  });
  return bounds.value_or(PageRect{});
}

std::vector<std::string> TextsBetween(const std::string& text, const std::string& before, char after) {
  std::vector<std::string> pieces;
  for (size_t at = 0; (at = text.find(before, at)) != text.npos;) {
    at += before.size();
    // When `after` does not occur again, the length is huge and substr stops at the end of the
    // text. The next search starts inside this piece, so pieces can overlap.
    pieces.push_back(text.substr(at, text.find(after, at) - at));
  }
  return pieces;
}

}  // namespace qavlexo::test
