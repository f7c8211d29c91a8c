// What a page's content draws, followed as far as the choice of its page image needs: where each image is placed and
// clipped, and whether anything visible is painted before or after the first image. Colours are not followed, so a
// white box counts as paint like a black one: a page is read as its image only when nothing can be shown over it.
#include <qpdf/BufferInputSource.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "imageio/pdf/document.h"

namespace qavlexo {
namespace {

// A scanned page draws its image, perhaps from inside a form, and may lay a text layer under it: a few hundred
// kilobytes of content at most.
constexpr size_t kMaxContentBytes = 4 << 20;
constexpr int kMaxFormDepth = 8;
constexpr int kMaxFormsDrawn = 64;
constexpr size_t kMaxSavedStates = 64;
constexpr int kMaxContentStreams = 1024;
constexpr size_t kMostOperands = 6;

// Two images are enough to know that a page is no scan of one image.
constexpr size_t kImagesWorthCounting = 2;

// The text rendering modes that paint nothing: invisible text, as the text layer of a searchable scan is, alone or
// added to the clip.
constexpr std::array kInvisibleTextModes{3, 7};

constexpr std::array<std::string_view, 10> kPathPaintings{"f", "F", "f*", "B", "B*", "b", "b*", "S", "s", "sh"};
constexpr std::array<std::string_view, 4> kTextShowings{"Tj", "TJ", "'", "\""};
constexpr std::array<std::string_view, 5> kPathBuildings{"m", "l", "c", "v", "y"};

template <size_t count>
bool IsAmong(std::string_view word, const std::array<std::string_view, count>& words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool IsInvisibleTextMode(int mode) {
  return std::find(kInvisibleTextModes.begin(), kInvisibleTextModes.end(), mode) != kInvisibleTextModes.end();
}

bool IsName(QPDFObjectHandle object, const std::string& name) { return object.isName() && object.getName() == name; }

PdfMatrix Then(const PdfMatrix& first, const PdfMatrix& second) {
  return {first.a * second.a + first.b * second.c,
          first.a * second.b + first.b * second.d,
          first.c * second.a + first.d * second.c,
          first.c * second.b + first.d * second.d,
          first.e * second.a + first.f * second.c + second.e,
          first.e * second.b + first.f * second.d + second.f};
}

// Writers that compute a quarter turn print its cosine as 0.00000000000000006 or so: such a part of a matrix, far below
// its scale, is taken as the zero it stands for.
PdfMatrix Snapped(PdfMatrix m) {
  const double scale = std::abs(m.a) + std::abs(m.b) + std::abs(m.c) + std::abs(m.d);
  for (double* part : {&m.a, &m.b, &m.c, &m.d}) {
    if (std::abs(*part) < 1e-9 * scale) *part = 0;
  }
  return m;
}

bool IsAxisAligned(const PdfMatrix& matrix) {
  return (matrix.b == 0 && matrix.c == 0) || (matrix.a == 0 && matrix.d == 0);
}

PdfBox Transformed(const PdfMatrix& matrix, const PdfBox& box) {
  const std::array<std::pair<double, double>, 4> corners{
      {{box.left, box.bottom}, {box.right, box.bottom}, {box.left, box.top}, {box.right, box.top}}};
  PdfBox out{1e300, 1e300, -1e300, -1e300};
  for (const auto& [x, y] : corners) {
    const double tx = matrix.a * x + matrix.c * y + matrix.e, ty = matrix.b * x + matrix.d * y + matrix.f;
    out = {std::min(out.left, tx), std::min(out.bottom, ty), std::max(out.right, tx), std::max(out.top, ty)};
  }
  return out;
}

struct GraphicsState {
  PdfMatrix ctm;
  std::optional<PdfBox> clip;
  bool clipIsBox = true;
  int textMode = 0;
  bool blends = false;  // a soft mask, a blend mode or transparency, which show an image otherwise than stored
};

// The path being built: whether it is one rectangle, and which.
struct PathSoFar {
  std::optional<PdfBox> box;
  bool onlyOneBox = true;
  bool started = false;
  bool clips = false;  // a W or W* came before its painting
};

// Keeps what a stream decodes to, and gives up past its limit.
class BoundedBuffer final : public Pipeline {
 public:
  BoundedBuffer(std::string& data, size_t limit) : Pipeline("page content", nullptr), data_(data), limit_(limit) {}

  void write(unsigned char const* bytes, size_t length) override {
    if (length > limit_ - data_.size()) ReachPdfLimit();
    data_.append(reinterpret_cast<const char*>(bytes), length);
  }

  void finish() override {}

 private:
  std::string& data_;
  size_t limit_;
};

struct DrawingScan {
  PdfPageDrawing drawing;
  size_t contentBytes = 0;
  int formsDrawn = 0;
};

std::string DecodedContent(QPDFObjectHandle stream, DrawingScan& scan) {
  std::string content;
  BoundedBuffer buffer(content, kMaxContentBytes - scan.contentBytes);
  bool filtered = false;
  const bool piped = stream.pipeStreamData(&buffer, &filtered, 0, qpdf_dl_specialized, true);
  if (PdfLimitWasReached()) throw PdfLimitReached();
  if (!piped || !filtered) throw std::runtime_error("page content that cannot be decoded");
  scan.contentBytes += content.size();
  return content;
}

void ScanContent(const std::string& content, QPDFObjectHandle resources, GraphicsState state, int depth,
                 DrawingScan& scan);

void NotePaint(DrawingScan& scan) {
  (scan.drawing.images.empty() ? scan.drawing.paintsBefore : scan.drawing.paintsAfter) = true;
}

void Clip(GraphicsState& state, std::optional<PdfBox> box) {
  if (!box) {
    state.clipIsBox = false;
  } else {
    state.clip = state.clip ? Intersection(*state.clip, *box) : *box;
  }
}

// A form draws its content under its own matrix, clipped to its box.
void DrawForm(QPDFObjectHandle form, QPDFObjectHandle resources, GraphicsState state, int depth, DrawingScan& scan) {
  if (depth >= kMaxFormDepth || ++scan.formsDrawn > kMaxFormsDrawn) {
    scan.drawing.tooComplex = true;
    return;
  }
  QPDFObjectHandle dictionary = form.getDict();
  if (QPDFObjectHandle matrix = NodeKey(dictionary, "/Matrix"); matrix.isMatrix()) {
    const QPDFObjectHandle::Matrix m = matrix.getArrayAsMatrix();
    state.ctm = Snapped(Then({m.a, m.b, m.c, m.d, m.e, m.f}, state.ctm));
  }
  const std::optional<PdfBox> box = BoxOf(NodeKey(dictionary, "/BBox"));
  Clip(state, box && IsAxisAligned(state.ctm) ? std::optional(Transformed(state.ctm, *box)) : std::nullopt);
  QPDFObjectHandle own = NodeKey(dictionary, "/Resources");
  ScanContent(DecodedContent(form, scan), own.isDictionary() ? own : resources, state, depth + 1, scan);
}

void DrawXObject(const std::string& name, QPDFObjectHandle resources, const GraphicsState& state, int depth,
                 DrawingScan& scan) {
  QPDFObjectHandle object = NodeKey(NodeKey(resources, "/XObject"), name);
  if (!object.isStream()) return;
  QPDFObjectHandle subtype = NodeKey(object.getDict(), "/Subtype");
  if (IsName(subtype, "/Image")) {
    scan.drawing.images.push_back({object, state.ctm, state.clip, state.clipIsBox, state.blends});
  } else if (IsName(subtype, "/Form")) {
    DrawForm(object, resources, state, depth, scan);
  }
}

bool IsNumberBelowOne(QPDFObjectHandle value) { return value.isNumber() && value.getNumericValue() < 1; }

// Whether a graphics state shows what is drawn under it otherwise than as it is: through a soft mask, a blend mode
// that mixes it with what lies below, or transparency.
bool IsBlending(QPDFObjectHandle state) {
  if (!state.isDictionary()) return false;
  QPDFObjectHandle mask = NodeKey(state, "/SMask"), blend = NodeKey(state, "/BM");
  const bool masks = !mask.isNull() && !IsName(mask, "/None");
  const bool mixes = !blend.isNull() && !IsName(blend, "/Normal") && !IsName(blend, "/Compatible");
  return masks || mixes || IsNumberBelowOne(NodeKey(state, "/ca")) || IsNumberBelowOne(NodeKey(state, "/CA"));
}

bool ScanIsOver(const DrawingScan& scan) {
  const PdfPageDrawing& drawing = scan.drawing;
  return drawing.tooComplex || drawing.drawsInlineImage || drawing.paintsAfter ||
         drawing.images.size() >= kImagesWorthCounting;
}

// The operators that place, clip and paint; the numbers and the name before each are its operands.
class ContentScan {
 public:
  ContentScan(QPDFObjectHandle resources, GraphicsState state, int depth, DrawingScan& scan)
      : resources_(resources), state_(state), depth_(depth), scan_(scan) {}

  void Operator(const std::string& word) {
    if (word == "q") Save();
    if (word == "Q") Restore();
    if (word == "cm" && numbers_.size() >= 6) {
      const double* m = &numbers_[numbers_.size() - 6];
      state_.ctm = Snapped(Then({m[0], m[1], m[2], m[3], m[4], m[5]}, state_.ctm));
    }
    if (word == "Tr" && !numbers_.empty()) state_.textMode = int(numbers_.back());
    if (word == "re" && numbers_.size() >= 4) AddBox(&numbers_[numbers_.size() - 4]);
    if (IsAmong(word, kPathBuildings) || word == "h") path_.onlyOneBox = false;
    if (word == "W" || word == "W*") path_.clips = true;
    if (IsAmong(word, kPathPaintings) || word == "n") EndPath(word != "n");
    if (IsAmong(word, kTextShowings) && !IsInvisibleTextMode(state_.textMode)) NotePaint(scan_);
    if (word == "BI") scan_.drawing.drawsInlineImage = true;
    if (word == "Do" && !name_.empty()) DrawXObject(name_, resources_, state_, depth_, scan_);
    if (word == "gs" && !name_.empty() && IsBlending(NodeKey(NodeKey(resources_, "/ExtGState"), name_))) {
      state_.blends = true;
    }
    numbers_.clear();
    name_.clear();
  }

  // An operator takes at most six numbers; a content that lists more before one only costs memory.
  void Number(double value) {
    if (numbers_.size() >= kMostOperands) numbers_.erase(numbers_.begin());
    numbers_.push_back(value);
  }
  void Name(const std::string& name) { name_ = name; }

 private:
  void Save() {
    if (saved_.size() >= kMaxSavedStates) scan_.drawing.tooComplex = true;
    saved_.push_back(state_);
  }

  void Restore() {
    if (saved_.empty()) return;
    state_ = saved_.back();
    saved_.pop_back();
  }

  void AddBox(const double* operands) {
    const PdfBox box{std::min(operands[0], operands[0] + operands[2]), std::min(operands[1], operands[1] + operands[3]),
                     std::max(operands[0], operands[0] + operands[2]),
                     std::max(operands[1], operands[1] + operands[3])};
    if (path_.started || !IsAxisAligned(state_.ctm)) path_.onlyOneBox = false;
    path_.box = Transformed(state_.ctm, box);
    path_.started = true;
  }

  void EndPath(bool paints) {
    if (paints) NotePaint(scan_);
    if (path_.clips) Clip(state_, path_.onlyOneBox ? path_.box : std::nullopt);
    path_ = {};
  }

  QPDFObjectHandle resources_;
  GraphicsState state_;
  std::vector<GraphicsState> saved_;
  PathSoFar path_;
  int depth_;
  DrawingScan& scan_;
  std::vector<double> numbers_;
  std::string name_;
};

void ScanContent(const std::string& content, QPDFObjectHandle resources, GraphicsState state, int depth,
                 DrawingScan& scan) {
  const auto source = std::make_shared<BufferInputSource>("page content", content);
  QPDFTokenizer tokenizer;
  tokenizer.allowEOF();  // else the end of the content reads as a bad token, again and again
  ContentScan operators(resources, state, depth, scan);
  while (!ScanIsOver(scan)) {
    const QPDFTokenizer::Token token = tokenizer.readToken(source, "page content", true);
    switch (token.getType()) {
      case QPDFTokenizer::tt_eof:
        return;
      case QPDFTokenizer::tt_integer:
      case QPDFTokenizer::tt_real:
        operators.Number(std::strtod(token.getValue().c_str(), nullptr));
        break;
      case QPDFTokenizer::tt_name:
        operators.Name(token.getValue());
        break;
      case QPDFTokenizer::tt_word:
        operators.Operator(token.getValue());
        break;
      default:
        break;
    }
  }
}

// Annotations that a reader draws over the page: one with an appearance of its own, or of a kind that readers draw
// from its entries, unless it is hidden. A link, a widget without appearance or a note's pop-up shows nothing there.
constexpr std::array<std::string_view, 12> kDrawnAnnotations{"/Square",    "/Circle",    "/Line",      "/Polygon",
                                                             "/PolyLine",  "/Ink",       "/FreeText",  "/Stamp",
                                                             "/Highlight", "/Underline", "/StrikeOut", "/Squiggly"};
constexpr int kHiddenAnnotationFlags = 2 | 32;  // hidden, and not to be viewed
constexpr int kMaxAnnotations = 1024;

bool ShowsAnnotation(QPDFObjectHandle annotation) {
  if (!annotation.isDictionary()) return false;
  QPDFObjectHandle flags = NodeKey(annotation, "/F"), subtype = NodeKey(annotation, "/Subtype");
  if (flags.isInteger() && (flags.getIntValue() & kHiddenAnnotationFlags) != 0) return false;
  if (IsName(subtype, "/Popup")) return false;
  const bool hasAppearance =
      NodeKey(NodeKey(annotation, "/AP"), "/N").isStream() || NodeKey(NodeKey(annotation, "/AP"), "/N").isDictionary();
  return hasAppearance || (subtype.isName() && IsAmong(subtype.getName(), kDrawnAnnotations));
}

bool ShowsAnnotations(QPDFObjectHandle page) {
  QPDFObjectHandle annotations = NodeKey(page, "/Annots");
  if (!annotations.isArray()) return false;
  if (annotations.getArrayNItems() > kMaxAnnotations) ReachPdfLimit();
  for (int i = 0; i < annotations.getArrayNItems(); ++i) {
    if (ShowsAnnotation(NodeItem(annotations, i))) return true;
  }
  return false;
}

std::vector<QPDFObjectHandle> ContentStreams(QPDFObjectHandle page) {
  QPDFObjectHandle contents = NodeKey(page, "/Contents");
  if (contents.isStream()) return {contents};
  std::vector<QPDFObjectHandle> streams;
  if (!contents.isArray()) return streams;
  if (contents.getArrayNItems() > kMaxContentStreams) ReachPdfLimit();
  for (int i = 0; i < contents.getArrayNItems(); ++i) {
    if (QPDFObjectHandle item = NodeItem(contents, i); item.isStream()) streams.push_back(item);
  }
  return streams;
}

}  // namespace

PdfBox Intersection(const PdfBox& one, const PdfBox& other) {
  return {std::max(one.left, other.left), std::max(one.bottom, other.bottom), std::min(one.right, other.right),
          std::min(one.top, other.top)};
}

std::optional<PdfBox> BoxOf(QPDFObjectHandle array) {
  if (!array.isRectangle()) return std::nullopt;
  const QPDFObjectHandle::Rectangle box = array.getArrayAsRectangle();
  return PdfBox{std::min(box.llx, box.urx), std::min(box.lly, box.ury), std::max(box.llx, box.urx),
                std::max(box.lly, box.ury)};
}

// A page's content may come in several streams, which part only between tokens.
PdfPageDrawing DescribePdfPageDrawing(PdfPage page) {
  DrawingScan scan;
  std::string content;
  for (QPDFObjectHandle stream : ContentStreams(page.dictionary)) content += DecodedContent(stream, scan) + "\n";
  ScanContent(content, page.resources, {}, 0, scan);
  if (!ScanIsOver(scan) && ShowsAnnotations(page.dictionary)) scan.drawing.paintsAfter = true;
  return std::move(scan.drawing);
}

}  // namespace qavlexo
