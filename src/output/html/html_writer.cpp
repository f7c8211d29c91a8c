#include "output/html/html_writer.h"

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "imageio/jpeg_encoder.h"
#include "output/document_file.h"
#include "output/html/page_markup.h"
#include "output/pictures.h"
#include "output/reading_order.h"
#include "platform/folders.h"

namespace qavlexo {
namespace {

// The file is a row of complete HTML documents, each for a group of pages.
constexpr int kPagesPerGroup = 35;

constexpr std::string_view kHead =
    "<html> \r\n\r\n<head> \r\n<meta http-equiv=\"X-UA-Compatible\" content=\"IE=7\">\r\n"
    "<meta http-equiv=\"content-type\" content=\"text/html;charset=UTF-8\">\r\n"
    "<title></title>\r\n\r\n<style type=\"text/css\">";
constexpr std::string_view kVerticalWritingRule = "\r\n.vrti{writing-mode:tb-rl;width:1}";
constexpr std::string_view kHeadEnd = "\r\n\r\n</style>\r\n\r\n</head>\r\n\r\n<body>";
constexpr std::string_view kBodyOpening = "\r\n\r\n<div style=\"position:absolute;white-space:nowrap\">";
constexpr std::string_view kTail = "\r\n\r\n</div>\r\n\r\n</body>\r\n\r\n</html>";

// As of the last page written.
struct HtmlDocument {
  HtmlCounters counters;
  uint64_t fileBytes;
  uint64_t pictureBytes;
  uint64_t styleEnd;  // where the last group's rules end in the file
  // Opened with the first page, or with the first picture when it could not be then. Shared by the copies of the
  // record that a page makes.
  std::shared_ptr<const OwnFolder> pictureFolder;
  bool madePictureFolder;
  std::optional<FileStamp> folderStamp;  // after the last picture
  std::vector<FileStamp> pictureStamps;  // in the order of their numbers
};
HtmlDocument g_htmlDocument;

// Since the library was loaded, so a document's first group may be short.
uint64_t g_htmlPageCount;

std::string PictureFolderName(const std::string& path) {
  const std::string name = path.substr(FolderPrefix(path).size());
  return name.substr(0, name.rfind('.')) + '_';
}

std::string PictureFolder(const std::string& path) { return FolderPrefix(path) + PictureFolderName(path); }

HtmlPage BuildPage(const OutputTarget& target, const OutputPage& page, const HtmlCounters& counters) {
  HtmlPage html{target.language, page.resolution, Channels(page.image) == 3, counters};
  // Every line and table is placed by its rule, but what reads the body for its text, as a screen reader or a search
  // does, takes the tags in their order: each table stands where it is read among the blocks.
  // Only the tags move: the rules of the tables still stand after those of the pictures.
  std::string tableRules;
  const auto writeTable = [&](const PageTable& table) {
    std::swap(html.style, tableRules);
    WriteHtmlTable(table, html);
    std::swap(html.style, tableRules);
  };
  ForEachInReadingOrder(
      page.document, [&](const PageTextBlock& block) { WriteHtmlTextBlock(block, html); }, writeTable);
  WriteHtmlPictureRules(page.document.pictures, html);
  html.style += tableRules;
  WriteHtmlPictureTags(page.document.pictures, PictureFolderName(target.path), html);
  html.counters.pageTop += page.image.height;
  return html;
}

// Afterwards the style and the body, one after the other, are a complete document.
void MakeGroup(HtmlPage& html) {
  html.style.insert(0, html.language == LanguageId::kJapanese ? kVerticalWritingRule : "").insert(0, kHead);
  html.body.insert(0, kBodyOpening).insert(0, kHeadEnd).append(kTail);
}

// The picture files of one page, which go again at the end of the scope unless the page is written.
struct NewPictureFiles {
  ~NewPictureFiles() {
    if (kept || !folder) return;
    for (const std::string& name : names) DeleteFileIn(*folder, name);
    if (folderIsNew) RemoveOwnFolder(*folder);
    // The folder changed with the files that came and went, which were the document's own.
    if (g_htmlDocument.pictureFolder == folder) g_htmlDocument.folderStamp = StampOf(*folder);
  }

  std::shared_ptr<const OwnFolder> folder;
  bool folderIsNew = false;
  std::vector<std::string> names;
  bool kept = false;
  std::string refusal;  // of the folder
};

// The folder is the caller's own: one that another user owns or may write to could hold a link under a picture's name.
// Another writer of the same path, whose pictures would take the place of these, is told by the folder's stamp.
bool OpenPictureFolder(const OutputTarget& target, HtmlDocument& document, NewPictureFiles& files) {
  if (!document.pictureFolder) {
    OwnFolderOpening opening = MakeOrOpenOwnFolder(PictureFolder(target.path));
    if (!opening.folder) {
      files.refusal = "the picture folder " + PictureFolder(target.path) + ' ' + opening.refusal;
      return false;
    }
    document.pictureFolder = std::move(opening.folder);
    document.madePictureFolder = files.folderIsNew = opening.made;
    document.folderStamp = StampOf(*document.pictureFolder);
  }
  files.folder = document.pictureFolder;
  return true;
}

// Each picture replaces whatever was there under its name, an earlier document's picture or a link.
bool WritePicture(const OwnFolder& folder, const std::string& name, std::string_view jpeg,
                  std::vector<FileStamp>& stamps) {
  const std::optional<FileStamp> stamp = ReplaceFileIn(folder, name, jpeg);
  if (stamp) stamps.push_back(*stamp);
  return stamp.has_value();
}

WriterStatus PlaceHtmlPictures(const OutputTarget& target, const OutputPage& page, int64_t firstNumber,
                               HtmlDocument& document, NewPictureFiles& files) {
  for (int64_t number = firstNumber; const PictureBox& picture : page.document.pictures) {
    const std::string jpeg = CompressHalvedRegion(picture, page.image, CompressImageToJpeg, target.option.jpegQuality);
    if (jpeg.empty()) return WriterStatus::kFailed;
    document.pictureBytes += jpeg.size();
    if (ExceedsSizeLimit(document.fileBytes + document.pictureBytes, target.option)) return WriterStatus::kSizeLimit;
    if (!OpenPictureFolder(target, document, files)) {
      std::fprintf(stderr, "%s\n", files.refusal.c_str());
      return WriterStatus::kFailed;
    }
    const std::string name = HtmlPictureName(number++);
    if (!WritePicture(*files.folder, name, jpeg, document.pictureStamps)) return WriterStatus::kFailed;
    files.names.push_back(name);
  }
  if (!files.names.empty() && !FlushFolder(*document.pictureFolder)) return WriterStatus::kFailed;
  if (document.pictureFolder) document.folderStamp = StampOf(*document.pictureFolder);
  return WriterStatus::kOk;
}

// Nothing but this document's writer has added, removed or renamed a file in the picture folder since its last
// picture, nor put another folder in its place; with `eachPicture`, nothing has changed a picture either.
bool ArePicturesAsWritten(const HtmlDocument& document, bool eachPicture) {
  const OwnFolder* folder = document.pictureFolder.get();
  if (!folder) return true;
  if (!IsFolderAtItsPath(*folder) || StampOf(*folder) != document.folderStamp) return false;
  for (size_t number = 0; eachPicture && number < document.pictureStamps.size(); ++number) {
    if (StampIn(*folder, HtmlPictureName(number)) != document.pictureStamps[number]) return false;
  }
  return true;
}

}  // namespace

WriterStatus AppendHtmlPage(const OutputTarget& target, const OutputPage& page) {
  if (page.firstPage) g_htmlDocument = {};
  const HtmlDocument before = g_htmlDocument;
  // Before pictures are placed: another writer of the path would have its own under the same names.
  if (!page.firstPage &&
      (before.fileBytes == 0 || HasDocumentFileChanged(target.path) || !ArePicturesAsWritten(before, false))) {
    return WriterStatus::kFailed;
  }

  const bool startsGroup = page.firstPage || g_htmlPageCount % kPagesPerGroup == 0;
  HtmlPage html = BuildPage(target, page, before.counters);
  if (startsGroup) MakeGroup(html);
  HtmlDocument after = before;
  after.counters = html.counters;
  after.fileBytes = before.fileBytes + html.style.size() + html.body.size();
  after.styleEnd = (startsGroup ? before.fileBytes : before.styleEnd) + html.style.size();
  if (ExceedsSizeLimit(after.fileBytes + after.pictureBytes, target.option)) return WriterStatus::kSizeLimit;

  NewPictureFiles files;
  // The folder is there even for a document without pictures; a page without them needs none that can be used.
  if (page.firstPage) std::ignore = OpenPictureFolder(target, after, files);
  if (const auto status = PlaceHtmlPictures(target, page, before.counters.pictures, after, files); Failed(status)) {
    return status;
  }
  files.kept =
      startsGroup
          ? (page.firstPage ? ReplaceFile : AppendToFile)(target.path, html.style + html.body)
          : InsertIntoFile(target.path, {{before.styleEnd, html.style}, {before.fileBytes - kTail.size(), html.body}});
  if (!files.kept) return WriterStatus::kFailed;
  g_htmlDocument = after;
  ++g_htmlPageCount;
  return WriterStatus::kOk;
}

bool FinishHtmlDocument() { return ArePicturesAsWritten(g_htmlDocument, true); }

void RemoveHtmlPictures() {
  const OwnFolder* folder = g_htmlDocument.pictureFolder.get();
  if (!folder) return;
  for (size_t number = 0; number < g_htmlDocument.pictureStamps.size(); ++number) {
    const std::string name = HtmlPictureName(number);
    if (StampIn(*folder, name) == g_htmlDocument.pictureStamps[number]) DeleteFileIn(*folder, name);
  }
  if (g_htmlDocument.madePictureFolder) RemoveOwnFolder(*folder);
}

void ReleaseHtmlPictureFolder() { g_htmlDocument.pictureFolder.reset(); }

}  // namespace qavlexo
