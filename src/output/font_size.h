// Recognition gives boxes but no font sizes, so the writers estimate them from single characters.
#pragma once

#include <optional>

#include "base/language.h"
#include "page/page_document.h"

namespace qavlexo {

// In this order of operations: the results are truncated.
constexpr double PixelsToTwips(int64_t pixels, int resolution) { return double(pixels) / resolution * 2.54 * 567; }
constexpr double PixelsToCssPixels(int64_t pixels, int resolution) { return PixelsToTwips(pixels, resolution) / 15; }

// A length in CSS pixels, with the correction that all estimates of a font's em share.
constexpr double PixelsToEm(int pixels, int resolution) { return PixelsToCssPixels(pixels, resolution) * 0.811; }

// The box of such a character says nothing about the font; the estimators are not asked about it.
bool IsUnicodePunctuation(char16_t code);

// Each estimate is at least 1: in CSS pixels for HTML and XPS, in points for PDF and in half points for RTF.
int EstimateFontSizeHtml(const PageTextChar& character, LanguageId language, int resolution);
int EstimateFontSizeXps(const PageTextChar& character, LanguageId language, int resolution);
int EstimateFontSizePdf(const PageTextChar& character, LanguageId language, int resolution);
int EstimateFontSizeRtf(const PageTextChar& character, LanguageId language, int resolution);

using FontSizeEstimator = int (*)(const PageTextChar&, LanguageId, int resolution);

// The truncated mean over the characters that are not punctuation; empty when there are none.
std::optional<int> MeanFontSize(std::span<const PageTextChar> chars, FontSizeEstimator estimate, LanguageId language,
                                int resolution);

// The `previous` size at the start of a block or table.
constexpr int kNoPreviousFontSize = 1;

// Irons out a difference of 1 between neighbours. The result becomes `previous`.
int SmoothFontSize(int size, int& previous);

}  // namespace qavlexo
