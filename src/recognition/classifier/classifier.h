// The three glyph classifiers and the language data that drives them. They keep no state: their
// scratch is on the stack, so one set of models may serve several threads.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/image_view.h"
#include "base/language.h"
#include "recognition/classifier/data_format.h"

namespace qavlexo {

// The whole data files of one language, each aligned to 4 bytes. Whoever loaded them owns them.
struct RecognitionFiles {
  std::span<const std::byte> cjkClassifier;  // These two are empty outside the CJK languages.
  std::span<const std::byte> cjkTemplates;
  std::span<const std::byte> alnumParameters;
  std::span<const std::byte> symbolParameters;
  std::span<const std::byte> knowledge;  // For text correction; the classifiers don't read it.
};

// Views into the buffers of a RecognitionFiles, valid for as long as those are.
struct RecognitionModels {
  CjkModel cjk;
  AlnumModel alnum;
  SymbolModel symbol;
};

// What parsing a language's files found: 1 when all are accepted, else the negative code of the first check that
// failed. The engine reports every refusal alike; the code tells the maker of a file what is wrong with it.
struct DataParseResult {
  static constexpr int kAccepted = 1;
  int code;
  [[nodiscard]] bool IsAccepted() const { return code == kAccepted; }
};

// Leaves `models` empty unless every file of the language is accepted. The code says which file was refused: -6 to -9
// the CJK pair (-8 when the classifier's own parser refused it), -10 and -11 the alphanumeric file, -12 and -13 the
// symbol file.
[[nodiscard]] DataParseResult ParseRecognitionData(const RecognitionFiles& files, LanguageId language,
                                                   RecognitionModels& models);

// The parsers of the single files answer kParsedFile or the negative code of their first failed check, and set the
// views of their section as far as they got.
inline constexpr int kParsedFile = 100;
[[nodiscard]] int ParseAlnumParameters(std::span<const std::byte> file, AlnumModel& model);
[[nodiscard]] int ParseSymbolParameters(std::span<const std::byte> file, SymbolModel& model);
[[nodiscard]] int ParseCjkClassifier(std::span<const std::byte> file, LanguageId language, CjkModel& model);

// Whether the language has all of its classifier files and models, and no others.
[[nodiscard]] bool IsRecognitionDataComplete(const RecognitionFiles& files, LanguageId language,
                                             const RecognitionModels& models);

inline constexpr int kMinGlyphSide = 2;
inline constexpr int kMaxGlyphSide = 255;

struct GlyphQuery {
  const RecognitionModels* models = nullptr;
  ConstImageView glyph;  // Black and white, cropped to its ink.
};

inline constexpr int kMaxGlyphCandidates = 4;

struct GlyphResult {
  std::array<char16_t, kMaxGlyphCandidates> codes{};  // Best first, then 0.
  uint16_t confidence = 0;                            // 1 to 100; 25 is a tie of the best two.
  uint16_t count = 0;
  std::array<char16_t, kMaxGlyphCandidates> altCodes{};  // Look-alikes of the best CJK class.
};

// Each classifier returns false, with the result zeroed, for a glyph that it refuses: one with a
// side outside 2 to 255, without ink, or beyond the proportions given below.

// Letters, digits and signs of the enabled languages. Cyrillic codes come back as they are stored,
// shifted left by four bits. Refuses width >= 4 * height and height >= 24 * width.
bool ClassifyAlnumGlyph(const GlyphQuery& query, const LanguageMask& enabled, GlyphResult& result);

// Small punctuation. Outside the CJK languages curly quotes come back as plain ones.
bool ClassifySymbolGlyph(const GlyphQuery& query, LanguageId language, const LanguageMask& enabled,
                         GlyphResult& result);

// Ideographs, kana and Hangul. A horizontal bar gives U+4E00 with a count of 0. Refuses
// width >= 4 * height and height >= 6 * width, and every glyph when no CJK language is loaded.
bool ClassifyCjkGlyph(const GlyphQuery& query, GlyphResult& result);

// Whether the glyph is one even horizontal stroke.
bool IsHorizontalBar(ConstImageView glyph);

}  // namespace qavlexo
