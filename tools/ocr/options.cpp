#include "options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

namespace qavlexo::ocr {

const char kUsage[] = R"(usage: qavlexo-ocr [OPTION...] INPUT... OUTPUT

Recognises the pages of all inputs into one document.
  INPUT    .png .jpg .tif .bmp .jp2 .j2k, or a .pdf of JPEG pages; all of one type
  OUTPUT   .pdf .txt .csv .html .rtf .xps, or .doc (needs LibreOffice)

  --lang TAG           en (default) cs da de es et fi fr hu it lt lv nl no pl pt pt-br sv tr uz-latn
                       kk ru uk uz-cyrl  ja ko ko-mixed zh-hans zh-hant
  --data FOLDER        the engine's data files (default: those beside this program)
  --dpi N              the inputs' resolution (default: their own, or else 300)

The document
  --encoding NAME      of a text file: utf8 (default), utf16le, utf16be, or codepage for the language's own
  --mode NAME          image (default): the scan, searchable; text: the text set out, with the pictures
  --no-layers          store a PDF's page image as one JPEG, not as a mask over colour layers
  --quality N          of JPEG images, 0 to 100 (default 75)
  --limit N            stop before the document passes N megabytes

The pages
  --no-deskew          leave a tilt as it is
  --orient             turn pages upright by quarter turns
  --despeckle          ignore specks when looking for text
  --remove-lines       ignore long lines when looking for text
  --drop-colour RRGGBB remove a colour, as of a stamp or a form

In place of a document, for one input
  --zone L,T,R,B[,TAG] read this rectangle of pixels into OUTPUT_zoneN.txt (UTF-16); may be repeated.
                       TAG is a language, or "barcode".
  --barcodes           write the page's barcodes to OUTPUT; without any, remove OUTPUT and exit with 3

  --help               show this text
  --version            show the version
)";

namespace {

struct Named {
  std::string_view name;
  int value;
};

// In the order of their codes, from 1.
constexpr std::string_view kLanguageTags[] = {"zh-hans", "zh-hant", "ja", "ko",      "ko-mixed", "en", "fr", "de",
                                              "it",      "es",      "pt", "pt-br",   "nl",       "da", "no", "fi",
                                              "sv",      "et",      "hu", "lv",      "lt",       "pl", "tr", "cs",
                                              "ru",      "uk",      "kk", "uz-latn", "uz-cyrl"};

constexpr Named kImageTypes[] = {{".bmp", QAVLEXO_IMAGE_BMP},      {".tif", QAVLEXO_IMAGE_TIFF},
                                 {".tiff", QAVLEXO_IMAGE_TIFF},    {".png", QAVLEXO_IMAGE_PNG},
                                 {".jpg", QAVLEXO_IMAGE_JPEG},     {".jpeg", QAVLEXO_IMAGE_JPEG},
                                 {".jp2", QAVLEXO_IMAGE_JPEG2000}, {".j2k", QAVLEXO_IMAGE_JPEG2000},
                                 {".jpc", QAVLEXO_IMAGE_JPEG2000}, {".pdf", QAVLEXO_IMAGE_PDF}};

constexpr Named kFormats[] = {{".rtf", QAVLEXO_FORMAT_RTF},   {".pdf", QAVLEXO_FORMAT_PDF},
                              {".csv", QAVLEXO_FORMAT_CSV},   {".doc", QAVLEXO_FORMAT_WORD},
                              {".html", QAVLEXO_FORMAT_HTML}, {".htm", QAVLEXO_FORMAT_HTML},
                              {".xps", QAVLEXO_FORMAT_XPS}};

constexpr Named kEncodings[] = {{"utf8", QAVLEXO_FORMAT_TEXT_UTF8},
                                {"utf16le", QAVLEXO_FORMAT_TEXT_UTF16LE},
                                {"utf16be", QAVLEXO_FORMAT_TEXT_UTF16BE},
                                {"codepage", QAVLEXO_FORMAT_TEXT_CODE_PAGE}};

constexpr Named kPageModes[] = {{"image", QAVLEXO_PAGE_IMAGE_AND_TEXT}, {"text", QAVLEXO_PAGE_TEXT_AND_PICTURES}};

std::string Quoted(std::string_view text) { return '"' + std::string(text) + '"'; }

int LookUp(std::span<const Named> table, std::string_view name, const std::string& complaint) {
  const auto row = std::ranges::find(table, name, &Named::name);
  if (row == table.end()) throw UsageError(complaint);
  return row->value;
}

EngineLanguage ParseLanguage(std::string_view tag) {
  const auto* found = std::ranges::find(kLanguageTags, tag);
  if (found == std::end(kLanguageTags)) throw UsageError("There is no language " + Quoted(tag) + '.');
  return 1 + (found - kLanguageTags);
}

int ParseNumber(std::string_view text, int least, int most, int base = 10) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value, base);
  if (error == std::errc() && end == text.end() && value >= least && value <= most) return value;
  throw UsageError(Quoted(text) + (base == 16 ? " is not a colour such as ff0000."
                                              : " is not a number from " + std::to_string(least) + " to " +
                                                    std::to_string(most) + '.'));
}

std::string_view TakeField(std::string_view& list) {
  const std::string_view field = list.substr(0, list.find(','));
  list.remove_prefix(std::min(list.size(), field.size() + 1));
  return field;
}

// Without a tag the language stays 0, to be filled in from --lang.
ZoneInfo ParseZone(std::string_view fields) {
  ZoneInfo zone{.kind = QAVLEXO_ZONE_TEXT};
  for (int16_t* side : {&zone.left, &zone.top, &zone.right, &zone.bottom})
    *side = ParseNumber(TakeField(fields), 0, INT16_MAX);
  if (fields == "barcode") {
    zone.kind = QAVLEXO_ZONE_BARCODE;
  } else if (!fields.empty()) {
    zone.language = ParseLanguage(fields);
  }
  return zone;
}

void SetDroppedColour(ImageProcessOption& cleaning, std::string_view hex) {
  const int colour = ParseNumber(hex, 0, hex.size() == 6 ? 0xFFFFFF : -1, 16);
  cleaning.removeColour = 1;
  cleaning.red = colour >> 16;
  cleaning.green = colour >> 8 & 0xFF;
  cleaning.blue = colour & 0xFF;
}

struct Switch {
  std::string_view name;
  void (*apply)(Options&);
};

constexpr Switch kSwitches[] = {
    {"--help", [](Options& o) { o.help = true; }},
    {"--version", [](Options& o) { o.version = true; }},
    {"--barcodes", [](Options& o) { o.barcodes = true; }},
    {"--no-layers", [](Options& o) { o.document.layered = 0; }},
    {"--no-deskew", [](Options& o) { o.cleaning.deskew = 0; }},
    {"--orient", [](Options& o) { o.cleaning.detectOrientation = 1; }},
    {"--despeckle", [](Options& o) { o.cleaning.removeSpecks = 1; }},
    {"--remove-lines", [](Options& o) { o.cleaning.removeLongLines = 1; }},
};

struct Setting {
  std::string_view name;
  void (*apply)(Options&, std::string_view value);
};

constexpr Setting kSettings[] = {
    {"--lang", [](Options& o, std::string_view v) { o.language = ParseLanguage(v); }},
    {"--data", [](Options& o, std::string_view v) { o.dataFolder = v; }},
    {"--dpi", [](Options& o, std::string_view v) { o.image.resolution = ParseNumber(v, 50, 6000); }},
    {"--encoding",
     [](Options& o, std::string_view v) {
       o.document.format = LookUp(kEncodings, v, "There is no encoding " + Quoted(v) + '.');
     }},
    {"--mode",
     [](Options& o, std::string_view v) {
       o.document.pageMode = LookUp(kPageModes, v, "There is no mode " + Quoted(v) + '.');
     }},
    {"--quality", [](Options& o, std::string_view v) { o.document.jpegQuality = ParseNumber(v, 0, 100); }},
    {"--limit", [](Options& o, std::string_view v) { o.document.sizeLimit = ParseNumber(v, 0, INT16_MAX); }},
    {"--drop-colour", [](Options& o, std::string_view v) { SetDroppedColour(o.cleaning, v); }},
    {"--zone", [](Options& o, std::string_view v) { o.zones.push_back(ParseZone(v)); }},
};

// Returns the number of arguments used.
size_t ApplyOption(Options& options, std::span<char* const> arguments) {
  const std::string_view name = arguments[0];
  if (const auto* flag = std::ranges::find(kSwitches, name, &Switch::name); flag != std::end(kSwitches)) {
    flag->apply(options);
    return 1;
  }
  const auto* setting = std::ranges::find(kSettings, name, &Setting::name);
  if (setting == std::end(kSettings)) throw UsageError("There is no option " + Quoted(name) + '.');
  if (arguments.size() < 2) throw UsageError("The option " + Quoted(name) + " needs a value.");
  setting->apply(options, arguments[1]);
  return 2;
}

std::string ExtensionOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension();
  for (char& character : extension) character = std::tolower(static_cast<unsigned char>(character));
  return extension;
}

ImageType TypeOfInputs(std::span<const std::string> inputs) {
  ImageType common = 0;
  for (const std::string& input : inputs) {
    const ImageType type =
        LookUp(kImageTypes, ExtensionOf(input), Quoted(input) + " is not named like an image that can be read.");
    if (common != 0 && type != common)
      throw UsageError(Quoted(input) + " is not of the same type as the inputs before it.");
    common = type;
  }
  return common;
}

void DeriveFromPaths(Options& options) {
  if (options.inputs.size() < 2) throw UsageError("An input and an output are needed.");
  options.output = options.inputs.back();
  options.inputs.pop_back();
  options.image.imageType = TypeOfInputs(options.inputs);
  if (options.inputs.size() > INT16_MAX) throw UsageError("There are too many inputs.");
  if (std::error_code absent; std::ranges::any_of(options.inputs, [&](const std::string& input) {
        return std::filesystem::equivalent(input, options.output, absent);
      })) {
    throw UsageError(Quoted(options.output) + " is both an input and the output.");
  }
  if (options.barcodes || !options.zones.empty()) {
    if (options.inputs.size() > 1) throw UsageError("Zones and barcodes are read from one input at a time.");
    if (options.barcodes && !options.zones.empty()) throw UsageError("Give either --zone or --barcodes.");
  } else if (const std::string extension = ExtensionOf(options.output); extension != ".txt") {
    options.document.format =
        LookUp(kFormats, extension, Quoted(options.output) + " is not named like a document that can be written.");
  }
}

}  // namespace

Options ParseOptions(std::span<char* const> arguments) {
  Options options;
  while (!arguments.empty()) {
    const bool isOption = std::string_view(arguments[0]).starts_with("--");
    if (!isOption) options.inputs.emplace_back(arguments[0]);
    arguments = arguments.subspan(isOption ? ApplyOption(options, arguments) : 1);
  }
  if (options.help || options.version) return options;
  DeriveFromPaths(options);
  for (ZoneInfo& zone : options.zones) {
    if (zone.language == 0) zone.language = options.language;
  }
  return options;
}

}  // namespace qavlexo::ocr
