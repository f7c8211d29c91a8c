/*
 * Accepts any knowledge without reading it and has each page taken as recognised, touching neither
 * page.
 */
#include "correction/correction.h"

namespace qavlexo {

bool ValidateKnowledge(std::span<const std::byte>) { return true; }

DictionaryOutcome CorrectPageWithDictionary(std::span<const std::byte>, PageResult&, WorkMemory, CorrectedPage&) {
  return DictionaryOutcome::kTakeAsRecognised;
}

}  // namespace qavlexo
