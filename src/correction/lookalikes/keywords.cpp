// Words that a number follows or precedes.

#include "correction/lookalikes/context.h"

namespace qavlexo::correction {
namespace {

using Words = std::span<const std::u16string_view>;

constexpr std::u16string_view kMonths[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                           u"July",    u"August",   u"September", u"October", u"November", u"December"};

// The third form is "No" with its ring read as a zero.
constexpr std::u16string_view kNumberSigns[] = {u"No", u"NO", u"N0"};
// "Flg" and "lssue" are "Fig" and "Issue" with the stroke misread, listed because the word may not
// have been corrected yet.
constexpr std::u16string_view kKeywords[] = {u"Fig", u"Flg", u"$", u"Issue", u"lssue", u"Volume"};
constexpr std::u16string_view kKeywordsOfLatinPages[] = {u"Figure", u"Flgure", u"€", u"Page", u"page"};

constexpr std::u16string_view kUnits[] = {u"Litre", u"second", u"Hz", u"HZ", u"mA", u"GB"};
constexpr std::u16string_view kUnitsOfLatinPages[] = {u"%"};
constexpr std::u16string_view kUnitsOfCjkPages[] = {u"Frame", u"frame", u"FRAME"};

bool AnyEndsAt(const ResultLine& line, int index, Words words) {
  // `index` is the word's last character: "Fig" ending at 5 is looked for at 3. Near the line's
  // start the position can fall below zero, as with "Page" ending at 1, which gives -2.
  return std::ranges::any_of(words, [&](auto word) { return StartsAt(line, index + 1 - int(word.size()), word); });
}

bool AnyStartsAt(const ResultLine& line, int index, Words words) {
  return std::ranges::any_of(words, [&](auto word) { return StartsAt(line, index, word); });
}

bool IsKeywordEnd(const Place& at, int index) {
  // The sign is looked for at `index`, but the character tested after it is the one following the
  // glyph being read, so a comparison with a word does not count.
  const bool isComparison =
      IsOneOf(CodeAt(at.line, index), u"=><") && (IsSpaceOrPunctuation(Code(at.next)) || IsDigit(at.next));
  return isComparison || EndsNumberSign(at.line, index) || AnyEndsAt(at.line, index, kKeywords) ||
         (!IsCjkPage() && AnyEndsAt(at.line, index, kKeywordsOfLatinPages));
}

bool IsUnitStart(const Place& at, int index) {
  return AnyStartsAt(at.line, index, kUnits) ||
         AnyStartsAt(at.line, index, IsCjkPage() ? Words(kUnitsOfCjkPages) : Words(kUnitsOfLatinPages)) ||
         (at.index == 0 && StartsAt(at.line, index, u"Introduction"));
}

// "OCT" must be followed by a day, with at most two separators between, or be spelt out.
bool IsOctober(const Place& at) {
  if (!IsOneOf(at.next, u"Cc") || !IsOneOf(Neighbour(at, 2), u"Tt")) return false;
  // In "OCT. 5" the O is at 0 and the day at 5, the furthest place allowed.
  const int day = SkipOver(at.line, at.index + 2, kForwards, IsSpaceOrPunctuation);
  return (day <= at.index + 5 && IsDigit(CodeAt(at.line, day))) || StartsAt(at.line, at.index + 3, u"ober");
}

}  // namespace

bool EndsNumberSign(const ResultLine& line, int index) { return AnyEndsAt(line, index, kNumberSigns); }

// The glyph is recoded whatever it was, so the caller must have found it to be a stroke or a
// bracket. The character after it is read as a figure as well: "May lO" becomes "May 10".
void ReadDayAfterMonth(const Place& at) {
  const int monthEnd = SkipOver(at.line, at.index, kBackwards, IsSpaceOrPunctuation);
  if (!AnyEndsAt(at.line, monthEnd, kMonths)) return;
  Recode(at.glyph, u'1');
  if (!Exists(at.next)) return;
  Replace(at.line.chars[at.index + 1], u"][lI", u'1');
  Replace(at.line.chars[at.index + 1], u"Oo", u'0');
}

bool SettleAfterKeyword(const Place& at) {
  if (at.index < 2) return false;
  // The skip may run off the start of the line, hence the lower bound of 0.
  const int earliest = std::max(SkipOver(at.line, at.index, kBackwards, IsSpaceOrPunctuation), 0);
  // Each place back to the first character that is no separator is tried, so that a sign standing
  // among the separators is found too. For the l of "Fig. l" these are 4, 3 and 2, and "Fig" ends
  // at 2.
  for (int end = at.index - 1; end >= earliest; --end) {
    if (!IsKeywordEnd(at, end)) continue;
    ConvertToDigits(at.line, at.index, at.index + 1);
    return true;
  }
  return false;
}

bool SettleBeforeUnit(const Place& at) {
  // A stroke after a letter belongs to a word, not to an amount.
  if (IsLetter(Code(at.previous))) return false;
  const int latest = SkipOver(at.line, at.index, kForwards, [](char16_t c) { return IsInNumericRun(c) || c == u'\''; });
  for (int start = at.index + 1; start <= latest; ++start) {
    if (!IsUnitStart(at, start)) continue;
    // Conversion stops before the unit: in "l50 Hz" the unit starts at 4, and only 0 to 3 are
    // converted.
    ConvertToDigits(at.line, at.index, start);
    return true;
  }
  return false;
}

// Settling the l here keeps the number rules that CorrectStroke tries next from making it a 1.
bool SettleTel(const Place& at) {
  return StartsAt(at.line, at.index - 2, u"Te") && (at.index == 3 || IsSpace(Neighbour(at, -3))) &&
         Settle(at.glyph, u'l');
}

bool SettleOctober(const Place& at) {
  if (!IsOctober(at)) return false;
  const ResultChar& letterT = Neighbour(at, 2);
  if (letterT.top >= at.glyph.top && BottomOffset(at.glyph, letterT) <= Height(letterT) / 6) Recode(at.glyph, u'O');
  // True even where the shape test left the ring alone, so the caller does not go on to read it by
  // its neighbours.
  return true;
}

}  // namespace qavlexo::correction
