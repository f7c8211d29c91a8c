// Plessey: a hexadecimal digit is four bars, its lowest bit first; a wide bar is a one.
#include "barcode/linear/decoders.h"

namespace qavlexo::linear {
namespace {

constexpr size_t kMaxCharacters = 126;
constexpr int kCharacterRuns = 8;
constexpr int kStartValue = 0xB;
constexpr int kTerminatorValue = 0xC;
constexpr std::string_view kHexadecimal = "0123456789ABCDEF";

// Of a character's eight runs, or the terminator's seven.
std::optional<int> ReadPlesseyBits(Runs elements) {
  const Scale scale{Sum(elements), int(elements.size())};
  int value = 0;
  for (size_t i = 0; i < elements.size(); i += 2) {
    const float share = InModules(elements[i], scale);
    if (share >= 2 || (i + 1 < elements.size() && 20 * elements[i] < elements[i + 1])) return std::nullopt;
    value |= (share >= 0.8f) << i / 2;
  }
  return value;
}

// A bar as wide as a whole bit, then the start character in reverse.
bool CheckPlesseyTerminator(Runs runs, int position) {
  const int bitWidth = Sum(runs, position - 2, 2);
  return 5 * runs[position] > 4 * bitWidth && 5 * runs[position] < 6 * bitWidth &&
         ReadPlesseyBits(runs.subspan(position + 2, 7)) == kTerminatorValue;
}

bool CheckPlesseyCrc(std::string_view text) {
  constexpr unsigned kPolynomial = 0b1'1110'1001;
  unsigned remainder = 0;
  for (const char character : text) {
    for (int bit = 0; bit < 4; ++bit) {
      remainder = remainder << 1 | (kHexadecimal.find(character) >> bit & 1);
      if (remainder >> 8) remainder ^= kPolynomial;
    }
  }
  return remainder == 0;
}

// Narrow bars at an even pitch, as the strokes of a line of text give them, read as zeros, and the remainder of zeros
// is zero: such a text carries no check at all.
bool IsAllZeros(std::string_view text) { return text.find_first_not_of('0') == std::string_view::npos; }

// The symbol stands clear of other ink by half a character at least, as the strokes of text do not.
int QuietZone(Runs runs, int start) { return Sum(runs, start, kCharacterRuns) / 2; }

Attempt ReadToTerminator(Runs runs, int position, int quietZone, std::string& text) {
  for (; position < std::ssize(runs) - kCharacterRuns; position += kCharacterRuns) {
    if (CheckPlesseyTerminator(runs, position)) {
      const bool sound = text.size() > 2 && position + 9 < std::ssize(runs) && runs[position + 9] >= quietZone &&
                         CheckPlesseyCrc(text) && !IsAllZeros(text);
      return sound ? Attempt::kRead : Attempt::kTryNextStart;
    }
    const std::optional<int> value = ReadPlesseyBits(runs.subspan(position, kCharacterRuns));
    if (!value) break;
    text += kHexadecimal[*value];
    if (text.size() > kMaxCharacters) return Attempt::kGiveUp;
  }
  return Attempt::kTryNextStart;
}

}  // namespace

Decoded DecodePlessey(Runs runs) {
  for (int start = 1; start < std::ssize(runs) - kCharacterRuns; start += 2) {
    const int quietZone = QuietZone(runs, start);
    if (runs[start - 1] < quietZone || ReadPlesseyBits(runs.subspan(start, kCharacterRuns)) != kStartValue) continue;
    std::string text;
    const Attempt attempt = ReadToTerminator(runs, start + kCharacterRuns, quietZone, text);
    if (attempt == Attempt::kGiveUp) break;
    if (attempt == Attempt::kRead) return LinearSymbol{SymbologyCode::kPlessey, text};
  }
  return std::nullopt;
}

}  // namespace qavlexo::linear
