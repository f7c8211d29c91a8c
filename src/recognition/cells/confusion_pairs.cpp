/*
 * Checks a cell's best candidates, or the readings of two cells, against fixed tables of code
 * pairs. Every table holds strings of two codes, and HoldsPair compares them in the order given,
 * so whoever wants both orders must list both or ask twice. The functions keep no state and change
 * no cell.
 */
#include "recognition/cells/confusion_pairs.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "recognition/cells/readings.h"

namespace qavlexo {
namespace {

using CodePair = std::u16string_view;

// Best candidate first.
constexpr CodePair kAlnumLookAlikes[] = {
    u"r「", u"「r", u"9g", u"g9", u"2Z", u"Z2", u"5S", u"S5", u"(C",
    u"C(",  u")]",  u")}", u"([", u"({", u"]1", u"1]", u"0Q", u"Q0",
};
// Matched in this order only: 千 before 干 is a pair, 干 before 千 is not.
constexpr CodePair kIdeographLookAlikes[] = {u"干干", u"千干", u"ナ十"};

// In either order.
constexpr CodePair kHangulLookAlikes[] = {
    u"가갸", u"가카", u"감강", u"개걔", u"개채", u"게계", u"괴쾨", u"까꺄", u"깨째", u"껸편", u"늰닌", u"다댜",
    u"대태", u"댁팩", u"댁택", u"데테", u"들를", u"들틀", u"때떼", u"람랑", u"러리", u"레례", u"롤률", u"룔률",
    u"룔를", u"률를", u"마먀", u"마바", u"마아", u"맏받", u"말알", u"매애", u"매태", u"매패", u"멉업", u"며여",
    u"면연", u"명영", u"무우", u"문운", u"바뱌", u"백택", u"베뻬", u"보브", u"사샤", u"서시", u"서처", u"세셰",
    u"아야", u"아이", u"애얘", u"애에", u"야이", u"오으", u"운은", u"원웡", u"이히", u"자차", u"전천", u"제체",
    u"지치", u"챘했", u"페폐", u"포프", u"하햐", u"하히", u"해홰", u"허히",
};

// The left glyph, then the syllable that it becomes.
constexpr CodePair kHangulJoins[] = {
    u"0아",  u"0야",  u"0이",  u"ㅂ바", u"가개", u"거게", u"겨계", u"겨켸", u"고과", u"고괴", u"더데", u"러래", u"러레",
    u"러례", u"마매", u"바배", u"버베", u"서세", u"어에", u"여예", u"우위", u"으의", u"이에", u"자재", u"저제", u"지재",
    u"지채", u"처제", u"처체", u"처쳬", u"쳐쳬", u"치채", u"커케", u"터테", u"펴폐", u"하해", u"호화", u"호회", u"호희",
};

// Each pair must hold two UTF-16 units, since both are read unchecked. A cell with a single
// candidate has 0 as its second code and matches no pair.
bool HoldsPair(std::span<const CodePair> pairs, char16_t first, char16_t second) {
  return std::ranges::any_of(pairs, [&](CodePair pair) { return pair[0] == first && pair[1] == second; });
}

}  // namespace

bool IsConfusionPair(ConfusionSet set, const CharCell& cell) {
  const char16_t best = cell.codes[0];
  const char16_t second = cell.codes[1];
  if (set == ConfusionSet::kAlnum) return HoldsPair(kAlnumLookAlikes, best, second);
  // Only the Hangul table is asked both ways, so 가 before 갸 and 갸 before 가 are both found through
  // the one entry 가갸.
  return HoldsPair(kIdeographLookAlikes, best, second) || HoldsPair(kHangulLookAlikes, best, second) ||
         HoldsPair(kHangulLookAlikes, second, best);
}

// Only the best candidate of each cell counts. With 가 on the left and 개 as the joined reading the
// answer is true; with the two exchanged it is false.
bool IsHangulPair(const CharCell& left, const CharCell& joined) {
  return HoldsPair(kHangulJoins, left.codes[0], joined.codes[0]);
}

// A syllable may be both a first and a second: 바 is what ㅂ becomes, and itself becomes 배. A true
// answer here therefore does not rule out IsHangulPairSecond.
bool IsHangulPairFirst(const CharCell& cell) {
  return std::ranges::any_of(kHangulJoins, [&](CodePair join) { return Reads(cell, join[0]); });
}

bool IsHangulPairSecond(const CharCell& cell) {
  return std::ranges::any_of(kHangulJoins, [&](CodePair join) { return Reads(cell, join[1]); });
}

}  // namespace qavlexo
