/*
 * Turns a percentage, or the number of inputs handed over, into a short position text, counting
 * pages only when the page count of each input is known.
 */
#include "progress_text.h"

#include <algorithm>
#include <numeric>

namespace qavlexo::ocr {
namespace {

// The engine opens an input in this share of the input's progress before its first page.
constexpr int kOpeningShare = 25;

int TotalPages(std::span<const Input> inputs) {
  int total = 0;
  for (const Input& input : inputs) {
    // One unknown count makes the whole total 0, which callers take as "no page numbers".
    if (input.pageCount == 0) return 0;
    total += input.pageCount;
  }
  return total;
}

std::string OutOf(int number, int total, const char* what) {
  return std::string(what) + ' ' + std::to_string(number) + " of " + std::to_string(total);
}

}  // namespace

std::string PageOfProgress(std::span<const Input> inputs, int percent) {
  const int count = inputs.size();
  if (count == 0) return "";
  // Rounds so that the index changes exactly where `start` does: of two inputs, 49 gives index 0
  // and 50 gives index 1.
  const int index = std::clamp(((percent + 1) * count - 1) / 100, 0, count - 1);
  const int start = 100 * index / count, end = 100 * (index + 1) / count;
  const int firstPage = start + (end - start) / kOpeningShare;
  const int total = TotalPages(inputs);
  if (total == 0) {
    const std::string share = std::to_string(percent) + " %";
    return count == 1 ? share : share + ", " + OutOf(index + 1, count, "input");
  }
  const int pages = inputs[index].pageCount;
  // For a share of 50 to 100 and 4 pages, firstPage is 52, so 64 gives 12 * 4 / 48 = 1, the second
  // page. Beyond 100 inputs a share can be empty, hence the test before dividing.
  const int page = end > firstPage ? std::clamp((percent - firstPage) * pages / (end - firstPage), 0, pages - 1) : 0;
  int before = 0;
  for (int i = 0; i < index; ++i) before += inputs[i].pageCount;
  return OutOf(before + page + 1, total, "page");
}

std::string InputOfProgress(std::span<const Input> inputs, size_t handed) {
  if (handed == 0 || handed > inputs.size()) return "";
  const int total = TotalPages(inputs);
  // Without zero counts, a total equal to the number of inputs means one page each, so `handed` is
  // also the page number.
  if (total == 0 || total != int(inputs.size())) return OutOf(handed, inputs.size(), "input");
  return OutOf(handed, total, "page");
}

}  // namespace qavlexo::ocr
