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

struct DrawingScan {
  PdfPageDrawing drawing;
  size_t contentBytes = 0;
  int formsDrawn = 0;
};

std::string ContentOf(QPDFObjectHandle stream, DrawingScan& scan) {
  std::string content = DecodedContent(stream, kMaxContentBytes - scan.contentBytes);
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
  ScanContent(ContentOf(form, scan), own.isDictionary() ? own : resources, state, depth + 1, scan);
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

}  // namespace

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
  for (QPDFObjectHandle stream : ContentStreams(page.dictionary)) content += ContentOf(stream, scan) + "\n";
  ScanContent(content, page.resources, {}, 0, scan);
  if (!ScanIsOver(scan) && ShowsAnnotations(page.dictionary)) scan.drawing.paintsAfter = true;
  return std::move(scan.drawing);
}

}  // namespace qavlexo
