// A paragraph of everyday prose in each language, written for these tests and never trained on.
#pragma once

#include <span>

#include "qavlexo/engine.h"

namespace qavlexo::test {

struct Prose {
  EngineLanguage language;
  const char* tag;
  const char* text;
};

std::span<const Prose> AlphabeticProse();

}  // namespace qavlexo::test
