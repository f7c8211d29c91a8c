/*
 * Cuts a box of ink into strips along the reading direction, has each strip divided into bands,
 * and settles how many lines the strips show together. A box too small for two lines skips the
 * search and keeps one band across its whole thickness. Elsewhere the strips' findings are
 * reconciled: alphabetic rows by majority, CJK rows and vertical columns by alignment with the
 * first strip. The line count starts at 1, so a rejected division simply leaves it there.
 */
#include "recognition/lines/bands.h"

#include "base/language.h"
#include "page/page_descriptor.h"
#include "recognition/lines/strips.h"

namespace qavlexo {
namespace {

// The floor of 1 matters for a box of height 1, where the product is 0 and LayStrips would divide
// by zero.
int StripLength(const BoxRect& box) {
  return std::max(1, std::min(LongerPaddedSide() / (IsCjk(g_languageId) ? 5 : 8), 8 * (Height(box) - 1)));
}

bool CanHoldTwoLines(int thickness) { return thickness > (IsCjk(g_languageId) ? 50 : 40); }

// Strips over `extent`, as many as fit `inkLength`, each with the one band given.
BandDivision LayStrips(BandRange extent, int inkLength, int stripLength, BandRange band) {
  // A remainder of more than half a strip earns its own strip: at stripLength 100, ink of 250
  // gives (50 + 249) / 100 = 2 strips, 251 gives 3.
  BandDivision division{.stripCount = std::clamp((stripLength / 2 + inkLength - 1) / stripLength, 1, kMaxStrips),
                        .lineCount = 1};
  int start = extent.start;
  for (Strip& strip : Strips(division)) {
    strip = {MakeRange(start, std::min<int>(start + stripLength, extent.end)), {band}, 1};
    start = strip.extent.end;
  }
  // A smaller remainder goes to the last strip, so the strips cover the extent without a gap.
  Strips(division).back().extent.end = extent.end;
  return division;
}

bool HasTwoBands(const Strip& strip) { return strip.bandCount == 2; }
bool HasOneBand(const Strip& strip) { return strip.bandCount == 1; }

bool PartsNearRow(const Strip& strip, int row, int tolerance) {
  const int upperEnd = strip.bands[0].end;
  const int lowerStart = strip.bands[1].start;
  // With row 50 and tolerance 10, a lower band starting at 46 passes, and so does a gap from 40 to
  // 60 that contains the row.
  return (lowerStart < row && row - lowerStart < tolerance) || (upperEnd > row && upperEnd - row < tolerance) ||
         (lowerStart >= row && upperEnd <= row);
}

// Accents and descenders make false bands, so alphabetic text is divided only where the strips agree on two lines.
void ReconcileAlphabeticLines(ConstImageView bitmap, const BoxRect& box, BandDivision& division) {
  const int twoBandStrips = std::ranges::count_if(Strips(division), HasTwoBands);
  if (twoBandStrips == division.stripCount) {
    division.lineCount = 2;
    return;
  }
  const int middle = CentreY(box);
  const auto agrees = [&](const Strip& strip) {
    return !HasTwoBands(strip) || PartsNearRow(strip, middle, bitmap.height / 10);
  };
  // Three of five strips are a majority, two of four are not. A strip without exactly two bands
  // adds nothing to the majority but cannot veto it either.
  if (2 * twoBandStrips > division.stripCount && std::ranges::all_of(Strips(division), agrees)) {
    division.strips[0] = {{box.left, box.right}, {MakeRange(box.top, middle), MakeRange(middle, box.bottom)}, 2};
    division.stripCount = 1;
    division.lineCount = 2;
  }
}

void ReconcileCjkLines(ConstImageView bitmap, BandDivision& division) {
  const std::span<const Strip> strips = Strips(division);
  // The alignment takes its line count from the first strip, so one band there means one line.
  if (HasOneBand(strips[0]) || (strips.size() == 2 && HasTwoBands(strips[0]) && HasOneBand(strips[1]))) return;
  AlignStripBands(bitmap, false, division);
}

void FindLineBandsInStrips(ImageView bitmap, const BoxRect& box, BandDivision& division) {
  for (Strip& strip : Strips(division)) FindLineBandsInStrip(bitmap, box, strip);
  if (IsCjk(g_languageId)) {
    ReconcileCjkLines(bitmap, division);
  } else {
    ReconcileAlphabeticLines(bitmap, box, division);
  }
}

void FindColumnBandsInStrips(ConstImageView bitmap, const BoxRect& box, BandDivision& division) {
  const std::span<Strip> strips = Strips(division);
  for (Strip& strip : strips) FindColumnBandsInStrip(bitmap, box, strip);
  if (HasOneBand(strips[0]) || (strips.size() > 2 && std::ranges::all_of(strips.subspan(1), HasOneBand))) {
    // The line count stays 1 here, so each strip must be left with a single band 0.
    std::ranges::for_each(strips, JoinAllBands);
  } else {
    AlignStripBands(bitmap, true, division);
  }
}

}  // namespace

BandDivision SplitRegionIntoLineBands(ImageView bitmap, const BoxRect& box, bool vertical) {
  const int stripLength = StripLength(box);
  if (vertical) {
    BandDivision division = LayStrips({0, box.bottom}, Height(box), stripLength, {box.left, box.right});
    if (Width(box) > stripLength / 5 && CanHoldTwoLines(Width(box))) FindColumnBandsInStrips(bitmap, box, division);
    return division;
  }
  BandDivision division = LayStrips({box.left, box.right}, Width(box), stripLength, {box.top, box.bottom});
  if (Width(box) - 1 > stripLength / 5 && CanHoldTwoLines(Height(box))) FindLineBandsInStrips(bitmap, box, division);
  return division;
}

}  // namespace qavlexo
