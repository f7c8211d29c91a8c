#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/files.h"
#include "training/examination.h"
#include "training/jobs.h"
#include "training/kana_sizes.h"
#include "training/trainers.h"

namespace qavlexo::training {
namespace {

constexpr const char* kUsage = R"(usage: qavlexo-datagen SET FOLDER [--measure] [--threads=N] [SETTING=VALUE...]

Trains the files of SET from FOLDER/recipes, writes them into FOLDER, and measures them on unseen faces.

  SET            alphabetic (alphanumeric and symbols), cjk (the five below), alphanumeric, symbols,
                 chn_simp, chn_trad, jpn, kor_hangul or kor_mixed; kana_sizes prints the
                 size table of text correction instead
  --measure      only measure the files that are there
  --threads=N    use N threads instead of all cores
  SETTING=VALUE  try another value for a setting of the recipe
)";

struct Options {
  std::string set;
  std::filesystem::path folder;
  bool measuresOnly = false;
  std::map<std::string, float> settings;
};

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options = {arguments[0], arguments[1]};
  for (const std::string& argument : std::span(arguments).subspan(2)) {
    const size_t equals = argument.find('=');
    if (argument == "--measure") {
      options.measuresOnly = true;
    } else if (argument.starts_with("--threads=")) {
      g_threadCount = unsigned(std::stoul(argument.substr(equals + 1)));
    } else if (equals != argument.npos) {
      options.settings[argument.substr(0, equals)] = std::stof(argument.substr(equals + 1));
    } else {
      throw std::runtime_error("unknown argument " + argument);
    }
  }
  return options;
}

Recipe LoadRecipe(const Options& options, const std::string& name) {
  Recipe recipe = ReadRecipe(options.folder / "recipes" / (name + ".txt"));
  for (const auto& [setting, value] : options.settings) {
    if (!recipe.settings.contains(setting)) throw std::runtime_error("unknown setting " + setting);
    recipe.settings[setting] = value;
  }
  return recipe;
}

void Save(const std::filesystem::path& path, const std::string& bytes) {
  if (!(std::ofstream(path, std::ios::binary) << bytes << std::flush)) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

std::vector<std::byte> Load(const std::filesystem::path& path) {
  std::vector<std::byte> bytes(FileLength(path).value_or(0));
  if (!ReadWholeFile(path, bytes)) throw std::runtime_error("cannot read " + path.string());
  return bytes;
}

std::filesystem::path CjkPath(const Options& options, const std::string& kind, const CjkFileShape& shape) {
  return options.folder / (kind + "_" + shape.suffix + ".dat");
}

void Measure(const Options& options, const Recipe& recipe, Classifier classifier, const CjkFileShape* shape = nullptr) {
  const std::vector<std::byte> alnum = Load(options.folder / "parameters_alp.dat");
  const std::vector<std::byte> symbols = Load(options.folder / "parameters_sym.dat");
  const std::vector<std::byte> cjk = shape ? Load(CjkPath(options, "classifier", *shape)) : std::vector<std::byte>();
  const std::vector<std::byte> templates =
      shape ? Load(CjkPath(options, "templates", *shape)) : std::vector<std::byte>();
  RecognitionModels models;
  if (!ParseRecognitionData({cjk, templates, alnum, symbols}, shape ? shape->language : LanguageId::kEnglish, models)
           .IsAccepted()) {
    throw std::runtime_error("the engine refuses the files; is a setting out of range?");
  }
  PrintReport(Examine(recipe, classifier, models));
}

// Returns whether the set names either classifier.
bool RunAlphabetic(const Options& options) {
  const bool hasAlnum = options.set == "alphabetic" || options.set == "alphanumeric";
  const bool hasSymbols = options.set == "alphabetic" || options.set == "symbols";
  if (hasAlnum && !options.measuresOnly) {
    Save(options.folder / "parameters_alp.dat", TrainAlnumClassifier(LoadRecipe(options, "alphanumeric")));
  }
  if (hasSymbols && !options.measuresOnly) {
    Save(options.folder / "parameters_sym.dat", TrainSymbolClassifier(LoadRecipe(options, "symbols")));
  }
  if (hasAlnum) {
    ReportProgress("alphanumeric: measuring on unseen faces");
    Measure(options, LoadRecipe(options, "alphanumeric"), Classifier::kAlnum);
  }
  if (hasSymbols) {
    ReportProgress("symbols: measuring on unseen faces");
    Measure(options, LoadRecipe(options, "symbols"), Classifier::kSymbol);
  }
  return hasAlnum || hasSymbols;
}

void RunCjk(const Options& options, const CjkFileShape& shape) {
  const Recipe recipe = LoadRecipe(options, shape.suffix);
  if (!options.measuresOnly) {
    const CjkFiles files = TrainCjkClassifier(recipe, shape);
    Save(CjkPath(options, "classifier", shape), files.classifier);
    Save(CjkPath(options, "templates", shape), files.templates);
  }
  ReportProgress(std::string(shape.suffix) + ": measuring on unseen faces");
  Measure(options, recipe, Classifier::kCjk, &shape);
}

void Run(const Options& options) {
  if (options.set == "kana_sizes") {
    std::fputs(DeriveKanaSizeTable(LoadRecipe(options, "jpn").faces).c_str(), stdout);
    return;
  }
  bool isKnown = RunAlphabetic(options);
  for (const CjkFileShape& shape : kCjkFileShapes) {
    if (options.set != "cjk" && options.set != shape.suffix) continue;
    RunCjk(options, shape);
    isKnown = true;
  }
  if (!isKnown) throw std::runtime_error("unknown set " + options.set);
}

}  // namespace
}  // namespace qavlexo::training

int main(int argc, char** argv) {
  using namespace qavlexo::training;
  if (argc < 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    Run(ParseOptions({argv + 1, argv + argc}));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qavlexo-datagen: %s\n", error.what());
    return 1;
  }
}
