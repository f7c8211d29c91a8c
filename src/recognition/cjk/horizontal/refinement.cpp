/*
 * Walks a line cell by cell and joins or rereads cells whose readings are typical of broken
 * characters, such as 1 and こ for に. RefineCjkLine hands kRules to WalkLineWithRules, which tries
 * them in table order on the current cell. An empty Resume passes the cell to the next rule, and a
 * value ends the turn and says where the walk goes on. The rules see the cell and its neighbours
 * through CellTurn, which refers to cells of the line itself, so a rule returns after replacing
 * cells without reading them again. FixDateContext runs last, on the joined cells.
 */
#include "recognition/cjk/horizontal/refinement.h"

#include "recognition/cells/cell_recognition.h"
#include "recognition/cells/glyph_classes.h"
#include "recognition/cjk/latin_in_cjk.h"

namespace qavlexo {
namespace {

constexpr std::u16string_view kSingleQuotes = u"'‘’";

bool NextReads(const CellTurn& turn, std::u16string_view codes) { return turn.next && ReadsOneOf(*turn.next, codes); }
int GapAfter(const CellTurn& turn) { return GapAfter(turn.line, turn.index); }
bool ReadsCjk(const CharCell& cell) { return IsCjkGlyphOrSign(cell.codes[0]); }
// The width must be below two thirds of the height: a cell 30 high is upright at 19 wide but not
// at 20.
bool IsUpright(const CharCell& cell) { return 3 * Width(cell) < 2 * Height(cell); }

bool IsCharacterSized(const CjkLine& line, const BoxRect& box) {
  return std::min(Width(box), Height(box)) > line.half + line.fifth;
}

// The left cell is a slanted stroke and the next one the rest of は or ル. A next cell with a sure
// reading is left alone, except for a backslash, which can itself be the right stroke of ル.
Resume JoinSlantedStroke(const CellTurn& turn) {
  const CjkLine& line = turn.line;
  if (!ReadsOneOf(turn.cell, u",/Jノ") || !turn.next || (IsSure(*turn.next) && !NextReads(turn, u"\\"))) return {};
  if (Width(*turn.next) >= line.half + line.third || Width(turn.cell) > line.half + line.fifth) return {};
  if (JointWidth(turn.cell, *turn.next) > line.wideSize + line.gapFloor) return {};
  return JoinNextIfItReads(turn, u"はばぱル");
}

// A stem before こ or ニ may be に, so it is left for JoinStemOfKana, which comes next in the table.
Resume JoinStrokesOfI(const CellTurn& turn) {
  if (!ReadsOneOf(turn.cell, u"1LVlしレ") || !FitsWithNext(turn) || NextReads(turn, u"こニ")) return {};
  // The right stroke of い stays within the rows of the left one. A backslash is let through
  // without this test.
  if (!NextReads(turn, u"\\") && !LiesWithinRowsOf(*turn.next, turn.cell)) return {};
  return JoinNextIfItReads(turn, u"い");
}

// The stem must be narrower than a third of its height: at 27 high, 8 wide passes and 9 does not.
Resume JoinStemOfKana(const CellTurn& turn) {
  if (!ReadsOneOf(turn.cell, u"1{「") || 3 * Width(turn.cell) >= Height(turn.cell)) return {};
  if (!NextReads(turn, u"こすまよナニノ") || !FitsWithNext(turn)) return {};
  return JoinNextIfItReads(turn, u"けにはばぱリ");
}

Resume JoinStrokeOfKa(const CellTurn& turn) {
  if (!ReadsOneOf(turn.cell, u"カ力") || !FitsWithNext(turn)) return {};
  // The right stroke of か has to be at least one and a half times as high as it is wide. At 12
  // high it may be 8 wide but not 9.
  if (2 * Height(*turn.next) < 3 * Width(*turn.next)) return {};
  return JoinNextIfItReads(turn, u"かが");
}

// Looks back instead of ahead, because the first stroke reads as a quote or bracket and has
// already had its turn. The join goes into the previous index, and the walk stays at this one to
// meet the cell that moves up.
Resume JoinFirstStrokeOfTsu(const CellTurn& turn) {
  if (!ReadsOneOf(turn.cell, u"ンソ") || !CellReads(turn.line, turn.index - 1, u"'、「")) return {};
  const CharCell joined = ReadUnionIfFitting(turn.line, turn.index - 1, turn.index);
  if (!Reads(joined, u'ツ') || joined.confidence < 10) return {};
  return StayIf(turn, ReplaceCells(turn.line, turn.index - 1, turn.index, joined));
}

// Handles a kana read without its mark, as か before a quote that makes it が. The width limit
// allows a few pixels beyond wideSize, never more than 6, since the mark sticks out only a little.
Resume JoinVoicingMark(const CellTurn& turn) {
  const CjkLine& line = turn.line;
  if (!IsVoicedKanaClass(turn.cell.codes[0], KanaVoicing::kCanTakeSign) || !NextReads(turn, u"\"'‘’")) return {};
  if (GapAfter(turn) >= line.gapFloor) return {};
  if (JointWidth(turn.cell, *turn.next) > line.wideSize + std::min(line.gapFloor, 6)) return {};
  const CharCell joined = ReadWithNext(turn);
  // The cells are replaced only if the joined reading carries a sign. Otherwise the answer is
  // empty and the later rules still get the cell.
  return EndTurnIf(turn, IsVoicedKanaClass(joined.codes[0], KanaVoicing::kCarriesSign) && TakeWithNext(turn, joined));
}

// The kana already reads as voiced, but one stroke of its mark was left outside. The join must
// give the same kana again, so が with a stray quote may only become が, and it must be sure or more
// confident than before.
Resume JoinRestOfVoicingMark(const CellTurn& turn) {
  if (!IsVoicedKanaClass(turn.cell.codes[0], KanaVoicing::kCarriesSign) || !NextReads(turn, kSingleQuotes)) return {};
  if (GapAfter(turn) > 2 || !FitsWithNext(turn)) return {};
  const CharCell joined = ReadWithNext(turn);
  const bool readsBetter = IsSure(joined) || joined.confidence > turn.cell.confidence;
  return EndTurnIf(turn, Reads(joined, turn.cell.codes[0]) && readsBetter && TakeWithNext(turn, joined));
}

// The pairs correspond to the list in JoinKnownIdeograph: イ and ヒ make 化, タ and ト make 外, 弓 and a
// stem 引, 肖 and a stem 削, カ and ロ 加, and a pair of square brackets 口.
bool AreHalvesOfKnownIdeograph(const CjkLine& line, const CharCell& left, const CharCell& right) {
  const bool rightIsStem = Height(right) >= 3 * Width(right);
  return ((Reads(left, u'イ') || left.confidence < 15) && ReadsOneOf(right, u"ヒ匕")) ||
         (ReadsOneOf(left, u"タ夕") && ReadsOneOf(right, u"ト卜")) ||
         (Reads(left, u'弓') && left.confidence > kFairConfidence && (Reads(right, u'1') || rightIsStem)) ||
         (Reads(left, u'肖') && rightIsStem) || (ReadsOneOf(left, u"カ力") && ReadsOneOf(right, u"0ロ")) ||
         (Reads(left, u'[') && Reads(right, u']') && CellGap(left, right) < line.gapFloor);
}

Resume JoinKnownIdeograph(const CellTurn& turn) {
  if (!FitsWithNext(turn)) return {};
  if (AreHalvesOfKnownIdeograph(turn.line, turn.cell, *turn.next)) {
    // The turn ends even if the join is refused, so no later rule tries to join these halves in
    // another way.
    JoinPairIfItReads(turn.line, turn.index, u"削加化口外引");
    return EndTurn(turn);
  }
  const bool isSunAndInch = Reads(turn.cell, u'日') && NextReads(turn, u"寸") &&
                            JointWidth(turn.cell, *turn.next) < Height(*turn.next) + turn.line.gapFloor;
  return EndTurnIf(turn, isSunAndInch && JoinPairWhateverItReads(turn.line, turn.index));
}

bool TakeThree(const CellTurn& turn, const CharCell& joined) {
  return ReplaceCells(turn.line, turn.index, turn.index + 2, joined);
}

bool IsTallStroke(const CjkLine& line, const CharCell& cell) {
  return Height(cell) > line.half && (Reads(cell, u'1') || IsThinStroke(cell));
}

// Three tall strokes may be 川. A tall stroke, a small quote-like dot and a bracket-shaped right
// side may be 门.
Resume JoinRiverOrGate(const CellTurn& turn) {
  const CjkLine& line = turn.line;
  if (!FitOneCharacter(line, turn.index, turn.index + 2) || !IsTallStroke(line, turn.cell)) return {};
  const CharCell& last = *turn.afterNext;
  const bool likeRiver = IsTallStroke(line, *turn.next) && IsTallStroke(line, last);
  const bool likeGate =
      NextReads(turn, u"'") && Height(*turn.next) < line.third && Reads(last, u']') && Height(last) > line.half;
  if (!likeRiver && !likeGate) return {};
  // The box is made from the outer two cells, and the reading must be the very character that the
  // shapes suggested. On success the walk steps back by one, and TakeTurn raises that to
  // line.start where there is no cell before.
  const CharCell joined = ReadAsCjk(line, MergeCells(turn.cell, last));
  // The cell before may be a radical that goes with it.
  return Reads(joined, likeRiver ? u'川' : u'门') && TakeThree(turn, joined) ? Resume{turn.index - 1} : Resume{};
}

Resume JoinStrokesOfSmall(const CellTurn& turn) {
  const CjkLine& line = turn.line;
  if (!ReadsOneOf(turn.cell, u"/ノ") && !IsSmallPunct(turn.cell.codes[0])) return {};
  if (!turn.afterNext || !NextReads(turn, u"1J」") || GapAfter(turn) >= line.gapFloor) return {};
  const CharCell& last = *turn.afterNext;
  if (!ReadsOneOf(last, u"\\、") && Width(last) >= Height(last)) return {};
  if (JointWidth(turn.cell, last) >= line.wideSize + line.gapFloor) return {};
  // The rows come from the middle stem, the tallest stroke of 小, and the columns from the outer
  // two. A side stroke that reaches above or below the stem does not stretch the box.
  const CharCell joined = ReadAsCjk(line, {MakeBoxRect(turn.cell.left, last.right, turn.next->top, turn.next->bottom)});
  return EndTurnIf(turn, Reads(joined, u'小') && TakeThree(turn, joined));
}

// A doubtful 1 is read again as CJK when it is too low or too wide for the digit. With a half of
// 15 and a fifth of 6, that means lower than 21, or wider than 15 or than its own height.
Resume RereadSquatOne(const CellTurn& turn) {
  const CjkLine& line = turn.line;
  CharCell& cell = turn.cell;
  if (!Reads(cell, u'1') || IsSure(cell)) return {};
  if (Height(cell) >= line.half + line.fifth && Width(cell) <= std::min(Height(cell), line.half)) return {};
  RecognizeCellCjk(cell, line.context);
  return EndTurn(turn);
}

// A ring narrower than two thirds of its height is more like 0 or C than の or 口. The turn ends
// whether or not the letter is taken, so the joining rules below do not use the ring as a left
// piece.
Resume RereadUprightRing(const CellTurn& turn) {
  const CjkLine& line = turn.line;
  if (!ReadsOneOf(turn.cell, u"のむロ口") || Height(turn.cell) <= line.half + line.fifth) return {};
  if (!IsUpright(turn.cell)) return {};
  const CharCell letter = ReadAsAlnum(line, turn.cell);
  if (ReadsOneOf(letter, u"0C")) turn.cell = letter;
  return EndTurn(turn);
}

Resume JoinTwoCjkPieces(const CellTurn& turn) {
  const CjkLine& line = turn.line;
  if (!FitsWithNext(turn) || GapAfter(turn) > line.gapFloor || !ReadsCjk(turn.cell) || !ReadsCjk(*turn.next)) return {};
  const CharCell box = MergeCells(turn.cell, *turn.next);
  if (Height(box) <= line.half + line.fifth || Width(box) <= line.half + line.gapFloor) return {};
  const CharCell joined = ReadAsCjk(line, box);
  // The join need only beat the weaker piece, so 13 is enough against 12 and 20. Even without a
  // join the turn ends, which keeps JoinThreeCjkPieces from trying a cell whose pair was already
  // read.
  if (IsSure(joined) || joined.confidence > std::min(turn.cell.confidence, turn.next->confidence)) {
    TakeWithNext(turn, joined);
  }
  return EndTurn(turn);
}

Resume JoinThreeCjkPieces(const CellTurn& turn) {
  const CjkLine& line = turn.line;
  if (!FitOneCharacter(line, turn.index, turn.index + 2) || !ReadsCjk(turn.cell)) return {};
  if (!ReadsCjk(*turn.afterNext) || !(ReadsCjk(*turn.next) || IsSmallPunct(turn.next->codes[0]))) return {};
  const CharCell box = MergeCells(turn.cell, *turn.afterNext);
  if (!IsCharacterSized(line, box)) return {};
  const CharCell joined = ReadAsCjk(line, box);
  // The middle cell has no say, as it may be mere punctuation. Here a tie with the weaker outer
  // piece goes to the join.
  if (IsSure(joined) || joined.confidence >= std::min(turn.cell.confidence, turn.afterNext->confidence)) {
    TakeThree(turn, joined);
  }
  return EndTurn(turn);
}

bool FollowsCharacter(const CellTurn& turn) { return !turn.previous || IsSettledAsCjk(*turn.previous); }

Resume JoinPersonRadical(const CellTurn& turn) {
  if (!ReadsOneOf(turn.cell, u"1l{") || 5 * Width(turn.cell) >= 2 * Height(turn.cell)) return {};
  if (GapAfter(turn) >= turn.line.gapFloor || !FitsWithNext(turn)) return {};
  if (!ReadsCjk(*turn.next) || !FollowsCharacter(turn)) return {};
  const CharCell joined = ReadWithNext(turn);
  // Unicode orders its main ideograph block by radical, so a reading between 亿 and 儼 falls in the
  // section of the person radical that the stem stands for.
  return EndTurnIf(turn, InRange(joined.codes[0], u'亿', u'儼') && TakeWithNext(turn, joined));
}

// When the cell before is not settled as CJK and fits with this one, the piece may belong there
// instead, so it is not given to the next.
bool IsRadicalOfNext(const CellTurn& turn) {
  if (!FollowsCharacter(turn) && FitOneCharacter(turn.line, turn.index - 1, turn.index)) return false;
  return FitsWithNext(turn) && GapAfter(turn) <= turn.line.gapFloor &&
         (IsUndecided(*turn.next) || IsIdeograph(turn.next->codes[0]));
}

bool StandsByItself(const CellTurn& turn) {
  if (!turn.next) return true;
  return (FollowsCharacter(turn) || GapBefore(turn.line, turn.index) > turn.line.meanGap) &&
         (IsSettledAsCjk(*turn.next) || GapAfter(turn) > turn.line.meanGap);
}

// A narrow ideograph with a weak reading is either a radical or a misread letter. The turn ends in
// both cases, and also where nothing changes.
Resume RefineWeakNarrowIdeograph(const CellTurn& turn) {
  const CjkLine& line = turn.line;
  CharCell& cell = turn.cell;
  if (!IsIdeograph(cell.codes[0]) || IsFair(cell) || !IsUpright(cell)) return {};
  if (IsRadicalOfNext(turn)) {
    if (IsCharacterSized(line, MergeCells(cell, *turn.next))) JoinPairWhateverItReads(turn.line, turn.index);
  } else if (IsThinStroke(cell) || StandsByItself(turn)) {
    const CharCell letter = ReadAsAlnum(line, cell);
    // A thin stroke takes the letter reading however poor it is, since it can hardly be an
    // ideograph. A wider cell takes it only if it is fair.
    if (IsThinStroke(cell) || IsFair(letter)) cell = letter;
  }
  return EndTurn(turn);
}

Resume JoinQuoteStrokes(const CellTurn& turn) {
  if (!ReadsOneOf(turn.cell, kSingleQuotes) || !NextReads(turn, kSingleQuotes)) return {};
  return EndTurnIf(turn,
                   AreTwinStrokes(turn.line, turn.cell, *turn.next) && JoinAsQuotationMark(turn.line, turn.index));
}

// The order matters. Rules for particular characters come before the general joins, and several
// rules end the turn without acting, so moving one up can keep those after it from seeing a cell.
constexpr RefinementRule kRules[] = {
    JoinSlantedStroke,    JoinStrokesOfI,     JoinStemOfKana,        JoinStrokeOfKa,
    JoinFirstStrokeOfTsu, JoinVoicingMark,    JoinRestOfVoicingMark, JoinKnownIdeograph,
    JoinRiverOrGate,      JoinStrokesOfSmall, RereadSquatOne,        RereadUprightRing,
    JoinTwoCjkPieces,     JoinThreeCjkPieces, JoinPersonRadical,     RefineWeakNarrowIdeograph,
    JoinQuoteStrokes,
};

}  // namespace

void RefineCjkLine(CjkLine& line) {
  WalkLineWithRules(line, kRules);
  FixDateContext(line);
}

}  // namespace qavlexo
