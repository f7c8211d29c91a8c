// Where a run's files go. The engine writes them under their own names in a folder of the program's own beside the
// output, and they take the output's place only once the run has succeeded, so that a run that fails or is
// interrupted leaves an earlier output as it was.
#pragma once

#include <optional>
#include <string>

#include "private_folder.h"

namespace qavlexo::ocr {

struct OutputPlace {
  std::string name;         // for messages: the output as given, or "standard output"
  std::string destination;  // the file that the output names, through its links; empty for standard output
  PrivateFolder folder;     // beside the destination, or among temporary files for standard output
  std::string draft;        // the path given to the engine: in the folder, under the destination's own name
};

// Makes the folder, which also shows that the destination's folder can be written. Returns the sentence that refuses
// the run, or nothing.
std::optional<std::string> PrepareOutput(const std::string& output, OutputPlace& place);

// Whether the engine left a draft, and how long.
std::optional<uintmax_t> DraftSize(const OutputPlace& place);

// What CommitOutput answers when standard output was closed by the program that read it.
inline const std::string kReaderGone;

// Puts every file and folder that the engine wrote into place beside the destination, each under its own name
// (folders first, as an HTML document's pictures, which the document refers to), or copies the draft to standard
// output. Returns the sentence that says what failed, or nothing.
std::optional<std::string> CommitOutput(OutputPlace& place);

}  // namespace qavlexo::ocr
