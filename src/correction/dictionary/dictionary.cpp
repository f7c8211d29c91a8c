/*
 * Reads one or two word lists from a block of bytes and corrects a page with them. A single list
 * writes straight into the result. With two, each corrects into a page of its own, and the two
 * pages are then joined, line by line for Chinese and Japanese and by merging otherwise. The
 * recognised page is passed on as mutable, so it may be changed even when the result is false.
 */
#include "correction/correction.h"
#include "correction/dictionary/pages.h"

namespace qavlexo {
namespace dictionary {
namespace {

constexpr int kSpareSlotsPerLine = 4;

// Beside another language, English is the secondary list.
struct Knowledge {
  WordList primary;
  std::optional<WordList> secondary;
};

bool IsEnglish(const WordList& list) { return LanguageOf(list) == LanguageId::kEnglish; }
bool IsCjkList(const WordList& list) { return IsCjk(LanguageOf(list)); }

// Two alphabetic lists go together, and a CJK list with English.
bool CanBeUsed(const Knowledge& knowledge) {
  const auto& [primary, secondary] = knowledge;
  // Korean with English passes, but Korean with French does not, nor does French with Korean, as a
  // wide list must be the primary one.
  if (IsWide(primary)) return IsCjkList(primary) && (!secondary || IsEnglish(*secondary));
  return !secondary || (!IsWide(*secondary) && secondary->type != primary.type);
}

// What follows the first block and is no block is ignored.
std::optional<Knowledge> ParseKnowledge(std::span<const std::byte> bytes) {
  const std::optional<WordList> first = ParseWordListBlock(bytes);
  if (!first) return std::nullopt;
  // The second call goes on where the first stopped in `bytes`. If it finds no block there, the
  // primary list works alone.
  Knowledge knowledge{*first, ParseWordListBlock(bytes)};
  // English followed by French becomes French with English. Two English lists are swapped too, but
  // then fail the test for different types.
  if (knowledge.secondary && IsEnglish(knowledge.primary)) std::swap(knowledge.primary, *knowledge.secondary);
  return CanBeUsed(knowledge) ? std::optional(knowledge) : std::nullopt;
}

bool CorrectWithList(const WordList& list, PageResult& page, WorkMemory scratch, CorrectedPage& corrected) {
  return IsWide(list) ? CorrectCjkPageByDictionary(list, page, scratch, corrected)
                      : CorrectAlphabeticPage(list, page, scratch, corrected);
}

// Chinese and Japanese have no words to pair, so each line is taken from the list of its script.
bool ChooseLinesByScript(const CorrectedPage& cjk, const CorrectedPage& alphabetic, const PageResult& page,
                         CorrectedPage& corrected) {
  StartLines(page, corrected);
  for (int index = 0, used = 0; index < page.lineCount; ++index) {
    const CorrectedLine& source = (page.lines[index].kind == LineKind::kAlphabetic ? alphabetic : cjk).lines[index];
    CorrectedLine& line = corrected.lines[index];
    line.chars = corrected.pool.data() + used;
    // The lines are packed one after another: with lines of 20 and 30 characters, the first takes
    // 24 slots and the second starts at 24 and takes 34.
    line.capacity = source.charCount + kSpareSlotsPerLine;
    used += line.capacity;
    if (used > kMaxCharsPerPage || !WriteLine(Chars(source), line)) return false;
  }
  return true;
}

bool CorrectWithTwoLists(const WordList& primary, const WordList& secondary, PageResult& page, WorkMemory scratch,
                         CorrectedPage& corrected) {
  // Both pages are carved before any correction runs. CorrectWithList takes the scratch memory by
  // value, so each pass starts from the same remainder, which excludes these pages.
  CorrectedPage* primaryPage = CarveRecord<CorrectedPage>(scratch);
  CorrectedPage* secondaryPage = CarveRecord<CorrectedPage>(scratch);
  if (!primaryPage || !secondaryPage) return false;
  // A page too full to share out its pool is corrected with the primary list alone.
  if (!InitCorrectedPage(page, *primaryPage) || !InitCorrectedPage(page, *secondaryPage)) {
    return CorrectWithList(primary, page, scratch, corrected);
  }

  // The second list sees the characters that the first has mended in place, and English goes first.
  const auto correctPrimary = [&] { return CorrectWithList(primary, page, scratch, *primaryPage); };
  const auto correctSecondary = [&] { return CorrectWithList(secondary, page, scratch, *secondaryPage); };
  // Either order stops at the first failure, since half a result can't be joined.
  if (!(IsEnglish(secondary) ? correctSecondary() && correctPrimary() : correctPrimary() && correctSecondary())) {
    return false;
  }
  if (IsCjkList(primary) && !IsKorean(LanguageOf(primary))) {
    return ChooseLinesByScript(*primaryPage, *secondaryPage, page, corrected);
  }
  MergeCorrectedPages({primary, *primaryPage}, {secondary, *secondaryPage}, page, corrected);
  return true;
}

}  // namespace
}  // namespace dictionary

// IsSound is asked here and not when a page is corrected, which only parses the lists again.
bool ValidateKnowledge(std::span<const std::byte> knowledge) {
  const auto lists = dictionary::ParseKnowledge(knowledge);
  return lists && IsSound(lists->primary) && (!lists->secondary || IsSound(*lists->secondary));
}

bool CorrectPageWithDictionary(std::span<const std::byte> knowledge, PageResult& page, WorkMemory scratch,
                               CorrectedPage& corrected) {
  const auto lists = dictionary::ParseKnowledge(knowledge);
  if (!lists) return false;
  return lists->secondary ? dictionary::CorrectWithTwoLists(lists->primary, *lists->secondary, page, scratch, corrected)
                          : dictionary::CorrectWithList(lists->primary, page, scratch, corrected);
}

}  // namespace qavlexo
