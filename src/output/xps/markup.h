// The spelling of numbers and text in the XML of an XPS page.
#pragma once

#include <string>

#include "output/font_size.h"

namespace qavlexo {

constexpr std::string_view kXmlDeclaration = R"(<?xml version="1.0" encoding="utf-8"?>)";
constexpr std::string_view kXpsNamespace = "http://schemas.microsoft.com/xps/2005/06";

// About 96 to the inch.
constexpr float PixelsToXpsUnits(int pixels, int resolution) { return PixelsToCssPixels(pixels, resolution); }

// A blank, the name and the quoted value, which is escaped already.
std::string XmlAttribute(std::string_view name, std::string_view value);

// With two decimals, whatever the host's locale; several are set apart by commas.
std::string XpsNumbers(std::initializer_list<float> values);

// For the UnicodeString attribute.
std::string EscapeXpsText(std::span<const PageTextChar> chars);

}  // namespace qavlexo
