// Damages one of the built data files, and uses the whole set as the engine would when the parsers accept it: the
// classifiers see a few glyphs and the dictionary a small page. The files are too large to be mutated whole, so an
// input is a Header and then patches, each an offset of four bytes, a length of one and that many bytes.
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "correction/correction.h"
#include "recognition/classifier/classifier.h"
#include "support/result_lines.h"

namespace qavlexo {
namespace {

struct Header {
  uint8_t file;
  uint8_t language;
  uint32_t keptBytes;  // of the damaged file; more than it has keeps all
};

// The last member of RecognitionFiles.
constexpr size_t kKnowledgeFile = 4;

// Aligned to 4, as the engine loads them.
using FileBuffer = std::vector<uint32_t>;

FileBuffer ReadDataFile(const std::string& name) {
  std::ifstream stream(std::string(DATA_FOLDER) + "/" + name, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(stream), {}};
  FileBuffer buffer((bytes.size() + 3) / 4);
  std::memcpy(buffer.data(), bytes.data(), bytes.size());
  buffer.resize(bytes.size() / 4);
  return buffer;
}

// A Latin, a Cyrillic and two CJK languages, with knowledge files of both widths and of one and two lists.
struct Language {
  LanguageId id;
  const char* knowledge;
  const char* templates;
  const char* classifier;
};

constexpr Language kLanguages[] = {
    {LanguageId::kEnglish, "knowledge_english.dat"},
    {LanguageId::kKazakh, "knowledge_kazakh.dat"},
    {LanguageId::kJapanese, "knowledge_japanese.dat", "templates_jpn.dat", "classifier_jpn.dat"},
    {LanguageId::kKoreanHangul, "knowledge_korean.dat", "templates_kor_hangul.dat", "classifier_kor_hangul.dat"},
};

struct LanguageFileSet {
  std::vector<FileBuffer> files;  // in the order of the members of RecognitionFiles
};

const std::vector<LanguageFileSet>& PristineFiles() {
  static const std::vector<LanguageFileSet> sets = [] {
    std::vector<LanguageFileSet> all;
    for (const Language& language : kLanguages) {
      const bool cjk = language.templates != nullptr;
      all.push_back({{cjk ? ReadDataFile(language.classifier) : FileBuffer{},
                      cjk ? ReadDataFile(language.templates) : FileBuffer{}, ReadDataFile("parameters_alp.dat"),
                      ReadDataFile("parameters_sym.dat"), ReadDataFile(language.knowledge)}});
    }
    return all;
  }();
  return sets;
}

std::span<const std::byte> BytesOf(const FileBuffer& buffer) { return std::as_bytes(std::span(buffer)); }

void Patch(std::span<const uint8_t> patches, FileBuffer& file) {
  const std::span bytes = std::as_writable_bytes(std::span(file));
  while (patches.size() >= 5 && !bytes.empty()) {
    uint32_t offset = 0;
    std::memcpy(&offset, patches.data(), 4);
    const size_t length = std::min<size_t>(patches[4], patches.size() - 5);
    for (size_t i = 0; i < length; ++i) bytes[(offset + i) % bytes.size()] = std::byte(patches[5 + i]);
    patches = patches.subspan(5 + length);
  }
}

// A bar, a ring, a cross and a blot, small and large.
void ClassifyGlyphs(const RecognitionModels& models, LanguageId language) {
  for (const int side : {9, 40}) {
    for (int shape = 0; shape < 4; ++shape) {
      std::vector<uint8_t> pixels(side * side, kPaper);
      const ImageView glyph = PackedView(pixels.data(), side, side);
      for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
          const bool edge = x == 0 || y == 0 || x == side - 1 || y == side - 1;
          const bool inked[] = {y < std::max(1, side / 5), edge, x == side / 2 || y == side / 2, true};
          if (inked[shape]) At(glyph, x, y) = kInk;
        }
      }
      const GlyphQuery query{&models, glyph};
      GlyphResult result;
      (void)ClassifyAlnumGlyph(query, g_languageMask, result);
      (void)ClassifySymbolGlyph(query, language, g_languageMask, result);
      (void)ClassifyCjkGlyph(query, result);
    }
  }
}

void CorrectSmallPage(std::span<const std::byte> knowledge) {
  static std::vector<std::byte> scratch(3 << 20);
  const auto page = std::make_unique<PageResult>();
  for (const char16_t* text : {u"the ol[dcl] h[ae]rbour [0O]pened", u"с[оo]лнце над м[оo]рем",
                               u"日本語の[文丈]章を読む", u"한국[어이] 문장"}) {
    test::AddResultLine(*page, text);
  }
  const auto corrected = std::make_unique<CorrectedPage>();
  for (int index = 0, used = 0; index < page->lineCount; ++index) {
    const int room = page->lines[index].charCount + 12;
    corrected->lines[index] = {.chars = &corrected->pool[used], .capacity = int16_t(room)};
    used += room;
  }
  (void)CorrectPageWithDictionary(knowledge, *page, scratch, *corrected);
}

}  // namespace
}  // namespace qavlexo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qavlexo;
  Header header;
  constexpr size_t kHeaderBytes = 6;
  if (size < kHeaderBytes) return 0;
  header.file = data[0];
  header.language = data[1];
  std::memcpy(&header.keptBytes, data + 2, 4);

  const int language = header.language % std::size(kLanguages);
  const std::vector<FileBuffer>& pristine = PristineFiles()[language].files;
  const size_t which = header.file % pristine.size();
  FileBuffer damaged = pristine[which];
  if (header.keptBytes / 4 < damaged.size()) damaged.resize(header.keptBytes / 4);
  Patch({data + kHeaderBytes, size - kHeaderBytes}, damaged);

  std::span<const std::byte> files[5];
  for (size_t i = 0; i < pristine.size(); ++i) files[i] = BytesOf(i == which ? damaged : pristine[i]);
  const RecognitionFiles recognition{files[0], files[1], files[2], files[3], files[4]};
  const LanguageId id = kLanguages[language].id;
  SelectLanguage(id);
  RecognitionModels models;
  // Only what depends on the damaged file is used.
  const bool knowledgeDamaged = which == kKnowledgeFile;
  if (ParseRecognitionData(recognition, id, models).IsAccepted() && !knowledgeDamaged) ClassifyGlyphs(models, id);
  if (ValidateKnowledge(recognition.knowledge) && knowledgeDamaged) CorrectSmallPage(recognition.knowledge);
  return 0;
}
