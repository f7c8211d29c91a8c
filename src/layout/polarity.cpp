/*
 * Judges a zone by comparing the mean grey of its interior, one pixel in from its border, with
 * narrow bands along its sides. Each band casts a vote for a darker or a lighter surround or
 * counts as similar, and a lead of two votes decides. The bands above and below vote first, and
 * for a wide zone they can settle the matter before the other two are read.
 */
#include "layout/polarity.h"

#include <numeric>

namespace qavlexo {
namespace {

// A difference of exactly 8 is still similar: against a band of 100, an interior of 108 is similar
// and one of 109 is lighter.
constexpr int kSimilarGrey = 8;

int SampleRowStep(int height) {
  // From a height of 10 up, the steps still leave at least four rows to read: 0, 3, 6 and 9 of
  // ten, or 0, 10, 20 and 30 of forty.
  if (height < 10) return 1;
  if (height < 20) return 3;
  return height < 40 ? 6 : 10;
}

struct BandVotes {
  int interior;
  int darkerBands = 0;  // less the lighter ones
  int similarBands = 0;
};

// False when the band lies outside the image.
bool Vote(BandVotes& votes, ConstImageView grey, const BoxRect& band) {
  const int mean = MeanGreyOfRect(grey, band);
  if (votes.interior > mean + kSimilarGrey) {
    ++votes.darkerBands;
  } else if (votes.interior < mean - kSimilarGrey) {
    --votes.darkerBands;
  } else {
    ++votes.similarBands;
  }
  // A band wholly outside has a mean of 0 and has just voted as if it were black, so the caller
  // must drop the votes on false. A partial overlap is enough.
  return Overlap(band, Bounds(grey));
}

ZonePolarity PolarityOf(const BandVotes& votes) {
  // The votes are net: three darker bands and one lighter still make 2.
  if (votes.darkerBands >= 2) return ZonePolarity::kLightOnDark;
  return votes.darkerBands <= -2 ? ZonePolarity::kDarkOnLight : ZonePolarity::kUndecided;
}

ZonePolarity CompareWithBands(ConstImageView grey, const BoxRect& zone, bool needsContrastAboveOrBelow) {
  const auto [left, right, top, bottom] = zone;
  const BoxRect interior = MakeBoxRect(left + 1, right - 1, top + 1, bottom - 1);
  BandVotes votes{MeanGreyOfRect(grey, interior)};
  if (IsEmpty(interior) || !Vote(votes, grey, MakeBoxRect(left + 1, right - 1, top - 2, top + 1)) ||
      !Vote(votes, grey, MakeBoxRect(left + 1, right - 1, bottom, bottom + 2)) ||
      (needsContrastAboveOrBelow && votes.similarBands == 2)) {
    return ZonePolarity::kUndecided;
  }

  // The long sides of an oblong zone say more than its ends.
  const bool isWide = Width(zone) > 2 * Height(zone);
  const bool isTall = 2 * Width(zone) < Height(zone);
  if (isWide && std::abs(votes.darkerBands) == 2) return PolarityOf(votes);
  // Forgets the votes from the short ends, so both long sides must now agree to reach 2.
  if (isTall) votes.darkerBands = 0;

  if (!Vote(votes, grey, MakeBoxRect(left - 2, left + 1, top, bottom)) ||
      !Vote(votes, grey, MakeBoxRect(right, right + 2, top, bottom)) || votes.similarBands > 2) {
    return ZonePolarity::kUndecided;
  }
  return PolarityOf(votes);
}

}  // namespace

int MeanGreyOfRect(ConstImageView grey, const BoxRect& rect) {
  const BoxRect inside = Intersection(rect, Bounds(grey));
  if (IsEmpty(inside)) return 0;
  const ConstImageView part = Crop(grey, inside);
  const int step = SampleRowStep(part.height);
  int64_t sum = 0;
  int64_t pixels = 0;
  for (int y = 0; y < part.height; y += step) {
    const std::span<const uint8_t> row = Row(part, y);
    sum += std::accumulate(row.begin(), row.end(), 0);
    pixels += part.width;
  }
  return int(sum / pixels);
}

ZonePolarity DetectZonePolarity(ConstImageView grey, const BoxRect& zone) {
  // A zone that is not wide may match the bands above and below and still be decided by its two
  // sides.
  return CompareWithBands(grey, zone, Width(zone) > 2 * Height(zone));
}

ZonePolarity TestRegionGreyLevels(ConstImageView grey, const BoxRect& zone) {
  return CompareWithBands(grey, zone, true);
}

}  // namespace qavlexo
