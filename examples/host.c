/* host DATA_FOLDER PAGE.png TEXT.txt */
#include <qavlexo/engine.h>
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  ImageDescription image = {.imageType = QAVLEXO_IMAGE_PNG};
  OutputOption option = {.format = QAVLEXO_FORMAT_TEXT_UTF8};
  EngineHandle engine = NULL;

  EngineResult status = QAVLEXOEngine_InitializationA(&engine, argv[1]);
  if (status == QAVLEXO_OK) {
    status = QAVLEXOEngine_SetEngineLanguageA(engine, QAVLEXO_LANGUAGE_ENGLISH);
    if (status == QAVLEXO_OK) status = QAVLEXOEngine_ProcessFileA(engine, argv[2], &image, argv[3], &option);
    QAVLEXOEngine_Close(engine);
  }
  if (status != QAVLEXO_OK) fprintf(stderr, "failed with status %d\n", (int)status);
  return status != QAVLEXO_OK;
}
