#include "barcode/pdf417/compaction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace qavlexo::pdf417 {
namespace {

using Codewords = std::span<const int>;

// Data codewords are digits of this base; the values from it on are controls.
constexpr int kBase = 900;

enum Control {
  kTextLatch = 900,
  kByteLatch = 901,
  kNumericLatch = 902,
  kByteShift = 913,
  kWholeGroupsByteLatch = 924,  // a multiple of six bytes
  kUserEci = 925,
  kGeneralEci = 926,
  kCharacterSetEci = 927,
  kMacroControlBlock = 928,
};

enum SubMode { kUpper, kLower, kMixed, kPunctuation };

constexpr int kTextValues = 30;
constexpr std::array<std::string_view, 4> kSubModeCharacters = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ    ",
    "abcdefghijklmnopqrstuvwxyz    ",
    "0123456789&\r\t,:#-.$/+%*=^     ",
    ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}' ",
};

struct SubModeSwitch {
  SubMode from;
  int value;
  SubMode to;
  bool latches;  // or holds for one character
};
constexpr SubModeSwitch kSubModeSwitches[] = {
    {kUpper, 27, kLower, true},        {kUpper, 28, kMixed, true},       {kUpper, 29, kPunctuation, false},
    {kLower, 27, kUpper, false},       {kLower, 28, kMixed, true},       {kLower, 29, kPunctuation, false},
    {kMixed, 25, kPunctuation, true},  {kMixed, 27, kLower, true},       {kMixed, 28, kUpper, true},
    {kMixed, 29, kPunctuation, false}, {kPunctuation, 29, kUpper, true},
};

struct Decoder {
  std::span<char> text;
  int length = 0;  // counts on beyond the buffer
  int mode = kTextLatch;
  SubMode latchedSubMode = kUpper;
  bool isByteShifted = false;
};

void Put(Decoder& decoder, int byte) {
  if (decoder.length < std::ssize(decoder.text)) decoder.text[decoder.length] = char(byte);
  ++decoder.length;
}

// Gives the sub-mode of the next value.
SubMode DecodeTextValue(Decoder& decoder, SubMode subMode, int value) {
  for (const SubModeSwitch& change : kSubModeSwitches) {
    if (change.from != subMode || change.value != value) continue;
    if (change.latches) decoder.latchedSubMode = change.to;
    return change.to;
  }
  Put(decoder, kSubModeCharacters[subMode][value]);
  return decoder.latchedSubMode;
}

// A shift left open at the end is padding.
void DecodePdf417Text(Decoder& decoder, Codewords segment) {
  SubMode subMode = decoder.latchedSubMode;
  for (const int codeword : segment) {
    subMode = DecodeTextValue(decoder, subMode, codeword / kTextValues);
    subMode = DecodeTextValue(decoder, subMode, codeword % kTextValues);
  }
}

// Five codewords hold six bytes; what is left over holds a byte each. After the plain latch something always is.
void DecodePdf417Bytes(Decoder& decoder, Codewords segment) {
  constexpr size_t kGroup = 5;
  const size_t leastLeftOver = decoder.mode == kByteLatch ? 1 : 0;
  for (; segment.size() >= kGroup + leastLeftOver; segment = segment.subspan(kGroup)) {
    uint64_t number = 0;
    for (const int codeword : segment.first(kGroup)) number = number * kBase + codeword;
    for (int shift = 40; shift >= 0; shift -= 8) Put(decoder, uint8_t(number >> shift));
  }
  for (const int codeword : segment) Put(decoder, codeword);
}

// The number has a 1 before its digits, which keeps their leading zeros. Without it the group is dropped.
void DecodeNumericGroup(Decoder& decoder, Codewords group) {
  std::array<int, 45> digits{};
  for (int carry : group) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
      carry += *digit * kBase;
      *digit = carry % 10;
      carry /= 10;
    }
  }
  auto digit = std::ranges::find_if(digits, [](int value) { return value != 0; });
  if (digit == digits.end() || *digit != 1) return;
  while (++digit != digits.end()) Put(decoder, '0' + *digit);
}

void DecodePdf417Numeric(Decoder& decoder, Codewords segment) {
  constexpr size_t kGroup = 15;
  for (size_t first = 0; first < segment.size(); first += kGroup) {
    DecodeNumericGroup(decoder, segment.subspan(first, std::min(kGroup, segment.size() - first)));
  }
}

// The data codewords between two controls.
void DecodePdf417Segment(Decoder& decoder, Codewords segment) {
  if (decoder.isByteShifted && !segment.empty()) {
    Put(decoder, segment.front());
    segment = segment.subspan(1);
    decoder.isByteShifted = false;
  }
  if (decoder.mode == kTextLatch) {
    DecodePdf417Text(decoder, segment);
  } else if (decoder.mode == kNumericLatch) {
    DecodePdf417Numeric(decoder, segment);
  } else {
    DecodePdf417Bytes(decoder, segment);
  }
}

// Gives the number of codewords after the control that are its arguments.
size_t ApplyControl(Decoder& decoder, int control) {
  switch (control) {
    case kByteShift:
      decoder.isByteShifted = true;
      return 0;
    case kUserEci:
    case kCharacterSetEci:
      return 1;
    case kGeneralEci:
      return 2;
    case kTextLatch:
    case kByteLatch:
    case kNumericLatch:
    case kWholeGroupsByteLatch:
      decoder.mode = control;
      decoder.isByteShifted = false;
      [[fallthrough]];
    default:
      decoder.latchedSubMode = kUpper;
      return 0;
  }
}

}  // namespace

std::optional<int> DecodePdf417Data(Codewords data, std::span<char> text) {
  Decoder decoder{text};
  for (;;) {
    const auto control = std::ranges::find_if(data, [](int codeword) { return codeword >= kBase; });
    DecodePdf417Segment(decoder, {data.begin(), control});
    if (control == data.end() || *control == kMacroControlBlock) break;
    data = {control + 1, data.end()};
    data = data.subspan(std::min(ApplyControl(decoder, *control), data.size()));
  }
  if (decoder.length > std::ssize(text)) return std::nullopt;
  return decoder.length;
}

}  // namespace qavlexo::pdf417
