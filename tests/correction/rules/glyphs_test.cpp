/*
 * Counts the members of each character class over the 16-bit codes and probes how the classes and
 * the lowercase mapping answer under several languages. SelectLanguage sets state that these calls
 * read, so it has to run before them.
 */
#include <gtest/gtest.h>

#include "correction/glyphs/glyph.h"

namespace qavlexo::correction {
namespace {

// The counter is an int because a char16_t would wrap after 0xFFFF and the loop would never end.
int SizeOf(CodeTest set) {
  int size = 0;
  for (int code = 0; code <= 0xFFFF; ++code) size += set(char16_t(code));
  return size;
}

// The sets are written as text, where a letter of the wrong script or a slipped range would not show.
TEST(ShapeClasses, HaveTheirSizes) {
  // Some counts hold for English alone: French also takes É as an upper letter, which would break
  // the 26.
  SelectLanguage(LanguageId::kEnglish);
  const std::pair<CodeTest, int> sets[] = {{IsPunctuation, 36},     {IsSameShapeCapital, 126},  {IsCaseAmbiguous, 168},
                                           {HasAccentAbove, 79},    {HasHookBelow, 34},         {IsTallLetter, 153},
                                           {IsXHeightLetter, 44},   {IsRoundXHeightLetter, 9},  {IsAboveAndBelow, 22},
                                           {IsDescenderLetter, 18}, {IsDescenderLetterAlt, 14}, {IsAccentedSmall, 12},
                                           {IsUpperLetter, 26},     {IsLanguageLetter, 0}};
  for (const auto& [set, size] : sets) EXPECT_EQ(SizeOf(set), size);
}

TEST(ShapeClasses, FollowThePageLanguage) {
  SelectLanguage(LanguageId::kFrench);
  EXPECT_TRUE(IsUpperLetter(u'É'));
  EXPECT_FALSE(IsCaseAmbiguous(u'i'));
  EXPECT_EQ(ToLowerSameShape(u'0'), u'o');
  EXPECT_EQ(ToLowerSameShape(u'3'), u'3');

  // Turkish pairs i with a dotted capital İ, so shape alone does not settle its case.
  SelectLanguage(LanguageId::kTurkish);
  EXPECT_FALSE(IsUpperLetter(u'É'));
  EXPECT_TRUE(IsCaseAmbiguous(u'i'));

  SelectLanguage(LanguageId::kRussian);
  EXPECT_EQ(ToLowerSameShape(u'O'), cyrillic::kSmallO);
  EXPECT_EQ(ToLowerSameShape(u'3'), cyrillic::kSmallZe);
  // The capital Ie comes back unchanged, as its small form has another shape.
  EXPECT_EQ(ToLowerSameShape(cyrillic::kCapitalIe), cyrillic::kCapitalIe);
}

}  // namespace
}  // namespace qavlexo::correction
