/*
 * Sets the language and its mask together; kNone leaves the mask empty, because its -1 has no bit
 * there.
 */
#include "base/language.h"

namespace qavlexo {

LanguageId g_languageId = LanguageId::kNone;
LanguageMask g_languageMask{};

void SelectLanguage(LanguageId id) {
  g_languageId = id;
  g_languageMask = {};
  if (id != LanguageId::kNone) AddLanguage(g_languageMask, id);
  if (IsCjk(id)) AddLanguage(g_languageMask, LanguageId::kEnglish);
}

}  // namespace qavlexo
