/*
 * Picks one reading of a word from the candidates that its positions offer. A search resets the
 * lattice, matches the current reading against the word list and hands the matched length to the
 * odometer, which uses it to drop hopeless candidates and moves on to the next reading. `current`
 * turns with the search, while `chosen` keeps the result for the caller. Both lie in the caller's
 * lattice, so a new search overwrites what the last one left there.
 */
#include <climits>

#include "base/strings.h"
#include "correction/dictionary/lattice.h"

namespace qavlexo::dictionary {
namespace {

// Less than any depth, so a pruned candidate fails each later `reach < depth` test too and stays
// out until Reset.
constexpr int kPruned = -1;
constexpr int kNoReading = INT_MAX;

// Counts through the readings of a word, the first position fastest. Only the first `depth` positions turn freely;
// before a later one turns, their candidates that have never matched that far are pruned.
struct Odometer {
  CandidateLattice positions;
  int depth = 1;
  bool nearOnly = false;
};

std::span<Candidate> CandidatesOf(const Odometer& odometer, const LatticePosition& position) {
  return odometer.nearOnly ? NearCandidates(position) : Items(position.candidates);
}

Candidate& Current(const LatticePosition& position) { return position.candidates[position.current]; }

// The reach is kept in the caller's lattice: without this, a search would inherit the pruning of
// the one before.
void Reset(const Odometer& odometer) {
  for (LatticePosition& position : odometer.positions) {
    position.current = position.chosen = 0;
    for (Candidate& candidate : position.candidates) candidate.reach = 0;
  }
}

// Moves to the first candidate from `from` on that is not pruned, if there is one.
bool TurnTo(const Odometer& odometer, LatticePosition& position, int from) {
  const std::span<Candidate> candidates = CandidatesOf(odometer, position);
  for (int index = from; index < std::ssize(candidates); ++index) {
    if (candidates[index].reach == kPruned) continue;
    position.current = index;
    return true;
  }
  return false;
}

// The index of the position that advanced, or `end` when they all went round.
int Turn(const Odometer& odometer, int begin, int end) {
  for (int index = begin; index < end; ++index) {
    LatticePosition& position = odometer.positions[index];
    if (TurnTo(odometer, position, position.current + 1)) return index;
    // Like a carry: a position that has run out starts again at its first candidate left, and the
    // next one advances.
    TurnTo(odometer, position, 0);
  }
  return end;
}

// False when a position is left without candidates.
bool PruneLeadingPositions(const Odometer& odometer) {
  // Runs once these positions have gone round, when each of their candidates has met all the
  // partners still left. One that never matched through `depth` positions cannot begin a stored
  // word.
  for (LatticePosition& position : odometer.positions.first(odometer.depth)) {
    for (Candidate& candidate : position.candidates) {
      if (candidate.reach < odometer.depth) candidate.reach = kPruned;
    }
    if (!TurnTo(odometer, position, 0)) return false;
  }
  return true;
}

bool NextCandidateCombination(Odometer& odometer, int matched) {
  // The reach must be noted before anything turns, while `current` still names the reading that
  // was matched.
  for (const LatticePosition& position : odometer.positions.first(matched)) {
    Current(position).reach = std::max<int>(Current(position).reach, matched);
  }
  if (Turn(odometer, 0, odometer.depth) < odometer.depth) return true;
  if (!PruneLeadingPositions(odometer)) return false;
  const int length = odometer.positions.size();
  // If depth is 1, position 1 has a single candidate and position 2 has two, then position 1 goes
  // round, position 2 advances and depth becomes 3.
  const int advanced = Turn(odometer, odometer.depth, length);
  if (advanced == length) return false;
  odometer.depth = advanced + 1;
  return true;
}

int MatchCurrentReading(const WordList& list, CandidateLattice word) {
  std::array<char16_t, kMaxWordLength> query;
  // With 0 matched, all candidates of the first position get pruned, which soon ends the search.
  if (word.size() > query.size()) return 0;
  std::ranges::transform(word, query.begin(), [](const LatticePosition& position) { return Current(position).query; });
  return MatchWord(list, {query.data(), word.size()});
}

int CostOfCurrentReading(CandidateLattice word) {
  int cost = 0;
  for (const LatticePosition& position : word) cost += Current(position).costClass;
  return cost;
}

void ChooseCurrentReading(CandidateLattice word) {
  for (LatticePosition& position : word) position.chosen = position.current;
}

void ChooseRecognisedReading(CandidateLattice word) {
  for (LatticePosition& position : word) position.chosen = 0;
}

// The first of equally cheap readings wins.
int ChooseCheapestReading(const WordList& list, CandidateLattice word, bool storedOnly) {
  Odometer odometer{word};
  Reset(odometer);
  const int length = word.size();
  int leastCost = kNoReading;
  int matched;
  do {
    matched = MatchCurrentReading(list, word);
    const bool isStored = matched == length;
    // In a do-while loop this goes on to the condition, so the odometer still learns `matched` and
    // advances.
    if (storedOnly && !isStored) continue;
    const int cost = CostOfCurrentReading(word) + (isStored ? WordLengthBonus(length) : 0);
    if (cost < leastCost) {
      leastCost = cost;
      ChooseCurrentReading(word);
    }
  } while (NextCandidateCombination(odometer, matched));
  return leastCost;
}

bool IsMostlyGuessed(CandidateLattice word) {
  const auto isFar = [](const LatticePosition& position) { return position.chosen >= position.nearCount; };
  // Half may be far candidates, but no more: of 4 positions 2 pass and 3 fail, of 5 also 2 pass
  // and 3 fail.
  return 2 * std::ranges::count_if(word, isFar) > std::ssize(word);
}

bool ChooseStoredWord(const WordList& list, CandidateLattice word) {
  if (ChooseCheapestReading(list, word, /*storedOnly=*/true) != kNoReading && !IsMostlyGuessed(word)) return true;
  // The search may have left a mostly guessed reading in `chosen`.
  ChooseRecognisedReading(word);
  return false;
}

bool ChooseNumber(CandidateLattice word) {
  for (LatticePosition& position : word) {
    const std::span<Candidate> near = NearCandidates(position);
    position.chosen = std::ranges::find_if(near, IsAsciiDigit, &Candidate::code) - near.begin();
    if (position.chosen == position.nearCount) return false;
  }
  return true;
}

}  // namespace

bool SearchWordCandidates(const WordList& list, CandidateLattice word) {
  // The number goes first and needs no list. If it fails halfway, some positions have already been
  // changed, which the reset in the search for a stored word undoes.
  return word.size() >= 4 && (ChooseNumber(word) || ChooseStoredWord(list, word));
}

bool BestKoreanWord(const WordList& list, CandidateLattice word) {
  return word.size() >= 2 && ChooseStoredWord(list, word);
}

// Takes the first stored word, not the cheapest. `depth` is where the pruning starts and returns
// as the depth reached; without a word, `chosen` is 0 throughout.
bool FindNearWord(const WordList& list, CandidateLattice word, int& depth) {
  const int length = word.size();
  Odometer odometer{word, std::min(depth, length), /*nearOnly=*/true};
  Reset(odometer);
  int matched;
  do {
    matched = MatchCurrentReading(list, word);
  } while (matched < length && NextCandidateCombination(odometer, matched));
  depth = odometer.depth;
  if (matched == length) ChooseCurrentReading(word);
  return matched == length;
}

int BestIntervalWordCost(const WordList& list, CandidateLattice interval) {
  // Unstored readings count too, so the first one already sets a cost. The interval needs at least
  // one position, since the odometer starts with a depth of 1.
  return ChooseCheapestReading(list, interval, /*storedOnly=*/false);
}

}  // namespace qavlexo::dictionary
