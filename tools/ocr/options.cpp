/*
 * Turns the command line into Options or throws a UsageError that says what is wrong. ParseOptions
 * walks the arguments once with a Reader, which applies options through two tables and gathers
 * paths among the inputs. What depends on the whole line waits until the walk is over:
 * DeriveFromPaths takes the last path as the output, checks the combinations and sets the format,
 * and zones without a language get the general one.
 */
#include "options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

namespace qavlexo::ocr {

// Written by hand: names, defaults and ranges have to be kept in step with kSwitches, kSettings
// and kFormats, and the exit statuses with the host's constants.
const char kUsage[] = R"(usage: qavlexo-ocr [OPTION...] INPUT... OUTPUT

Recognises the pages of all inputs into one document.
  INPUT    PNG, JPEG, TIFF, BMP or JPEG 2000 images, or PDF files of JPEG pages, in any mix; the kind of each is
           taken from its contents, not from its name. "-" reads standard input.
  OUTPUT   its name gives the format: .pdf .txt .csv .html .rtf .xps, or .doc (needs LibreOffice).
           "-" writes the text to standard output.
  A document is written under a name of its own beside OUTPUT and takes OUTPUT's place only when the run succeeds,
  so a run that fails or is interrupted leaves an earlier OUTPUT as it was.

  --lang TAG           en (default); tags are taken in any case (pt-BR, RU); --list-languages lists them
  --data FOLDER        the engine's data files (default: those beside this program)
  --dpi N              the inputs' resolution (default: their own, or else 300)
  --quiet              show no progress on a terminal

The document
  --encoding NAME      of a text output: utf8 (default), utf16le, utf16be, or codepage for the language's own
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
  --barcodes           write the page's barcodes to OUTPUT, a .txt file or "-"; without any, remove OUTPUT
                       and exit with 3

  -h, --help           show this text
  --list-languages     show the language tags with their names
  --version            show the version
An option's value may also follow an equals sign (--lang=de); each option but --zone is given once; after "--",
every argument is a path.

Exit status
  0    the document was written
  1    nothing was written: an input, the output or the engine failed (the message says which and why)
  2    the command line is wrong
  3    --barcodes found no barcode
  4    the document was written without some pages: those that could not be read (each is named, with
       its cause), or those past --limit
  130  interrupted (143 when terminated); nothing was written, and an earlier OUTPUT is left as it was
)";

namespace {

// The value is a plain int, so that formats, encodings and page modes can share LookUp.
struct Named {
  std::string_view name;
  int value;
};

// Tags are stored in lower case, because ParseLanguage lowers what was typed before it compares.
struct Language {
  std::string_view tag;
  std::string_view name;
};

// In the order of their codes, from 1.
constexpr Language kLanguages[] = {{"zh-hans", "Chinese, simplified"},
                                   {"zh-hant", "Chinese, traditional"},
                                   {"ja", "Japanese"},
                                   {"ko", "Korean in Hangul"},
                                   {"ko-mixed", "Korean in Hangul and Hanja"},
                                   {"en", "English"},
                                   {"fr", "French"},
                                   {"de", "German"},
                                   {"it", "Italian"},
                                   {"es", "Spanish"},
                                   {"pt", "Portuguese"},
                                   {"pt-br", "Portuguese, Brazilian"},
                                   {"nl", "Dutch"},
                                   {"da", "Danish"},
                                   {"no", "Norwegian"},
                                   {"fi", "Finnish"},
                                   {"sv", "Swedish"},
                                   {"et", "Estonian"},
                                   {"hu", "Hungarian"},
                                   {"lv", "Latvian"},
                                   {"lt", "Lithuanian"},
                                   {"pl", "Polish"},
                                   {"tr", "Turkish"},
                                   {"cs", "Czech"},
                                   {"ru", "Russian"},
                                   {"uk", "Ukrainian"},
                                   {"kk", "Kazakh"},
                                   {"uz-latn", "Uzbek in Latin script"},
                                   {"uz-cyrl", "Uzbek in Cyrillic script"}};

// Extensions stand here as ExtensionOf gives them, in lower case and with the dot. The value for
// .txt only marks a text format; SetFormat does not store it.
constexpr Named kFormats[] = {{".rtf", QAVLEXO_FORMAT_RTF},   {".pdf", QAVLEXO_FORMAT_PDF},
                              {".csv", QAVLEXO_FORMAT_CSV},   {".doc", QAVLEXO_FORMAT_WORD},
                              {".html", QAVLEXO_FORMAT_HTML}, {".htm", QAVLEXO_FORMAT_HTML},
                              {".xps", QAVLEXO_FORMAT_XPS},   {".txt", QAVLEXO_FORMAT_TEXT_UTF8}};

// Each value here has to be one that IsTextFormat accepts, or SetFormat would treat it as a
// document of another kind.
constexpr Named kEncodings[] = {{"utf8", QAVLEXO_FORMAT_TEXT_UTF8},
                                {"utf16le", QAVLEXO_FORMAT_TEXT_UTF16LE},
                                {"utf16be", QAVLEXO_FORMAT_TEXT_UTF16BE},
                                {"codepage", QAVLEXO_FORMAT_TEXT_CODE_PAGE}};

constexpr Named kPageModes[] = {{"image", QAVLEXO_PAGE_IMAGE_AND_TEXT}, {"text", QAVLEXO_PAGE_TEXT_AND_PICTURES}};

std::string Quoted(std::string_view text) { return '"' + std::string(text) + '"'; }

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  // A char may be negative for bytes above 127, and std::tolower is undefined for such values,
  // hence the cast.
  for (char& character : lowered) character = std::tolower(static_cast<unsigned char>(character));
  return lowered;
}

// Compares exactly, so a caller that allows any case lowers the name first. Encodings and modes
// are not lowered: "UTF8" is refused.
int LookUp(std::span<const Named> table, std::string_view name, const std::string& complaint) {
  const auto row = std::ranges::find(table, name, &Named::name);
  if (row == table.end()) throw UsageError(complaint);
  return row->value;
}

// Tags are written in any case, as BCP 47 allows: "pt-BR", "RU", "zh-Hans".
EngineLanguage ParseLanguage(std::string_view tag) {
  const auto* found = std::ranges::find(kLanguages, Lowered(tag), &Language::tag);
  if (found == std::end(kLanguages))
    throw UsageError("There is no language " + Quoted(tag) + "; --list-languages lists them.");
  // The code is the row's place counted from 1: "en" is at index 5 and gives 6, "pt-BR" is
  // lowered, found at index 11 and gives 12. A row put in the middle would shift the codes after
  // it. 0 is never returned, which leaves it free to mean "no language yet".
  return 1 + (found - kLanguages);
}

int ParseNumber(std::string_view text, int least, int most, int base = 10) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value, base);
  // from_chars stops at the first character that does not fit, so the test of `end` is what
  // refuses "12x". Empty text and numbers too large for an int come back as errors and are refused
  // as well.
  if (error == std::errc() && end == text.end() && value >= least && value <= most) return value;
  throw UsageError(Quoted(text) + (base == 16 ? " is not a colour such as ff0000."
                                              : " is not a number from " + std::to_string(least) + " to " +
                                                    std::to_string(most) + '.'));
}

// Cuts the first field and its comma off the list: "10,20,300,40,de" gives "10" and leaves
// "20,300,40,de". The last field has no comma, so the length to remove is capped at what is left.
// An empty list gives an empty field, which ParseNumber refuses, so a zone with too few sides is
// an error.
std::string_view TakeField(std::string_view& list) {
  const std::string_view field = list.substr(0, list.find(','));
  list.remove_prefix(std::min(list.size(), field.size() + 1));
  return field;
}

// Without a tag the language stays 0, to be filled in from --lang.
ZoneInfo ParseZone(std::string_view fields) {
  ZoneInfo zone{.kind = QAVLEXO_ZONE_TEXT};
  // The order of the sides is the order on the command line. The upper bound is that of int16_t,
  // so no value is cut when it is stored.
  for (int16_t* side : {&zone.left, &zone.top, &zone.right, &zone.bottom})
    *side = ParseNumber(TakeField(fields), 0, INT16_MAX);
  // After four fields the whole rest is the tag; a further comma would become part of it and be
  // refused as an unknown language.
  if (fields == "barcode") {
    zone.kind = QAVLEXO_ZONE_BARCODE;
  } else if (!fields.empty()) {
    zone.language = ParseLanguage(fields);
  }
  return zone;
}

void SetDroppedColour(ImageProcessOption& cleaning, std::string_view hex) {
  // A text that is not six digits long gets the upper bound -1, below the lower bound 0, so no
  // value can pass: "fff" is refused although it is a hexadecimal number.
  const int colour = ParseNumber(hex, 0, hex.size() == 6 ? 0xFFFFFF : -1, 16);
  cleaning.removeColour = 1;
  // The digits are red, green and blue, from the highest byte down: ff8000 gives 255, 128 and 0.
  cleaning.red = colour >> 16;
  cleaning.green = colour >> 8 & 0xFF;
  cleaning.blue = colour & 0xFF;
}

// An option without a value. Its action captures nothing, so it fits a plain function pointer and
// the table can be constexpr.
struct Switch {
  std::string_view name;
  void (*apply)(Options&);
};

// Apply looks here before kSettings, so a name that stood in both tables would be taken as a
// switch.
constexpr Switch kSwitches[] = {
    {"--help", [](Options& o) { o.help = true; }},
    {"--version", [](Options& o) { o.version = true; }},
    {"--list-languages", [](Options& o) { o.listLanguages = true; }},
    {"--quiet", [](Options& o) { o.quiet = true; }},
    {"--barcodes", [](Options& o) { o.barcodes = true; }},
    {"--no-layers", [](Options& o) { o.document.layered = 0; }},
    {"--no-deskew", [](Options& o) { o.cleaning.deskew = 0; }},
    {"--orient", [](Options& o) { o.cleaning.detectOrientation = 1; }},
    {"--despeckle", [](Options& o) { o.cleaning.removeSpecks = 1; }},
    {"--remove-lines", [](Options& o) { o.cleaning.removeLongLines = 1; }},
};

// An option with a value. The action checks the value itself and throws UsageError if it does not
// fit.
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
       // Sets the format before the output's name is known. SetFormat later keeps it for a text
       // output and refuses the option for any other.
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

// The one option that adds to a list; any other given twice would silently lose one of its values.
constexpr std::string_view kRepeatable = "--zone";

// Reads the command line as options and paths, and applies the options in their order.
struct Reader {
  // During the walk `inputs` holds all paths, the output's among them, until DeriveFromPaths takes
  // that one out.
  Options options;
  // Names are kept in their long form without a value, so -h and --help count as the same option,
  // and so do "--lang de" and "--lang=de".
  std::vector<std::string> named;  // the options seen, by name
  bool pathsOnly = false;          // after "--"

  // Called before the option is applied, so a repetition is refused before it can overwrite the
  // first value.
  void Note(const std::string& name) {
    if (name != kRepeatable && std::ranges::find(named, name) != named.end())
      throw UsageError("The option " + Quoted(name) + " is given more than once.");
    named.push_back(name);
  }

  // Returns the number of arguments used.
  size_t Apply(std::span<char* const> arguments) {
    // Needs at least one argument, and gets all that remain, because a value may stand in the next
    // one.
    const std::string_view argument = arguments[0];
    const size_t equals = argument.find('=');
    const bool inlineValue = argument.starts_with("--") && equals != std::string_view::npos;
    // "--lang=de" gives the name "--lang", and the value follows the sign. Without a sign, substr
    // takes the whole argument. "-h=1" is not turned into --help and falls to the next test.
    const std::string name = argument == "-h" ? "--help" : std::string(argument.substr(0, equals));
    if (!name.starts_with("--")) throw UsageError("There is no option " + Quoted(argument) + '.');
    if (const auto* flag = std::ranges::find(kSwitches, name, &Switch::name); flag != std::end(kSwitches)) {
      if (inlineValue) throw UsageError("The option " + Quoted(name) + " takes no value.");
      Note(name);
      flag->apply(options);
      return 1;
    }
    const auto* setting = std::ranges::find(kSettings, name, &Setting::name);
    if (setting == std::end(kSettings)) throw UsageError("There is no option " + Quoted(name) + '.');
    // The next argument is taken as the value whatever it looks like: in "--lang --quiet" the
    // second is read as a language tag and refused.
    if (!inlineValue && arguments.size() < 2) throw UsageError("The option " + Quoted(name) + " needs a value.");
    Note(name);
    setting->apply(options, inlineValue ? argument.substr(equals + 1) : std::string_view(arguments[1]));
    return inlineValue ? 1 : 2;
  }

  // A lone "-" is a path although it begins with a dash. After "--" everything is one, even a
  // second "--", because ParseOptions asks this first.
  bool IsPath(std::string_view argument) const {
    return pathsOnly || argument == kStandardStream || !argument.starts_with('-');
  }

  // Tells an option that was given from a default of the same value, which the options themselves
  // cannot show.
  bool Given(std::string_view name) const { return std::ranges::find(named, name) != named.end(); }
};

// "Scan.PDF" gives ".pdf". A name that is nothing but ".pdf" has no extension by the rules of
// std::filesystem and gives an empty string.
std::string ExtensionOf(const std::string& path) { return Lowered(std::filesystem::path(path).extension().string()); }

bool IsTextFormat(OutputFormat format) {
  return format == QAVLEXO_FORMAT_TEXT_UTF8 || format == QAVLEXO_FORMAT_TEXT_UTF16LE ||
         format == QAVLEXO_FORMAT_TEXT_UTF16BE || format == QAVLEXO_FORMAT_TEXT_CODE_PAGE;
}

// Takes the place of SetFormat for zones and barcodes, whose results are not documents, and so
// leaves the document's format alone.
void CheckResultFile(const Reader& reader) {
  const Options& options = reader.options;
  if (options.inputs.size() > 1) throw UsageError("Zones and barcodes are read from one input at a time.");
  if (options.barcodes && !options.zones.empty()) throw UsageError("Give either --zone or --barcodes.");
  if (reader.Given("--encoding"))
    throw UsageError("--encoding is for a document of text; zone files are UTF-16 and barcodes their own bytes.");
  if (options.barcodes && options.output != kStandardStream && ExtensionOf(options.output) != ".txt")
    throw UsageError("Barcodes are written as plain text, so " + Quoted(options.output) + " should end in .txt.");
  if (!options.zones.empty() && options.output == kStandardStream)
    throw UsageError("Each zone is written to a file of its own, so the output cannot be \"-\".");
}

// The document's format comes from the output's name; standard output takes text.
void SetFormat(Reader& reader) {
  Options& options = reader.options;
  // The format stays as it is, the default or what --encoding has set.
  if (options.output == kStandardStream) return;
  const int format = LookUp(kFormats, ExtensionOf(options.output),
                            Quoted(options.output) + " is not named like a document that can be written.");
  // A .txt name must not store the table's value, which would put UTF-8 back over an encoding such
  // as utf16le.
  if (!IsTextFormat(format)) {
    if (reader.Given("--encoding"))
      throw UsageError("--encoding is for a text output (.txt or \"-\"), not " + Quoted(options.output) + '.');
    options.document.format = format;
  }
}

void DeriveFromPaths(Reader& reader) {
  Options& options = reader.options;
  // With two paths at least, one input remains once the last has become the output.
  if (options.inputs.size() < 2) throw UsageError("An input and an output are needed.");
  options.output = options.inputs.back();
  options.inputs.pop_back();
  if (options.inputs.size() > INT16_MAX) throw UsageError("There are too many inputs.");
  if (std::ranges::count(options.inputs, kStandardStream) > 1)
    throw UsageError("Standard input (\"-\") can be read only once.");
  // Compares the files and not their names, so another spelling or a link to the same file is
  // caught too. The error code keeps an output that does not exist yet from throwing; it simply
  // matches no input.
  if (std::error_code absent;
      options.output != kStandardStream && std::ranges::any_of(options.inputs, [&](const std::string& input) {
        return std::filesystem::equivalent(input, options.output, absent);
      })) {
    throw UsageError(Quoted(options.output) + " is both an input and the output.");
  }
  // Comes last, as both checks need the output's name and the list of inputs without it.
  if (options.barcodes || !options.zones.empty()) {
    CheckResultFile(reader);
  } else {
    SetFormat(reader);
  }
}

}  // namespace

std::string LanguageList() {
  std::string list;
  // Pads each tag to 10 columns: "en" gets 8 spaces. A tag has to stay shorter than that, or the
  // gap vanishes and, past 10, the unsigned subtraction wraps round.
  for (const Language& language : kLanguages)
    list += std::string(language.tag) + std::string(10 - language.tag.size(), ' ') + std::string(language.name) + '\n';
  return list;
}

Options ParseOptions(std::span<char* const> arguments) {
  Reader reader;
  while (!arguments.empty()) {
    const std::string_view argument = arguments[0];
    size_t used = 1;
    if (reader.IsPath(argument)) {
      reader.options.inputs.emplace_back(argument);
    } else if (argument == "--") {
      reader.pathsOnly = true;
    } else {
      used = reader.Apply(arguments);
    }
    // Moves past the option and, where it took the next argument as its value, past that as well.
    arguments = arguments.subspan(used);
  }
  Options& options = reader.options;
  // Returned before the paths are looked at, so that --help works without an input and an output.
  if (options.help || options.version || options.listLanguages) return options;
  DeriveFromPaths(reader);
  // Done after the walk, so that --lang counts wherever it stands: "--zone 0,0,9,9 --lang de"
  // reads the zone as German.
  for (ZoneInfo& zone : options.zones) {
    if (zone.language == 0) zone.language = options.language;
  }
  return options;
}

}  // namespace qavlexo::ocr
