// The inputs of a run, checked before anything is written.
#pragma once

#include <qavlexo/engine.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qavlexo::ocr {

struct Input {
  std::string name;  // for messages: the path as given, or "standard input"
  std::string path;  // that the engine reads: the file itself, or a copy of what a stream held
  ImageType type;    // from its first bytes
  int pageCount;     // as its headers tell, or 0 when they cannot
};

// Checks that every input can be opened and is of a kind that is read, and copies what is no file (standard input,
// a pipe, a terminal) into `scratch`, since the engine opens an input more than once. Returns the sentence that
// refuses the run, or nothing.
std::optional<std::string> PrepareInputs(std::span<const std::string> given, const std::string& scratch,
                                         std::vector<Input>& inputs);

// Whether all inputs are of one kind, which one call of the engine with one description can read.
bool AreOfOneKind(std::span<const Input> inputs);

}  // namespace qavlexo::ocr
