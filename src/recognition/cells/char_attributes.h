// What is known about the letters of the Latin and Cyrillic alphabets, whatever the language.
#pragma once

#include <cstdint>

namespace qavlexo {

enum CharAttr : uint16_t {
  kAttrLatin = 1,
  kAttrCyrillic = 2,
  kAttrNarrowStem = 4,
  kAttrSignAbove = 8,
  kAttrSignBelow = 16,
  kAttrSignUpperRight = 32,
  kAttrDescenderTail = 64,
  kAttrCapital = 128,
  kAttrSmall = 256,
  kAttrSameShapeInBothCases = 512,
  kAttrSpecial = 1024,
  kAttrNotListed = 4096,
};

// A set of CharAttr bits.
uint16_t LookupCharAttr(char16_t code);

inline bool IsNarrowStem(char16_t code) { return LookupCharAttr(code) & kAttrNarrowStem; }
inline bool HasSameShapeInBothCases(char16_t code) { return LookupCharAttr(code) & kAttrSameShapeInBothCases; }

// Glyphs with a close look-alike, whose confidence stays low even when they are read well.
bool IsConfusableGlyph(char16_t code);

}  // namespace qavlexo
