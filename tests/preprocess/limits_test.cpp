/*
 * Puts the page operations under two strains: too little work memory, and images down to a single
 * pixel. One helper runs a page through them all and counts the failures, and the tests vary the
 * arena and the page. The arena's destructor makes the last check, that all memory came back.
 */
#include "fixtures.h"

namespace qavlexo::test {
namespace {

// Returns how many entries reported a failure, having checked that those left the page as it was.
int RunEveryEntry(const Picture& original) {
  int failures = 0;
  // Each entry gets a fresh copy, so one that changes the page cannot disturb the next.
  const auto run = [&](auto entry) {
    Picture page = original;
    if (entry(View(page))) return;
    ++failures;
    EXPECT_TRUE(page.pixels == original.pixels);
  };
  run([&](ImageView page) { return BinarisePageRect(View(original), page); });
  run([&](ImageView page) { return BinarisePageRectAlt(page, page); });
  run([&](ImageView page) { return DetectCannyEdges(View(original), page); });
  run([&](ImageView page) { return RotateImage270(AsPageImage(page)); });
  run([&](ImageView page) {
    const ArenaMark mark;
    return LabelComponentsByRuns(page, kInk).has_value();
  });
  run([&](ImageView page) {
    std::vector<ComponentBox> slots(100);
    ComponentBoxList boxes{slots};
    return ListComponentBoxes(page, {}, BoxMerge::kOverlapping, boxes);
  });

  Picture grey = original;
  Picture colour = Noise(grey.width, grey.height, 3);
  // Nothing from these two is counted; they run for the arena's check.
  RemoveColour(ImageOf(colour), View(grey), {128, 128, 128});
  DeskewPage(View(grey), ImageOf(colour), SkewMethod::kBothWays);
  return failures + !RemoveSpecks(View(grey)) + !RemoveLongLines(View(grey));
}

TEST(Limits, AShortArenaIsReportedAndGivenBack) {
  Picture page = BlankPicture(400, 300);
  DrawText(page, 30, 30, Prose(3), {.dpi = 120, .width = 340, .tiltDegrees = 2});
  for (size_t bytes = 0; bytes <= 1'000'000; bytes += 25'000) {
    const Arena arena(bytes);
    const int failures = RunEveryEntry(page);
    // With no memory all eight must fail, six through run and two in the final sum; between the
    // two ends any count will do.
    EXPECT_TRUE(bytes > 0 || failures == 8);
    EXPECT_TRUE(bytes < 1'000'000 || failures == 0);
  }
}

TEST(Limits, ImagesOfAFewPixelsAreHandled) {
  const Arena arena;
  for (const int width : {1, 2, 3, 4, 7, 12, 300}) {
    for (const int height : {1, 2, 3, 4, 7, 12, 300}) {
      EXPECT_EQ(RunEveryEntry(Speckle(width, height, 0.3)), 0) << width << " x " << height;
    }
  }
}

}  // namespace
}  // namespace qavlexo::test
