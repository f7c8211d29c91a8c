// What the shape of a glyph says about its case and its place between the lines. The sets overlap unevenly and the
// two case maps are not inverses; the rules are tuned to them as they are.
#pragma once

namespace qavlexo::correction {

bool IsPunctuation(char16_t code);

// These depend on the language of the page.
bool IsUpperLetter(char16_t code);
bool IsLanguageLetter(char16_t code);    // a special letter of the language, whose case needs measuring
bool IsSameShapeCapital(char16_t code);  // only its size tells its case; holds small letters, 0 and 1 as well
bool IsCaseAmbiguous(char16_t code);     // has a twin of the same shape in the other case
char16_t ToLowerSameShape(char16_t code);

char16_t ToUpperSameShape(char16_t code);

bool HasAccentAbove(char16_t code);
bool HasHookBelow(char16_t code);
bool IsTallLetter(char16_t code);
bool IsXHeightLetter(char16_t code);
bool IsRoundXHeightLetter(char16_t code);  // has no capital of its shape, so it gives the x-height away
bool IsAboveAndBelow(char16_t code);
bool IsDescenderLetter(char16_t code);
bool IsDescenderLetterAlt(char16_t code);
bool IsAccentedSmall(char16_t code);

// Capitals whose small forms are as tall, and hang lower.
bool IsPLikeCapital(char16_t code);

// The place of a letter among those that no Cyrillic letter resembles; 0 for any other code, and for j.
int LatinOnlyLetterIndex(char16_t code);

}  // namespace qavlexo::correction
