// What one classifier is trained from: the contents of a text file of data/recipes. docs/data.md gives the format.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/language.h"

namespace qavlexo::training {

struct Character {
  char16_t code;
  int classIndex;  // Shared by the characters of one shape.
  std::vector<LanguageId> languages;
  float frequency = 1;
  bool isRare = false;  // Left out of the measured accuracy.
};

struct GlyphClass {
  char16_t code;  // What the classifier reports.
  LanguageMask languages{};
};

enum class GlyphKind { kTrue, kPair, kHalf, kTurned, kForeign };

// Glyphs that the classifier must not be sure of.
struct JunkRule {
  GlyphKind kind;
  float count;  // Per face and copy.
  std::vector<LanguageId> languages;
  std::u16string letters;
};

enum class Side { kLeft, kRight, kTop, kBottom };

// A piece of a broken letter that the segmenter's rules expect to be read as a certain character, to join it again.
struct FragmentRule {
  char16_t readAs;
  float count;  // Per face and copy.
  std::vector<LanguageId> languages;
  Side side;    // Of the letter, where the piece lies.
  float share;  // Of the letter's width, or of its height for a top or bottom piece.
  std::u16string letters;
};

struct Face {
  std::string file;  // A name without a folder.
  int index = 0;     // Within a collection.
  float weight = 1;
  bool isTypewriter = false;  // Its letters are struck through a ribbon, and wear as typescripts do.
};

struct Recipe {
  std::map<std::string, float> settings;
  std::vector<Character> characters;
  std::vector<GlyphClass> classes;
  std::vector<JunkRule> junk;
  std::vector<FragmentRule> fragments;
  std::vector<Face> faces;
  std::vector<Face> testFaces;
};

// These throw std::runtime_error with a message for the user.
Recipe ReadRecipe(const std::string& path);
float Setting(const Recipe& recipe, const std::string& name);
int WholeSetting(const Recipe& recipe, const std::string& name);

const char* LanguageName(LanguageId language);

// The languages that are enabled while pages of these languages are read.
LanguageMask EnabledMask(const std::vector<LanguageId>& languages);

}  // namespace qavlexo::training
