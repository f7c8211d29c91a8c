/*
 * Turns a spelling dictionary's affix rules and stems into the word forms they stand for. The
 * affix file is parsed into AffixRules first, and then each stem goes through Expand, which hands
 * over the stem, its prefixed forms and, by calling itself, its suffixed forms. Rules and stems
 * are views into the decoded texts, which must therefore outlive the expansion. The same form may
 * be handed over more than once.
 */
#include "knowledge/inflection.h"

#include <algorithm>
#include <unordered_map>

namespace qavlexo::knowledge {
namespace {

using Text = std::u16string_view;
using Flags = std::u32string;

// Matches one character: one of `members`, or, if negated, one that is not among them. No members
// and negated, as made for ".", matches any character.
struct CharacterClass {
  Text members;
  bool negated;
};

struct Affix {
  Text strip, add;
  std::vector<CharacterClass> condition;  // on the stem's first or last characters
  // The flags that a form made with this affix carries in its turn; they decide which second
  // suffix may follow.
  Flags continuation;
};

struct AffixGroup {
  bool isPrefix;
  bool combines;  // with affixes of the other end
  std::vector<Affix> affixes;
};

struct AffixRules {
  // Empty means one flag for each character; "num" and "long" are the other two cases in
  // ParseFlags.
  Text flagFormat;
  std::vector<Flags> aliases;  // where there are any, a number from 1 stands for a set of flags
  Flags notAWord;              // a form with one of these flags does not stand by itself
  Flags notAStem;              // nor does anything made from it
  std::unordered_map<char32_t, AffixGroup> groups;
  size_t longestStrip = 0;
};

Flags ParseFlags(const AffixRules& rules, Text text) {
  Flags flags;
  if (rules.flagFormat == u"num") {
    for (const Text number : Split(text, u",")) flags += char32_t(ToNumber(number));
  } else if (rules.flagFormat == u"long") {
    // Two characters make one flag, the first in the upper 16 bits, so "AaBb" gives two flags. An
    // odd character at the end is ignored.
    for (size_t i = 0; i + 1 < text.size(); i += 2) flags += char32_t(text[i]) << 16 | text[i + 1];
  } else {
    flags.assign(text.begin(), text.end());
  }
  return flags;
}

// "word/flags"
std::pair<Text, Flags> ParseFlagged(const AffixRules& rules, Text text) {
  const size_t slash = text.find(u'/');
  if (slash == text.npos) return {text, {}};
  const Text flags = text.substr(slash + 1);
  // With aliases, "walk/3" takes the whole set aliases[3]; a number beyond the list throws.
  return {text.substr(0, slash), rules.aliases.empty() ? ParseFlags(rules, flags) : rules.aliases.at(ToNumber(flags))};
}

// "[^aeiou]y" gives two classes: any character but those five vowels, then "y". A bracket that is
// not closed runs to the end of the text.
std::vector<CharacterClass> ParseCondition(Text text) {
  std::vector<CharacterClass> condition;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'[') {
      const size_t end = std::min(text.find(u']', i), text.size());
      const bool negated = text.substr(i).starts_with(u"[^");
      condition.push_back({text.substr(i + 1 + negated, end - i - 1 - negated), negated});
      i = end;
    } else {
      condition.push_back(text[i] == u'.' ? CharacterClass{{}, true} : CharacterClass{text.substr(i, 1), false});
    }
  }
  return condition;
}

// The first line of a flag opens its group: "SFX flag Y count". The others are "SFX flag strip add/flags condition".
void ParseAffixLine(AffixRules& rules, const std::vector<Text>& fields) {
  // try_emplace tells the two kinds of line apart: only the first line of a flag creates a group,
  // so only there is the third field read as the "Y" for combining.
  const auto [group, isNew] =
      rules.groups.try_emplace(ParseFlags(rules, fields[1]).at(0), AffixGroup{fields[0] == u"PFX", fields[2] == u"Y"});
  if (isNew) return;
  const auto orNothing = [](Text text) { return text == u"0" ? Text() : text; };
  const auto [add, continuation] = ParseFlagged(rules, fields[3]);
  const Text condition = fields.size() > 4 ? fields[4] : Text();
  // The flags were split off before "0" is tested, so "0/X" adds nothing but still passes on X.
  group->second.affixes.push_back({orNothing(fields[2]), orNothing(add), ParseCondition(condition), continuation});
  // "0" counts as one character here, which can make the bound too wide but never too narrow.
  rules.longestStrip = std::max(rules.longestStrip, fields[2].size());
}

AffixRules ParseAffixFile(Text file) {
  AffixRules rules;
  for (const Text line : Lines(file)) {
    const std::vector<Text> fields = Fields(line);
    if (fields.size() < 2) continue;
    const Text key = fields[0];
    // FLAG has to precede the lines that hold flags, and the AF lines those that use aliases,
    // because each line is parsed with what is known so far.
    if (key == u"FLAG") rules.flagFormat = fields[1];
    if (key == u"AF") rules.aliases.push_back(ParseFlags(rules, fields[1]));  // the count takes the place of alias 0
    if (key == u"NEEDAFFIX") rules.notAWord += ParseFlags(rules, fields[1]);
    if (key == u"FORBIDDENWORD" || key == u"ONLYINCOMPOUND") rules.notAStem += ParseFlags(rules, fields[1]);
    if ((key == u"PFX" || key == u"SFX") && fields.size() >= 4) ParseAffixLine(rules, fields);
  }
  return rules;
}

// Works on the raw bytes, since the encoding must be known before the file can be decoded.
std::string EncodingOf(std::string_view affixFile) {
  for (const std::string_view line : Split(affixFile, "\r\n")) {
    if (line.starts_with("SET ")) return std::string(Split(line, " \t").at(1));
  }
  return "UTF-8";
}

bool HasAny(const Flags& flags, const Flags& wanted) { return flags.find_first_of(wanted) != flags.npos; }

// For a suffix the condition is laid against the end of the word. "try" with strip "y" and
// condition "[^aeiou]y" is tested on "ry", and both characters match. The length check comes
// first, since the subtraction below would wrap for a shorter word.
bool Applies(const Affix& affix, bool isPrefix, Text word) {
  if (word.size() < affix.condition.size()) return false;
  if (!(isPrefix ? word.starts_with(affix.strip) : word.ends_with(affix.strip))) return false;
  const Text tested = isPrefix ? word : word.substr(word.size() - affix.condition.size());
  for (size_t i = affix.condition.size(); i-- > 0;) {
    if ((affix.condition[i].members.find(tested[i]) == Text::npos) != affix.condition[i].negated) return false;
  }
  return true;
}

struct Expansion {
  const AffixRules& rules;
  size_t longest;
  const WordSink& take;
};

template <class Visit>
void ForEachAffixed(const Expansion& expansion, Text word, const Flags& flags, bool atStart, Visit visit) {
  for (const char32_t flag : flags) {
    const auto group = expansion.rules.groups.find(flag);
    if (group == expansion.rules.groups.end() || group->second.isPrefix != atStart) continue;
    for (const Affix& affix : group->second.affixes) {
      // Compares the length of the form without subtracting unsigned sizes. "try" with "y"
      // replaced by "ies" is 3 + 3 against longest + 1, so it passes from a limit of 5 up.
      if (word.size() + affix.add.size() > expansion.longest + affix.strip.size() || !Applies(affix, atStart, word) ||
          HasAny(affix.continuation, expansion.rules.notAStem)) {
        continue;
      }
      std::u16string form(word);
      form.replace(atStart ? 0 : word.size() - affix.strip.size(), affix.strip.size(), affix.add);
      visit(form, affix, group->second);
    }
  }
}

// `flags` choose the next suffix and `prefixFlags` the prefix. Prefixed forms go straight to
// `take` and are not expanded again, so a form has at most one prefix. A word that is too long or
// may not stand alone is not handed over itself, yet forms made from it may be.
void Expand(const Expansion& expansion, Text word, const Flags& flags, const Flags& prefixFlags, int suffixesLeft) {
  if (word.size() <= expansion.longest && !HasAny(flags, expansion.rules.notAWord)) expansion.take(word);
  ForEachAffixed(expansion, word, prefixFlags, true,
                 [&](Text form, const Affix&, const AffixGroup&) { expansion.take(form); });
  if (suffixesLeft == 0) return;
  ForEachAffixed(expansion, word, flags, false, [&](Text form, const Affix& suffix, const AffixGroup& group) {
    // A suffix that does not combine drops the prefix flags gathered so far.
    Expand(expansion, form, suffix.continuation, group.combines ? prefixFlags + suffix.continuation : Flags(),
           suffixesLeft - 1);
  });
}

}  // namespace

void ExpandSpellingDictionary(std::string_view affixFile, std::string_view stemFile, size_t longest,
                              const WordSink& take) {
  const std::string encoding = EncodingOf(affixFile);
  const std::u16string affixText = Decode(affixFile, encoding), stemText = Decode(stemFile, encoding);
  const AffixRules rules = ParseAffixFile(affixText);
  const std::vector<Text> lines = Lines(stemText);
  for (size_t index = 1; index < lines.size(); ++index) {  // after the count
    const auto [stem, flags] = ParseFlagged(rules, lines[index].substr(0, lines[index].find_first_of(u" \t")));
    // One strip is enough for the bound even with two suffixes, because ForEachAffixed drops a
    // form over the limit before a second suffix could shorten it.
    if (stem.size() > longest + rules.longestStrip || HasAny(flags, rules.notAStem)) continue;
    Expand({rules, longest, take}, stem, flags, flags, 2);
  }
}

}  // namespace qavlexo::knowledge
