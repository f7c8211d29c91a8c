/* host DATA_FOLDER PAGE.png|PAGE.pdf TEXT.txt */
#include <qavlexo/engine.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  size_t length = strlen(argv[2]);
  /* A character must come before the extension, so ".pdf" alone is taken as PNG, and so is
     "A.PDF", because the comparison heeds case. */
  int isPdf = length > 4 && strcmp(argv[2] + length - 4, ".pdf") == 0;
  ImageDescription image = {.imageType = isPdf ? QAVLEXO_IMAGE_PDF : QAVLEXO_IMAGE_PNG};
  OutputOption option = {.format = QAVLEXO_FORMAT_TEXT_UTF8};
  EngineHandle engine = NULL;

  EngineResult status = QAVLEXOEngine_InitializationA(&engine, argv[1]);
  if (status == QAVLEXO_OK) {
    status = QAVLEXOEngine_SetEngineLanguageA(engine, QAVLEXO_LANGUAGE_ENGLISH);
    if (status == QAVLEXO_OK) status = QAVLEXOEngine_ProcessFileA(engine, argv[2], &image, argv[3], &option);
    /* Every successful initialisation is closed, even when a later call failed; the result of
       closing is dropped so that the earlier status is reported. */
    QAVLEXOEngine_Close(engine);
  }
  if (status != QAVLEXO_OK) fprintf(stderr, "failed with status %d\n", (int)status);
  return status != QAVLEXO_OK;
}
