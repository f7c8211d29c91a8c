/*
 * Finds a Code 39 symbol on a scan line and returns its text, whichever way the line crosses it.
 * The search steps from bar to bar until a star follows a quiet zone, which also settles the
 * reading direction. Characters are then gathered up to the closing star, the check character is
 * tested if required, and pairs are expanded to full ASCII.
 */
#include "barcode/linear/decoders.h"
#include "barcode/linear/full_ascii.h"
#include "barcode/linear/patterns.h"

namespace qavlexo::linear {
namespace {

constexpr int kModules = 12;
constexpr int kElements = 9;
constexpr size_t kMaxCharacters = 30;
constexpr char kStar = '*';
constexpr auto kFlags = KeysOf<unsigned>(kCode39Patterns, WideFlags);

std::optional<char> ReadCode39Char(Runs runs, int position, Scale scale, Reading reading) {
  const std::optional<int> row =
      IndexOf(kFlags, WideFlags(*TakeElements<kElements>(runs, position, reading), scale, 0));
  if (!row) return std::nullopt;
  // A row past the 43 characters with check values is the star.
  return *row < std::ssize(kAlphanumerics) ? kAlphanumerics[*row] : kStar;
}

// The text keeps both stars.
Attempt ReadFromStar(Runs runs, int start, Scale scale, Reading reading, std::string& text) {
  text = kStar;
  // Nine runs and the gap after them make ten, so each step lands on a bar again; the bound keeps
  // that gap readable.
  for (int position = start + kElements + 1; position < std::ssize(runs) - kElements; position += kElements + 1) {
    const std::optional<char> character = ReadCode39Char(runs, position, scale, reading);
    if (!character) break;
    const int width = Sum(runs, position, kElements);
    Smooth(scale, width);
    text += *character;
    // Both stars count, so at most 28 characters stand between them.
    if (text.size() > kMaxCharacters) return Attempt::kGiveUp;
    if (*character != kStar) continue;
    // Positions rise in either direction, so a symbol lying backwards was gathered last character
    // first.
    if (reading == Reading::kBackward) std::ranges::reverse(text);
    return runs[position + kElements] >= width && text.size() > 2 ? Attempt::kRead : Attempt::kGiveUp;
  }
  return Attempt::kTryNextStart;
}

// For "*123*" the data is "12": 1 + 2 = 3, and the character of value 3 is '3', the one before the
// closing star.
bool CheckCode39Mod43(std::string_view text) {
  size_t sum = 0;
  for (const char character : text.substr(1, text.size() - 3)) sum += kAlphanumerics.find(character);
  return kAlphanumerics[sum % kAlphanumerics.size()] == text[text.size() - 2];
}

std::optional<char> MapCode39Pair(char shift, char letter) {
  constexpr char kDelete = 127;
  return shift == '%' && letter >= 'X' && letter <= 'Z' ? kDelete : MapShiftPair(shift, letter);
}

std::string ExpandCode39FullAscii(std::string_view text) {
  std::string expanded;
  for (size_t i = 0; i < text.size(); ++i) {
    const std::optional<char> code = i + 1 < text.size() ? MapCode39Pair(text[i], text[i + 1]) : std::nullopt;
    expanded += code.value_or(text[i]);
    // A pair uses up two characters. NUL is a valid code, so the test is for a value, not for
    // nonzero.
    i += code.has_value();
  }
  return expanded;
}

// A leading '+' alone marks health-industry data and is no sign of full ASCII.
LinearSymbol Interpret(const std::string& text) {
  const bool startsWithPlus = text[1] == '+';
  const size_t headLength = startsWithPlus ? 3 : 0;
  const std::string rest = ExpandCode39FullAscii(text.substr(headLength));
  // Each pair shortens the text by one, so equal length means there was none: "*+A1*" stays whole,
  // "*+A+B*" becomes "*ab*".
  if (headLength + rest.size() == text.size())
    return {startsWithPlus ? SymbologyCode::kCode39Plus : SymbologyCode::kCode39, text};
  return {SymbologyCode::kCode39FullAscii, ExpandCode39FullAscii(text.substr(0, headLength)) + rest};
}

}  // namespace

Decoded DecodeCode39(Runs runs, Check check) {
  for (int start = 1; start < std::ssize(runs) - 17; start += 2) {
    const Scale scale{Sum(runs, start, kElements), kModules};
    if (runs[start - 1] < scale.width) continue;
    const Reading reading =
        ReadCode39Char(runs, start, scale, Reading::kForward) == kStar ? Reading::kForward : Reading::kBackward;
    if (ReadCode39Char(runs, start, scale, reading) != kStar) continue;
    std::string text;
    const Attempt attempt = ReadFromStar(runs, start, scale, reading, text);
    if (attempt == Attempt::kTryNextStart) continue;
    if (attempt == Attempt::kGiveUp || (check == Check::kRequired && !CheckCode39Mod43(text))) break;
    return Interpret(text);
  }
  return std::nullopt;
}

}  // namespace qavlexo::linear
