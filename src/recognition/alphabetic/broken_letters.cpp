#include <algorithm>
#include <cstdlib>

#include "recognition/alphabetic/fragment_rules.h"
#include "recognition/alphabetic/joins.h"
#include "recognition/cells/char_attributes.h"

namespace qavlexo {
namespace {

// What a rebuilt 'T' must reach.
constexpr int kLeastTConfidence = 35;

// A '(' before a stem is the bowl of a 'd', or of a 'q' whose stem reaches down: the whole reads as one of them.
constexpr std::u16string_view kBowlBeforeStem = u"dq";

bool IsUpright(const CharCell& cell) { return Width(cell) < Height(cell); }

// The next cell, when the two are together no wider than a letter.
const CharCell* NextInReach(const AlphaLine& line) {
  const CharCell* next = Next(line);
  return next && JointWidth(Current(line), *next) < line.wideSize ? next : nullptr;
}

bool IsTiny(const AlphaLine& line, const CharCell& cell) {
  return Height(cell) < line.fifth && Width(cell) < line.gapFloor;
}

// A flat serif as wide as a stem reads as a hyphen, though it stands level with the top of the stroke.
bool IsFollowedByTopSerif(const AlphaLine& line) {
  const CharCell* next = NextInReach(line);
  return next && next->top < Current(line).top + line.gapFloor && (ReadsOneOf(*next, u"',-") || IsTiny(line, *next));
}

bool TakeAsW(AlphaLine& line, CharCell joined) {
  RaiseConfidence(joined, kFairConfidence);
  return Reads(joined, u'W') && TakeWithNext(line, joined);
}

bool JoinNextUnread(AlphaLine& line, char16_t code) {
  CharCell joined = MergeCells(Current(line), *Next(line));
  SetReading(joined, code, kFairConfidence);
  return TakeWithNext(line, joined);
}

// Whether an apostrophe stands that close on the given side of the current cell.
bool HasLeftArm(const AlphaLine& line, int widestGap) {
  const CharCell* arm = PreviousReading(line, u"'");
  return arm && CellGap(*arm, Current(line)) <= widestGap;
}

bool HasRightArm(const AlphaLine& line, int widestGap) {
  const CharCell* arm = NextReading(line, u"'");
  return arm && CellGap(Current(line), *arm) <= widestGap;
}

bool JoinStemAndBothMarks(AlphaLine& line, std::u16string_view codes, int leastConfidence) {
  const CharCell& stem = Current(line);
  if (!Reads(stem, u'l') || !HasLeftArm(line, line.gapFloor) || !HasRightArm(line, line.gapFloor)) return false;
  CharCell joined = MergeCells(*Previous(line), *Next(line));
  joined.bottom = stem.bottom;
  ReadLetter(line, joined);
  return ReadsOneOf(joined, codes) && joined.confidence >= leastConfidence && ReplaceCells(line, -1, 1, joined);
}

// The bowl of a worn 'd' whose hairline has gone stands further from the stem than the least gap.
bool IsBowlApartFromStem(const AlphaLine& line, const CharCell& bowl, const CharCell& stem) {
  return IsShort(line, bowl) && IsTallStem(line, stem) && CellGap(bowl, stem) <= line.quarter &&
         JointWidth(bowl, stem) < line.capHeight;
}

}  // namespace

bool JoinOpeningBracket(AlphaLine& line) {
  const CharCell& cell = Current(line);
  if (!Reads(cell, u'(')) return false;
  const CharCell* previous = Previous(line);
  const CharCell* next = Next(line);
  if (next && IsShort(line, cell) && IsTallStem(line, *next) && CellGap(cell, *next) < line.gapFloor &&
      JointWidth(cell, *next) < line.capHeight) {
    JoinNextAs(line, kBowlBeforeStem);
    return true;
  }
  if (previous && IsTallStem(line, *previous) && CellGap(*previous, cell) <= 1 &&
      JointWidth(*previous, cell) < line.capHeight) {
    // The arm and leg of a small 'k' come off its stem as a capital's do, and the whole reads as the small letter;
    // that is taken only where it reads surely.
    const CharCell joined = ReadJoined(line, *previous, cell);
    if (Reads(joined, u'K') || (Reads(joined, u'k') && IsSure(joined))) TakeWithPrevious(line, joined);
    return true;
  }
  // Only now: a '(' that hugs the stem before it is the arm of a 'k'. A bracket is as tall as the line, so a short
  // one is a bowl however weakly the whole reads.
  if (next && IsBowlApartFromStem(line, cell, *next) && JoinNextAs(line, kBowlBeforeStem, 1)) return true;
  if (!next || CellGap(cell, *next) >= line.fifth) return false;
  const bool closes = Reads(*next, u')');
  const bool isRing = closes && JointWidth(cell, *next) < line.wideSize;
  const bool isSmallLetter = IsShort(line, cell) && IsShort(line, *next) && (closes || IsUpright(*next));
  return (isRing || isSmallLetter) && TakeWithNext(line, ReadJoined(line, cell, *next));
}

bool JoinClosingBracket(AlphaLine& line) {
  const CharCell& cell = Current(line);
  const CharCell* previous = Previous(line);
  return Reads(cell, u')') && previous && IsShort(line, cell) && IsShort(line, *previous) &&
         CellGap(*previous, cell) < line.fifth && (IsUpright(*previous) || NextReading(line, u"(")) &&
         TakeWithPrevious(line, ReadJoined(line, *previous, cell));
}

// The bowl of a worn 'd', parted from its stem, can read weakly as an apostrophe. An apostrophe stands high, ending
// well above the foot of a stem beside it; the bowl reaches down to the foot, and the two together take no more room
// than a letter.
bool IsBowlReadAsMark(const AlphaLine& line, const CharCell& bowl, const CharCell& stem) {
  return Reads(bowl, u'\'') && !IsFair(bowl) && IsBowlApartFromStem(line, bowl, stem) &&
         std::abs(bowl.bottom - stem.bottom) <= line.gapFloor && 2 * Height(bowl) > line.xHeight;
}

// As with a bowl read as a bracket, the shape says more than the reading: the whole is taken where it reads as a 'd'
// more surely than the piece read as a mark.
bool JoinBowlReadAsMarkAsD(AlphaLine& line) {
  const CharCell& bowl = Current(line);
  const CharCell* stem = Next(line);
  if (!stem || !IsBowlReadAsMark(line, bowl, *stem)) return false;
  const CharCell joined = ReadJoined(line, bowl, *stem);
  return Reads(joined, u'd') && joined.confidence > bowl.confidence && TakeWithNext(line, joined);
}

// The arm and leg of a small 'k', come off its stem, stand short beside it on the line with its foot and read weakly
// as a bracket or a brace; worn further from the stem than the bracket rule looks, or read as a brace, they are not
// tried there. A real bracket or brace is as tall as the line, and one after a letter reads surely.
bool IsArmOfBrokenK(const AlphaLine& line, const CharCell& stem, const CharCell& arm) {
  return IsTallStem(line, stem) && ReadsOneOf(arm, u"({") && IsShort(line, arm) && !IsFair(arm) &&
         std::abs(arm.bottom - stem.bottom) <= line.gapFloor && CellGap(stem, arm) < line.quarter &&
         JointWidth(stem, arm) < line.capHeight;
}

bool JoinArmOfK(AlphaLine& line) {
  const CharCell& arm = Current(line);
  const CharCell* stem = Previous(line);
  if (!stem || !IsArmOfBrokenK(line, *stem, arm)) return false;
  const CharCell joined = ReadJoined(line, *stem, arm);
  return Reads(joined, u'k') && IsSure(joined) && joined.confidence > arm.confidence && TakeWithPrevious(line, joined);
}

bool JoinStrokesAndSerifAsW(AlphaLine& line) {
  const CharCell& cell = Current(line);
  const CharCell* serif = CellAt(line, 2);
  if (!Reads(cell, u'\\') || !NextReading(line, u"\\") || !serif) return false;
  const bool isSerif = Reads(*serif, u'\'') || (Reads(*serif, u',') && serif->top > cell.top - line.gapFloor) ||
                       (Height(*serif) < line.fifth && Width(*serif) < line.fifth);
  if (!isSerif || JointWidth(cell, *serif) >= line.wideSize + line.gapFloor) return false;
  CharCell joined = MergeCells(cell, *Next(line));
  joined.right = serif->right;
  ReadLetter(line, joined);
  return Reads(joined, u'W') && ReplaceCells(line, 0, 2, joined);
}

// A capital 'W' is the widest of letters, wider than the most that one character usually takes.
int WidestW(const AlphaLine& line, bool isCapital) { return line.wideSize + (isCapital ? line.quarter : 0); }

// The top of the last arm of a capital 'W', cut off where it touches the next letter, stands as far out as the
// widest 'W' reaches, level with the top of the rest and ending well above its foot; a piece of the next letter
// reaches down to that foot.
bool IsArmTopOfCapitalW(const AlphaLine& line, const CharCell& letter, const CharCell& piece) {
  return Reads(letter, u'W') && IsTall(line, letter) && JointWidth(letter, piece) < WidestW(line, true) &&
         piece.top < letter.top + line.gapFloor && 3 * piece.bottom < letter.top + 2 * letter.bottom;
}

bool JoinSerifAsW(AlphaLine& line) {
  const CharCell& cell = Current(line);
  const CharCell* serif = Next(line);
  if (!ReadsOneOf(cell, u"WU") || !serif || !(Reads(*serif, u'\'') || IsTiny(line, *serif))) return false;
  const bool inReach = NextInReach(line) != nullptr;
  if (!inReach && !IsArmTopOfCapitalW(line, cell, *serif)) return false;
  const CharCell joined = ReadJoined(line, cell, *serif);
  // An apostrophe after a whole capital 'W', as in a possessive set in capitals, stands as far out as the top of its
  // arm: there only a 'W' that reads better with the piece than without it has lost it.
  const bool readsBetter = joined.confidence > cell.confidence;
  return ((inReach && Reads(cell, u'W')) || readsBetter) && TakeAsW(line, joined);
}

bool FitInOneW(const AlphaLine& line, const CharCell& first, const CharCell& second) {
  return JointWidth(first, second) < WidestW(line, IsTall(line, first) && IsTall(line, second));
}

bool JoinHalvesAsW(AlphaLine& line) {
  const CharCell& cell = Current(line);
  const CharCell* next = Next(line);
  if (!ReadsOneOf(cell, u"\\V") || !next || !Reads(*next, u'V') || !FitInOneW(line, cell, *next)) return false;
  const int widestGap = Reads(cell, u'V') ? 2 : line.gapFloor;
  return CellGap(cell, *next) <= widestGap && TakeAsW(line, ReadJoined(line, cell, *next));
}

bool JoinShortStrokesAsW(AlphaLine& line) {
  const CharCell& cell = Current(line);
  const CharCell* next = NextInReach(line);
  return Reads(cell, u'\\') && IsShort(line, cell) && next && Reads(*next, u'\\') && IsShort(line, *next) &&
         CellGap(cell, *next) <= line.gapFloor && JoinNextUnread(line, u'w');
}

// A backslash does not stand right against a 'v' inside a word: the two are the halves of a 'w' that the classifier
// does not know whole, as in blurred type whose strokes run together.
bool JoinBackslashAndVAsW(AlphaLine& line) {
  const CharCell& cell = Current(line);
  const CharCell* next = NextReading(line, u"V");
  if (!Reads(cell, u'\\') || !next || CellGap(cell, *next) >= 2 || !FitInOneW(line, cell, *next)) return false;
  const bool isSmall = IsShort(line, cell) && IsShort(line, *next);
  return (isSmall || (IsTall(line, cell) && IsTall(line, *next))) && JoinNextUnread(line, isSmall ? u'w' : u'W');
}

// What is left of a 'w' beside a 'v' and read as a stem: the other half of a 'w' parted where its middle strokes meet,
// about as wide as the 'v', or its last stroke alone, which leans as it rises. An upright stem after a whole 'v', as
// the 'I' of "VI" set close by its serifs or an 'i' whose dot a light strike lost, is neither, though the two may read
// weakly as a 'W' all the same.
bool IsArmNotStem(const AlphaLine& line, const CharCell& letterV, const CharCell& arm) {
  return 3 * Width(arm) >= 2 * Width(letterV) || Leans(line, arm);
}

// A light strike or a worn ribbon can break a 'w' where its middle strokes meet: the first two strokes stand whole as a
// 'v', and the last, with its serif, reads weakly as a stem, an 'r' or an apostrophe hard against it. It spans the
// rows of the 'v', which the dot of an 'i' and the ascender of an 'l' do not, and the two take no more room than one
// letter. An 'r' after a 'v' spans those rows too, but is a letter of its own and reads as one: the whole must read
// as a 'w' more surely than the arm does alone.
bool IsLastArmOfBrokenW(const AlphaLine& line, const CharCell& letterV, const CharCell& arm) {
  const auto isLevel = [&](int one, int other) { return std::abs(one - other) <= line.gapFloor; };
  return Reads(letterV, u'V') && (IsNarrowStem(arm.codes[0]) || ReadsOneOf(arm, u"r'")) && !IsSure(arm) &&
         CellGap(letterV, arm) < 2 && JointWidth(letterV, arm) <= line.wideSize && isLevel(letterV.top, arm.top) &&
         isLevel(letterV.bottom, arm.bottom) && (!IsNarrowStem(arm.codes[0]) || IsArmNotStem(line, letterV, arm));
}

bool JoinLastArmOfW(AlphaLine& line) {
  const CharCell& arm = Current(line);
  const CharCell* letterV = Previous(line);
  if (!letterV || !IsLastArmOfBrokenW(line, *letterV, arm)) return false;
  // The dotless i of Turkish is a short stem of its own, as high as the 'v' before it.
  if (IsLanguage(LanguageId::kTurkish) && IsNarrowStem(arm.codes[0])) return false;
  const CharCell joined = ReadJoined(line, *letterV, arm);
  return Reads(joined, u'W') && IsFair(joined) && joined.confidence > arm.confidence && TakeWithPrevious(line, joined);
}

bool JoinStrokeAndSerifAsV(AlphaLine& line) {
  return Reads(Current(line), u'\\') && IsFollowedByTopSerif(line) && JoinNextAs(line, u"V");
}

// What is left of the right arm of a 'v' whose ink gave out near the foot, where the two strokes meet: the first
// stroke with the foot reads as a backslash, and the arm beside it as whatever sign its blob resembles (an 'r', a
// guillemet, a colon). The arm stands hard against the stroke and level with its top, is the narrower of the two, and
// ends well above the foot; where the break is at the foot itself, the arm reaches down whole and reads as a slash. A
// letter after a backslash, as the 'r' of a path, stands on the line with the foot of the backslash, and its top is
// not the top of the backslash. A backslash and a slash set side by side, as in an escaped slash, make the shape of
// a 'v' cut at its foot, but there the slash is whole and reads fairly as itself; the stroke of a 'v' reads weakly.
bool IsRightArmOfBrokenV(const AlphaLine& line, const CharCell& stroke, const CharCell& arm) {
  const auto isLevel = [&](int one, int other) { return std::abs(one - other) <= line.gapFloor; };
  if (CellGap(stroke, arm) >= 2 || JointWidth(stroke, arm) >= line.wideSize || !isLevel(stroke.top, arm.top))
    return false;
  const bool isArmTop = Width(arm) < Width(stroke) && arm.bottom < stroke.bottom - line.gapFloor;
  const bool isWholeArm = Reads(arm, u'/') && !IsFair(arm) && isLevel(stroke.bottom, arm.bottom);
  return isArmTop || isWholeArm;
}

// Only after the arm was not found as a serif: the joined box must read as the letter, and more surely than the arm.
bool JoinBrokenArmAsV(AlphaLine& line) {
  const CharCell& stroke = Current(line);
  const CharCell* arm = Next(line);
  if (!Reads(stroke, u'\\') || !arm || !IsRightArmOfBrokenV(line, stroke, *arm)) return false;
  const CharCell joined = ReadJoined(line, stroke, *arm);
  return ReadsOneOf(joined, u"vV") && IsFair(joined) && joined.confidence > arm->confidence &&
         TakeWithNext(line, joined);
}

bool JoinSerifAndShortV(AlphaLine& line) {
  const CharCell& serif = Current(line);
  const CharCell* next = NextInReach(line);
  return Reads(serif, u'\'') && next && Reads(*next, u'V') && IsShort(line, *next) &&
         next->bottom - serif.top < line.midHeight && CellGap(serif, *next) <= line.gapFloor &&
         JoinNextUnread(line, u'v');
}

bool JoinSerifAsY(AlphaLine& line) {
  return Reads(Current(line), u')') && IsFollowedByTopSerif(line) && JoinNextAs(line, u"y");
}

// The letters whose right arm ends in a top serif, by what the rest of them reads as, and what they read as whole.
constexpr std::u16string_view kArmsBeforeTop = u"Ww)y";
constexpr std::u16string_view kLettersWithArmTop = u"Wy";

// Where the hairline of a worn 'w' or 'y' gives out below the top serif of its right arm, the serif stands close beside
// the rest of the letter, level with its top and well short of its foot, and reads as whatever sign its blob resembles:
// a comma, a semicolon, a guillemet or a quote. The joins of a top serif that reads as an apostrophe or a hyphen, or
// as a comma after a bracket, or is tiny, are tried first. A comma, a hyphen or a quote after a letter stands lower or
// higher than its top. Beside what is left of a 'y', read as a bracket, the serif with the stub of the arm below it can
// also read, weakly, as a colon. A closing bracket stands as high as the capitals, above the top of a colon after it;
// the colon after a whole letter, whose lower dot may have faded, is left to it.
bool IsPartedArmTop(const AlphaLine& line, const CharCell& letter, const CharCell& piece) {
  const bool isColonShaped =
      Reads(letter, u')') && Reads(piece, u':') && !IsFair(piece) && 3 * Height(piece) < 2 * line.xHeight;
  return (ReadsOneOf(piece, u",;'-\u00AB\u00BB") || isColonShaped) && CellGap(letter, piece) < 2 &&
         std::abs(piece.top - letter.top) <= line.gapFloor && 3 * Height(piece) < 2 * Height(letter);
}

bool JoinPartedArmTop(AlphaLine& line) {
  const CharCell* letter = Previous(line);
  const CharCell& piece = Current(line);
  return letter && ReadsOneOf(*letter, kArmsBeforeTop) && JointWidth(*letter, piece) < line.wideSize &&
         IsPartedArmTop(line, *letter, piece) && JoinPreviousAs(line, kLettersWithArmTop, kFairConfidence);
}

// The strokes that are left of a 'y' or a 'v' when the hairline of the right arm breaks low down, by what they read as,
// and the letters that they and the arm make.
constexpr std::u16string_view kStrokesBeforeArm = u")\\";
constexpr std::u16string_view kLettersWithRightArm = u"yvV";

// A bracket or a backslash reaches the height of the capitals. One that starts level with the small letter after it,
// and hangs below its foot, or stops there, is what is left of a 'y' or a 'v' beside it.
bool IsStrokeOfSmallLetter(const AlphaLine& line, const CharCell& stroke, const CharCell& next) {
  if (!ReadsOneOf(stroke, kStrokesBeforeArm) || !IsShort(line, next) || CellGap(stroke, next) >= line.gapFloor)
    return false;
  if (std::abs(stroke.top - next.top) > line.gapFloor || Width(stroke) >= Width(next)) return false;
  const bool hangs = Reads(stroke, u')') && stroke.bottom - next.bottom >= line.quarter;
  const bool standsOnFoot = Reads(stroke, u'\\') && IsShort(line, stroke);
  return hangs || standsOnFoot;
}

// The arm and the next letter, set tight, have run together at the top of the arm, where blurred ink fills the space
// between them. The next cell is cut again, a column at a time from its left, and the first part that makes the
// letter whole is given back to it, when the rest still reads surely as a letter.
bool TakeBackRightArm(AlphaLine& line) {
  const CharCell& stroke = Current(line);
  const CharCell* next = Next(line);
  if (!next || !IsStrokeOfSmallLetter(line, stroke, *next)) return false;
  const ZoneState& zone = line.context.zone;
  for (int column = next->left + 1; 2 * (column - next->left) <= Width(*next); ++column) {
    CharCell joined = MergeCells(stroke, LeftPieceAt(zone, *next, column));
    ReadLetter(line, joined);
    if (!ReadsOneOf(joined, kLettersWithRightArm) || !IsSure(joined) || joined.confidence <= stroke.confidence)
      continue;
    CharCell rest = RightPieceAt(zone, *next, column);
    ReadLetter(line, rest);
    if (!IsSure(rest)) return false;
    Current(line) = joined;
    *Next(line) = rest;
    return true;
  }
  return false;
}

bool JoinStemAndArmsAsT(AlphaLine& line) { return JoinStemAndBothMarks(line, u"T", kLeastTConfidence + 1); }

bool JoinStemAndDotsAsIOrT(AlphaLine& line) { return JoinStemAndBothMarks(line, u"ÏT", kSureConfidence); }

bool JoinLeftArmAndRestAsT(AlphaLine& line) {
  const CharCell& arm = Current(line);
  const CharCell* rest = Next(line);
  return Reads(arm, u'\'') && rest && IsTall(line, *rest) && (rest->confidence < 35 || ReadsOneOf(*rest, u"rT")) &&
         CellGap(arm, *rest) < 2 && JoinNextAs(line, u"T", kLeastTConfidence);
}

bool JoinRightArmAsT(AlphaLine& line) {
  const CharCell& cell = Current(line);
  return ReadsOneOf(cell, u"lT") && IsTall(line, cell) && HasRightArm(line, line.gapFloor) &&
         JoinNextAs(line, u"T", kLeastTConfidence);
}

bool JoinBothArmsToT(AlphaLine& line) {
  CharCell joined = Current(line);
  if (!Reads(joined, u'T') || !IsTall(line, joined)) return false;
  if (!HasLeftArm(line, line.gapFloor - 1) || !HasRightArm(line, line.gapFloor - 1)) return false;
  joined.left = Previous(line)->left;
  joined.right = Next(line)->right;
  ReadLetter(line, joined);
  return Reads(joined, u'T') && joined.confidence >= kLeastTConfidence && ReplaceCells(line, -1, 1, joined);
}

bool JoinLeftArmToStemAsT(AlphaLine& line) {
  const CharCell& stem = Current(line);
  if (!Reads(stem, u'l') || !IsTall(line, stem) || !HasLeftArm(line, line.gapFloor)) return false;
  if (!JoinPreviousAs(line, u"T")) return false;
  RaiseConfidence(Current(line), kFairConfidence);
  return true;
}

bool JoinArmAndGheAsTe(AlphaLine& line) {
  const CharCell& arm = Current(line);
  const CharCell* ghe = NextReading(line, u"\u0413");  // Г
  return IsLanguage(LanguageId::kRussian) && Reads(arm, u'\'') && ghe && ghe->top - arm.top < line.gapFloor &&
         CellGap(arm, *ghe) < 2 && JoinNextAs(line, u"\u0422", kLeastTConfidence);  // Т
}

}  // namespace qavlexo
