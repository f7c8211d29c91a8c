// qavlexo-knowledge RECIPE OUTPUT DEPFILE: writes the knowledge file that OUTPUT is named for, and lists the files it
// was made from for the build.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "base/language_files.h"
#include "knowledge/recipe.h"
#include "knowledge/text_files.h"
#include "platform/unicode.h"

namespace qavlexo::knowledge {
namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  // Flushed before the test, so that an error in writing out the buffer is noticed as well as a
  // file that did not open.
  if (!(file << bytes).flush()) throw std::runtime_error("cannot write " + path);
}

std::string EscapeSpaces(const std::string& path) {
  std::string escaped;
  // In a make rule an unescaped space would split one path into two.
  for (const char c : path) escaped += c == ' ' ? "\\ " : std::string(1, c);
  return escaped;
}

void MakeFile(const std::string& recipePath, const std::filesystem::path& output, const std::string& depfile) {
  const auto language = std::ranges::find(kLanguageFiles, output.filename().string(), &LanguageFiles::knowledge);
  if (language == kLanguageFiles.end()) throw std::runtime_error("no language has the file " + output.string());
  // "knowledge_fr" becomes "fr", the name by which FollowRecipe picks the recipe's sections.
  const std::string name = output.stem().string().substr(std::string_view("knowledge_").size());

  // Starts with the recipe itself; FollowRecipe adds the path of each source it reads. The rule
  // below must therefore be built after that call, or the build would not notice a changed word
  // list.
  std::vector<std::string> sources{recipePath};
  const ListContents list = FollowRecipe(ToUtf16(ReadBytes(recipePath)), ToUtf16(name), language->id, sources);
  size_t wordCount = 0;
  const std::string file = MakeKnowledgeFile({&list, 1}, &wordCount);
  WriteFile(output, file);

  std::string rule = EscapeSpaces(output) + ':';
  for (const std::string& source : sources) rule += ' ' + EscapeSpaces(source);
  WriteFile(depfile, rule + "\n");
  std::cout << name << ": " << wordCount << " words, " << file.size() << " bytes\n";
}

}  // namespace
}  // namespace qavlexo::knowledge

int main(int argc, char** argv) {
  try {
    if (argc != 4) throw std::runtime_error("usage: qavlexo-knowledge RECIPE OUTPUT DEPFILE");
    qavlexo::knowledge::MakeFile(argv[1], argv[2], argv[3]);
    return 0;
  } catch (const std::exception& error) {
    // The exit code 1 tells the build that the step failed, be it by wrong arguments, an unknown
    // file name or a bad recipe.
    std::cerr << "qavlexo-knowledge: " << error.what() << '\n';
    return 1;
  }
}
