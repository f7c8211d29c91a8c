#include "knowledge/recipe.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "correction/dictionary/split_merge_tables.h"
#include "correction/dictionary/word_list.h"
#include "knowledge/inflection.h"
#include "platform/unicode.h"

namespace qavlexo::knowledge {
namespace {

using Text = std::u16string_view;

struct Collection {
  ListContents list;
  std::vector<std::string>& sources;
  std::vector<std::u16string> outsiders;  // correct words that are stored only where the list would damage them
  // These hold for the sources that follow them in the recipe.
  size_t shortest = 2;
  size_t longest = dictionary::kMaxWordLength;
  std::string encoding = "UTF-8";
  std::set<std::u16string, std::less<>> omitted;
  Alternatives respellings;
};

// The engine takes two letters for the pieces of one at any confidence, if that turns an unknown word into a stored
// one.
void AddEndangeredOutsiders(Collection& collection) {
  std::unordered_multimap<std::u16string, Text> outsidersByMergedForm;
  for (const std::u16string& word : collection.outsiders) {
    for (size_t at = 0; word.size() >= 4 && at + 1 < word.size(); ++at) {
      for (const auto& row : dictionary::LookupSplitMergeRows(dictionary::kMerges, Text(word).substr(at, 2))) {
        outsidersByMergedForm.emplace(std::u16string(word).replace(at, 2, row.meant), word);
      }
    }
  }
  std::vector<std::u16string>& words = collection.list.words;
  for (size_t index = 0, storedCount = words.size(); index < storedCount; ++index) {
    while (const auto endangered = outsidersByMergedForm.extract(words[index])) words.emplace_back(endangered.mapped());
  }
}

// The engine looks up the parts of a word between its hyphens, apostrophes and stops.
void AddWord(Collection& collection, Text entry, bool isOutsider = false) {
  for (size_t start = 0, end; start < entry.size(); start = end + 1) {
    end = std::min(entry.find_first_of(u"-'’.", start), entry.size());
    if (end - start < collection.shortest || end - start > collection.longest + 1) continue;
    std::u16string word(entry.substr(start, end - start));
    for (char16_t& letter : word) {
      const auto respelt = collection.respellings.find(letter);
      if (respelt != collection.respellings.end()) letter = respelt->second.at(0);
      letter = dictionary::Lowered(letter, collection.list.language);
    }
    if (collection.omitted.contains(word)) continue;
    const bool isStored = !isOutsider && word.size() <= collection.longest;
    (isStored ? collection.list.words : collection.outsiders).push_back(std::move(word));
  }
}

std::string ReadSource(Collection& collection, const std::string& path) {
  collection.sources.push_back(path);
  return ReadBytes(path);
}

// A word on each line, and perhaps other fields after it.
void AddWordList(Collection& collection, const std::string& path, bool areOutsiders) {
  const std::u16string text = Decode(ReadSource(collection, path), collection.encoding);
  for (const Text line : Lines(text)) AddWord(collection, line.substr(0, line.find_first_of(u" \t,")), areOutsiders);
}

void AddInflectedForms(Collection& collection, const std::string& path) {
  ExpandSpellingDictionary(ReadSource(collection, path + ".aff"), ReadSource(collection, path + ".dic"),
                           collection.longest + 1, [&](Text word) { AddWord(collection, word); });
}

// Books printed before the spelling reform of the nineteenth century end the imperfect and the conditional in -ois,
// -oit and -oient where today's lists end them in -ais, -ait and -aient, so a page of old type reads mostly as unknown
// words; "paroît" is the same books' "paraît". "aient>ois,oit,oient" stores those forms beside every stored word that
// ends in -aient. Give only endings that are a verb's alone (-aient, -aît), so that no other word of the list, "mais"
// or "fait", gets an old form that would hide a misreading of a word of today.
void AddOldEndings(Collection& collection, Text row) {
  const size_t arrow = row.find(u'>');
  if (arrow == row.npos || arrow == 0) throw std::runtime_error("an old ending needs ENDING>OLD,...: " + ToUtf8(row));
  const Text ending = row.substr(0, arrow);
  const std::vector<Text> oldEndings = Split(row.substr(arrow + 1), u",");
  std::vector<std::u16string>& words = collection.list.words;
  for (size_t index = 0, storedCount = words.size(); index < storedCount; ++index) {
    if (words[index].size() <= ending.size() || !Text(words[index]).ends_with(ending)) continue;
    const std::u16string stem = words[index].substr(0, words[index].size() - ending.size());
    for (const Text old : oldEndings) {
      if (stem.size() + old.size() <= collection.longest) words.push_back(stem + std::u16string(old));
    }
  }
}

void AddAlternatives(Alternatives& table, Text row) {
  const dictionary::Rewrite rewrite = dictionary::TakeRewrite(row);
  for (const char16_t key : rewrite.read) table[key] += rewrite.meant;
}

void Apply(Collection& collection, Text command, Text argument) {
  if (command == u"shortest") {
    collection.shortest = ToNumber(argument);
  } else if (command == u"longest") {
    collection.longest = ToNumber(argument);
  } else if (command == u"encoding") {
    collection.encoding = ToUtf8(argument);
  } else if (command == u"omit") {
    collection.omitted.emplace(argument);
  } else if (command == u"respell") {
    AddAlternatives(collection.respellings, argument);
  } else if (command == u"add") {
    AddWord(collection, argument);
  } else if (command == u"list" || command == u"spare") {
    AddWordList(collection, ToUtf8(argument), command == u"spare");
  } else if (command == u"inflect") {
    AddInflectedForms(collection, ToUtf8(argument));
  } else if (command == u"old-endings") {
    AddOldEndings(collection, argument);
  } else if (command == u"look-alikes") {
    AddAlternatives(collection.list.lookAlikes, argument);
  } else if (command == u"confusions") {
    AddAlternatives(collection.list.confusions, argument);
  } else {
    throw std::runtime_error("unknown line in the recipe: " + ToUtf8(command));
  }
}

// The confusions are given for a whole script; a letter that no word has would only slow the search.
void DropUnusedAlternatives(ListContents& list) {
  std::vector<bool> isUsed(0x10000);
  for (const std::u16string& word : list.words) {
    for (const char16_t letter : word) isUsed[letter] = true;
  }
  for (auto& [key, alternatives] : list.confusions) {
    std::erase_if(alternatives, [&](char16_t letter) { return !isUsed[dictionary::Lowered(letter, list.language)]; });
  }
  std::erase_if(list.confusions, [](const auto& row) { return row.second.empty(); });
}

}  // namespace

ListContents FollowRecipe(Text recipe, Text name, LanguageId language, std::vector<std::string>& sources) {
  const Text script = IsLatin(language) ? u"latin" : IsCyrillic(language) ? u"cyrillic" : u"cjk";
  Collection collection{{language}, sources};
  bool applies = false;
  for (const Text line : Lines(recipe)) {
    const std::vector<Text> fields = Split(line, u" []");
    if (fields.empty() || line.starts_with(u'#')) continue;
    if (line.starts_with(u'[')) {
      applies = std::ranges::any_of(fields, [&](Text heading) { return heading == name || heading == script; });
    } else if (applies) {
      for (const Text argument : std::span(fields).subspan(1)) Apply(collection, fields[0], argument);
    }
  }
  DropUnusedAlternatives(collection.list);
  AddEndangeredOutsiders(collection);
  return std::move(collection.list);
}

}  // namespace qavlexo::knowledge
