/* Keeps the header honest as C99: starts in both flavours, loads every language and closes twice. */
#include <qavlexo/engine.h>
#include <stddef.h>

/* Leaves the calling function with the line number, which is never 0, so 0 can stand for success. */
#define REQUIRE(condition) \
  if (!(condition)) return __LINE__

/* 0, or the line that failed. */
int RunCHost(const char* folder, const QavlexoChar16* wideFolder) {
  for (int wide = 0; wide < 2; ++wide) {
    EngineHandle engine = NULL;
    EngineLanguage current = 0;
    REQUIRE((wide ? QAVLEXOEngine_InitializationW(&engine, wideFolder)
                  : QAVLEXOEngine_InitializationA(&engine, folder)) == QAVLEXO_OK);
    REQUIRE(QAVLEXOEngine_GetEngineLanguage(engine, &current) == QAVLEXO_OK && current == QAVLEXO_LANGUAGE_ENGLISH);
    /* Codes run from 1 to 29 without a gap, and 30 below is the first one refused. Reading the
       code back shows that the engine took it. */
    for (EngineLanguage code = 1; code <= 29; ++code) {
      REQUIRE((wide ? QAVLEXOEngine_SetEngineLanguageW : QAVLEXOEngine_SetEngineLanguageA)(engine, code) == QAVLEXO_OK);
      REQUIRE(QAVLEXOEngine_GetEngineLanguage(engine, &current) == QAVLEXO_OK && current == code);
    }
    REQUIRE(QAVLEXOEngine_SetEngineLanguageA(engine, 30) == QAVLEXO_BAD_LANGUAGE);
    REQUIRE(QAVLEXOEngine_Close(engine) == QAVLEXO_OK);
    /* Close takes the handle by value, so the variable still holds the old one, and the second
       call must answer with a status. */
    REQUIRE(QAVLEXOEngine_Close(engine) == QAVLEXO_INCONSISTENT_STATE);
  }
  return 0;
}
