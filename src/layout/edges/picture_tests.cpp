// The tests of doubtful zones against the grey page: print falls cleanly into two levels and into strokes, and a
// picture does not. They leave out a zone's last row and column.
#include "base/language.h"
#include "base/work_arena.h"
#include "layout/edges/grey_split.h"
#include "layout/edges/zoning.h"
#include "layout/polarity.h"
#include "preprocess/preprocess.h"
#include "preprocess/raster/box_pixels.h"

namespace qavlexo::zoning {
namespace {

// Both the image and its parts lie in the arena.
struct SplitZone {
  ImageView image;
  Foreground foreground;
  Pieces parts;  // the components of the foreground
};

ConstImageView WithSurroundings(ConstImageView grey, const InclusiveBox& zone) {
  return Crop(grey, Intersection(SameSides<BoxRect>(WithMargin(zone, 3)), Bounds(grey)));
}

// No value means that the image or the labelling failed. A zone without foreground is still a
// valid result, with an empty list of parts.
std::optional<SplitZone> SplitIntoParts(ConstImageView grey, ZonePolarity polarity) {
  const ImageView image = AllocWorkImage(grey.width, grey.height);
  if (!image.pixels) return std::nullopt;
  const Foreground foreground = ThresholdRegionBox(grey, polarity, image);
  const auto parts = foreground.pixels > 0 ? LabelComponentsByRuns(image, kForeground) : Pieces();
  if (!parts) return std::nullopt;
  return SplitZone{image, foreground, *parts};
}

// A solid shape gives two transitions in a row that crosses it, so three solid parts explain at
// most six. More than that, or a column crossed more than once, points to strokes.
bool HasStrokesOfText(const SplitZone& zone) {
  return MaxRowTransitions(zone.image) > 2 * std::ssize(zone.parts) || MaxColumnTransitions(zone.image) > 2;
}

bool AreScatteredPartsText(const SplitZone& zone, int pageHeight) {
  const int width = zone.image.width;
  const int height = zone.image.height;
  const int parts = int(zone.parts.size());
  const double separation = zone.foreground.separation;
  // For a zone of 200 by 50, more than 24 parts may be grain and fewer than 16 may be shading,
  // each only if the two grey levels lie close enough together. From 16 to 24 parts, neither
  // applies.
  const bool isGrain = parts > 6 * width / height && separation <= 2.8;
  const bool isShading = parts < 4 * width / height && separation <= 1.9;
  return !isGrain && !isShading && 100 * MeanRowRunLength(zone.image) / height <= 70 &&
         CountLongColumnRuns(zone.image, pageHeight) <= height;
}

bool IsSparseGroupText(const SplitZone& zone, int pageHeight) {
  // Leaving here without foreground also keeps the later steps from working on an empty list of
  // parts.
  if (zone.foreground.pixels == 0 || zone.foreground.separation <= 1.5) return false;
  if (zone.parts.size() == 1) {
    // A lone part must cover more than half of the zone.
    return Area(Bounds(zone.image)) < 2 * zone.parts[0].pixelCount && zone.foreground.separation >= 1.8;
  }
  // Must come before the count below, which looks for the parts that are still loose after the
  // grouping.
  GroupRecordsIntoLines(zone.parts);
  const bool areScattered = zone.parts.size() > 3 && std::ranges::count_if(zone.parts, IsLoose) > 1;
  return areScattered ? AreScatteredPartsText(zone, pageHeight) : HasStrokesOfText(zone);
}

// In a zone of 90 by 30, a low part is at most 10 high and a wide one at least 40 across. Without
// a wide part, more than six low ones are needed.
bool IsSingleComponentPicture(const SplitZone& zone) {
  const int height = zone.image.height;
  const auto lowParts = std::ranges::count_if(zone.parts, [=](const Piece& part) { return 3 * SpanY(part) <= height; });
  const bool hasWidePart =
      std::ranges::any_of(zone.parts, [=](const Piece& part) { return 3 * SpanX(part) >= 4 * height; });
  const bool isMurky = zone.foreground.separation * 100 <= (IsKorean(g_languageId) ? 195 : 200);
  return isMurky && lowParts > 0 && (hasWidePart || lowParts > 2 * zone.image.width / height);
}

}  // namespace

void TestAllRegionGreyLevels(Pieces pieces, ConstImageView grey) {
  for (Piece& zone : pieces) {
    if (IsZone(zone)) SetPolarity(zone, TestRegionGreyLevels(grey, SameSides<BoxRect>(zone)));
  }
}

void RejectFaintSpacedGroups(Pieces pieces, ConstImageView grey) {
  for (Piece& group : pieces) {
    if (group.kind != ComponentKind::kSpacedGroup) continue;
    const GreySplit split = ThresholdGreyHistogram(WithSurroundings(grey, group));
    // A spaced group has to show a clearer split than the other tests ask for: a separation of
    // exactly 3 still rejects it.
    if (split.threshold == 0 || split.separation <= 3) group.kind = ComponentKind::kRejected;
  }
}

// False reports a failed split, not a picture. Groups handled before the failure keep their new
// kind and polarity.
bool CheckPictureCandidates(Pieces pieces, const ZoningImages& images) {
  for (Piece& group : pieces) {
    if (group.kind != ComponentKind::kSparseGroup) continue;
    // Set anew for each group, because the split of one group is not needed for the next.
    const ArenaMark mark;
    const auto zone = SplitIntoParts(Crop(images.grey, SameSides<BoxRect>(group)), PolarityOf(group));
    if (!zone) return false;
    // The polarity that the thresholding settled on replaces the one it was given.
    SetPolarity(group, zone->foreground.polarity);
    const bool isText = IsSparseGroupText(*zone, images.largestWorkSize.height);
    group.kind = isText ? ComponentKind::kLineGroup : ComponentKind::kRejected;
  }
  return true;
}

// Unlike the sparse groups, a single is judged with its margin, and one that passes keeps its kind
// and polarity.
bool CheckPictureRegionsByComponents(Pieces pieces, ConstImageView grey) {
  for (Piece& single : pieces) {
    if (single.kind != ComponentKind::kSingle) continue;
    const ArenaMark mark;
    const auto zone = SplitIntoParts(WithSurroundings(grey, single), PolarityOf(single));
    if (!zone) return false;
    if (IsSingleComponentPicture(*zone)) single.kind = ComponentKind::kRejected;
  }
  return true;
}

}  // namespace qavlexo::zoning
