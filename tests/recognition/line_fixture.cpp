/*
 * Cuts a picture down to its ink, makes it black and white and runs line finding on it as a zone
 * with a single region. The boxes of the lines' components are then moved back into the
 * coordinates of the original picture. LineTest supplies the language and page size through
 * globals and clears the size again at the end.
 */
#include "recognition/line_fixture.h"

#include "page/page_descriptor.h"
#include "recognition/lines/hierarchy.h"
#include "recognition/lines/line_finder.h"

namespace qavlexo::test {
namespace {

Picture BlackAndWhite(Picture picture) {
  // A grey of 127 becomes ink and 128 becomes paper.
  for (uint8_t& pixel : picture.pixels) pixel = pixel < 128 ? kInk : kPaper;
  return picture;
}

}  // namespace

LineTest::LineTest() {
  SelectLanguage(LanguageId::kEnglish);
  g_paddedWidth = 2484;
  g_paddedHeight = 3512;
}

LineTest::~LineTest() { g_paddedWidth = g_paddedHeight = 0; }

Picture PictureOfBoxes(int width, int height, const std::vector<BoxRect>& ink) {
  Picture picture = BlankPicture(width, height);
  for (const BoxRect& box : ink) FillBox(picture, box, kInk);
  return picture;
}

BoxRect LayoutBoxOf(const Picture& picture, int margin) {
  const Picture bitmap = BlackAndWhite(picture);
  const BoxRect ink = InkBounds(View(bitmap), Bounds(View(bitmap)));
  const BoxRect box = MakeBoxRect(ink.left - margin, ink.right + margin, ink.top - margin, ink.bottom + margin);
  // Keeps the margin inside the picture: with ink from column 1 and a margin of 2, the left side
  // would be -1.
  return Intersection(box, Bounds(View(bitmap)));
}

std::unique_ptr<FoundLines> FindLinesIn(const Picture& picture, bool vertical, int textHeight, bool tableCell) {
  auto found = std::make_unique<FoundLines>();
  const BoxRect area = found->area = LayoutBoxOf(picture);
  found->bitmap = BlankPicture(Width(area), Height(area));
  CopyImage(View(found->bitmap), Crop(View(picture), area));
  found->bitmap = BlackAndWhite(found->bitmap);

  ZoneState& zone = found->zone;
  // The region gets a pointer to the pixels, so the bitmap must have its final form by now.
  zone.regionList[zone.regionCount++] = {Bounds(View(found->bitmap)), found->bitmap.pixels.data()};
  zone.lineImageScale = 1;
  zone.zoneTextHeight = textHeight;
  zone.verticalZone = vertical;
  zone.tableCell = tableCell;
  found->memory.resize(2 * found->bitmap.pixels.size() + 20'000);
  WorkMemory work = found->memory;
  if (!FindBlockLines(found->state, zone, work) || !BuildZoneHierarchy(zone, found->state)) return found;

  ForEachLine(zone, [&](const TextLine& line) {
    std::vector<BoxRect>& boxes = found->lines.emplace_back();
    for (const CharGroup* group : Groups(line))
      boxes.insert(boxes.end(), group->components, group->components + group->count);
    // Component x values include the zone's shear margin: with the area at 40 and a margin of 8, a
    // left side of 10 becomes 42.
    for (BoxRect& box : boxes) MoveBy(box, area.left - zone.shearMargin, area.top);
  });
  return found;
}

}  // namespace qavlexo::test
