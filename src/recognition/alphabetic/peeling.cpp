// Takes the first letter off a run of touching letters: the piece up to each cut is read in turn, until one is a
// letter.
#include <algorithm>

#include "recognition/alphabetic/splitters.h"
#include "recognition/cells/box_trimming.h"
#include "recognition/cells/cell_cuts.h"
#include "recognition/cells/cell_recognition.h"
#include "recognition/cells/char_attributes.h"

namespace qavlexo {
namespace {

// State of one attempt on one cell. The cell is copied into the whole, so pieces can be read at
// many cuts while the line keeps its cell as it was, until a split is stored or ForceCut writes
// back a reading.
struct Peeling {
  AlphaLine& line;
  bool plain;  // on a line without x-height
  CharCell whole;
  CutColumns cuts;
  int cut = 0;
  CharCell piece;  // up to that cut
  // Where to cut when no piece convinces.
  int fallbackColumn = 0;
  // Starting from 0, a piece must read above 10 before its cut replaces the first one as the
  // fallback.
  int fallbackConfidence = 0;
};

using Letter = std::optional<CharCell>;

int Column(const Peeling& peeling) { return peeling.cuts.columns[peeling.cut]; }

void ReadAsLetter(const Peeling& peeling, CharCell& cell) {
  if (peeling.plain) {
    RecognizeCellAlnum(cell, peeling.line.context);
  } else {
    ReadLetter(peeling.line, cell);
  }
}

CharCell ReadUpTo(const Peeling& peeling, int column) {
  CharCell piece = LeftPieceAt(peeling.line.context.zone, peeling.whole, column);
  ReadAsLetter(peeling, piece);
  return piece;
}

// The piece up to a later cut; empty when there are not that many.
Letter ReadAhead(const Peeling& peeling, int cutsAhead) {
  // Counts from the present cut, which GrowPiece may have moved. With three cuts and the present
  // one at index 1, one ahead is the last and two ahead gives nothing.
  if (peeling.cut + cutsAhead >= peeling.cuts.count) return std::nullopt;
  return ReadUpTo(peeling, peeling.cuts.columns[peeling.cut + cutsAhead]);
}

bool IsSureOf(const Letter& letter, char16_t code) { return letter && Reads(*letter, code) && IsSure(*letter); }
Letter IfSure(const CharCell& piece) { return IsSure(piece) ? Letter(piece) : std::nullopt; }

// Makes the part left of the column the piece. A low one hints at a sign that does not touch, so the connected parts
// are tried first: returns the number of cells that this added.
int StartPiece(Peeling& peeling, int column) {
  peeling.piece = LeftPieceAt(peeling.line.context.zone, peeling.whole, column);
  if (Height(peeling.piece) > peeling.line.half) {
    ReadAsLetter(peeling, peeling.piece);
    return 0;
  }
  // When this adds cells the line has changed and the piece is left unread, so callers must return
  // the count at once and not go on with the whole.
  const int added = SplitBySubComponents(peeling.line, PartCount::kAny);
  if (added == 0) ReadSign(peeling.line, peeling.piece);
  return added;
}

// The arms of these letters can reach over the next letter, where no straight column parts the
// two. Peel then tries the connected parts before it trusts the cut.
bool MayOverhang(const Peeling& peeling) {
  return !peeling.plain && Height(peeling.piece) > peeling.line.half && ReadsOneOf(peeling.piece, u"YfTVW");
}

void NoteFallback(Peeling& peeling) {
  // A later cut must beat the noted one by more than 10: after a piece read at 30, one at 40
  // changes nothing and one at 41 takes over. Plain lines keep the first cut.
  if (peeling.plain || peeling.piece.confidence <= peeling.fallbackConfidence + 10) return;
  peeling.fallbackConfidence = peeling.piece.confidence;
  peeling.fallbackColumn = Column(peeling);
}

bool HasUmlautU() {
  using enum LanguageId;
  return IsLanguage(kFrench) || IsLanguage(kGerman) || IsLanguage(kSpanish) || IsLanguage(kTurkish) ||
         IsLanguage(kPortuguese);
}

bool MayBeginWiderLetter(const Peeling& peeling) {
  const CharCell& piece = peeling.piece;
  if (peeling.plain) return ReadsOneOf(piece, u"lC()");
  // The 'i' is here for the left stem of a 'Ü' with its dot, so it counts only in languages that
  // write that letter.
  return ReadsOneOf(piece, u"l1C()rL") || (Reads(piece, u'i') && IsFair(piece) && HasUmlautU());
}

bool CompletesStem(const Peeling& peeling, const CharCell& grown) {
  if (IsSure(grown)) return true;
  if (!IsFair(grown)) return false;
  if (!peeling.plain && Reads(grown, u'h')) return IsTall(peeling.line, grown);
  // A short 'n' is taken even when it reads weaker than the stem alone, since a lone stem easily
  // reads well.
  if (!peeling.plain && Reads(grown, u'n') && IsShort(peeling.line, grown)) return true;
  return grown.confidence >= peeling.piece.confidence;
}

bool CompletesPiece(const Peeling& peeling, const CharCell& grown) {
  const CharCell& piece = peeling.piece;
  switch (piece.codes[0]) {
    case u'C':
    case u'(':
      return grown.confidence > 60 || IsSureOf(grown, u'0') ||
             (!peeling.plain && IsSureOf(grown, u'd') && IsShort(peeling.line, piece));
    case u')':
      return IsSureOf(grown, u'X');
    case u'i':
      return Reads(grown, u'Ü') && grown.confidence >= piece.confidence;
    case u'r':
      // An 'r' followed by a dotless i looks much like an 'n', so Turkish asks for a surer
      // reading.
      return Reads(grown, u'n') && (IsLanguage(LanguageId::kTurkish) ? IsVerySure(grown) : IsSure(grown));
    case u'L':
      return Reads(grown, u'L') && (grown.confidence > piece.confidence || IsVerySure(grown));
    default:
      return CompletesStem(peeling, grown);
  }
}

void GrowPiece(Peeling& peeling) {
  if (!MayBeginWiderLetter(peeling)) return;
  const Letter grown = ReadAhead(peeling, 1);
  if (!grown || !CompletesPiece(peeling, *grown)) return;
  peeling.piece = *grown;
  // The cut moves with the piece, so looking ahead starts from its new end. With cuts at 12, 19
  // and 27, an 'l' up to 12 that grows to an 'h' at 19 leaves 27 as the next to try.
  ++peeling.cut;
  NoteFallback(peeling);
}

// The first stem and arch of an 'm' read as an 'r'.
Letter FindMBehindR(const Peeling& peeling) {
  if (peeling.plain || !Reads(peeling.piece, u'r')) return std::nullopt;
  const Letter letter = ReadAhead(peeling, 2);
  return letter && Reads(*letter, u'm') && IsFair(*letter) ? letter : std::nullopt;
}

// An 'm' ends at a gap between feet, within another 'n' width.
Letter ChooseNOrM(const Peeling& peeling) {
  if (peeling.cut + 1 == peeling.cuts.count) return IfSure(peeling.piece);
  const int to = std::min(Column(peeling) + Width(peeling.piece), peeling.whole.right - 1);
  // Searches afresh for gaps between feet instead of using the cuts at hand. After an 'n' 20 wide
  // that ends at column 30, it looks no farther than column 50.
  const CutColumns end = FindTouchingCut(peeling.line.context.zone, peeling.whole,
                                         Column(peeling) + peeling.line.gapFloor, to, {CutMode::kLowerGap});
  const Letter wider = end.count > 0 ? Letter(ReadUpTo(peeling, end.columns[0])) : std::nullopt;
  return IsSureOf(wider, u'm') ? wider : IfSure(peeling.piece);
}

// Here the 'm' is sought at the last cut within another 'n' width; a cut that has failed so is not tried again.
Letter ChooseNOrMPlain(Peeling& peeling) {
  CutColumns& cuts = peeling.cuts;
  int last = peeling.cut;
  while (last + 1 < cuts.count && cuts.columns[last + 1] < Column(peeling) + Width(peeling.piece)) ++last;
  if (last == peeling.cut) return IfSure(peeling.piece);
  if (const Letter wider = ReadUpTo(peeling, cuts.columns[last]); IsSureOf(wider, u'm')) return wider;
  if (IsSure(peeling.piece)) return peeling.piece;
  // The dropped cut lies after the present one, so the present index stays valid. With cuts at 20,
  // 28 and 36 and an 'n' 18 wide at the first, the limit is 38: 36 is tried, and if it fails, 28
  // comes next.
  std::shift_left(cuts.columns.begin() + last, cuts.columns.end(), 1);
  --cuts.count;
  return std::nullopt;
}

Letter ChooseStemOrWider(const Peeling& peeling) {
  const Letter wider = ReadAhead(peeling, 1);
  // A stem that widens to an 'n' may be the start of an 'm', so a sure 'm' one cut farther wins
  // over both.
  if (wider && Reads(*wider, u'n')) {
    if (const Letter widest = ReadAhead(peeling, 2); IsSureOf(widest, u'm')) return widest;
  }
  return wider && IsSure(*wider) && wider->confidence >= peeling.piece.confidence ? wider : IfSure(peeling.piece);
}

Letter ChooseBracketOrWider(const Peeling& peeling) {
  const Letter wider = ReadAhead(peeling, 1);
  return wider && IsSure(*wider) && (Reads(*wider, u'C') || !IsFair(peeling.piece)) ? wider : IfSure(peeling.piece);
}

bool IsRReadAsT(const AlphaLine& line, const CharCell& piece) {
  return Reads(piece, u'T') && (piece.codes[1] == u'r' || piece.codes[2] == u'r') && IsShort(line, piece);
}

// Empty when the next cut is to be tried.
Letter ChooseLetter(Peeling& peeling) {
  // Must come before GrowPiece, which could turn the 'r' into an 'n' and move the cut on.
  if (const Letter letter = FindMBehindR(peeling)) return letter;
  GrowPiece(peeling);
  CharCell& piece = peeling.piece;
  if (!peeling.plain && IsRReadAsT(peeling.line, piece)) {
    // Only the code changes. The confidence stays that of the 'T', and the letter is accepted
    // without being sure.
    piece.codes[0] = u'r';
    return piece;
  }
  if (!peeling.plain && Reads(piece, u'(')) return ChooseBracketOrWider(peeling);
  // For glyphs that are easily confused a fair reading is enough; the other letters must be sure.
  if (IsFair(piece) && IsConfusableGlyph(piece.codes[0])) return piece;
  if (Reads(piece, u'n')) return peeling.plain ? ChooseNOrMPlain(peeling) : ChooseNOrM(peeling);
  return Reads(piece, u'l') ? ChooseStemOrWider(peeling) : IfSure(piece);
}

int SplitOff(Peeling& peeling, const CharCell& letter) {
  if (!IsCutInside(peeling.whole, letter.right)) return 0;
  CharCell rest = RightPieceAt(peeling.line.context.zone, peeling.whole, letter.right);
  // A zero first code marks the rest as not yet read; ForceCut tests for it.
  rest.codes[0] = 0;
  return StoreSplit(peeling.line, {letter, rest}) ? 1 : 0;
}

// Within one letter's width from the left, or else within the next.
int FindThinColumn(const Peeling& peeling) {
  const AlphaLine& line = peeling.line;
  const CharCell& whole = peeling.whole;
  const int from = whole.left + line.fifth;
  const int to = std::min(from + (peeling.plain ? line.xHeight : line.capHeight), whole.right - 1);
  const int column = FindColumnCut(line.context.zone, whole, from, to);
  // Zero means that no column was found. The second search starts where the first one ended.
  return column != 0 ? column
                     : FindColumnCut(line.context.zone, whole, to, std::min(to + line.xHeight, whole.right - 1));
}

int ForceCut(Peeling& peeling) {
  CharCell& whole = peeling.whole;
  if (whole.codes[0] == 0 && Height(whole) > peeling.line.midHeight / 3) {
    ReadAsLetter(peeling, whole);
    // Stored before any cut is tried, so the cell keeps this reading even if it stays whole.
    Current(peeling.line) = whole;
  }
  if (IsSure(whole)) return 0;
  // The thin column is sought only when there were no touching cuts at all. Otherwise the best cut
  // noted on the way is used, however weakly its piece reads.
  const int column = peeling.cuts.count > 0 ? peeling.fallbackColumn : FindThinColumn(peeling);
  if (column == 0) return 0;
  const int added = StartPiece(peeling, column);
  return added > 0 ? added : SplitOff(peeling, peeling.piece);
}

int Peel(AlphaLine& line, bool plain) {
  Peeling peeling = {line, plain, Current(line)};
  const CharCell& whole = peeling.whole;
  const int from = whole.left + line.gapFloor;
  // A short cell on a line with x-height gets a narrower search, without the extra gap.
  const int reach = line.wideSize + (!plain && IsShort(line, whole) ? 0 : line.gapFloor);
  peeling.cuts =
      FindTouchingCut(line.context.zone, whole, from, std::min(from + reach, whole.right - 1), {CutMode::kAll});
  peeling.fallbackColumn = peeling.cuts.columns[0];

  for (; peeling.cut < peeling.cuts.count && Column(peeling) - whole.left < line.wideSize + line.fifth; ++peeling.cut) {
    int added = StartPiece(peeling, Column(peeling));
    if (added == 0 && MayOverhang(peeling)) added = SplitBySubComponents(line, PartCount::kAny);
    if (added > 0) return added;
    NoteFallback(peeling);
    // The first letter chosen ends the search, even if SplitOff then refuses the cut and returns
    // 0; ForceCut is reached only when no cut gave a letter.
    if (const Letter letter = ChooseLetter(peeling)) return SplitOff(peeling, *letter);
  }
  return ForceCut(peeling);
}

}  // namespace

// Returns the number of cells added to the line, 0 when the cell stays whole.
int SplitWideCellCase(AlphaLine& line) { return Peel(line, false); }
int SplitWideCellPlain(AlphaLine& line) { return Peel(line, true); }

}  // namespace qavlexo
