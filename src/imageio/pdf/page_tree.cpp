// The pages of a PDF in the order of its tree. The walk is bounded by count and depth, since a hostile file can make
// its tree loop, nest without end or fan out to millions of kids, and every node is read within a node's limits.
#include <set>

#include "imageio/pdf/document.h"

namespace qavlexo {
namespace {

// A tree of 128 pages, however it is built, needs far fewer nodes and levels than these.
constexpr int kMaxPageTreeDepth = 32;
constexpr int kMaxPageTreeNodes = 1024;

struct PageTreeWalk {
  std::vector<PdfPage> pages;
  std::set<QPDFObjGen> seen;
  int nodes = 0;
  int found = 0;  // pages, also past the most that are kept
  int maxPages = 0;
};

// What a node gives the pages below it, unless they have their own.
void Inherit(QPDFObjectHandle node, PdfPage& inherited) {
  if (QPDFObjectHandle resources = NodeKey(node, "/Resources"); resources.isDictionary()) {
    inherited.resources = resources;
  }
  if (QPDFObjectHandle box = NodeKey(node, "/MediaBox"); box.isArray()) inherited.mediaBox = box;
  if (QPDFObjectHandle box = NodeKey(node, "/CropBox"); box.isArray()) inherited.cropBox = box;
  if (QPDFObjectHandle rotate = NodeKey(node, "/Rotate"); rotate.isNumber()) inherited.rotate = rotate;
}

// A node that lists kids is an inner node, whatever its type says; an inner node without kids holds no page.
bool WalkPageTree(QPDFObjectHandle node, PdfPage inherited, int depth, PageTreeWalk& walk) {
  node = ReadNode(node);
  if (!node.isDictionary()) return false;
  if (depth > kMaxPageTreeDepth || ++walk.nodes > kMaxPageTreeNodes) return false;
  if (node.isIndirect() && !walk.seen.insert(node.getObjGen()).second) return false;
  Inherit(node, inherited);
  if (QPDFObjectHandle kids = NodeKey(node, "/Kids"); kids.isArray()) {
    for (int i = 0; i < kids.getArrayNItems(); ++i) {
      if (!WalkPageTree(kids.getArrayItem(i), inherited, depth + 1, walk)) return false;
    }
    return true;
  }
  if (IsName(NodeKey(node, "/Type"), "/Pages")) return true;
  if (++walk.found > walk.maxPages) return false;
  inherited.dictionary = node;
  walk.pages.push_back(inherited);
  return true;
}

}  // namespace

std::optional<std::vector<PdfPage>> ListPdfPages(QPDF& document, int maxPages, int& found) {
  PageTreeWalk walk{.maxPages = maxPages};
  QPDFObjectHandle root = ReadNode(document.getTrailer().getKey("/Root"));
  const bool listed = root.isDictionary() && WalkPageTree(root.getKey("/Pages"), {}, 0, walk);
  found = walk.found;
  if (!listed) return std::nullopt;
  return std::move(walk.pages);
}

}  // namespace qavlexo
