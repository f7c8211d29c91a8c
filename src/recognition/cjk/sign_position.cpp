/*
 * Decides between quotes, stops and hyphens by where a sign lies against the middle row of its
 * line. Signs clearly below or above the middle go to FixSignOfOneSide, which confirms or swaps
 * them; what is left is judged by its shape and by how near it is to the middle. Rows grow
 * downwards, so a low sign has the larger numbers.
 */
#include "recognition/cjk/sign_position.h"

#include <algorithm>
#include <cstdlib>

#include "recognition/cells/readings.h"

namespace qavlexo {
namespace {

bool FixHyphen(CharCell& sign, int middle, bool centred) {
  if (centred && Width(sign) >= 2 * Height(sign)) {
    sign.confidence = kSureConfidence;
    return true;
  }
  // A wide sign across the middle may well be a hyphen, but is not centred enough to be confirmed.
  if (sign.top <= middle && sign.bottom >= middle && Height(sign) + 2 < Width(sign)) return false;
  SetReading(sign, sign.bottom < middle ? u'\'' : u'.', kSureConfidence);
  return true;
}

}  // namespace

bool FixSignOfOneSide(CharCell& sign, std::u16string_view belonging, std::u16string_view misplaced,
                      char16_t substitute) {
  // The substitute must be among `belonging`, or the next test would answer false for a sign just
  // changed.
  if (ReadsOneOf(sign, misplaced)) SetReading(sign, substitute, kSureConfidence);
  if (!ReadsOneOf(sign, belonging)) return false;
  sign.confidence = kSureConfidence;
  return true;
}

void DropFirstCandidate(CharCell& cell) {
  std::shift_left(cell.codes.begin(), cell.codes.end(), 1);
  cell.codes.back() = 0;
  // The count has to follow the shift, as FixQuoteByPosition loops on it.
  --cell.candidateCount;
}

bool FixQuoteByPosition(CharCell& sign, int middle, int fifth) {
  while (ReadsOneOf(sign, u"「」") && Height(sign) < 2 * fifth && sign.candidateCount > 1) DropFirstCandidate(sign);

  // With the middle at 20 and a fifth of 8, a low sign starts at 20 or below and reaches 28.
  const bool low = sign.top >= middle && sign.bottom >= middle + fifth;
  const bool high = sign.bottom <= middle && sign.top <= middle - fifth;
  if (low && FixSignOfOneSide(sign, kStopSigns, kQuoteSigns, u',')) return true;
  if (high && FixSignOfOneSide(sign, kQuoteSigns, kStopSigns, u'\'')) return true;

  // Doubled to avoid halves: rows 10 to 13 around a middle of 12 give 1.
  const int twiceOffCentre = std::abs(sign.top + sign.bottom - 2 * middle);
  const bool centred = twiceOffCentre < 2 * fifth;
  if (Reads(sign, u'-')) return FixHyphen(sign, middle, centred);
  if (ReadsOneOf(sign, u",.") && centred && 2 * Height(sign) < Width(sign)) {
    SetFirstCode(sign, u'-', kSureConfidence);
    return true;
  }
  // Such a dot is accepted where it is, with its reading and confidence unchanged.
  return Reads(sign, u'.') && twiceOffCentre < fifth && std::abs(Width(sign) - Height(sign)) < 4;
}

}  // namespace qavlexo
