/*
 * Tests a page of recognised lines or repairs it in place. CheckPageResult refuses the page at the
 * first unsound line, while SanitisePageResult uses the same small tests to reset bad fields and
 * cut surplus lines. Both look at the line count first and measure boxes against the padded page
 * size, which must therefore still be set.
 */
#include "base/arithmetic.h"
#include "base/language.h"
#include "page/checks.h"

namespace qavlexo {
namespace {

bool HasSoundBox(const ResultLine& line) {
  // With a longer padded side of 1000, a doubled line may reach 2000 and others 1250.
  const int limit = line.scale == kScaleDoubled ? 2 * LongerPaddedSide() : 5 * LongerPaddedSide() / 4;
  return IsProperlyInside(line, MakeBoxRect(0, limit, 0, limit));
}

bool HasSoundZone(const ResultLine& line) { return InRange(line.zoneIndex, 0, kMaxZonesPerPage); }
bool HasSoundKind(const ResultLine& line) { return line.kind == LineKind::kCjk || line.kind == LineKind::kAlphabetic; }
bool MayBeVertical() { return g_languageId == LanguageId::kJapanese; }

bool HasSoundCount(const ResultLine& line) {
  return InRange(line.capacity, 1, kMaxCharsPerLine) && InRange(line.charCount, 0, line.capacity);
}

bool IsSoundLine(const ResultLine& line) {
  const int lastOrigin = 2 * LongerPaddedSide() - 1;
  const auto isSoundChar = [&](const ResultChar& character) {
    return IsProperlyInside(character, line) && InRange(character.candidateCount, 0, kMaxResultCandidates) &&
           InRange(character.confidence, 0, kMaxConfidence);
  };
  // The count is tested before the characters, since Chars makes charCount unsigned and a negative
  // one would run far past the pool.
  return HasSoundZone(line) && HasSoundKind(line) && (!line.vertical || MayBeVertical()) &&
         InRange(line.originX, 0, lastOrigin) && InRange(line.originY, 0, lastOrigin) && HasSoundCount(line) &&
         HasSoundBox(line) && std::ranges::all_of(Chars(line), isSoundChar);
}

void RepairLine(ResultLine& line) {
  if (!HasSoundZone(line)) line.zoneIndex = 0;
  if (!HasSoundKind(line)) line.kind = IsCjk(g_languageId) ? LineKind::kCjk : LineKind::kAlphabetic;
  if (!MayBeVertical()) line.vertical = false;
  // Must precede the loop, which would otherwise walk slots by the bad count.
  if (!HasSoundCount(line)) line.charCount = 0;
  for (ResultChar& character : Chars(line)) {
    ForceInside(character, line);
    if (!InRange(character.candidateCount, 0, kMaxResultCandidates)) character.candidateCount = 0;
    if (!InRange(character.confidence, 0, kMaxConfidence)) character.confidence = 0;
  }
}

}  // namespace

bool CheckPageResult(const PageResult& result) {
  if (!InRange(result.lineCount, 1, kMaxLinesPerPage)) return false;
  int total = 0;
  return std::ranges::all_of(Lines(result), [&](const ResultLine& line) {
    return (total += line.charCount) <= kMaxCharsPerPage && IsSoundLine(line);
  });
}

bool SanitisePageResult(PageResult& result) {
  if (!InRange(result.lineCount, 1, kMaxLinesPerPage)) return false;
  for (int index = 0, total = 0; index < result.lineCount; ++index) {
    ResultLine& line = result.lines[index];
    if ((total += line.charCount) > kMaxCharsPerPage) {
      // Drops this line and those after it: at 250 characters each, 64 lines make exactly 16,000
      // and stay, and a 65th is cut.
      result.lineCount = index;
      break;
    }
    // RepairLine forces characters into this box, so it must be sound first. Lines already
    // repaired stay changed on false.
    if (!HasSoundBox(line)) return false;
    RepairLine(line);
  }
  return true;
}

}  // namespace qavlexo
