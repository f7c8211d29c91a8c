/*
 * Lists for each recognised character what it may really be, with a cost class for each
 * possibility. The recognised code comes first, then its look-alikes, and for a doubtful character
 * also the list's confusions and the classifier's runners-up, cheapest first. CarveLattice
 * provides the slots once, and the two fill functions can then be called on the same position
 * again and again.
 */
#include "correction/dictionary/lattice.h"

namespace qavlexo::dictionary {
namespace {

// At or below this the classifier could not tell its best two apart.
constexpr int kTieConfidence = 25;
constexpr int kSureConfidence = 50;

// Above these a character is taken as read, apart from its look-alikes.
constexpr int kMostDoubtfulLetterConfidence = 53;
constexpr int kMostDoubtfulCjkConfidence = 48;

enum class Origin { kRecognised, kLookAlike, kConfusion, kRunnerUp };

// At confidence 25 or less all origins cost the same. At 40 a confusion costs 1 and a runner-up 3;
// at 52 the confusion costs 2.
int CandidateCostClass(int confidence, Origin origin) {
  if (confidence <= kTieConfidence) return 2;
  if (origin == Origin::kRunnerUp) return 3;
  return origin == Origin::kConfusion && confidence > kSureConfidence ? 2 : 1;
}

// A code that is there already keeps its place and takes the better class.
void AddCandidates(LatticePosition& position, std::span<const char16_t> codes, int costClass) {
  for (const char16_t code : codes) {
    const auto twin = std::ranges::find(position.candidates, code, &Candidate::code);
    if (twin == position.candidates.end()) {
      Append(position.candidates, {code, code, int16_t(costClass)});
    } else {
      twin->costClass = std::min<int>(twin->costClass, costClass);
    }
  }
}

// Not a stable sort: the order that these exchanges leave decides between readings of equal cost.
void SortFarCandidates(LatticePosition& position) {
  // Near candidates stay in front, where NearCandidates expects them. Far classes 2, 2, 1 for A,
  // B, C come out as C, B, A, with B now before A.
  const BoundedList<Candidate>& candidates = position.candidates;
  for (int place = position.nearCount; place < candidates.count; ++place) {
    for (int later = place + 1; later < candidates.count; ++later) {
      if (candidates[later].costClass < candidates[place].costClass) std::swap(candidates[place], candidates[later]);
    }
  }
}

void FillPosition(const WordList& list, const ResultChar& recognised, std::span<const char16_t> lookAlikes,
                  bool isDoubtful, LatticePosition& position) {
  const auto add = [&](std::span<const char16_t> codes, Origin origin) {
    AddCandidates(position, codes, CandidateCostClass(recognised.confidence, origin));
  };
  const std::span<const char16_t> codes = recognised.codes;
  // Keeps the slots but clears the rest, so `chosen` is 0 again and names the recognised code
  // until a search changes it.
  position = {{position.candidates.slots}};
  add(codes.first(1), Origin::kRecognised);
  add(lookAlikes, Origin::kLookAlike);
  position.nearCount = position.candidates.count;
  if (!isDoubtful) return;
  add(FindKey16(list.confusions, codes[0]), Origin::kConfusion);
  // The first code is in already, so a count of 3 adds two runners-up, and a count of 0 or 1 adds
  // none.
  add(codes.subspan(1, std::clamp<int>(recognised.candidateCount, 1, kMaxResultCandidates) - 1), Origin::kRunnerUp);
  SortFarCandidates(position);
}

// In an English list the run of q takes in the entry that follows it.
std::span<const char16_t> LookAlikesOfLetter(const WordList& list, char16_t letter) {
  const std::span<const char16_t> run = FindKey16(list.keyIndex, letter);
  if (letter != u'q' || LanguageOf(list) != LanguageId::kEnglish || run.data() == nullptr) return run;
  const auto fromRun = list.keyIndex.alternatives.subspan(run.data() - list.keyIndex.alternatives.data());
  // The run may be the last one, and then there is no further entry to take in.
  return fromRun.first(std::min(run.size() + 1, fromRun.size()));
}

}  // namespace

CandidateLattice CarveLattice(const WordList& list, int positionCount, WorkMemory& scratch) {
  // Room for the fullest case: the recognised code, the longest run of look-alikes with the extra
  // one of q, the longest run of confusions, and all runners-up, which are one fewer than
  // kMaxResultCandidates.
  const size_t slotsPerPosition = list.keyIndex.mostPerKey + list.confusions.mostPerKey + kMaxResultCandidates + 1;
  const CandidateLattice lattice = CarveArray<LatticePosition>(scratch, positionCount);
  const std::span<Candidate> slots = CarveArray<Candidate>(scratch, positionCount * slotsPerPosition);
  if (AnyMissing(lattice, slots)) return {};
  for (int i = 0; i < positionCount; ++i) lattice[i] = {{slots.subspan(i * slotsPerPosition, slotsPerPosition)}};
  return lattice;
}

void FillAlphabeticPosition(const WordList& list, const ResultChar& recognised, LatticePosition& position) {
  FillPosition(list, recognised, LookAlikesOfLetter(list, recognised.codes[0]),
               recognised.confidence <= kMostDoubtfulLetterConfidence, position);
  // Only the query is lowered; `code` keeps its case for the output.
  for (Candidate& candidate : position.candidates) candidate.query = Lowered(candidate.code, LanguageOf(list));
}

void FillCjkPosition(const WordList& list, const ResultChar& recognised, LatticePosition& position) {
  FillPosition(list, recognised, FindKey16(list.keyIndex, recognised.codes[0]),
               recognised.confidence <= kMostDoubtfulCjkConfidence, position);
}

}  // namespace qavlexo::dictionary
