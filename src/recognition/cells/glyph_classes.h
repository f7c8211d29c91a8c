// What a recognised code says about the shape of its glyph. Most classes depend on the loaded language.
//
// The classifier gives one code to all glyphs of one shape, so the classes hold what it answers, not what a typographer
// would list: a small 'o' is read as '0' and a small 'u' as 'U'.
#pragma once

namespace qavlexo {

// Signs much smaller than a letter. On CJK pages only the full-width ones and the curly quotes.
bool IsSmallPunct(char16_t code);
bool IsPunctOrSymbol(char16_t code);

// Glyphs whose height tells the line's capital height or its x-height.
bool IsCapHeightGlyph(char16_t code);
bool IsDescenderGlyph(char16_t code);
bool IsXHeightGlyph(char16_t code);

// Codes that are believable for a cell taller than a small letter, wider than a capital is high, or as low as a small
// letter.
bool IsTallGlyph(char16_t code);
bool IsWideGlyph(char16_t code);
bool IsRoundGlyph(char16_t code);

// Narrow letters that are seldom a fragment of a wider one.
bool IsTrustedSmallLetter(char16_t code);

// Glyphs so thin that the classifier has little to go by.
bool IsThinGlyphCode(char16_t code);

}  // namespace qavlexo
