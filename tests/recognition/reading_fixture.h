// The trained data, and pictures read with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "recognition/recognition.h"
#include "support/typeset.h"

namespace qavlexo::test {

// Selects the language and loads its classifiers.
std::unique_ptr<EngineContext> LoadContext(LanguageId language);

// One or more lines on a picture that is just large enough.
Picture TypesetLines(const std::string& markup, const std::string& font);

struct ReadPicture {
  std::unique_ptr<EngineContext> context;
  std::vector<std::byte> work;  // holds the zone's cells and lines
  std::unique_ptr<PageResult> page;
  std::string text;  // the best candidates without spaces, lines parted by '\n'
};

// Recognises the ink of the picture as one line of a zone.
ReadPicture ReadAsLine(Picture picture, LanguageId language, ZonePolarity polarity = ZonePolarity::kDarkOnLight);

// Drops spaces, and writes all characters that only text correction can tell apart as one of them.
std::string FoldShapes(const std::string& text);

}  // namespace qavlexo::test
