/*
 * Gathers the heights of letters and digits into a histogram and reads up to three peaks from it,
 * for a whole line or one word. The line must be measured first: BuildWordHeightModes fills in the
 * same HeightModes and replaces its step when the word has samples of its own. The reference
 * finders at the end use no peaks; they look for nearby letters whose size is known from their
 * shape.
 */
#include "correction/case/height_modes.h"

#include <algorithm>

namespace qavlexo::correction {
namespace {

constexpr int kShortestSample = 14;
constexpr int kTallestSample = 180;
constexpr int kSmallestStep = 3;
constexpr int kLeastReferenceConfidence = 12;

struct HeightHistogram {
  std::array<int, 256> bins{};  // with room for a scan that starts at the tallest sample
  int lowest = kTallestSample;
  int highest = 0;
};

bool EntersHistogram(const ResultChar& glyph) {
  const char16_t code = Code(glyph);
  return IsLetterOrDigit(code) && !HasAccentAbove(code) && !HasHookBelow(code) && Height(glyph) >= kShortestSample &&
         Height(glyph) <= kTallestSample && IsHeightSample(glyph);
}

HeightHistogram CountHeights(std::span<const ResultChar> chars) {
  HeightHistogram histogram;
  for (const ResultChar& glyph : chars) {
    if (!EntersHistogram(glyph)) continue;
    ++histogram.bins[HeightIndex(glyph)];
    // With no sample, lowest stays at its start value and highest at 0, which FindPeaks takes as
    // the sign of an empty histogram.
    histogram.lowest = std::min(histogram.lowest, HeightIndex(glyph));
    histogram.highest = std::max(histogram.highest, HeightIndex(glyph));
  }
  return histogram;
}

// On a tie the lower height wins, since max_element returns the first maximum. `first` must not
// exceed `last`.
int FullestBin(const HeightHistogram& histogram, int first, int last) {
  const auto bins = histogram.bins.begin();
  return int(std::max_element(bins + first, bins + last + 1) - bins);
}

// Two empty bins in a row end a cluster of heights.
int FullestBinOfCluster(const HeightHistogram& histogram, int first, int last) {
  int end = first;
  while (end < last && (histogram.bins[end] > 0 || histogram.bins[end + 1] > 0)) ++end;
  return FullestBin(histogram, first, end);
}

// `extraRise` is what the tallest character needs beyond one step above the low peak to make a second peak.
void FindPeaks(std::span<const ResultChar> chars, int extraRise, HeightPeaks& peaks, int& step) {
  peaks = {};
  const HeightHistogram histogram = CountHeights(chars);
  const int tallest = histogram.highest;
  // The step is left as it was, so a word without samples is still judged by the line's step.
  if (tallest == 0) return;

  // A tallest index of 40 gives a step of 7; below 20 the floor of 3 takes over.
  step = std::max(tallest / 5 - 1, kSmallestStep);
  peaks = {1, FullestBinOfCluster(histogram, histogram.lowest, histogram.lowest + step - 1), tallest, tallest};
  // With tallest 40 and step 7, a line needs a low peak of 32 or less for a second peak, a word 33
  // or less.
  if (tallest - peaks.low < step + extraRise) return;

  peaks.count = 2;
  peaks.high = FullestBinOfCluster(histogram, peaks.low + step, std::min(peaks.low + 2 * step, tallest));
  // The cluster search stops at once when it begins on two empty bins. The wider search reaches
  // the bin of the tallest sample, which is not empty.
  if (histogram.bins[peaks.high] == 0) peaks.high = FullestBin(histogram, peaks.low + step, tallest);
  if (tallest - peaks.high < step) return;

  peaks.count = 3;
  peaks.highest = FullestBin(histogram, peaks.high + step, std::min(peaks.high + 2 * step, tallest));
}

bool IsTallReference(const ResultChar& glyph) {
  const char16_t code = Code(glyph);
  // Twins are refused because their case is what is being decided. K is let in, as its small
  // letter is tall too.
  return IsTallLetter(code) && glyph.confidence >= kLeastReferenceConfidence &&
         (!IsCaseAmbiguous(code) || code == u'K') && !IsSameShapeCapital(code) && !HasAccentAbove(code);
}

bool IsXHeightReference(const ResultChar& glyph) {
  return IsRoundXHeightLetter(Code(glyph)) && glyph.confidence >= kLeastReferenceConfidence;
}

}  // namespace

HeightModes BuildLineHeightModes(const ResultLine& line) {
  HeightModes modes{};
  FindPeaks(Chars(line), 1, modes.line, modes.step);
  return modes;
}

void BuildWordHeightModes(const ResultLine& line, WordRange word, HeightModes& modes) {
  // A word of one character gets no peaks, and its count must be cleared because the previous
  // word's peaks are still there.
  modes.word.count = 0;
  if (Length(word) > 1) FindPeaks(CharsOf(line, word), 0, modes.word, modes.step);
}

int FindTallReference(const ResultLine& line, WordRange word, int index) {
  return FindNearestInWord(line, word, index, IsTallReference);
}

int FindXHeightReference(const ResultLine& line, WordRange word, int index) {
  return IsXHeightReference(line.chars[index]) ? index : FindNearestInWord(line, word, index, IsXHeightReference);
}

}  // namespace qavlexo::correction
