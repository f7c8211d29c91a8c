// The engine's life: all that it keeps between calls, from initialisation to closing.
#pragma once

#include <memory>

#include "base/status.h"
#include "engine/flavour.h"
#include "recognition/recognition.h"

namespace qavlexo {

constexpr int kDefaultJpegQuality = 75;
constexpr OutputOption kDefaultOutputOption{QAVLEXO_FORMAT_PDF,  0, 1, QAVLEXO_PAGE_IMAGE_AND_TEXT,
                                            kDefaultJpegQuality, 1};

// 0 while no language is loaded. The host's handle points here.
extern EngineLanguage g_apiLanguage;
extern std::unique_ptr<EngineContext> g_engineContext;
extern ImageProcessOption g_imageProcessOption;

// Of the running or the last processing call.
extern Flavour g_callFlavour;
extern ImageDescription g_imageDescription;
extern OutputOption g_outputOption;

// Empty until the engine has been initialised in that flavour.
const HostPath& DataFolder(Flavour flavour);

Status InitializeEngine(const HostPath& dataFolder);
Status CloseEngine();

// Tests the stored state and the page buffers; every stage of a page starts with it.
Status CheckEngineConfig();

constexpr bool IsOutputFormat(OutputFormat format) {
  return format >= QAVLEXO_FORMAT_RTF && format <= QAVLEXO_FORMAT_XPS;
}

}  // namespace qavlexo
