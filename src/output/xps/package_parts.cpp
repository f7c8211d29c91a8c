/*
 * Builds the XML that leads a reader through the package: from the root relationships to the
 * sequence, on to the document, and from there to each page. A page's own relationships name its
 * font and images. The links are plain part names, so a name changed in one place must change in
 * all. Values go into the attributes unescaped.
 */
#include "output/xps/package_parts.h"

#include "output/xps/markup.h"

namespace qavlexo {
namespace {

constexpr std::string_view kContentTypesNamespace = "http://schemas.openxmlformats.org/package/2006/content-types";
constexpr std::string_view kRelationshipsNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";

// Arrays rather than string views, since they have to turn into std::string without a cast.
constexpr char kSequencePart[] = "FixedDocumentSequence.fdseq";
constexpr char kDocumentPart[] = "Documents/1/FixedDocument.fdoc";

// The document refers to this folder as "Pages"; part names ignore case.
constexpr char kPagesFolder[] = "Documents/1/pages/";

struct ContentType {
  std::string_view extension;
  std::string_view type;
};

// Types go by extension alone, so a part with an extension that is not listed here would have
// none.
constexpr ContentType kContentTypes[] = {
    {"fdseq", "application/vnd.ms-package.xps-fixeddocumentsequence+xml"},
    {"rels", "application/vnd.openxmlformats-package.relationships+xml"},
    {"fdoc", "application/vnd.ms-package.xps-fixeddocument+xml"},
    {"fpage", "application/vnd.ms-package.xps-fixedpage+xml"},
    {"ttf", "application/vnd.ms-opentype"},
    {"jpg", "image/jpeg"},
};

// The root serves for both tags, so it must be a bare name; the children are finished markup.
std::string XmlDocument(const std::string& root, std::string_view xmlNamespace, const std::string& children) {
  return std::string(kXmlDeclaration) + '<' + root + XmlAttribute("xmlns", xmlNamespace) + '>' + children + "</" +
         root + '>';
}

std::string Relationship(std::string_view kind, const std::string& part, const std::string& id) {
  return "<Relationship" + XmlAttribute("Type", std::string(kXpsNamespace).append("/").append(kind)) +
         XmlAttribute("Target", '/' + part) + XmlAttribute("Id", id) + " />";
}

// The letter is needed because an XML id cannot start with a digit. The font takes Q0, which no
// image gets, as their numbers start at 1.
std::string RequiredResource(const std::string& part, int number) {
  return Relationship("required-resource", part, 'Q' + std::to_string(number));
}

std::string Relationships(const std::string& children) {
  return XmlDocument("Relationships", kRelationshipsNamespace, children);
}

}  // namespace

std::vector<XpsPart> BuildXpsSkeleton() {
  std::string defaults;
  for (const auto& [extension, type] : kContentTypes) {
    defaults += "<Default" + XmlAttribute("Extension", extension) + XmlAttribute("ContentType", type) + " />";
  }
  const std::string reference = "<DocumentReference" + XmlAttribute("Source", kDocumentPart) + " />";
  return {{"[Content_Types].xml", XmlDocument("Types", kContentTypesNamespace, defaults)},
          {kSequencePart, XmlDocument("FixedDocumentSequence", kXpsNamespace, reference)},
          {"_rels/.rels", Relationships(Relationship("fixedrepresentation", kSequencePart, "R1"))}};
}

// ZipXpsPackage overwrites the last entry when it adds to an archive, so this part must be the
// last of those it is given. The sources are relative to the document's own folder.
XpsPart BuildXpsDocument(int pageCount) {
  std::string pages;
  for (int page = 1; page <= pageCount; ++page) {
    pages += "<PageContent" + XmlAttribute("Source", "Pages/" + std::to_string(page) + ".fpage") + " />";
  }
  return {kDocumentPart, XmlDocument("FixedDocument", kXpsNamespace, pages)};
}

void AddXpsPageParts(XpsPage page, XpsPageNumbers numbers, const std::string& fontPart, std::vector<XpsPart>& parts) {
  std::string resources = RequiredResource(fontPart, 0);
  int imageNumber = numbers.firstImage;
  for (XpsPart& image : page.images) {
    // The name is read before the next line moves the image away.
    resources += RequiredResource(image.name, imageNumber++);
    parts.push_back(std::move(image));
  }
  const std::string name = std::to_string(numbers.page) + ".fpage";
  parts.push_back({kPagesFolder + name, std::move(page.markup)});
  // Relationships are looked for in a _rels folder beside their part: those of pages/3.fpage are
  // in pages/_rels/3.fpage.rels.
  parts.push_back({kPagesFolder + ("_rels/" + name + ".rels"), Relationships(resources)});
}

}  // namespace qavlexo
