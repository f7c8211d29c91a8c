/*
 * Builds attributes, number lists and escaped text as UTF-8 strings, which the callers join into
 * XML.
 */
#include "output/xps/markup.h"

#include <charconv>

#include "platform/unicode.h"

namespace qavlexo {
namespace {

struct Entity {
  char16_t code;
  std::string_view reference;
};

constexpr Entity kXmlEntities[] = {
    {u'"', "&quot;"}, {u'&', "&amp;"}, {u'\'', "&apos;"}, {u'<', "&lt;"}, {u'>', "&gt;"}};

}  // namespace

std::string XmlAttribute(std::string_view name, std::string_view value) {
  return std::string(" ").append(name).append("=\"").append(value).append("\"");
}

std::string XpsNumbers(std::initializer_list<float> values) {
  std::string text;
  for (const float value : values) {
    if (!text.empty()) text += ',';
    // The longest has a sign, 39 digits, a point and two decimals, 43 in all. No zero ends them,
    // so the returned pointer gives the length.
    char digits[48];  // holds any float
    text.append(digits, std::to_chars(digits, std::end(digits), value, std::chars_format::fixed, 2).ptr);
  }
  return text;
}

// Only a brace at the very start needs the empty pair: "{a" becomes "{}{a", while "a{" stays as it
// is.
std::string EscapeXpsText(std::span<const PageTextChar> chars) {
  // An attribute that starts with a brace would be taken for a reference to a resource.
  std::string text = !chars.empty() && chars.front().code == u'{' ? "{}" : "";
  for (const PageTextChar& character : chars) {
    const auto entity = std::ranges::find(kXmlEntities, character.code, &Entity::code);
    if (entity == std::end(kXmlEntities)) {
      EncodeUtf8Char(text, character.code);
    } else {
      text += entity->reference;
    }
  }
  return text;
}

}  // namespace qavlexo
