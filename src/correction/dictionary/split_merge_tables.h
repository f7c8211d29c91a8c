#pragma once

#include <span>

#include "correction/dictionary/rewrite_table.h"

namespace qavlexo::dictionary {

// One glyph that may be two letters which touch.
inline constexpr auto kSplits = ListRewrites<102>(
    u"B>fr G>fi H>ft H>kl M>kt M>th U>LI U>Ll U>ll W>VV a>ci a>fi a>fı b>ft b>li b>lı d>al d>el d>il d>nf d>ni "
    u"d>rf d>ri d>rl d>rt d>ti d>tl d>ıl e>fa h>fa h>fo h>fu h>in h>kı h>la h>li h>lt h>lı k>fe k>lt m>cu m>en "
    u"m>in m>ni m>nj m>nı m>ra m>rn m>ro m>rr m>ru m>rw m>tu m>ın n>fe n>fi n>fí n>ii n>ll n>lı n>rg n>ri n>rs "
    u"n>rt n>rz n>rí n>rı n>tt n>ıl n>ır n>ıı o>ci o>cı o>te r>lt u>fi u>ll u>ra u>ta u>ti u>tt u>tı u>ız u>ıı "
    u"v>fi v>fí w>vv w>xp Ü>ti ñ>fi ñ>fí ñ>ri ö>fi ù>ti ú>ti û>ti ü>fi ü>ft ü>ii ü>il ü>ti ю>ит");

// One glyph that may be two letters which touch, tried only where neither table here finds a word. Old type ties the
// long s to the t or the i after it, the c to the t, and two f's or two long s's together, and the classifier takes
// those ties for a û or a G, an â, or an Œ; ink that spreads runs an e into the s after it, or a t or a u into the e
// after it, and the pair reads as æ or œ. The word is then unknown, and the two letters in the glyph's place make it
// a stored one.
inline constexpr auto kTiedLetterSplits = ListRewrites<11>(u"G>si â>ct æ>es û>si û>st Œ>ff Œ>ss œ>ff œ>ss œ>te œ>ue");

// Two glyphs that may be the pieces of one letter.
inline constexpr auto kMerges = ListRewrites<90>(
    u"11>и 11>н 11>п 1з>в 1о>ю 1э>в Jı>n VV>W al>d ci>a ci>d ci>o cl>d cí>o el>d fe>k fi>a ft>ß fı>a ih>ü ii>n "
    u"ii>ü il>n in>h in>m is>ß iı>n iı>ü lc>k ld>m li>b li>h li>n li>ü ln>m lt>h lt>r lı>h lı>n ni>d ni>m nl>m "
    u"ní>m nı>m ra>u rh>m ri>d ri>n rl>d rn>m rt>n rt>ñ ru>m rı>d rı>n ti>b ti>n ti>u ti>ü tl>n tt>u tt>ü tí>n "
    u"tı>n tı>u tı>ü vv>w vy>w yv>w z7>n zu>m ín>m ıh>ü ıi>n ıi>ü ık>ü ıl>n ın>m ıı>n Б1>Я Г1>П ГТ>Н Ъ1>Ы Ь1>Ы "
    u"б1>я г1>п гт>н с1>а ъ1>ы ь1>ы");

static_assert(std::ranges::is_sorted(kSplits, {}, &Rewrite::read));
static_assert(std::ranges::is_sorted(kMerges, {}, &Rewrite::read));
static_assert(std::ranges::is_sorted(kTiedLetterSplits, {}, &Rewrite::read));

constexpr std::span<const Rewrite> LookupSplitMergeRows(std::span<const Rewrite> table, std::u16string_view read) {
  return std::ranges::equal_range(table, read, {}, &Rewrite::read);
}

}  // namespace qavlexo::dictionary
