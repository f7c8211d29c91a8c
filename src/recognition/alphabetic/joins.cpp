/*
 * Tries the current cell merged with a neighbour and commits the merge only when its reading
 * passes. Each trial is read into a separate cell; TakeWithNext or TakeWithPrevious comes last,
 * once codes and confidence are tested or both sides compared.
 */
#include "recognition/alphabetic/joins.h"

#include "recognition/cells/cell_recognition.h"

namespace qavlexo {
namespace {

// A '1' or a bowl qualifies at any confidence. Another neighbour must be unsure, and a digit is
// refused even then, so the stem in 17 is not merged with the 7.
bool MayOwnStem(const CharCell& neighbour) {
  constexpr char16_t kYery = u'\u042B';  // Ы
  if (Reads(neighbour, u'1') || ReadsOneOf(neighbour, kBowlsOfYery)) return true;
  return !IsSure(neighbour) && !Reads(neighbour, kYery) && !IsAsciiDigit(neighbour.codes[0]);
}

bool FitInOneLetter(const AlphaLine& line, const CharCell& first, const CharCell& second) {
  return JointWidth(first, second) <= line.wideSize && CellGap(first, second) < line.half;
}

}  // namespace

bool JoinNextAs(AlphaLine& line, std::u16string_view codes, int leastConfidence) {
  const CharCell joined = ReadJoined(line, Current(line), *Next(line));
  return ReadsOneOf(joined, codes) && joined.confidence >= leastConfidence && TakeWithNext(line, joined);
}

bool JoinPreviousAs(AlphaLine& line, std::u16string_view codes, int leastConfidence) {
  const CharCell joined = ReadJoined(line, *Previous(line), Current(line));
  return ReadsOneOf(joined, codes) && joined.confidence >= leastConfidence && TakeWithPrevious(line, joined);
}

CharCell ReadJoinedPlain(const AlphaLine& line, const CharCell& first, const CharCell& second) {
  CharCell joined = MergeCells(first, second);
  RecognizeCellAlnum(joined, line.context);
  return joined;
}

bool JoinRussianStem(AlphaLine& line, JoinReader readJoined) {
  const CharCell& stem = Current(line);
  if (!IsLanguage(LanguageId::kRussian) || !Reads(stem, u'1')) return false;
  JoinCandidates joins;
  if (const CharCell* next = Next(line); next && FitInOneLetter(line, stem, *next) && MayOwnStem(*next)) {
    joins.withNext = readJoined(line, stem, *next);
  }
  if (const CharCell* previous = Previous(line);
      previous && FitInOneLetter(line, *previous, stem) && MayOwnStem(*previous)) {
    joins.withPrevious = readJoined(line, *previous, stem);
  }
  // A missing side counts as 0, just like a reading of confidence 0, hence the presence tests
  // below. With 80 against 65 the lead is 15 and the next cell is taken; when two readings tie,
  // neither is.
  const int lead = ConfidenceOf(joins.withNext) - ConfidenceOf(joins.withPrevious);
  if (joins.withNext && (lead > 0 || !joins.withPrevious)) return TakeWithNext(line, *joins.withNext);
  return joins.withPrevious && (lead < 0 || !joins.withNext) && TakeWithPrevious(line, *joins.withPrevious);
}

}  // namespace qavlexo
