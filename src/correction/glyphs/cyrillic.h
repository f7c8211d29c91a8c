// The Cyrillic letters that rules name. Many look like a Latin letter or a digit, so no rule spells them out.
#pragma once

namespace qavlexo::correction::cyrillic {

constexpr char16_t kCapitalDe = u'\u0414';       // Д
constexpr char16_t kCapitalEf = u'\u0424';       // Ф
constexpr char16_t kSmallEf = u'\u0444';         // ф
constexpr char16_t kCapitalEr = u'\u0420';       // Р
constexpr char16_t kCapitalDottedI = u'\u0406';  // І
constexpr char16_t kSmallDottedI = u'\u0456';    // і
constexpr char16_t kCapitalIe = u'\u0415';       // Е
constexpr char16_t kSmallIe = u'\u0435';         // е
constexpr char16_t kCapitalO = u'\u041E';        // О
constexpr char16_t kSmallO = u'\u043E';          // о
constexpr char16_t kCapitalShortI = u'\u0419';   // Й
constexpr char16_t kCapitalShortU = u'\u040E';   // Ў
constexpr char16_t kSmallShortU = u'\u045E';     // ў
constexpr char16_t kCapitalU = u'\u0423';        // У
constexpr char16_t kSmallU = u'\u0443';          // у
constexpr char16_t kCapitalYe = u'\u0404';       // Є
constexpr char16_t kSmallYe = u'\u0454';         // є
constexpr char16_t kCapitalYeru = u'\u042B';     // Ы
constexpr char16_t kSmallYeru = u'\u044B';       // ы
constexpr char16_t kCapitalYi = u'\u0407';       // Ї
constexpr char16_t kCapitalZe = u'\u0417';       // З
constexpr char16_t kSmallZe = u'\u0437';         // з
constexpr char16_t kSmallBe = u'\u0431';         // б
constexpr char16_t kSmallYu = u'\u044E';         // ю

}  // namespace qavlexo::correction::cyrillic
