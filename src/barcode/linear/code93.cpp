/*
 * Finds a Code 93 symbol on a scan line, from either end, and returns its text. The search looks
 * for the start character or the mirrored end of the symbol, gathers values up to the start or
 * stop character at the other side, tests both checks and only then turns the data into text.
 */
#include "barcode/linear/decoders.h"
#include "barcode/linear/full_ascii.h"
#include "barcode/linear/patterns.h"
#include "base/bounded_list.h"

namespace qavlexo::linear {
namespace {

constexpr int kModules = 9;
constexpr int kElements = 6;
constexpr int kMaxValues = 124;  // the data and both checks
constexpr std::string_view kShifts = "$%/+";
constexpr int kStartStop = 47;
constexpr auto kSignatures = KeysOf<int>(kCode93Patterns, EdgeSignature);
// The termination bar and the stop character, seen from the far end.
constexpr int kMirroredStopSignature = 2552;

using Values = BoundedList<int>;

int SignatureAt(Runs runs, int position, Reading reading) {
  return EdgeSignature(*TakeElements<kElements>(runs, position, reading), kModules);
}

Attempt ReadToStop(Runs runs, int position, Reading reading, Values& values) {
  for (; position < std::ssize(runs) - kElements - 1; position += kElements) {
    const std::optional<int> value = IndexOf(kSignatures, SignatureAt(runs, position, reading));
    if (!value) break;
    if (*value == kStartStop) {
      // The check weights and the text both need the printed order.
      if (reading == Reading::kBackward) std::ranges::reverse(values);
      return Attempt::kRead;
    }
    if (!Append(values, *value)) return Attempt::kGiveUp;
  }
  return Attempt::kTryNextStart;
}

// The weights rise from the value before the check towards the front, and start again after `lastWeight`.
bool EndsInCheck(std::span<const int> values, int lastWeight) {
  int sum = 0;
  for (int distance = 1; distance < std::ssize(values); ++distance) {
    sum += ((distance - 1) % lastWeight + 1) * values[values.size() - 1 - distance];
  }
  return sum % 47 == values.back();
}

// At least one data value must precede the checks. The last check also covers the first, so 1, 1,
// 3 passes: 1 * 1 + 2 * 1 = 3, then, without the 3, 1 * 1 = 1.
bool HasBothChecks(std::span<const int> values) {
  return values.size() >= 3 && EndsInCheck(values, 15) && EndsInCheck(values.first(values.size() - 1), 20);
}

Decoded ExpandCode93FullAscii(std::span<const int> data) {
  const auto isShift = [](int value) { return value >= std::ssize(kAlphanumerics); };
  std::string text;
  for (size_t i = 0; i < data.size(); ++i) {
    if (!isShift(data[i])) {
      text += kAlphanumerics[data[i]];
      continue;
    }
    // Values 43 to 46 are the shifts: 46 is '+', and with a 10, the 'A', after it the pair gives
    // 'a'. The increment moves on to the letter.
    const char shift = kShifts[data[i++] - kAlphanumerics.size()];
    const auto code =
        i < data.size() && !isShift(data[i]) ? MapShiftPair(shift, kAlphanumerics[data[i]]) : std::nullopt;
    // Unlike in Code 39, a shift without a matching letter does not stand for itself, so the whole
    // symbol is refused.
    if (!code) return std::nullopt;
    text += *code;
  }
  return LinearSymbol{SymbologyCode::kCode93, text};
}

}  // namespace

Decoded DecodeCode93(Runs runs) {
  for (int start = 1; start < std::ssize(runs) - kElements; start += 2) {
    const int signature = SignatureAt(runs, start, Reading::kForward);
    const bool mirrored = signature == kMirroredStopSignature;
    if (!mirrored && signature != kSignatures[kStartStop]) continue;
    std::array<int, kMaxValues> slots;
    Values values{slots};
    // The mirrored signature covers the termination bar and five of the stop's six runs, so one
    // more run is skipped.
    const Attempt attempt =
        ReadToStop(runs, start + kElements + mirrored, mirrored ? Reading::kBackward : Reading::kForward, values);
    if (attempt == Attempt::kGiveUp) break;
    if (attempt == Attempt::kRead && HasBothChecks(Items(values)))
      return ExpandCode93FullAscii(Items(values).first(values.count - 2));
  }
  return std::nullopt;
}

}  // namespace qavlexo::linear
