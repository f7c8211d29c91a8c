/*
 * Turns a sectioned text file, together with the files it includes, into a filled Recipe, and
 * looks up settings and language names for callers. ReadSections first gathers the words of each
 * line under its section header, without judging what they mean; the parsers then turn those word
 * lists into characters, classes, rules and faces. Later parsers look at what earlier ones have
 * put into the same Recipe, so the order of the calls in ReadRecipe matters. An unknown language,
 * junk kind or side ends the reading with an exception.
 */
#include "training/recipe.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "platform/unicode.h"

namespace qavlexo::training {
namespace {

using enum LanguageId;

// Searched both ways: ParseLanguages goes from names to ids, LanguageName from ids to names. A
// group such as "cjk" expands in the order of this table.
constexpr std::pair<const char*, LanguageId> kLanguageNames[] = {{"en", kEnglish},
                                                                 {"fr", kFrench},
                                                                 {"de", kGerman},
                                                                 {"it", kItalian},
                                                                 {"es", kSpanish},
                                                                 {"pt", kPortuguese},
                                                                 {"tr", kTurkish},
                                                                 {"cs", kCzech},
                                                                 {"da", kDanish},
                                                                 {"no", kNorwegian},
                                                                 {"nl", kDutch},
                                                                 {"et", kEstonian},
                                                                 {"fi", kFinnish},
                                                                 {"hu", kHungarian},
                                                                 {"lv", kLatvian},
                                                                 {"lt", kLithuanian},
                                                                 {"pl", kPolish},
                                                                 {"sv", kSwedish},
                                                                 {"uz-latn", kUzbekLatin},
                                                                 {"ru", kRussian},
                                                                 {"uk", kUkrainian},
                                                                 {"kk", kKazakh},
                                                                 {"uz-cyrl", kUzbekCyrillic},
                                                                 {"zh-hans", kChineseSimplified},
                                                                 {"zh-hant", kChineseTraditional},
                                                                 {"ja", kJapanese},
                                                                 {"ko", kKoreanHangul},
                                                                 {"ko-mixed", kKoreanMixed}};

// kTrue has no word here, so a junk line cannot ask for true glyphs.
const std::map<std::string, GlyphKind> kJunkKinds = {{"pair", GlyphKind::kPair},
                                                     {"half", GlyphKind::kHalf},
                                                     {"turned", GlyphKind::kTurned},
                                                     {"foreign", GlyphKind::kForeign}};
const std::map<std::string, Side> kSides = {
    {"left", Side::kLeft}, {"right", Side::kRight}, {"top", Side::kTop}, {"bottom", Side::kBottom}};

using Words = std::vector<std::string>;
using Sections = std::map<std::string, std::vector<Words>>;

// Calls itself for an include and adds to the same map, so the included lines land between those
// before and after the include. The section name is local to each call: an included file has to
// open its own section, and the including file then carries on in the one it was in.
void ReadSections(const std::filesystem::path& path, Sections& sections) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::string section;
  for (std::string line; std::getline(file, line);) {
    std::istringstream stream(line);
    const Words words(std::istream_iterator<std::string>(stream), {});
    if (words.empty() || line[0] == '#') continue;
    if (words.size() == 1 && line[0] == '[') {
      section = words[0];
    } else if (words.size() == 1) {
      // Each stored line thus has at least two words, which lets ReadRecipe take the name and
      // value of a setting without checking.
      throw std::runtime_error(path.string() + ": a line needs two words or more: " + line);
    } else if (words[0] == "include") {
      // Relative to the folder of the including file, whatever the working directory is.
      ReadSections(path.parent_path() / words[1], sections);
    } else {
      sections[section].push_back(words);
    }
  }
}

std::u16string LettersFrom(const Words& words, size_t first) {
  std::u16string letters;
  for (size_t i = first; i < words.size(); ++i) letters += ToUtf16(words[i]);
  return letters;
}

bool IsNamedBy(const std::string& name, LanguageId id) {
  return name == LanguageName(id) || (name == "latin" && IsLatin(id)) || (name == "cyrillic" && IsCyrillic(id)) ||
         (name == "cjk" && IsCjk(id));
}

// A language named both by itself and by its group comes out twice.
std::vector<LanguageId> ParseLanguages(const std::string& list) {
  std::vector<LanguageId> languages;
  std::istringstream stream(list);
  for (std::string name; std::getline(stream, name, ',');) {
    const size_t before = languages.size();
    for (const auto& [_, id] : kLanguageNames) {
      if (IsNamedBy(name, id)) languages.push_back(id);
    }
    // Nothing was added, so the name is neither a language nor a group. The empty name in "en,,fr"
    // ends here too.
    if (languages.size() == before) throw std::runtime_error("unknown language " + name);
  }
  return languages;
}

// Finds a character or a class by its code, and appends it when it is new.
template <class Entry>
size_t Enter(std::vector<Entry>& entries, char16_t code) {
  // Taken before the append, so for a new code it is already the place where the entry will lie.
  const size_t index = std::ranges::find(entries, code, &Entry::code) - entries.begin();
  if (index == entries.size()) entries.push_back({code});
  return index;
}

void AddCharacters(Recipe& recipe, const std::vector<Words>& lines, bool areRare) {
  for (const Words& line : lines) {
    const std::vector<LanguageId> languages = ParseLanguages(line[0]);
    for (const char16_t code : LettersFrom(line, 1)) {
      Character& character = recipe.characters[Enter(recipe.characters, code)];
      // No languages yet means that the character was entered just now. One that is also listed as
      // ordinary keeps its frequency and stays in the measured accuracy, and gains only the
      // languages of the rare line.
      if (areRare && character.languages.empty()) {
        character.isRare = true;
        character.frequency = Setting(recipe, "rare-frequency");
      }
      character.languages.insert(character.languages.end(), languages.begin(), languages.end());
    }
  }
}

// Runs after both character lists, so it can also replace the frequency of a rare character. The
// last line that holds a letter wins, and letters outside the recipe are passed over.
void SetFrequencies(Recipe& recipe, const std::vector<Words>& lines) {
  for (const Words& line : lines) {
    const std::u16string letters = LettersFrom(line, 1);
    for (Character& character : recipe.characters) {
      if (letters.find(character.code) != letters.npos) character.frequency = std::stof(line[0]);
    }
  }
}

// Each word is a group that is reported as its first letter. With the characters x, b, a and the
// word "ab", x gets class 0, while b and a share class 1, whose code is a. Classes are numbered as
// their first character turns up, and collect the languages of all their characters.
void FormClasses(Recipe& recipe, const std::vector<Words>& sameShapes) {
  std::map<char16_t, char16_t> reported;
  for (const Words& line : sameShapes) {
    for (const std::string& word : line) {
      const std::u16string group = ToUtf16(word);
      for (const char16_t code : group) reported[code] = group[0];
    }
  }
  for (Character& character : recipe.characters) {
    // A character in no group is reported as itself.
    const char16_t code = reported.try_emplace(character.code, character.code).first->second;
    character.classIndex = int(Enter(recipe.classes, code));
    for (const LanguageId id : character.languages) AddLanguage(recipe.classes[character.classIndex].languages, id);
  }
}

// The words are kind, count, languages and, if wanted, letters. Without letters the rule takes
// every character that is not rare, whatever its languages, so the characters must be complete by
// now.
JunkRule ParseJunkRule(const Recipe& recipe, const Words& line) {
  if (line.size() < 3 || !kJunkKinds.contains(line[0])) throw std::runtime_error("bad junk line " + line[0]);
  JunkRule rule = {kJunkKinds.at(line[0]), std::stof(line[1]), ParseLanguages(line[2]), LettersFrom(line, 3)};
  if (line.size() > 3) return rule;
  for (const Character& character : recipe.characters) {
    if (!character.isRare) rule.letters += character.code;
  }
  return rule;
}

FragmentRule ParseFragmentRule(const Recipe& recipe, const Words& line) {
  const char16_t readAs = ToUtf16(line[0])[0];
  // The piece must be read as the code of a class, not just as some character: after the group
  // "ab", a line for b is refused. FormClasses therefore has to run first.
  if (line.size() < 6 || std::ranges::count(recipe.classes, readAs, &GlyphClass::code) == 0 ||
      !kSides.contains(line[3])) {
    throw std::runtime_error("bad fragment line " + line[0]);
  }
  return {readAs,
          std::stof(line[1]),
          ParseLanguages(line[2]),
          kSides.at(line[3]),
          std::stof(line[4]),
          LettersFrom(line, 5)};
}

std::vector<Face> ParseFaces(const std::vector<Words>& lines, bool areTypewriters = false) {
  std::vector<Face> faces;
  for (const Words& line : lines) {
    for (size_t i = 1; i < line.size(); ++i) {
      const size_t colon = line[i].find(':');
      // "x.ttc:2" is face 2 of that file; a name without a colon means face 0.
      const int index = colon == std::string::npos ? 0 : std::stoi(line[i].substr(colon + 1));
      faces.push_back({line[i].substr(0, colon), index, std::stof(line[0]), areTypewriters});
    }
  }
  return faces;
}

}  // namespace

// A section that is absent comes out of the map as an empty list, and is no error in itself.
Recipe ReadRecipe(const std::string& path) {
  Sections sections;
  ReadSections(path, sections);
  Recipe recipe;
  // The last value wins, so a file can include shared settings and override some further down.
  // They come first because AddCharacters needs "rare-frequency" as soon as it meets a rare
  // character.
  for (const Words& line : sections["[settings]"]) recipe.settings[line[0]] = std::stof(line[1]);
  AddCharacters(recipe, sections["[characters]"], false);
  AddCharacters(recipe, sections["[rare-characters]"], true);
  SetFrequencies(recipe, sections["[frequencies]"]);
  FormClasses(recipe, sections["[same-shapes]"]);
  for (const Words& line : sections["[junk]"]) recipe.junk.push_back(ParseJunkRule(recipe, line));
  for (const Words& line : sections["[fragments]"]) recipe.fragments.push_back(ParseFragmentRule(recipe, line));
  recipe.faces = ParseFaces(sections["[faces]"]);
  std::ranges::copy(ParseFaces(sections["[typewriter-faces]"], true), std::back_inserter(recipe.faces));
  recipe.testFaces = ParseFaces(sections["[test-faces]"]);
  return recipe;
}

// There is no default: a missing setting stops the caller when it asks, not while the recipe is
// read.
float Setting(const Recipe& recipe, const std::string& name) {
  const auto found = recipe.settings.find(name);
  if (found == recipe.settings.end()) throw std::runtime_error("the recipe lacks the setting " + name);
  return found->second;
}

// Drops the fraction, so 2.9 gives 2.
int WholeSetting(const Recipe& recipe, const std::string& name) { return int(Setting(recipe, name)); }

// The result of the search is used unchecked, so the language must have an entry in the table.
const char* LanguageName(LanguageId language) {
  return std::ranges::find(kLanguageNames, language, [](const auto& entry) { return entry.second; })->first;
}

LanguageMask EnabledMask(const std::vector<LanguageId>& languages) {
  LanguageMask mask{};
  for (const LanguageId id : languages) {
    AddLanguage(mask, id);
    // Japanese alone thus enables Japanese and English, but French alone enables just French.
    if (IsCjk(id)) AddLanguage(mask, kEnglish);
  }
  return mask;
}

}  // namespace qavlexo::training
