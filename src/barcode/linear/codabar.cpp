/*
 * Reads a Codabar symbol from the run lengths of one line. Each start with a wide enough margin is
 * tried in turn, and characters are gathered until a gap as wide as that margin ends the symbol.
 */
#include "barcode/linear/decoders.h"
#include "barcode/linear/patterns.h"

namespace qavlexo::linear {
namespace {

constexpr int kElements = 7;
constexpr size_t kMaxCharacters = 20;
// The order must match the rows of kCodabarPatterns, since a row's index picks the character.
constexpr std::string_view kCharacters = "0123456789-$:/.+ABCD";
constexpr auto kFlags = KeysOf<unsigned>(kCodabarPatterns, WideFlags);

bool IsStartOrStop(char character) { return character >= 'A'; }

// `unit` is the estimate of a narrow element, carried along the whole line.
std::optional<char> ReadCodabarChar(Runs elements, int& unit) {
  // Five narrow runs of 4 and two wide ones of 10, with `unit` still 0, give 40 / 8 = 5; runs from
  // 8 up then count as wide.
  unit = (Sum(elements) + unit) / 8;
  unsigned flags = 0;
  for (const int run : elements) {
    if (run < unit / 2 || run > 3 * unit) return std::nullopt;
    flags = flags << 1 | (2 * run >= 3 * unit);
  }
  const std::optional<int> row = IndexOf(kFlags, flags);
  return row ? std::optional(kCharacters[*row]) : std::nullopt;
}

bool CheckCodabarStartStop(std::string_view text) {
  // The first start or stop character after the opening one must be the last, with something
  // between: "A1B" passes, "AB" does not.
  return text.size() > 2 && std::find_if(text.begin() + 1, text.end(), IsStartOrStop) == text.end() - 1;
}

Attempt ReadToQuietZone(Runs runs, int position, int quietZone, int& unit, std::string& text) {
  for (; position + kElements < std::ssize(runs); position += kElements + 1) {
    const std::optional<char> character = ReadCodabarChar(runs.subspan(position, kElements), unit);
    if (!character || (text.empty() && !IsStartOrStop(*character))) break;
    text += *character;
    // The limit includes the start and stop characters, leaving 18 for data.
    if (text.size() > kMaxCharacters) return Attempt::kGiveUp;
    if (runs[position + kElements] >= quietZone) return CheckCodabarStartStop(text) ? Attempt::kRead : Attempt::kGiveUp;
  }
  return Attempt::kTryNextStart;
}

}  // namespace

Decoded DecodeCodabar(Runs runs) {
  int unit = 0;
  // Runs alternate in colour, so steps of two keep every start on the same one.
  for (int start = 1; start + kElements < std::ssize(runs); start += 2) {
    const int quietZone = 5 * Sum(runs, start, kElements) / 7;
    if (runs[start - 1] < quietZone) continue;
    std::string text;
    const Attempt attempt = ReadToQuietZone(runs, start, quietZone, unit, text);
    if (attempt == Attempt::kGiveUp) break;
    if (attempt == Attempt::kRead) return LinearSymbol{SymbologyCode::kCodabar, text};
  }
  return std::nullopt;
}

}  // namespace qavlexo::linear
