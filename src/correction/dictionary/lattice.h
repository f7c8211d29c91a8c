// For each character of a word or run, what it may really be, and the searches for the cheapest stored reading.
#pragma once

#include "base/bounded_list.h"
#include "base/memory.h"
#include "correction/dictionary/word_list.h"
#include "page/page_result.h"

namespace qavlexo::dictionary {

struct Candidate {
  char16_t code;
  char16_t query;     // the code as the list would store it
  int16_t costClass;  // 1 best, 3 worst
  int16_t reach;      // the longest match that it has been part of in the running search; -1 once pruned
};

struct LatticePosition {
  BoundedList<Candidate> candidates;  // the recognised code first
  int nearCount;                      // the recognised code and its look-alikes of the key index
  int current;                        // in the combination being tested
  int chosen;                         // the result of the last search
};

using CandidateLattice = std::span<LatticePosition>;

// It has a null data() when there is no room.
CandidateLattice CarveLattice(const WordList& list, int positionCount, WorkMemory& scratch);

void FillAlphabeticPosition(const WordList& list, const ResultChar& recognised, LatticePosition& position);
void FillCjkPosition(const WordList& list, const ResultChar& recognised, LatticePosition& position);

inline std::span<Candidate> NearCandidates(const LatticePosition& position) {
  return Items(position.candidates).first(position.nearCount);
}
inline char16_t ChosenCode(const LatticePosition& position) { return position.candidates[position.chosen].code; }

// Each of these leaves its reading in `chosen`, and the recognised characters there when it finds none.
[[nodiscard]] bool SearchWordCandidates(const WordList& list, CandidateLattice word);
[[nodiscard]] bool BestKoreanWord(const WordList& list, CandidateLattice word);

// The first stored reading made of near candidates only. `depth` carries the pruning over to the next attempt.
[[nodiscard]] bool FindNearWord(const WordList& list, CandidateLattice word, int& depth);

// The cost of the cheapest reading, stored or not. A stored one earns the bonus.
int BestIntervalWordCost(const WordList& list, CandidateLattice interval);

constexpr int WordLengthBonus(int length) { return -50 * length * length; }

}  // namespace qavlexo::dictionary
