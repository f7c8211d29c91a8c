/*
 * Loads a language's data files as strings, which a test can change before they are handed to the
 * parser as byte views. Parse gives the models and ParseCode the reason for a refusal, both from
 * the same strings.
 */
#pragma once

#include <cstring>
#include <string>

#include "recognition/classifier/classifier.h"
#include "support/folders.h"
#include "support/picture.h"

namespace qavlexo::test {

// The contents of a language's data files, for a test to spoil or retune before it parses them.
struct DataFiles {
  LanguageId language;
  std::string classifier, templates, alnum, symbols;
};

inline DataFiles ReadDataFiles(LanguageId language) {
  const auto read = [](const std::string& name) { return ReadFile(DataFolder() + "/" + name + ".dat"); };
  DataFiles files = {.language = language, .alnum = read("parameters_alp"), .symbols = read("parameters_sym")};
  // A language without a CJK shape keeps its classifier and templates empty.
  if (const CjkFileShape* shape = FindCjkFileShape(language)) {
    files.classifier = read(std::string("classifier_") + shape->suffix);
    files.templates = read(std::string("templates_") + shape->suffix);
  }
  return files;
}

// The spans point into the strings of `files`, so these must outlive the result and keep their
// size while it is in use.
inline RecognitionFiles Buffers(const DataFiles& files) {
  const auto bytes = [](const std::string& file) { return std::as_bytes(std::span(file)); };
  return {bytes(files.classifier), bytes(files.templates), bytes(files.alnum), bytes(files.symbols)};
}

// Empty when the files are refused.
inline RecognitionModels Parse(const DataFiles& files) {
  RecognitionModels models;
  return ParseRecognitionData(Buffers(files), files.language, models).IsAccepted() ? models : RecognitionModels{};
}

inline int ParseCode(const DataFiles& files) {
  RecognitionModels models;
  return ParseRecognitionData(Buffers(files), files.language, models).code;
}

// The copy allows odd offsets. at() checks the first byte only, so offset + 1 must lie in the file
// too.
inline void SetWord(std::string& file, size_t offset, uint16_t value) { std::memcpy(&file.at(offset), &value, 2); }

inline Picture SolidInk(int width, int height) { return BlankPicture(width, height, kInk); }

}  // namespace qavlexo::test
