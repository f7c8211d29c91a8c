#include "output/rtf/char_scale.h"

#include "base/strings.h"

namespace qavlexo {
namespace {

// Letters of like proportions, and the heights per width between which an ordinary face keeps them.
struct ProportionClass {
  std::u16string_view letters;
  float widest;
  float narrowest;
};

constexpr ProportionClass kProportionClasses[] = {
    // Љ Ж
    {u"Wmw\u0409\u0416", 0.75f, 0.95f},
    // Ћ А М О С Ф Х Ъ Ы Э Ә Ө
    {u"ACGMORVY\u040B\u0410\u041C\u041E\u0421\u0424\u0425\u042A\u042B\u042D\u04D8\u04E8", 1.1f, 1.25f},
    // Ѕ Б В Е И Л Н П Р Ч Ь а х Ү Ұ
    {u"BDEHKNUZanuvx\u0405\u0411\u0412\u0415\u0418\u041B\u041D\u041F\u0420\u0427\u042C\u0430\u0445\u04AE\u04B0", 1.35f,
     1.5f},
    // Ў
    {u"F\u040E", 1.5f, 1.8f},
    // б р у һ
    {u"bdfghkpqy\u0431\u0440\u0443\u04BB", 1.65f, 2.0f},
};

// The height of letters in percent of their width, in an ordinary face.
struct UsualProportion {
  std::u16string_view letters;
  double percent;
};

constexpr UsualProportion kUsualProportions[] = {
    {u"w", 75},      {u"W", 75.5},  {u"m", 77.8},   {u"O", 105.7},      {u"GM", 108.8},
    {u"A", 109.1},   {u"Q", 111.4}, {u"x", 112.5},  {u"VXY", 115.6},    {u"aeo", 116.7},
    {u"vz", 117.4},  {u"C", 119.4}, {u"DR", 123.3}, {u"cnsu", 127.3},   {u"KSTZ", 127.6},
    {u"HNU", 132.1}, {u"BEP", 137}, {u"F", 154.2},  {u"bdgpqy", 160.9}, {u"Lh", 168.2},
    {u"k", 176.2},   {u"J", 185},   {u"f", 246.7},  {u"t", 276.9},      {u"j", 460},
};

struct ProportionTally {
  int letters = 0;
  int narrow = 0;
  int wide = 0;
  float sum = 0;
};

ProportionTally Tally(const PageTextLine& line, const ProportionClass& proportions) {
  ProportionTally tally;
  for (const PageTextChar& character : line.chars) {
    if (!IsOneOf(character.code, proportions.letters) || Width(character) <= 0) continue;
    const float ratio = float(Height(character)) / float(Width(character));
    ++tally.letters;
    tally.narrow += ratio > proportions.narrowest;
    tally.wide += ratio < proportions.widest;
    tally.sum += ratio;
  }
  return tally;
}

bool HasEnoughNarrowLetters(const ProportionTally& tally, const PageTextLine& line) {
  return (tally.letters > 2 && tally.narrow >= tally.letters / 2) || (line.chars.size() <= 5 && tally.narrow >= 2);
}

bool IsMostlyWide(const ProportionTally& tally) { return tally.letters > 5 && tally.wide > tally.letters / 2; }

// 0 for none. Only whole multiples of the width count, so a letter wider than high says nothing.
int EstimateRtfCharScale(const PageTextChar& character) {
  const int widthsPerHeight = Width(character) > 0 ? Height(character) / Width(character) : 0;
  if (widthsPerHeight <= 0) return 0;
  for (const UsualProportion& usual : kUsualProportions) {
    if (IsOneOf(character.code, usual.letters)) return int(usual.percent / widthsPerHeight);
  }
  return 0;
}

}  // namespace

bool IsRtfLineCondensed(const PageTextLine& line) {
  bool condensed = false;
  for (const ProportionClass& proportions : kProportionClasses) {
    const ProportionTally tally = Tally(line, proportions);
    if (!HasEnoughNarrowLetters(tally, line)) continue;
    if (IsMostlyWide(tally)) condensed = false;
    if (tally.sum / tally.letters > proportions.narrowest) condensed = true;
  }
  return condensed;
}

int GetRtfLineCharScale(const PageTextLine& line) {
  int sum = 0;
  int count = 0;
  for (const PageTextChar& character : line.chars) {
    const int scale = EstimateRtfCharScale(character);
    sum += scale;
    count += scale > 0;
  }
  return count > 0 ? sum / count : 100;
}

}  // namespace qavlexo
