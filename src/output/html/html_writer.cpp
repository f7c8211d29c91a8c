#include "output/html/html_writer.h"

#include <vector>

#include "imageio/jpeg_encoder.h"
#include "output/document_file.h"
#include "output/html/page_markup.h"
#include "output/pictures.h"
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
  bool madePictureFolder;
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
  WriteHtmlTextBlocks(page.document.text, html);
  WriteHtmlPictureRules(page.document.pictures, html);
  WriteHtmlTables(page.document.tables, html);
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
    if (kept) return;
    for (const std::string& path : paths) DeletePathFile(path);
    if (folderIsNew) RemoveEmptyFolder(folder);
  }

  std::string folder;
  bool folderIsNew;
  std::vector<std::string> paths;
  bool kept;
};

WriterStatus PlaceHtmlPictures(const OutputTarget& target, const OutputPage& page, int64_t firstNumber,
                               HtmlDocument& document, NewPictureFiles& files) {
  for (int64_t number = firstNumber; const PictureBox& picture : page.document.pictures) {
    const std::string jpeg = CompressHalvedRegion(picture, page.image, CompressImageToJpeg, target.option.jpegQuality);
    if (jpeg.empty()) return WriterStatus::kFailed;
    document.pictureBytes += jpeg.size();
    if (ExceedsSizeLimit(document.fileBytes + document.pictureBytes, target.option)) return WriterStatus::kSizeLimit;
    const std::string path = files.folder + '/' + HtmlPictureName(number++);
    if (!ReplaceFile(path, jpeg)) return WriterStatus::kFailed;
    files.paths.push_back(path);
  }
  return WriterStatus::kOk;
}

}  // namespace

WriterStatus AppendHtmlPage(const OutputTarget& target, const OutputPage& page) {
  if (page.firstPage) g_htmlDocument = {};
  const HtmlDocument before = g_htmlDocument;
  // Before pictures are placed: another writer of the path would have its own under the same names.
  if (!page.firstPage && (before.fileBytes == 0 || HasDocumentFileChanged(target.path))) return WriterStatus::kFailed;

  const bool startsGroup = page.firstPage || g_htmlPageCount % kPagesPerGroup == 0;
  HtmlPage html = BuildPage(target, page, before.counters);
  if (startsGroup) MakeGroup(html);
  HtmlDocument after{.counters = html.counters,
                     .fileBytes = before.fileBytes + html.style.size() + html.body.size(),
                     .pictureBytes = before.pictureBytes,
                     .styleEnd = (startsGroup ? before.fileBytes : before.styleEnd) + html.style.size()};
  if (ExceedsSizeLimit(after.fileBytes + after.pictureBytes, target.option)) return WriterStatus::kSizeLimit;

  NewPictureFiles files{PictureFolder(target.path)};
  files.folderIsNew = page.firstPage && CreateFolder(files.folder);
  after.madePictureFolder = page.firstPage ? files.folderIsNew : before.madePictureFolder;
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

void RemoveHtmlPictures(const OutputTarget& target) {
  const std::string folder = PictureFolder(target.path);
  for (int64_t number = 0; number < g_htmlDocument.counters.pictures; ++number) {
    DeletePathFile(folder + '/' + HtmlPictureName(number));
  }
  if (g_htmlDocument.madePictureFolder) RemoveEmptyFolder(folder);
}

}  // namespace qavlexo
