#include <cstdlib>

#include "recognition/cells/confusion_pairs.h"
#include "recognition/cjk/latin_in_cjk.h"

namespace qavlexo {
namespace {

enum class TwinShape { kAny, kUpright, kUprightAndNarrow };

struct LatinTwin {
  std::u16string_view readings;
  int weakBelow;  // the confidence from which the CJK reading stands
  std::u16string_view letters;
  int needed = kSureConfidence;
  TwinShape shape = TwinShape::kAny;
};

constexpr LatinTwin kLatinTwins[] = {
    {u"丁了", 30, u"TJ", 40, TwinShape::kUpright},
    {u"尸", 30, u"P", kSureConfidence, TwinShape::kUprightAndNarrow},
    {u"の", 30, u"0"},
    {u"ム", 20, u"A"},
    {u"日", 30, u"B"},
    {u"匸", 30, u"C"},
    {u"ロ口", 20, u"D0"},
    {u"己已", 20, u"E"},
    {u"昌幺", 15, u"S", 30},
};

// The least that a cell is given when its Latin twin is taken.
constexpr int kTwinConfidence = 40;
// From here on a letter or digit casts doubt on its neighbours.
constexpr int kAnchorConfidence = 35;

// Doubted beside Latin text however well they read.
constexpr std::u16string_view kAlwaysDoubted = u"のらヨロ乂匸";

bool IsUpright(const CjkLine& line, const CharCell& cell) { return Width(cell) < Height(cell) - line.gapFloor; }

bool HasShape(const CjkLine& line, const CharCell& cell, TwinShape shape) {
  if (shape == TwinShape::kUprightAndNarrow) return Width(cell) < std::min(Height(cell), line.size - line.gapFloor);
  return shape == TwinShape::kAny || IsUpright(line, cell);
}

void TryTwin(const CjkLine& line, CharCell& cell, const LatinTwin& twin) {
  if (!HasShape(line, cell, twin.shape)) return;
  const CharCell letter = ReadAsAlnum(line, cell);
  if (!ReadsOneOf(letter, twin.letters) || letter.confidence < twin.needed) return;
  cell = letter;
  RaiseConfidence(cell, kTwinConfidence);
}

bool IsFiveOrSix(const CharCell& letter) { return ReadsOneOf(letter, u"56") && letter.confidence >= 20; }

// The one of faces such as Noto Sans CJK has a foot, and reads as 工, which the table leaves to the CJK reading
// ("제14조" as "제工4조"). But 工 is as wide as the line's characters, and such a one is upright and narrower.
bool MayBeFootedOne(const CjkLine& line, const CharCell& cell) {
  return Reads(cell, u'工') && 3 * Width(cell) < 2 * line.size && IsUpright(line, cell);
}

// A one or an l, which correction tells apart; no narrow 工 needs more.
bool IsOneOrItsTwin(const CharCell& letter) { return ReadsOneOf(letter, u"1l") && IsFair(letter); }

bool IsDoubtedWhenUnread(char16_t code) {
  if (!IsKorean(g_languageId)) return g_languageId == LanguageId::kJapanese && IsCjkGlyphOrSign(code);
  return IsKoreanGlyph(code) || IsChineseIdeograph(code) || IsOneOf(code, u"〶〒");
}

void FixSingleLookalike(const CjkLine& line, CharCell& cell) {
  for (const LatinTwin& twin : kLatinTwins) {
    if (ReadsOneOf(cell, twin.readings) && cell.confidence < twin.weakBelow) return TryTwin(line, cell, twin);
  }
  if (MayBeFootedOne(line, cell)) {
    const CharCell letter = ReadAsAlnum(line, cell);
    if (IsOneOrItsTwin(letter)) {
      cell = letter;
      return RaiseConfidence(cell, kTwinConfidence);
    }
  }
  if (Reads(cell, u'ら') && 3 * Width(cell) < 2 * Height(cell)) {
    const CharCell digit = ReadAsAlnum(line, cell);
    if (!IsFiveOrSix(digit) || digit.confidence <= cell.confidence) return;
    cell = digit;
    cell.confidence = kTwinConfidence;
  } else if (cell.confidence <= 5 && IsUpright(line, cell) && IsDoubtedWhenUnread(cell.codes[0])) {
    const CharCell letter = ReadAsAlnum(line, cell);
    if (IsSure(letter)) cell = letter;
  }
}

bool HasNeighbour(const CjkLine& line, int index, bool (*isOfClass)(char16_t)) {
  return CellReads(line, index - 1, isOfClass) || CellReads(line, index + 1, isOfClass);
}

bool BeatsDoubtedKana(const CjkLine& line, int index, const CharCell& letter, const CharCell& anchor) {
  const CharCell& cell = *CellAt(line, index);
  if (IsSure(letter)) return true;
  if (!Reads(cell, u'ら') || !IsAsciiDigit(letter.codes[0]) || letter.confidence <= cell.confidence) return false;
  return HasNeighbour(line, index, IsAsciiDigit) || (IsFiveOrSix(letter) && letter.confidence > anchor.confidence);
}

bool BeatsWeakReading(const CjkLine& line, int index, const CharCell& letter) {
  const CharCell& cell = *CellAt(line, index);
  const char16_t code = letter.codes[0];
  const int lead = letter.confidence - cell.confidence;
  if (IsAsciiAlnum(code) && (IsSure(letter) || lead >= 20)) return true;
  if (IsConfusionPair(ConfusionSet::kAlnum, letter) && lead >= 0) return true;
  if (code == u'%') return letter.confidence >= 10 && lead > 0 && CellReads(line, index - 1, IsAsciiDigit);
  if (code == u'@') return IsFair(letter);
  if (IsAsciiAlnum(code) && lead > 0 && 3 * Height(cell) >= 5 * Width(cell)) return true;
  return IsAsciiLetter(code) && IsFair(letter) && lead >= 10 && HasNeighbour(line, index, IsAsciiLetter);
}

bool HasRoomForTwoLetters(const CjkLine& line, const CharCell& cell, const CharCell& anchor) {
  if (Height(cell) > line.half && Width(cell) > 3 * Height(cell) / 2) return true;
  if (std::abs(Height(cell) - Height(anchor)) > line.fifth + 2) return false;
  // A one says nothing about the width of the other digits.
  return std::abs(Width(cell) - 2 * Width(anchor)) <= line.fifth ||
         (Reads(anchor, u'1') && InRange(Width(cell), Height(cell), 3 * Height(anchor) / 2));
}

// As 가 and 이 do, whose vowel stroke reaches below their left part.
bool SplitsLikeSyllable(const CjkLine& line, const CharCell& cell, const CellSplit& halves) {
  return IsKorean(g_languageId) && cell.confidence >= 10 && ReadsOneOf(halves.left, u"70") &&
         halves.right.bottom >= halves.left.bottom + line.gapFloor;
}

bool AreTwoLetters(const CjkLine& line, int index, const CellSplit& halves) {
  const auto both = [&](auto isOfClass) { return isOfClass(halves.left.codes[0]) && isOfClass(halves.right.codes[0]); };
  const int weaker = std::min(halves.left.confidence, halves.right.confidence);
  if (both(IsAsciiDigit) || weaker >= 40) return true;
  if (weaker >= kFairConfidence && both([](char16_t code) { return IsAsciiLetter(code) || IsOneOf(code, u"0@"); })) {
    return true;
  }
  return CellReads(line, index + 1, IsAsciiAlnum) && weaker >= CellAt(line, index)->confidence &&
         both([](char16_t code) { return IsAsciiAlnum(code) || code == u'@'; });
}

bool SplitIntoLetters(CjkLine& line, int index, const CharCell& anchor) {
  const CharCell& cell = *CellAt(line, index);
  if (!HasRoomForTwoLetters(line, cell, anchor)) return false;
  const CellSplit halves = ReadHalvesAsLetters(line, cell);
  return !SplitsLikeSyllable(line, cell, halves) && AreTwoLetters(line, index, halves) &&
         StoreSplit(line, index, halves);
}

enum class Standing { kNotCjk, kWeak, kFirm };

Standing StandingOf(const CharCell& cell) {
  const char16_t code = cell.codes[0];
  if (IsKorean(g_languageId)) {
    if (IsOneOf(code, u"〶〒㈱")) return Standing::kWeak;
    return !IsKoreanGlyph(code) ? Standing::kNotCjk : cell.confidence >= 20 ? Standing::kFirm : Standing::kWeak;
  }
  const bool readsCjk = IsChinese(g_languageId) ? IsChineseIdeograph(code) : IsCjkGlyphOrSign(code);
  return !readsCjk ? Standing::kNotCjk : IsFair(cell) ? Standing::kFirm : Standing::kWeak;
}

// Answers whether the Latin text goes on through this cell.
bool SpreadInto(CjkLine& line, int index, const CharCell& anchor) {
  CharCell& cell = *CellAt(line, index);
  const bool doubted = ReadsOneOf(cell, kAlwaysDoubted);
  if (!doubted && StandingOf(cell) != Standing::kWeak) {
    if (StandingOf(cell) == Standing::kNotCjk) return true;
    // A firm reading stops the Latin text, but for a footed one, which is taken as a one or an l and nothing else.
    if (!MayBeFootedOne(line, cell)) return false;
    const CharCell letter = ReadAsAlnum(line, cell);
    if (!IsOneOrItsTwin(letter)) return false;
    cell = letter;
    return true;
  }
  const CharCell letter = ReadAsAlnum(line, cell);
  const bool isTaken =
      doubted ? BeatsDoubtedKana(line, index, letter, anchor)
              : (MayBeFootedOne(line, cell) && IsOneOrItsTwin(letter)) || BeatsWeakReading(line, index, letter);
  if (isTaken) {
    cell = letter;
    return true;
  }
  return !doubted && SplitIntoLetters(line, index, anchor);
}

// Answers where the anchor stands afterwards.
int SpreadFrom(CjkLine& line, int anchorIndex) {
  const CharCell anchor = *CellAt(line, anchorIndex);
  const int endBefore = line.end;
  for (int index = anchorIndex - 1; index >= line.start && SpreadInto(line, index, anchor);) --index;
  anchorIndex += line.end - endBefore;
  for (int index = anchorIndex + 1; index < line.end && SpreadInto(line, index, anchor);) ++index;
  return anchorIndex;
}

}  // namespace

CellSplit ReadHalvesAsLetters(const CjkLine& line, const CharCell& cell) {
  CharCell left = WithStatus(cell, CellStatus::kLatin);
  CharCell right = left;
  left.right = CentreX(cell);
  right.left = CentreX(cell) + 1;
  return {ReadAsAlnum(line, left), ReadAsAlnum(line, right)};
}

void FixLatinLookalikes(CjkLine& line) {
  for (int index = line.start; index < line.end; ++index) {
    CharCell& cell = *CellAt(line, index);
    FixSingleLookalike(line, cell);
    if (cell.confidence >= kAnchorConfidence && IsAsciiAlnum(cell.codes[0])) index = SpreadFrom(line, index) + 1;
  }
}

}  // namespace qavlexo
