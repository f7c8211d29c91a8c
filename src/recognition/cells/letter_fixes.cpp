#include "recognition/cells/letter_fixes.h"

#include <utility>

#include "base/language.h"
#include "recognition/cells/box_trimming.h"
#include "recognition/cells/cell_recognition.h"
#include "recognition/cells/char_attributes.h"
#include "recognition/cells/glyph_classes.h"
#include "recognition/cells/readings.h"
#include "recognition/cells/touching_cuts.h"

namespace qavlexo {
namespace {

constexpr char16_t kCyrillicI = u'\u0418';       // И
constexpr char16_t kCyrillicShortI = u'\u0419';  // Й
constexpr int kWeakConfidence = 15;

bool ReadsTwoOf(const CharCell& cell, std::u16string_view set) {
  return cell.codes[0] != cell.codes[1] && IsOneOf(cell.codes[0], set) && IsOneOf(cell.codes[1], set);
}

bool IsLookAlikePair(const CharCell& cell, int midHeight) {
  if (ReadsTwoOf(cell, u"5S$") || ReadsTwoOf(cell, u"9gq") || ReadsTwoOf(cell, u"rT")) return true;
  if (ReadsTwoOf(cell, u"hb")) return cell.confidence >= kWeakConfidence && Width(cell) < Height(cell);
  if (ReadsTwoOf(cell, u"0Ö")) return cell.confidence >= kWeakConfidence;
  return Height(cell) < midHeight && (ReadsTwoOf(cell, u"Ce") || ReadsTwoOf(cell, u"DP") || ReadsTwoOf(cell, u"8e"));
}

// The line finder may have left the breve of a short I outside its box. False when there is no ink above the cell.
bool LookForBreve(EngineContext& context, CharCell& cell, int midHeight) {
  CharCell taller = cell;
  taller.top = cell.top < midHeight / 2 ? 0 : cell.top - midHeight / 4;
  ShrinkCellToInk(taller, context.zone);
  if (taller.top == cell.top) return false;
  RecognizeCellAlnum(taller, context);
  if (Reads(taller, kCyrillicShortI)) cell = taller;
  return true;
}

void SwapBestCandidates(CharCell& cell) { std::swap(cell.codes[0], cell.codes[1]); }

bool SuitsHeight(const CharCell& cell, int midHeight) {
  const char16_t code = cell.codes[0];
  // Small Cyrillic letters have the shapes of these capitals, and the dotless Turkish i is a low 'l'.
  if (IsCyrillic(g_languageId) && IsOneOf(code, u"BHMT")) return true;
  if (g_languageId == LanguageId::kTurkish && IsOneOf(code, u"l1") && Height(cell) < midHeight) return true;
  if (Height(cell) > midHeight) return IsTallGlyph(code);
  return IsRoundGlyph(code) || ((IsLatin(g_languageId) || IsCyrillic(g_languageId)) && HasSameShapeInBothCases(code));
}

bool IsTrustedAtAnyHeight(const CharCell& cell) {
  return (IsVerySure(cell) && !IsNarrowStem(cell.codes[0])) || (IsSure(cell) && IsWideGlyph(cell.codes[0]));
}

// True when the best two candidates are such a pair, whether or not the height changed anything.
bool SettlePairByHeight(CharCell& cell, bool isTall) {
  if (ReadsEitherOrder(cell, u'D', u'0')) {
    if (!isTall) SetReading(cell, u'0', kVerySureConfidence);
  } else if (ReadsPair(cell, u'H', u'n')) {
    if (!isTall) SetReading(cell, u'n', kFairConfidence);
  } else if (ReadsPair(cell, u'n', u'h')) {
    if (isTall) SetReadingPair(cell, u'h', u'n', kFairConfidence);
  } else if (ReadsPair(cell, u'€', u'(')) {
    SwapBestCandidates(cell);
  } else {
    return false;
  }
  return true;
}

// None of these letters has a gap that is open from above.
bool IsTwoLettersJoinedAtFoot(ZoneState& zone, const CharCell& cell) {
  const bool isTurkish = g_languageId == LanguageId::kTurkish;
  const bool isWestern = g_languageId >= LanguageId::kEnglish && g_languageId <= LanguageId::kPortuguese;
  if (!(isTurkish || isWestern) || !ReadsOneOf(cell, isTurkish ? u"Mbdhkm" : u"bdhkm")) return false;
  return FindTouchingCut(zone, cell, cell.left + 2, cell.right - 2, {CutMode::kLowerGap}).count > 0;
}

// An exclamation mark, printed or typed, is a stroke as thin as an l over a dot of its own, and the classifier knows it
// by that dot: read surely, it is the mark that ends an exclamation, not a stem to be doubted as l or i.
bool IsSureExclamationMark(const CharCell& cell) { return Reads(cell, u'!') && IsSure(cell); }

}  // namespace

bool ResolveConfusionPair(CharCell& cell, int midHeight) {
  if (ReadsTwoOf(cell, u"C(") || ReadsTwoOf(cell, u"0D")) return IsFair(cell);
  if (!IsLookAlikePair(cell, midHeight)) return false;
  RaiseConfidence(cell, kFairConfidence);
  return true;
}

void FixCaseAndSize(EngineContext& context, CharCell& cell, int midHeight) {
  const bool mayLackBreve = IsCyrillic(g_languageId) && Reads(cell, kCyrillicI) && cell.top >= midHeight / 4;
  if (mayLackBreve && !LookForBreve(context, cell, midHeight)) return;

  const bool isTall = Height(cell) > midHeight;
  if ((isTall && ReadsPair(cell, u'r', u'T')) || (Height(cell) < midHeight && ReadsPair(cell, u'T', u'r'))) {
    SwapBestCandidates(cell);
    return;
  }
  if (!SuitsHeight(cell, midHeight) && !IsTrustedAtAnyHeight(cell)) cell.confidence /= 4;
  if (SettlePairByHeight(cell, isTall)) return;
  if (isTall && Height(cell) > 5 * Width(cell) && !IsNarrowStem(cell.codes[0]) && !IsSureExclamationMark(cell)) {
    SetReadingPair(cell, u'l', u'i', kWeakConfidence);
  }
  if (IsTwoLettersJoinedAtFoot(context.zone, cell)) cell.confidence /= 4;
}

void RecognizeAndFixCell(CharCell& cell, EngineContext& context, int midHeight) {
  if (Height(cell) <= midHeight / 3) return;
  RecognizeCellAlnum(cell, context);
  FixCaseAndSize(context, cell, midHeight);
}

}  // namespace qavlexo
