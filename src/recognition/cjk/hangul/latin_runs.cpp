/*
 * Reads Korean cells between the line's first and last runs of letters and digits again as Latin,
 * and overwrites in place those where the letter wins. Without two long enough runs the line stays
 * as it is.
 */
#include "recognition/cjk/hangul/hangul.h"

namespace qavlexo {
namespace {

constexpr int kLeastOpeningRun = 2;
constexpr int kLeastClosingRun = 3;

bool ReadsLatin(const CharCell& cell) { return IsAsciiAlnum(cell.codes[0]); }

// The cells between the line's first and its last run of letters and digits, when both are long enough.
std::span<CharCell> CellsBetweenLatinRuns(std::span<CharCell> cells) {
  const auto opening = std::ranges::find_if(cells, ReadsLatin);
  const auto openingEnd = std::find_if_not(opening, cells.end(), ReadsLatin);
  if (openingEnd - opening < kLeastOpeningRun) return {};
  // The search from the right stops where the opening run ends, so one run cannot serve as both;
  // "12가345" yields just the cell 가.
  const auto backToOpening = std::reverse_iterator(openingEnd);
  const auto closing = std::find_if(cells.rbegin(), backToOpening, ReadsLatin);
  const auto closingEnd = std::find_if_not(closing, backToOpening, ReadsLatin);
  if (closingEnd - closing < kLeastClosingRun) return {};
  return {openingEnd, closingEnd.base()};
}

bool BeatsKoreanReading(const CharCell& letter, const CharCell& cell) {
  if (letter.candidateCount == 1) return true;
  // Against a sure Korean reading the letter need only be sure too; against an unsure 15, a 20
  // wins and a 19 does not.
  return cell.confidence > kSureConfidence ? letter.confidence > kSureConfidence
                                           : letter.confidence >= cell.confidence + 5;
}

}  // namespace

void RecheckHangulInDigits(const CjkLine& line) {
  for (CharCell& cell : CellsBetweenLatinRuns(Cells(line))) {
    if (!IsKoreanGlyph(cell.codes[0])) continue;
    const CharCell letter = ReadAsAlnum(line, cell);
    if (BeatsKoreanReading(letter, cell)) cell = letter;
  }
}

}  // namespace qavlexo
