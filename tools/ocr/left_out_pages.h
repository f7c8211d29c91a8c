// The pages that the engine left out of a document because it could not read them, as the user is told of them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "inputs.h"

namespace qavlexo::ocr {

// As the engine's line on standard error tells of it.
struct LeftOutPage {
  size_t input;       // from 0
  int page;           // from 0, or -1 for an input that could not be opened
  std::string cause;  // in the engine's words
};

struct LeftOutPages {
  std::vector<LeftOutPage> named;  // the first of them, enough to name each input once and then some pages of many
  int64_t count = 0;               // all of them
};

// Takes the engine's line for a page left out ("Left out: input 2, page 3: ...") into `pages`; any other line is
// left.
bool TakeLeftOutLine(const std::string& line, LeftOutPages& pages);

// A sentence for each page named in `pages`: the input alone where it is one page, or else the page's number in it,
// with its cause: what the engine printed of the page, which is taken out of `printed`, or what its file shows, or
// the engine's words.
std::vector<std::string> DescribeLeftOutPages(const LeftOutPages& pages, std::span<const Input> inputs,
                                              std::vector<std::string>& printed);

// Why the first page of a PDF file was left out, when the last call could read none of its pages; else empty. A PDF
// file's pages are in its objects, which only the engine reads.
std::string FirstPageCause(const LeftOutPages& pages, const Input& input, std::vector<std::string>& printed);

}  // namespace qavlexo::ocr
