// Three symbologies in which a digit is five elements, two of them wide.
#include "barcode/linear/decoders.h"

namespace qavlexo::linear {
namespace {

// Finds and reads one symbol in a row of run widths, with one search loop for three variants.
// Decode takes bar after bar as the start of an opening guard, measures the scale on the character
// behind it and hands a new Cursor to the variant's reader, first forward, then backward. The
// reader checks the guard, collects digits until one can't be read, and then expects the closing
// guard and a quiet zone at that same place. Its Attempt tells Decode to search on, to end with
// nothing, or to put the digits in order and check them.
constexpr size_t kMaxDigits = 30;
constexpr float kThinnestElement = 0.4f;
constexpr int kGuardRuns = 4;  // with the space after it

// The index is the digit. The ten entries are all the ways to pick two of five, so one misjudged
// element matches nothing, but two can make another digit: 0b00110, a 0, with its last two bits
// swapped is 0b00101, a 4.
constexpr std::array<unsigned, 10> kDigitFlags = {0b00110, 0b10001, 0b01001, 0b11000, 0b00101,
                                                  0b10100, 0b01100, 0b00011, 0b10010, 0b01010};

// A symbol seen from its far end begins with its stop and ends with its start.
enum class Guard { kStart, kStop };

struct Cursor {
  Runs runs;
  int position;
  Scale scale;
  Reading reading;
  std::string digits;  // in the order met
  // The last character without its gap. The closing quiet zone is measured against it; at 0,
  // before any digit, it asks for nothing.
  int lastWidth = 0;
};

Guard OpeningGuard(Reading reading) { return reading == Reading::kForward ? Guard::kStart : Guard::kStop; }
Guard ClosingGuard(Reading reading) { return reading == Reading::kForward ? Guard::kStop : Guard::kStart; }

std::optional<char> DigitOf(Runs fiveElements, Scale scale) {
  const std::optional<int> digit = IndexOf(kDigitFlags, WideFlags(fiveElements, scale, kThinnestElement));
  return digit ? std::optional<char>('0' + *digit) : std::nullopt;
}

template <size_t Count>
std::array<int, Count> EveryOther(Runs elements, int first) {
  std::array<int, Count> chosen;
  for (size_t i = 0; i < Count; ++i) chosen[i] = elements[first + 2 * i];
  return chosen;
}

// Holds while at least four runs are left: a closing guard of three and the quiet zone behind it.
// The guard tests dereference what TakeElements gives, so the loops ask this before each turn.
bool CanReadOn(const Cursor& cursor) { return cursor.position < std::ssize(cursor.runs) - 3; }

bool IsQuietAfter(const Cursor& cursor, int guardRuns, int leastWidth) {
  const int after = cursor.position + guardRuns;
  return after < std::ssize(cursor.runs) && cursor.runs[after] >= leastWidth;
}

// Takes a digit of `runCount` runs and steps over the gap behind it. False when that gap is wider than three modules.
bool TakeDigitAndGap(Cursor& cursor, char digit, int runCount) {
  cursor.digits += digit;
  cursor.lastWidth = Sum(cursor.runs, cursor.position, runCount);
  Smooth(cursor.scale, cursor.lastWidth);
  cursor.position += runCount + 1;
  // The position is already past the gap, so the gap is the run before it. A digit of 70 pixels
  // and 7 modules allows 3 * 70 / 7 = 30.
  return cursor.runs[cursor.position - 1] <= 3 * cursor.lastWidth / cursor.scale.modules;
}

// Datalogic: the digit lies in three bars and the two spaces between them.

bool HasWideSpace(Runs elements, Scale scale) {
  // The limit is three modules, not the two of a wide element. It also keeps a closing guard from
  // passing for a digit, since the quiet zone behind it falls where a digit has a space.
  const int limit = 3 * scale.width / scale.modules;
  return elements[1] > limit || (elements.size() > 3 && elements[3] > limit);
}

bool IsDatalogicGuard(const Cursor& cursor, Guard guard) {
  const auto elements = *TakeElements<3>(cursor.runs, cursor.position, cursor.reading);
  return !HasWideSpace(elements, cursor.scale) &&
         WideFlags(elements, cursor.scale, kThinnestElement) == (guard == Guard::kStart ? 0b000u : 0b100u);
}

std::optional<char> ReadDatalogic2of5Char(const Cursor& cursor) {
  const auto elements = TakeElements<5>(cursor.runs, cursor.position, cursor.reading);
  return elements && !HasWideSpace(*elements, cursor.scale) ? DigitOf(*elements, cursor.scale) : std::nullopt;
}

Attempt ReadDatalogic(Cursor& cursor) {
  if (!IsDatalogicGuard(cursor, OpeningGuard(cursor.reading))) return Attempt::kTryNextStart;
  for (cursor.position += kGuardRuns; CanReadOn(cursor);) {
    const std::optional<char> digit = ReadDatalogic2of5Char(cursor);
    if (!digit) {
      // With neither a digit nor a closing guard, this bar did not begin the symbol and the search
      // goes on. Once the guard matches, a missing quiet zone ends the search.
      if (cursor.digits.empty() || !IsDatalogicGuard(cursor, ClosingGuard(cursor.reading))) break;
      return IsQuietAfter(cursor, 3, cursor.lastWidth) ? Attempt::kRead : Attempt::kGiveUp;
    }
    if (cursor.digits.size() == kMaxDigits) return Attempt::kGiveUp;
    if (!TakeDigitAndGap(cursor, *digit, 5)) break;
  }
  return Attempt::kTryNextStart;
}

// IATA: the digit lies in five bars, and all spaces are narrow.

bool IsIataGuard(const Cursor& cursor, Guard guard) {
  const auto elements = *TakeElements<3>(cursor.runs, cursor.position, cursor.reading);
  return elements[1] < 2 * cursor.scale.width / cursor.scale.modules &&
         WideFlags(EveryOther<2>(elements, 0), cursor.scale, kThinnestElement) ==
             (guard == Guard::kStart ? 0b00u : 0b10u);
}

// Were wide spaces let through, the bars of an interleaved symbol would read as half its digits.
std::optional<char> ReadIata2of5Digit(const Cursor& cursor) {
  const auto elements = TakeElements<9>(cursor.runs, cursor.position, cursor.reading);
  if (!elements || WideFlags(EveryOther<4>(*elements, 1), cursor.scale, 0) != 0u) return std::nullopt;
  return DigitOf(EveryOther<5>(*elements, 0), cursor.scale);
}

Attempt ReadIata(Cursor& cursor) {
  if (!IsIataGuard(cursor, OpeningGuard(cursor.reading))) return Attempt::kTryNextStart;
  for (cursor.position += kGuardRuns; CanReadOn(cursor);) {
    const std::optional<char> digit = ReadIata2of5Digit(cursor);
    if (!digit) {
      // Stricter than ReadDatalogic: after a good opening guard, whatever stops the digits must be
      // the closing guard, or the whole search ends. Half a character of quiet is enough, 55
      // pixels for a digit of 110.
      const bool closed =
          IsIataGuard(cursor, ClosingGuard(cursor.reading)) && IsQuietAfter(cursor, 3, cursor.lastWidth / 2);
      return closed ? Attempt::kRead : Attempt::kGiveUp;
    }
    if (cursor.digits.size() == kMaxDigits || !TakeDigitAndGap(cursor, *digit, 9)) break;
  }
  return Attempt::kGiveUp;
}

// Interleaved: five bars carry one digit and the five spaces after them the next.

int InterleavedGuardRuns(Guard guard) { return guard == Guard::kStart ? 4 : 3; }

bool IsInterleavedGuard(const Cursor& cursor, Guard guard) {
  if (guard == Guard::kStart)
    return WideFlags(*TakeElements<4>(cursor.runs, cursor.position), cursor.scale, 0) == 0b0000u;
  return WideFlags(*TakeElements<3>(cursor.runs, cursor.position, cursor.reading), cursor.scale, 0) == 0b100u;
}

bool TakeI2of5Pair(Cursor& cursor) {
  // Nothing in the cursor changes until both digits are read, so after a failure ReadInterleaved
  // can look for the closing guard at the same position.
  const auto elements = TakeElements<10>(cursor.runs, cursor.position, cursor.reading);
  if (!elements) return false;
  const std::optional<char> inBars = DigitOf(EveryOther<5>(*elements, 0), cursor.scale);
  const std::optional<char> inSpaces = DigitOf(EveryOther<5>(*elements, 1), cursor.scale);
  if (!inBars || !inSpaces) return false;
  cursor.lastWidth = Sum(*elements);
  // Read backward, the opening guard has three runs, but Decode measured from the fourth run on,
  // one too late. The first pair's own width replaces that measure.
  if (cursor.digits.empty()) cursor.scale.width = cursor.lastWidth;
  Smooth(cursor.scale, cursor.lastWidth);
  // Backward, the later digit goes first, as Decode reverses the whole string: 1234 is met as 43,
  // then 21.
  cursor.digits +=
      cursor.reading == Reading::kForward ? std::string{*inBars, *inSpaces} : std::string{*inSpaces, *inBars};
  cursor.position += 10;
  return true;
}

Attempt ReadInterleaved(Cursor& cursor) {
  if (!IsInterleavedGuard(cursor, OpeningGuard(cursor.reading))) return Attempt::kTryNextStart;
  cursor.position += InterleavedGuardRuns(OpeningGuard(cursor.reading));
  // A turn may begin with 30 digits, so that the closing guard can still be met. A sixteenth pair
  // makes 32 and ends the loop.
  while (CanReadOn(cursor) && cursor.digits.size() <= kMaxDigits) {
    if (TakeI2of5Pair(cursor)) continue;
    const Guard closing = ClosingGuard(cursor.reading);
    const bool closed = IsInterleavedGuard(cursor, closing) &&
                        IsQuietAfter(cursor, InterleavedGuardRuns(closing), cursor.lastWidth / 2);
    return closed ? Attempt::kRead : Attempt::kGiveUp;
  }
  return Attempt::kGiveUp;
}

struct Variant {
  SymbologyCode code;
  Attempt (*read)(Cursor&);  // from the first bar of the opening guard
  int characterRuns;
  // A wide element counts as two modules: three narrow and two wide make 7, four narrow spaces
  // more make 11, and two interleaved digits 14.
  int modules;
  int quietZonesPerCharacter;  // how many of the least quiet zone make one character's width
  int firstWeight;             // of the check digit's sum
};

constexpr Variant kDatalogic{SymbologyCode::kDatalogic2Of5, ReadDatalogic, 5, 7, 1, 1};
constexpr Variant kIata{SymbologyCode::kIata2Of5, ReadIata, 9, 11, 2, 1};
constexpr Variant kInterleaved{SymbologyCode::kInterleaved2Of5, ReadInterleaved, 10, 14, 2, 3};

Decoded Decode(const Variant& variant, Runs runs, Check check) {
  // Bars have odd indices, so `start - 1` is the space before the guard. The bound leaves at least
  // one run behind the measured character.
  for (int start = 1; start + kGuardRuns + variant.characterRuns < std::ssize(runs); start += 2) {
    const Scale scale{Sum(runs, start + kGuardRuns, variant.characterRuns), variant.modules};
    if (runs[start - 1] < scale.width / variant.quietZonesPerCharacter) continue;
    for (const Reading reading : {Reading::kForward, Reading::kBackward}) {
      Cursor cursor{runs, start, scale, reading};
      const Attempt attempt = variant.read(cursor);
      // The other reading of the same bar comes first, then the next bar.
      if (attempt == Attempt::kTryNextStart) continue;
      if (attempt == Attempt::kGiveUp || cursor.digits.size() < 3) return std::nullopt;
      if (reading == Reading::kBackward) std::ranges::reverse(cursor.digits);
      // The weights go by a digit's place, so this must follow the reversal. They are 3 and 1 for
      // interleaved, 1 and 3 for the others.
      if (check == Check::kRequired && !HasMod10Check(cursor.digits, variant.firstWeight, 4 - variant.firstWeight))
        return std::nullopt;
      return LinearSymbol{variant.code, cursor.digits};
    }
  }
  return std::nullopt;
}

}  // namespace

Decoded DecodeDatalogic2of5(Runs runs, Check check) { return Decode(kDatalogic, runs, check); }
Decoded DecodeIata2of5(Runs runs, Check check) { return Decode(kIata, runs, check); }
Decoded DecodeInterleaved2of5(Runs runs, Check check) { return Decode(kInterleaved, runs, check); }

}  // namespace qavlexo::linear
