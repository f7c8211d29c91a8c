// Runs of undecided cells are the pieces of characters that fell apart, or Latin letters. The repair joins the closest
// pieces first, where the joined box reads better than they do. Every routine may also join a piece to the cell on
// either side of its run, and answers how many cells it took out of the line.
#pragma once

#include <optional>

#include "recognition/cjk/horizontal/neighbours.h"

namespace qavlexo {

// The answer of a rule that has dealt with its run; empty when the next rule is to be tried.
using Removed = std::optional<int>;

// Kana of two separate strokes, and what their left parts read as.
constexpr std::u16string_view kKanaHa = u"はばぱ";
constexpr std::u16string_view kKanaKa = u"かが";
constexpr std::u16string_view kLeftPartsOfKa = u"カ力";
constexpr std::u16string_view kLeftPartsOfI = u"Lしレ";

// Joins the cell to the one before it when they read better together. Two digits or capitals are settled as such.
int MergeWithPrevious(CjkLine& line, int index);

// On a Japanese line, joins the cell to a previous one of which it is the right stroke of い or か.
bool JoinRightStrokeOfKana(CjkLine& line, int index);

// Each takes the index of the run's last cell.
int RepairCellRun1(CjkLine& line, int last);
int RepairCellRun2(CjkLine& line, int last);
int RepairCellRun3(CjkLine& line, int last);
int RepairCellRun4(CjkLine& line, int last);
int RepairCellRun(CjkLine& line, int last, int length);

inline bool IsJapanesePage() { return g_languageId == LanguageId::kJapanese; }

// Whether the letter reading is the better one by a clear margin.
constexpr bool ClearlyBeats(const CharCell& letter, const CharCell& cell) {
  return letter.confidence >= cell.confidence + 10;
}

}  // namespace qavlexo
