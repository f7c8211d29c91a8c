/*
 * Reads a run by dynamic programming over its intervals. SearchInterval prices an interval as one
 * stored word or as two cheaper parts, and keeps cost, split and chosen candidates in a memo that
 * every helper shares. SegmentRun lays out that memo, lets Chinese runs settle greedy words first,
 * searches the stretches between non-CJK positions, and only then walks the recorded splits to
 * fill in word lengths. The order matters: greedy words and separators leave non-zero word
 * lengths, and the final walk fills only positions that are still 0.
 */
#include "correction/dictionary/segmentation.h"

#include "base/arithmetic.h"
#include "base/strings.h"

namespace qavlexo::dictionary {
namespace {

// These marks share the cost field with real costs. A readable interval costs less than
// kNoValidSplit, so one comparison tells them apart and the search for a minimum can start from
// it.
constexpr int kNoValidSplit = 65530;
constexpr int kNotComputed = 65531;
constexpr int kImpossible = 65532;

// Bounds the arrays on the stack and the memo, whose choices grow with the cube of the run: 60
// positions need 3600 readings and 216000 choices.
constexpr int kMaxRunLength = 60;

// A stored word that earns more than this is taken without trying to split it.
constexpr int kDecisiveBonus = WordLengthBonus(5);

// Positions of the run, both inclusive.
struct Interval {
  int first, last;
};

int Length(Interval interval) { return interval.last - interval.first + 1; }

struct IntervalReading {
  int cost;
  int split;  // the last position of its left part; its own last when it is one word
};

// Passed as const throughout, yet the search writes through its spans, so all calls on one run see
// each other's results.
struct SegmentationMemo {
  const WordList& list;
  CandidateLattice run;
  std::span<int> wordLengths;           // 0 until known
  std::span<IntervalReading> readings;  // for every interval
  std::span<uint16_t> choices;          // for every interval, a row as long as the run
  int minWordLength;
};

// In a run of 5 the interval {1, 3} has index 1 * 5 + 3 = 8. Its row of choices starts at 8 * 5 =
// 40 and uses 3 of the 5 places.
size_t IndexOf(const SegmentationMemo& memo, Interval interval) {
  return interval.first * memo.run.size() + interval.last;
}

IntervalReading& ReadingOf(const SegmentationMemo& memo, Interval interval) {
  return memo.readings[IndexOf(memo, interval)];
}

std::span<uint16_t> ChoicesOf(const SegmentationMemo& memo, Interval interval) {
  return memo.choices.subspan(IndexOf(memo, interval) * memo.run.size(), Length(interval));
}

CandidateLattice PositionsOf(const SegmentationMemo& memo, Interval interval) {
  return memo.run.subspan(interval.first, Length(interval));
}

void NoteChoices(CandidateLattice positions, std::span<uint16_t> choices) {
  std::ranges::transform(positions, choices.begin(), &LatticePosition::chosen);
}

// Only intervals that hold all of `word` or none of it stay possible.
void BlockCrossingIntervals(const SegmentationMemo& memo, Interval word) {
  // With a run of 6 and the word {2, 3}, this rules out {0, 2}, {1, 2} and {2, 2}, which end
  // inside the word, and {3, 3} to {3, 5}, which start inside it. The word's own entry is not
  // touched.
  for (int first = 0; first <= word.last; ++first) {
    const int end = first <= word.first ? word.last : memo.run.size();
    for (int last = std::max(first, word.first); last < end; ++last) ReadingOf(memo, {first, last}).cost = kImpossible;
  }
}

int SearchInterval(const SegmentationMemo& memo, Interval interval, int longestWord);

// For intervals too short to be looked up. The split keeps its initial value, the interval's last
// position, so such a piece is later traced as one unit.
int ReadAsRecognised(const SegmentationMemo& memo, Interval interval) {
  std::ranges::fill(ChoicesOf(memo, interval), 0);
  int cost = 0;
  for (const LatticePosition& position : PositionsOf(memo, interval)) cost += position.candidates[0].costClass;
  return cost;
}

// Tries every split and keeps the choices of the best one so far in the interval's own row. If no
// split works, the row stays at 0, the recognised characters, and the split stays at the
// interval's last position.
int ReadAsTwoParts(const SegmentationMemo& memo, Interval interval, int longestWord) {
  const std::span<uint16_t> choices = ChoicesOf(memo, interval);
  std::ranges::fill(choices, 0);
  int leastCost = kNoValidSplit;
  for (int split = interval.first; split < interval.last; ++split) {
    const Interval left{interval.first, split}, right{split + 1, interval.last};
    const int leftCost = SearchInterval(memo, left, longestWord);
    const int rightCost = SearchInterval(memo, right, longestWord);
    // Of equally cheap splits the leftmost wins, because a later one has to be strictly cheaper.
    if (leftCost == kImpossible || rightCost == kImpossible || leftCost + rightCost >= leastCost) continue;
    leastCost = leftCost + rightCost;
    ReadingOf(memo, interval).split = split;
    std::ranges::copy(ChoicesOf(memo, right), std::ranges::copy(ChoicesOf(memo, left), choices.begin()).out);
  }
  return leastCost;
}

int ReadAsWordOrParts(const SegmentationMemo& memo, Interval interval) {
  const int length = Length(interval);
  const int wordCost = BestIntervalWordCost(memo.list, PositionsOf(memo, interval));
  std::array<uint16_t, kMaxRunLength> wordChoices;
  // Saved now because searching the parts runs the word look-up on the same positions and
  // overwrites their `chosen`.
  NoteChoices(PositionsOf(memo, interval), wordChoices);

  if (wordCost <= kDecisiveBonus) {
    BlockCrossingIntervals(memo, interval);
  } else if (const int partsCost = SearchInterval(memo, interval, length - 1); partsCost <= wordCost) {
    // A tie goes to the parts. ReadAsTwoParts has already put their split and choices in the memo,
    // so nothing is left to store.
    return partsCost;
  }
  std::ranges::copy_n(wordChoices.begin(), length, ChoicesOf(memo, interval).begin());
  ReadingOf(memo, interval).split = interval.last;
  return wordCost;
}

// Unless the interval is impossible, its choices are in the memo afterwards. The memo ignores `longestWord`.
int SearchInterval(const SegmentationMemo& memo, Interval interval, int longestWord) {
  // A reference into the memo. It still says kNotComputed while the interval is being worked out,
  // which lets ReadAsWordOrParts call back for the same interval with a smaller limit and get its
  // parts.
  int& cost = ReadingOf(memo, interval).cost;
  if (cost != kNotComputed) return cost;
  if (Length(interval) < memo.minWordLength) return cost = ReadAsRecognised(memo, interval);
  // Not stored, since it answers only for this limit. A two-character interval of a Chinese run
  // asks for its parts with limit 1 and gets this, while its cost as a word is still to be stored.
  if (longestWord < memo.minWordLength) return kImpossible;
  if (Length(interval) > longestWord) return cost = ReadAsTwoParts(memo, interval, longestWord);
  return cost = ReadAsWordOrParts(memo, interval);
}

// The length of the longest stored word of near candidates that starts the positions, or 0.
int TakeGreedyWord(const WordList& list, CandidateLattice positions) {
  int depth = 1;
  for (int length = std::min<int>(list.maxLength, positions.size()); length >= std::max(list.minLength, 1); --length) {
    if (!FindNearWord(list, positions.first(length), depth)) continue;
    // Drops the doubtful candidates for good, so the later search cannot pick them here.
    for (LatticePosition& position : positions.first(length)) position.candidates.count = position.nearCount;
    return length;
  }
  return 0;
}

// The next stretch from `from` on whose positions all have a word length, or all have none. Empty past the last.
Interval NextStretch(std::span<const int> wordLengths, int from, bool known) {
  const auto fits = [known](int length) { return (length != 0) == known; };
  const auto first = std::find_if(wordLengths.begin() + from, wordLengths.end(), fits);
  const auto end = std::find_if_not(first, wordLengths.end(), fits);
  return {int(first - wordLengths.begin()), int(end - wordLengths.begin()) - 1};
}

// Words that can be read without doubtful candidates are settled first, which narrows the search.
void CommitGreedyWords(const SegmentationMemo& memo) {
  for (size_t start = 0; start < memo.run.size();) {
    const int length = TakeGreedyWord(memo.list, memo.run.subspan(start));
    std::ranges::fill(memo.wordLengths.subspan(start, length), length);
    // A position where no word starts is stepped over; adding 0 would loop forever.
    start += std::max(length, 1);
  }
  for (Interval covered{0, -1}; Length(covered = NextStretch(memo.wordLengths, covered.last + 1, true)) > 0;) {
    if (covered.first == 0) continue;
    BlockCrossingIntervals(memo, covered);
    // Greedy words that touch form one covered stretch, priced by its whole length: words of 2 and
    // 3 characters count as one of 5. Their separate lengths survive in `wordLengths`.
    ReadingOf(memo, covered).cost = WordLengthBonus(Length(covered));
    NoteChoices(PositionsOf(memo, covered), ChoicesOf(memo, covered));
  }
}

bool IsKanaOrIdeograph(char16_t code) {
  return InRange(code, 0x4E00, 0x9F9D) || InRange(code, 0x3041, 0x3093) || InRange(code, 0x30A1, 0x30F3) ||
         IsOneOf(code, u"ー々〆〒");
}

// The run's length when there is none.
int FindNonCjkPosition(CandidateLattice run, int from) {
  const auto lacksCjkReading = [](const LatticePosition& position) {
    return std::ranges::none_of(NearCandidates(position), IsKanaOrIdeograph, &Candidate::code);
  };
  return std::find_if(run.begin() + from, run.end(), lacksCjkReading) - run.begin();
}

// Searches the stretches between punctuation, digits and Latin letters one by one. False when none can be read.
bool SearchStretches(const SegmentationMemo& memo, std::span<uint16_t> choices) {
  const int runLength = memo.run.size();
  bool anyRead = false;
  for (int first = 0, end; first < runLength; first = end + 1) {
    end = FindNonCjkPosition(memo.run, first);
    // A separator is a word of its own. The non-zero length also keeps TraceSegmentation from
    // joining the stretches on its two sides.
    if (end < runLength) memo.wordLengths[end] = 1;
    if (end == first) continue;
    const Interval stretch{first, end - 1};
    const int cost = SearchInterval(memo, stretch, memo.list.maxLength);
    // An impossible stretch has no choices in the memo, so the caller's zeros stay and it reads as
    // recognised.
    if (cost != kImpossible) std::ranges::copy(ChoicesOf(memo, stretch), choices.begin() + first);
    anyRead = anyRead || cost < kNoValidSplit;
  }
  return anyRead;
}

// Recurses into the left part only. Once that is filled, the loop finds the right part as the next
// open stretch: {0, 5} split at 2 recurses into {0, 2} and then meets {3, 5}.
void TraceSegmentation(const SegmentationMemo& memo, Interval interval) {
  const std::span<int> lengths = memo.wordLengths.first(interval.last + 1);
  for (Interval open; Length(open = NextStretch(lengths, interval.first, false)) > 0;) {
    const int split = ReadingOf(memo, open).split;
    if (split == open.last) {
      std::ranges::fill(lengths.subspan(open.first, Length(open)), Length(open));
    } else {
      TraceSegmentation(memo, {open.first, split});
    }
  }
}

bool SegmentRun(const WordList& list, CandidateLattice run, WorkMemory scratch, std::span<int> wordLengths,
                std::span<uint16_t> choices) {
  const int length = run.size();
  const bool isChinese = IsChinese(LanguageOf(list));
  const SegmentationMemo memo{list,
                              run,
                              wordLengths,
                              CarveArray<IntervalReading>(scratch, length * length),
                              CarveArray<uint16_t>(scratch, length * length * length),
                              std::max(list.minLength, isChinese ? 2 : 4)};
  if (AnyMissing(memo.readings, memo.choices) || std::min(list.maxLength, length) < list.minLength) return false;
  // The remainder is the interval's last position, so each interval starts out as one word: in a
  // run of 5, index 8 is {1, 3} and gets split 3.
  for (int index = 0; index < length * length; ++index) memo.readings[index] = {kNotComputed, index % length};
  std::ranges::fill(wordLengths, 0);

  if (isChinese) CommitGreedyWords(memo);
  if (!SearchStretches(memo, choices)) return false;
  TraceSegmentation(memo, {0, length - 1});
  return true;
}

}  // namespace

void SearchBestSegmentation(const WordList& list, CandidateLattice run, WorkMemory scratch,
                            std::span<int> wordLengths) {
  std::array<uint16_t, kMaxRunLength> choices{};
  // The length test has to come first, as SegmentRun and its helpers fill arrays of kMaxRunLength.
  const bool found = run.size() <= kMaxRunLength && SegmentRun(list, run, scratch, wordLengths, choices);
  // Written for every position even on failure, because the search leaves trial values in
  // `chosen`.
  for (size_t index = 0; index < run.size(); ++index) run[index].chosen = found ? choices[index] : 0;
  if (!found) std::ranges::fill(wordLengths, int(run.size()));
}

}  // namespace qavlexo::dictionary
