#pragma once

#include <qavlexo/engine.h>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace qavlexo::ocr {

// Its message is one sentence for the user.
struct UsageError : std::runtime_error {
  using runtime_error::runtime_error;
};

// A path that stands for standard input, or standard output, by convention.
inline constexpr std::string_view kStandardStream = "-";

struct Options {
  bool help = false;
  bool version = false;
  bool listLanguages = false;
  bool quiet = false;
  std::vector<std::string> inputs;
  std::string output;
  std::string dataFolder;
  EngineLanguage language = QAVLEXO_LANGUAGE_ENGLISH;
  ImageDescription image{};
  OutputOption document{QAVLEXO_FORMAT_TEXT_UTF8, 0, 1, QAVLEXO_PAGE_IMAGE_AND_TEXT, 75, 0};
  ImageProcessOption cleaning{.deskew = 1};
  std::vector<ZoneInfo> zones;
  bool barcodes = false;
};

extern const char kUsage[];

// One line a language: its tag and its name, in the order of their codes.
std::string LanguageList();

// Throws UsageError.
Options ParseOptions(std::span<char* const> arguments);

}  // namespace qavlexo::ocr
