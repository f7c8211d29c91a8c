#include "training/printing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "recognition/classifier/features.h"

namespace qavlexo::training {
namespace {

constexpr int kMargin = 4;
constexpr float kPi = std::numbers::pi_v<float>;

// From 8 pt at 200 dpi to 16 pt at 400 dpi, most often 11 pt at 300 dpi. Ideographs need more pixels.
float ChooseEmPixels(Random& random) {
  return IsCjk(g_languageId) ? 48 * std::exp(Jitter(random, 0.6f)) : 45 * std::exp(Jitter(random, 0.7f));
}

// The engine straightens italic lines in steps of five degrees, but not italic words in upright lines.
float ChooseShear(Random& random, const Typeface& typeface) {
  static constexpr std::array<float, 6> kStraightenings = {0, 0, 0, 0.176f, 0.176f, 0.268f};
  return typeface.isItalic ? -Pick(random, kStraightenings) : 0;
}

// Moves the middle of each axis against its ends, which stands in for other x-heights, waists and bowls.
void Warp(Outline& outline, float amount, Random& random) {
  const Extent extent = ExtentOf(outline);
  const float width = std::max(extent.right - extent.left, 1e-3f);
  const float height = std::max(extent.top - extent.bottom, 1e-3f);
  const Point bulge = {Jitter(random, 0.05f * amount), Jitter(random, 0.055f * amount)};
  const Point ripple = {Jitter(random, 0.025f * amount), Jitter(random, 0.025f * amount)};
  const Point taper = {Jitter(random, 0.08f * amount), Jitter(random, 0.05f * amount)};
  const float stretch = std::exp(Jitter(random, 0.14f * amount));
  for (Point& point : outline.points) {
    const float u = 2 * (point.x - extent.left) / width - 1;
    const float v = 2 * (point.y - extent.bottom) / height - 1;
    point.x = stretch * (point.x + width * ((1 - u * u) * (bulge.x + 2.6f * u * ripple.x) + taper.x * u * v / 2));
    point.y += height * ((1 - v * v) * (bulge.y + 2.6f * v * ripple.y) + taper.y * u * v / 2);
  }
}

// Text that is set and ready to print.
struct Forme {
  Outline outline;
  float cutLeft, cutRight;  // The columns that are kept.
  float cutLow, cutHigh;    // The heights that are kept, counted upwards.
  float reach = 0;          // How far a cut may move to meet a blank column.
  float rowReach = 0;       // And a cut across, a blank row.
  float emPixels = 0;
};

std::optional<Forme> SetText(const Typeface& typeface, const Subject& subject, Random& random) {
  const float weight = Jitter(random, 0.016f * subject.distortion) +
                       Uniform(random, 0, subject.inkSpread * subject.severity) + subject.strikeSpread;
  const Point thickening = {weight + Jitter(random, 0.01f * subject.distortion), std::max(weight, -0.006f)};
  const float tilt = Jitter(random, 2.5f * kPi / 180 * std::max(subject.severity, subject.distortion));
  const float shear = ChooseShear(random, typeface) + Jitter(random, 0.05f * subject.distortion);
  Forme forme;
  float pen = 0;
  Extent focus = {};
  for (int i = 0; i < int(subject.text.size()); ++i) {
    std::optional<Outline> glyph = LoadOutline(typeface, subject.text[i], thickening);
    if (!glyph) return std::nullopt;
    Warp(*glyph, subject.distortion, random);
    for (Point& point : glyph->points) point = {point.x + (shear - tilt) * point.y, point.y + tilt * point.x};
    const Extent extent = ExtentOf(*glyph);
    Append(forme.outline, *glyph, pen - extent.left);
    const float right = pen + extent.right - extent.left;
    if (i == subject.focus) focus = {pen, right};
    pen = right + Uniform(random, -0.025f, 0.015f);
  }
  // Sides without a neighbour or a cut keep whatever ink spreads there.
  const bool isCutLeft = subject.focus > 0 || subject.lostLeft > 0;
  const bool isCutRight = (subject.focus >= 0 && subject.focus + 1 < int(subject.text.size())) || subject.lostRight > 0;
  if (subject.focus < 0) focus = ExtentOf(forme.outline);
  const float width = focus.right - focus.left;
  forme.cutLeft = isCutLeft ? focus.left + subject.lostLeft * width : focus.left - 1;
  forme.cutRight = isCutRight ? focus.right - subject.lostRight * width : focus.right + 1;
  // Ideographs come apart between their components; letters are cut through their strokes.
  if (subject.kind == GlyphKind::kHalf && IsCjk(g_languageId)) forme.reach = 0.12f * width;
  // A column parts a character where a blank row runs through it.
  const Extent whole = ExtentOf(forme.outline);
  const float height = whole.top - whole.bottom;
  forme.cutLow = subject.lostBottom > 0 ? whole.bottom + subject.lostBottom * height : whole.bottom - 1;
  forme.cutHigh = subject.lostTop > 0 ? whole.top - subject.lostTop * height : whole.top + 1;
  if (subject.lostTop > 0 || subject.lostBottom > 0) forme.rowReach = 0.15f * height;
  return forme;
}

// Scales to pixels, and moves to a random place between the pixels, inside the margin.
void PlaceOnPixels(Forme& forme, float emPixels, Random& random) {
  const Extent extent = ExtentOf(forme.outline);
  const Point origin = {kMargin + Uniform(random, 0, 1) - extent.left * emPixels,
                        kMargin + Uniform(random, 0, 1) - extent.bottom * emPixels};
  for (Point& point : forme.outline.points) point = {origin.x + point.x * emPixels, origin.y + point.y * emPixels};
  forme.cutLeft = origin.x + forme.cutLeft * emPixels;
  forme.cutRight = origin.x + forme.cutRight * emPixels;
  forme.cutLow = origin.y + forme.cutLow * emPixels;
  forme.cutHigh = origin.y + forme.cutHigh * emPixels;
  forme.reach *= emPixels;
  forme.emPixels = emPixels;
  forme.rowReach *= emPixels;
}

struct InkSurvey {
  BoxRect box = MakeBoxRect(INT16_MAX, 0, INT16_MAX, 0);
  int area = 0;
};

InkSurvey SurveyInk(int left, int right, int top, int bottom, const auto& isInk) {
  InkSurvey survey;
  for (int y = top; y < bottom; ++y) {
    int first = left, end = right;
    while (first < end && !isInk(first, y)) ++first;
    while (first < end && !isInk(end - 1, y)) --end;
    if (first == end) continue;
    GrowToCover(survey.box, MakeBoxRect(first, end, y, y + 1));
    for (int x = first; x < end; ++x) survey.area += isInk(x, y);
  }
  return survey;
}

// A glyph that has lost a limb, an accent or half of its ink would teach the wrong shape.
bool IsFitToRead(const InkSurvey& scanned, const InkSurvey& perfect, int scale) {
  return scanned.area > 0 && 10 * scanned.area >= 5 * perfect.area * scale * scale &&
         10 * (Height(scanned.box) + 2 * scale) >= 9 * Height(perfect.box) * scale &&
         10 * (Width(scanned.box) + scale) >= 7 * Width(perfect.box) * scale;
}

Bitmap CopyOut(ConstImageView source) {
  Bitmap bitmap = {source.width, source.height, std::vector<uint8_t>(source.width * source.height)};
  CopyImage(PackedView(bitmap.pixels.data(), bitmap.width, bitmap.height), source);
  return bitmap;
}

Bitmap TurnClockwise(const Bitmap& source) {
  Bitmap turned = {source.height, source.width, source.pixels};
  for (int y = 0; y < turned.height; ++y) {
    for (int x = 0; x < turned.width; ++x)
      turned.pixels[y * turned.width + x] = At(View(source), y, source.height - 1 - x);
  }
  return turned;
}

// Coverage above which a pixel of the rasterised outline counts as ink.
bool IsInkAt(const InkImage& image, int x, int y) { return image.ink[y * image.width + x] > 0.4f; }

bool IsBlankColumn(const InkImage& image, int x) {
  for (int y = 0; y < image.height; ++y) {
    if (IsInkAt(image, x, y)) return false;
  }
  return true;
}

// The segmenter parts a character where a blank column runs through it, so that its halves are whole strokes.
int MoveToBlankColumn(const InkImage& image, int column, int reach) {
  for (int step = 0; step <= reach; ++step) {
    for (const int x : {column - step, column + step}) {
      if (x > 0 && x < image.width && IsBlankColumn(image, x)) return x;
    }
  }
  return column;
}

bool IsBlankRow(const InkImage& image, int y, int left, int right) {
  for (int x = left; x < right; ++x) {
    if (IsInkAt(image, x, y)) return false;
  }
  return true;
}

// A column parts a character where a blank row runs through it, between the columns that are kept.
int MoveToBlankRow(const InkImage& image, int row, int reach, int left, int right) {
  for (int step = 0; step <= reach; ++step) {
    for (const int y : {row - step, row + step}) {
      if (y > 0 && y < image.height && IsBlankRow(image, y, left, right)) return y;
    }
  }
  return row;
}

// The part of the rasterised outline that is kept, in pixels: columns left to right and rows top to bottom, each one
// past its end. A cut that falls inside the glyph moves to the nearest blank column or row within the forme's reach.
struct Cut {
  int left, right, top, bottom;
};

Cut PlaceCut(const InkImage& image, const Forme& forme) {
  Cut cut;
  const int reach = int(forme.reach);
  cut.left = std::clamp(int(std::lround(forme.cutLeft)), 0, image.width);
  cut.right = std::clamp(int(std::lround(forme.cutRight)), cut.left, image.width);
  if (reach > 0 && cut.left > kMargin) cut.left = MoveToBlankColumn(image, cut.left, reach);
  if (reach > 0 && cut.right < image.width - kMargin - 1)
    cut.right = std::max(cut.left, MoveToBlankColumn(image, cut.right, reach));
  // The forme's heights count upwards, the image's rows downwards.
  const int rowReach = int(forme.rowReach);
  cut.top = std::clamp(image.height - int(std::lround(forme.cutHigh)), 0, image.height);
  cut.bottom = std::clamp(image.height - int(std::lround(forme.cutLow)), cut.top, image.height);
  if (rowReach > 0 && cut.top > kMargin) cut.top = MoveToBlankRow(image, cut.top, rowReach, cut.left, cut.right);
  if (rowReach > 0 && cut.bottom < image.height - kMargin - 1)
    cut.bottom = std::max(cut.top, MoveToBlankRow(image, cut.bottom, rowReach, cut.left, cut.right));
  return cut;
}

// The columns at least this full of ink are a stem's.
bool IsStemColumn(int inkCount, int fullest) { return 4 * inkCount >= 3 * fullest; }

// Clears a blank column or two between the stem and the arch or bowl that meets it, as when the hairline of the joint
// fails to print; the segmenter then sees two pieces that only the whole letter's reading can join. The feet of an arch
// letter's stems keep their serifs.
void SeverJoint(InkImage& image, Joint joint, int gap) {
  std::vector<int> inkCounts(image.width);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) inkCounts[x] += IsInkAt(image, x, y);
  }
  const int fullest = std::ranges::max(inkCounts);
  if (fullest == 0) return;
  int first = 0, last = image.width - 1;
  if (joint == Joint::kAfterFirstStem) {
    while (first < image.width && !IsStemColumn(inkCounts[first], fullest)) ++first;
    while (first < image.width && IsStemColumn(inkCounts[first], fullest)) ++first;
    last = std::min(image.width - 1, first + gap - 1);
  } else {
    while (last >= 0 && !IsStemColumn(inkCounts[last], fullest)) --last;
    while (last >= 0 && IsStemColumn(inkCounts[last], fullest)) --last;
    first = std::max(0, last - gap + 1);
  }
  const InkSurvey ink = SurveyInk(0, image.width, 0, image.height, [&](int x, int y) { return IsInkAt(image, x, y); });
  const int bottom = joint == Joint::kAfterFirstStem ? ink.box.bottom - Height(ink.box) / 8 : image.height;
  for (int y = 0; y < bottom; ++y) {
    for (int x = first; x <= last; ++x) image.ink[y * image.width + x] = 0;
  }
}

std::optional<Bitmap> ScanAndCut(const Typeface& typeface, const Subject& subject, const Forme& forme, const Wear& wear,
                                 Random& random) {
  const Extent extent = ExtentOf(forme.outline);
  InkImage image = Rasterise(typeface, forme.outline, int(extent.right) + kMargin + 1, int(extent.top) + kMargin + 1);
  if (subject.severed != Joint::kWhole && !typeface.isItalic) {
    SeverJoint(image, subject.severed, std::max(1, int(std::lround(Uniform(random, 0.015f, 0.045f) * forme.emPixels))));
  }
  const Cut cut = PlaceCut(image, forme);
  const InkSurvey perfect =
      SurveyInk(cut.left, cut.right, cut.top, cut.bottom, [&](int x, int y) { return IsInkAt(image, x, y); });

  const Bitmap page = Scan(image, wear, random);
  const int scale = page.width / image.width;
  const InkSurvey scanned = SurveyInk(cut.left * scale, cut.right * scale, cut.top * scale, cut.bottom * scale,
                                      [&](int x, int y) { return At(View(page), x, y) == kInk; });
  if (!IsFitToRead(scanned, perfect, scale)) return std::nullopt;
  const ConstImageView glyph = Crop(View(page), scanned.box);
  return HasClassifiableSize(glyph) ? std::optional(CopyOut(glyph)) : std::nullopt;
}

}  // namespace

std::optional<Bitmap> Print(const Typeface& typeface, const Subject& subject, Random& random) {
  constexpr int kAttempts = 4;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::optional<Forme> forme = SetText(typeface, subject, random);
    if (!forme) break;
    const float emPixels = ChooseEmPixels(random);
    PlaceOnPixels(*forme, emPixels, random);
    Wear wear = ChooseWear(random, subject.severity, subject.isBroken, emPixels);
    wear.tilt = subject.strikeTilt;
    std::optional<Bitmap> bitmap = ScanAndCut(typeface, subject, *forme, wear, random);
    if (!bitmap) continue;
    for (int turn = 0; turn < subject.quarterTurns; ++turn) bitmap = TurnClockwise(*bitmap);
    return bitmap;
  }
  return std::nullopt;
}

}  // namespace qavlexo::training
