#pragma once

#include "knowledge/knowledge_file.h"

namespace qavlexo::knowledge {

// Carries out the sections of the recipe that are headed with `name` or with the language's script, as docs/data.md
// describes them. The files that it reads are added to `sources`.
ListContents FollowRecipe(std::u16string_view recipe, std::u16string_view name, LanguageId language,
                          std::vector<std::string>& sources);

}  // namespace qavlexo::knowledge
