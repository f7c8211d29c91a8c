// Which way up the page lies: a few glyphs are read in all four quarter turns, and the confidences are added up.
#include <functional>
#include <numeric>
#include <optional>
#include <string_view>

#include "layout/edges/edges.h"
#include "layout/work_list.h"
#include "preprocess/preprocess.h"
#include "preprocess/raster/box_pixels.h"
#include "preprocess/raster/filters.h"
#include "preprocess/raster/histograms.h"
#include "preprocess/raster/otsu.h"
#include "recognition/classifier/classifier.h"

namespace qavlexo {
namespace {

constexpr int kLeastGlyphs = 10;
// Bounds the area of a box read from the page, such as 300 by 300, and with it the size of both
// glyph buffers and the bytes that must stay free for turning a glyph.
constexpr int kMaxGlyphPixels = 90'000;
constexpr int kLeastVotingConfidence = 30;
constexpr int kLeastStrongConfidence = 61;
constexpr int kLeastVotes = 4;
// Serves twice: reading stops at the tenth strong vote, and at most ten votes are summed.
constexpr int kDecidingVotes = 10;

// Indexed by the number of clockwise quarter turns.
using TurnConfidences = std::array<int, 4>;

struct GlyphBuffers {
  std::span<uint8_t> cutOut;
  std::span<uint8_t> turned;
};

// With typical sizes of 20 by 30, a box is too small below an area of 60, or when it is under 10
// wide and also under 15 high. It is too large beyond 200 wide or 300 high.
bool IsGlyphSized(const InclusiveBox& box, int typicalWidth, int typicalHeight) {
  const int width = SpanX(box);
  const int height = SpanY(box);
  const bool isSmall = width * height < 2 * typicalHeight || (width < typicalWidth / 2 && height < typicalHeight / 2);
  const bool isElongated = width >= 11 * height || height >= 11 * width;
  return !isSmall && !isElongated && width <= 10 * typicalWidth && height <= 10 * typicalHeight;
}

bool CollectGlyphComponents(ConstImageView bilevel, ComponentBoxList& boxes) {
  const ArenaMark mark;
  const ImageView copy = AllocWorkCopy(bilevel);
  const ComponentFilter filter{3, 3, bilevel.width * bilevel.height / 3, true};
  if (!copy.pixels || !ListComponentBoxes(copy, filter, BoxMerge::kNestedOnly, boxes)) return false;

  SizeCounts widths{};
  SizeCounts heights{};
  for (const ComponentBox& box : boxes) {
    CountSize(widths, SpanX(box));
    CountSize(heights, SpanY(box));
  }
  // The two typical sizes come from all boxes, before the filter removes any, and are counted
  // apart, so they need not belong to the same glyph.
  const int width = CommonestGlyphSize(widths, boxes.count);
  const int height = CommonestGlyphSize(heights, boxes.count);
  RemoveIf(boxes, [=](const ComponentBox& box) { return !IsGlyphSized(box, width, height); });
  return true;
}

// The work image is the page shrunk by a whole factor, which the page's row stride gives. Clipped to the page.
BoxRect BoxOnPage(const InclusiveBox& box, ConstImageView bilevel, ConstImageView page) {
  // A stride of 2480 over a width of 1240 gives 2. The lower bound of 1 keeps the scale from
  // becoming 0 when the work image is wider than the stride.
  const int scale = std::max(page.stride / bilevel.width, 1);
  // One is added before scaling because the box includes its last pixel and the rectangle does
  // not: columns 10 to 19 at scale 2 become 20 to 40.
  const BoxRect onPage =
      MakeBoxRect(box.left * scale, (box.right + 1) * scale, box.top * scale, (box.bottom + 1) * scale);
  return Intersection(onPage, Bounds(page));
}

// The area limit is what makes the cut-out fit its buffer, as CutOutGlyph does not compare the
// sizes itself.
bool IsWorthReading(const BoxRect& box) {
  return !IsEmpty(box) && Area(box) <= kMaxGlyphPixels && Width(box) < 3 * Height(box) && Height(box) < 3 * Width(box);
}

// In black and white and cropped to its ink; without pixels when it has none.
ConstImageView CutOutGlyph(ConstImageView grey, std::span<uint8_t> buffer) {
  const ImageView glyph = PackedView(buffer.data(), grey.width, grey.height);
  MarkDarkAsInk(grey, OtsuThresholdOfImage(grey), glyph);
  // Starts inside out, so the first ink pixel sets all four sides, and a glyph without ink leaves
  // it empty.
  BoxRect ink = MakeBoxRect(glyph.width, 0, glyph.height, 0);
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      if (At(glyph, x, y) == kInk) GrowToCover(ink, MakeBoxRect(x, x + 1, y, y + 1));
    }
  }
  return IsEmpty(ink) ? ImageView{} : Crop(glyph, ink);
}

// Turned, these are themselves or each other.
bool ReadsAlikeWhenTurned(char16_t code) {
  constexpr std::u16string_view kAmbiguous = u"01689loHIXO()<>/\\";
  return kAmbiguous.find(code) != kAmbiguous.npos || (code == u'J' && g_languageId == LanguageId::kJapanese) ||
         (code == u'Y' && IsKorean(g_languageId));
}

// On a tie the first maximum wins, so the smallest turn is chosen and equal sums mean upright.
int BestTurn(const TurnConfidences& confidences) {
  return int(std::ranges::max_element(confidences) - confidences.begin());
}

int BestConfidence(const TurnConfidences& confidences) { return std::ranges::max(confidences); }

// The strokes of CJK characters resemble some letter in every turn, so there the surer of two readings counts.
bool ReadGlyph(const GlyphQuery& query, GlyphResult& result) {
  // A glyph that the alphanumeric classifier cannot read is given up, even in a CJK language. At
  // equal confidence the CJK reading replaces the other.
  if (!ClassifyAlnumGlyph(query, g_languageMask, result)) return false;
  GlyphResult asCjk;
  if (IsCjk(g_languageId) && ClassifyCjkGlyph(query, asCjk) && asCjk.confidence >= result.confidence) result = asCjk;
  return true;
}

// The caller has made sure that the arena has room for turning a glyph.
std::optional<TurnConfidences> VoteOfGlyph(const RecognitionModels& models, ConstImageView grey,
                                           const GlyphBuffers& buffers) {
  const ConstImageView upright = CutOutGlyph(grey, buffers.cutOut);
  if (!upright.pixels) return std::nullopt;
  // The cut-out is a window with the row stride of the whole glyph. It is copied to rows without
  // gaps, since the view is rebuilt as a packed one after each turn.
  ImageView glyph = PackedView(buffers.turned.data(), upright.width, upright.height);
  CopyImage(glyph, upright);

  TurnConfidences confidences;
  std::array<char16_t, 4> codes;
  for (int turn = 0; turn < 4; ++turn) {
    GlyphResult result;
    // Reading comes before turning, so the entry for a turn belongs to the glyph turned that many
    // times. One failed reading drops the whole glyph, which keeps every vote complete in all four
    // turns.
    if (!ReadGlyph({&models, glyph}, result) || !RotateImage90(AsPageImage(glyph))) {
      return std::nullopt;
    }
    // A quarter turn swaps the sides: 20 by 30 becomes 30 by 20 over the same pixels.
    glyph = PackedView(glyph.pixels, glyph.height, glyph.width);
    confidences[turn] = result.confidence;
    codes[turn] = result.codes[0];
  }
  const int best = BestTurn(confidences);
  // Confidences of 20, 72, 35 and 18 vote if the second reading is R, but not if it is H.
  if (confidences[best] < kLeastVotingConfidence || ReadsAlikeWhenTurned(codes[best])) return std::nullopt;
  return confidences;
}

// Counts only the most confident votes.
LayoutStatus CountVotes(std::span<const TurnConfidences> votes, int& degrees) {
  const std::span<int> order = AllocWorkArray<int>(votes.size());
  const std::span<int> strengths = AllocWorkArray<int>(votes.size());
  if (AnyMissing(order, strengths)) return LayoutStatus::kArenaExhausted;
  std::iota(order.begin(), order.end(), 0);
  std::ranges::transform(votes, strengths.begin(), BestConfidence);
  SortIndexByKey(order, strengths);

  TurnConfidences sums{};
  // The strongest votes stand at the end of the order. Of 25 votes the last ten are added, of six
  // all six.
  for (const int index : order.last(std::min<size_t>(order.size(), kDecidingVotes))) {
    std::ranges::transform(sums, votes[index], sums.begin(), std::plus());
  }
  // Sums of 300, 720, 310 and 280 pick turn 1, hence 90 degrees.
  degrees = 90 * BestTurn(sums);
  return LayoutStatus::kOk;
}

}  // namespace

LayoutStatus DetectPageOrientation(const RecognitionModels& models, ConstImageView greyPage, ConstImageView bilevel,
                                   int& degrees) {
  degrees = 0;
  const ArenaMark mark;
  ComponentBoxList glyphs;
  BoundedList<TurnConfidences> votes;
  const GlyphBuffers buffers{AllocWorkArray<uint8_t>(kMaxGlyphPixels), AllocWorkArray<uint8_t>(kMaxGlyphPixels)};
  // The order of these tests matters: the votes are sized by the number of glyphs found, one each
  // at most, and the free bytes are measured after everything else has been taken.
  if (AnyMissing(buffers.cutOut, buffers.turned) || !TakeWorkList(glyphs, kMaxComponentBoxes) ||
      !CollectGlyphComponents(bilevel, glyphs) || !TakeWorkList(votes, glyphs.count) ||
      WorkBytesLeft() < kMaxGlyphPixels) {
    return LayoutStatus::kArenaExhausted;
  }
  if (glyphs.count < kLeastGlyphs) return LayoutStatus::kOk;

  int strongVotes = 0;
  for (const ComponentBox& glyph : glyphs) {
    const BoxRect box = BoxOnPage(glyph, bilevel, greyPage);
    const auto vote = IsWorthReading(box) ? VoteOfGlyph(models, Crop(greyPage, box), buffers) : std::nullopt;
    if (!vote) continue;
    Append(votes, *vote);
    // Weaker votes gathered before the tenth strong one stay in the list; CountVotes sorts them
    // behind.
    if (BestConfidence(*vote) >= kLeastStrongConfidence && ++strongVotes == kDecidingVotes) break;
  }
  // With fewer than four votes the answer stays at 0 degrees and still counts as success.
  return votes.count < kLeastVotes ? LayoutStatus::kOk : CountVotes(Items(votes), degrees);
}

}  // namespace qavlexo
