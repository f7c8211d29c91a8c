// The pages of a PDF and what each draws. Every walk here is bounded by count and depth, since a hostile file can make
// its trees loop, nest without end or fan out to millions of entries.
#include "imageio/pdf/document.h"

#include <qpdf/BufferInputSource.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace qavlexo {
namespace {

// A tree of 128 pages, however it is built, needs far fewer nodes and levels than these.
constexpr int kMaxPageTreeDepth = 32;
constexpr int kMaxPageTreeNodes = 1024;

// The parser reads an object whole when it is first used, and one of millions of entries takes seconds. A node of the
// page tree, with its kids, its resources and its size, is a few kilobytes; this leaves room for the cross-references
// that may follow the last object.
constexpr qpdf_offset_t kMaxNodeBytes = 256 << 10;

// A scanned page draws its image, perhaps from inside a form, and may lay a text layer under it: a few hundred
// kilobytes of content at most.
constexpr size_t kMaxContentBytes = 4 << 20;
constexpr int kMaxFormDepth = 8;
constexpr int kMaxFormsDrawn = 64;

// Two images are enough to know that a page is no scan of one image.
constexpr size_t kImagesWorthCounting = 2;

// The most bytes that each object stored in the file may take: up to the next object, or to the end. An object kept in
// an object stream may take those of its stream.
using ObjectExtents = std::map<QPDFObjGen, qpdf_offset_t>;

ObjectExtents MeasureObjects(QPDF& document, qpdf_offset_t fileBytes) {
  const std::map<QPDFObjGen, QPDFXRefEntry> table = document.getXRefTable();
  std::vector<qpdf_offset_t> starts{fileBytes};
  for (const auto& [object, entry] : table) {
    if (entry.getType() == 1) starts.push_back(entry.getOffset());
  }
  std::sort(starts.begin(), starts.end());
  ObjectExtents extents;
  for (const auto& [object, entry] : table) {
    if (entry.getType() != 1) continue;
    const auto next = std::upper_bound(starts.begin(), starts.end(), entry.getOffset());
    extents[object] = (next == starts.end() ? fileBytes : *next) - entry.getOffset();
  }
  for (const auto& [object, entry] : table) {
    if (entry.getType() != 2) continue;
    const auto stream = extents.find(QPDFObjGen(entry.getObjStreamNumber(), 0));
    extents[object] = stream == extents.end() ? fileBytes : stream->second;
  }
  return extents;
}

struct PageTreeWalk {
  ObjectExtents extents;
  std::vector<PdfPage> pages;
  std::set<QPDFObjGen> seen;
  int nodes = 0;
  int maxPages = 0;
};

bool IsName(QPDFObjectHandle object, const std::string& name) { return object.isName() && object.getName() == name; }

QPDFObjectHandle KeyOf(QPDFObjectHandle dictionary, const std::string& key) {
  return dictionary.isDictionary() ? dictionary.getKey(key) : QPDFObjectHandle::newNull();
}

// Whether the object is read without reading more than a node's worth of the file. An object that the file does not
// hold is null, and costs nothing.
bool IsNodeSized(QPDFObjectHandle object, const PageTreeWalk& walk) {
  if (!object.isIndirect()) return true;
  const auto extent = walk.extents.find(object.getObjGen());
  return extent == walk.extents.end() || extent->second <= kMaxNodeBytes;
}

// A node that lists kids is an inner node, whatever its type says; an inner node without kids holds no page.
bool WalkPageTree(QPDFObjectHandle node, PdfPage inherited, int depth, PageTreeWalk& walk) {
  if (!IsNodeSized(node, walk) || !node.isDictionary()) return false;
  if (depth > kMaxPageTreeDepth || ++walk.nodes > kMaxPageTreeNodes) return false;
  if (node.isIndirect() && !walk.seen.insert(node.getObjGen()).second) return false;
  QPDFObjectHandle resources = node.getKey("/Resources"), box = node.getKey("/MediaBox"), kids = node.getKey("/Kids");
  if (!IsNodeSized(resources, walk) || !IsNodeSized(box, walk) || !IsNodeSized(kids, walk)) return false;
  if (resources.isDictionary()) inherited.resources = resources;
  if (box.isArray()) inherited.mediaBox = box;
  if (kids.isArray()) {
    for (int i = 0; i < kids.getArrayNItems(); ++i) {
      if (!WalkPageTree(kids.getArrayItem(i), inherited, depth + 1, walk)) return false;
    }
    return true;
  }
  if (IsName(node.getKey("/Type"), "/Pages")) return true;
  if (int(walk.pages.size()) >= walk.maxPages) return false;
  inherited.dictionary = node;
  walk.pages.push_back(inherited);
  return true;
}

// Keeps what a stream decodes to, and gives up past its limit.
class BoundedBuffer final : public Pipeline {
 public:
  BoundedBuffer(std::string& data, size_t limit) : Pipeline("page content", nullptr), data_(data), limit_(limit) {}

  void write(unsigned char const* bytes, size_t length) override {
    if (length > limit_ - data_.size()) throw std::length_error("page content beyond its limit");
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
  if (!piped || !filtered) throw std::runtime_error("page content that cannot be decoded");
  scan.contentBytes += content.size();
  return content;
}

void ScanContent(const std::string& content, QPDFObjectHandle resources, int depth, DrawingScan& scan);

void DrawXObject(const std::string& name, QPDFObjectHandle resources, int depth, DrawingScan& scan) {
  QPDFObjectHandle object = KeyOf(KeyOf(resources, "/XObject"), name);
  if (!object.isStream()) return;
  QPDFObjectHandle dictionary = object.getDict();
  QPDFObjectHandle subtype = dictionary.getKey("/Subtype");
  if (IsName(subtype, "/Image")) {
    scan.drawing.images.push_back(object);
  } else if (IsName(subtype, "/Form")) {
    if (depth >= kMaxFormDepth || ++scan.formsDrawn > kMaxFormsDrawn) {
      scan.drawing.tooComplex = true;
      return;
    }
    QPDFObjectHandle own = dictionary.getKey("/Resources");
    ScanContent(DecodedContent(object, scan), own.isDictionary() ? own : resources, depth + 1, scan);
  }
}

bool ScanIsOver(const DrawingScan& scan) {
  const PdfPageDrawing& drawing = scan.drawing;
  return drawing.tooComplex || drawing.drawsInlineImage || drawing.images.size() >= kImagesWorthCounting;
}

// Only the operators that draw a picture matter: `Do` of an image or a form, and an inline image.
void ScanContent(const std::string& content, QPDFObjectHandle resources, int depth, DrawingScan& scan) {
  const auto source = std::make_shared<BufferInputSource>("page content", content);
  QPDFTokenizer tokenizer;
  tokenizer.allowEOF();  // else the end of the content reads as a bad token, again and again
  QPDFTokenizer::Token previous;
  while (!ScanIsOver(scan)) {
    const QPDFTokenizer::Token token = tokenizer.readToken(source, "page content", true);
    if (token.getType() == QPDFTokenizer::tt_eof) return;
    if (token.isWord("BI")) scan.drawing.drawsInlineImage = true;
    if (token.isWord("Do") && previous.getType() == QPDFTokenizer::tt_name) {
      DrawXObject(previous.getValue(), resources, depth, scan);
    }
    previous = token;
  }
}

std::vector<QPDFObjectHandle> ContentStreams(QPDFObjectHandle page) {
  QPDFObjectHandle contents = page.getKey("/Contents");
  if (contents.isStream()) return {contents};
  std::vector<QPDFObjectHandle> streams;
  if (!contents.isArray()) return streams;
  for (int i = 0; i < contents.getArrayNItems(); ++i) {
    if (QPDFObjectHandle item = contents.getArrayItem(i); item.isStream()) streams.push_back(item);
  }
  return streams;
}

}  // namespace

std::optional<std::vector<PdfPage>> ListPdfPages(QPDF& document, uint64_t fileBytes, int maxPages) {
  PageTreeWalk walk{.extents = MeasureObjects(document, qpdf_offset_t(fileBytes)), .maxPages = maxPages};
  QPDFObjectHandle root = document.getTrailer().getKey("/Root");
  if (!IsNodeSized(root, walk) || !root.isDictionary()) return std::nullopt;
  if (!WalkPageTree(root.getKey("/Pages"), {}, 0, walk)) return std::nullopt;
  return std::move(walk.pages);
}

// A page's content may come in several streams, which part only between tokens.
PdfPageDrawing DescribePdfPageDrawing(PdfPage page) {
  DrawingScan scan;
  std::string content;
  for (QPDFObjectHandle stream : ContentStreams(page.dictionary)) content += DecodedContent(stream, scan) + "\n";
  ScanContent(content, page.resources, 0, scan);
  return std::move(scan.drawing);
}

}  // namespace qavlexo
