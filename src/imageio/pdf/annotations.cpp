#include <algorithm>
#include <array>
#include <string_view>

#include "imageio/pdf/document.h"

namespace qavlexo {
namespace {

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
  return hasAppearance || (subtype.isName() && std::find(kDrawnAnnotations.begin(), kDrawnAnnotations.end(),
                                                         subtype.getName()) != kDrawnAnnotations.end());
}

}  // namespace

bool ShowsAnnotations(QPDFObjectHandle page) {
  QPDFObjectHandle annotations = NodeKey(page, "/Annots");
  if (!annotations.isArray()) return false;
  if (annotations.getArrayNItems() > kMaxAnnotations) ReachPdfLimit();
  for (int i = 0; i < annotations.getArrayNItems(); ++i) {
    if (ShowsAnnotation(NodeItem(annotations, i))) return true;
  }
  return false;
}

}  // namespace qavlexo
