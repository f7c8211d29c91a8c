// The pages that the engine left out of a document because it could not read them, as the user is told of them.
#pragma once

#include <qavlexo/engine.h>

#include <span>
#include <string>
#include <vector>

#include "inputs.h"

namespace qavlexo::ocr {

// Of the last call, however many the engine kept.
int32_t CountLeftOutPages(EngineHandle engine);

// A sentence for each page that the last call left out, as far as the engine kept them: the input alone where it
// is one page, or else the page's number in it, with its cause: what the engine printed of the page, which is taken
// out of `printed`, or what its file shows, or the engine's status.
std::vector<std::string> DescribeLeftOutPages(EngineHandle engine, std::span<const Input> inputs,
                                              std::vector<std::string>& printed);

// Why the first page of a PDF file was left out, when the last call could read none of its pages; else empty. A PDF
// file's pages are in its objects, which only the engine reads.
std::string FirstPageCause(EngineHandle engine, const Input& input, std::vector<std::string>& printed);

}  // namespace qavlexo::ocr
