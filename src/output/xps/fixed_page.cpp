/*
 * Writes the markup of one page and collects the JPEG parts that it names. The page mode chooses
 * the images and the colour of the text. Each image gets its part name here, goes into the markup
 * under that name and is kept with it in the result, so the two always agree. Text blocks and
 * tables follow the images, because later elements are painted over earlier ones.
 */
#include "output/xps/fixed_page.h"

#include "imageio/jpeg_encoder.h"
#include "output/pictures.h"
#include "output/xps/languages.h"
#include "output/xps/markup.h"
#include "output/xps/page_text.h"

namespace qavlexo {
namespace {

// The first two digits are the opacity: 00 hides the text but leaves it in the page.
constexpr std::string_view kTransparent = "#00ffffff";
constexpr std::string_view kBlack = "#ff000000";

// A brush's Viewbox is measured at 96 dots per inch. It equals the pixels only for a stream that declares no
// resolution.
constexpr JpegEncoder kEncoder = CompressRowsToJpeg;

// The width and height are those of the JPEG, while the place is in pixels of the page. An empty
// JPEG marks a failed compression.
struct PlacedImage {
  std::string jpeg;
  int width, height;
  PageRect place;
};

// The Viewbox takes the whole JPEG and the Viewport stretches it over its place. A picture 400
// pixels wide at 200 dots per inch has a JPEG of 200 pixels, shown about 192 units wide.
std::string ImageMarkup(const std::string& part, const PlacedImage& image, int resolution) {
  const auto units = [=](int pixels) { return PixelsToXpsUnits(pixels, resolution); };
  const float left = units(image.place.left), top = units(image.place.top);
  const float right = units(image.place.right), bottom = units(image.place.bottom);
  const std::string otherCorners =
      XpsNumbers({right, top}) + ' ' + XpsNumbers({right, bottom}) + ' ' + XpsNumbers({left, bottom});
  return "<Canvas><Path><Path.Fill><ImageBrush" + XmlAttribute("ImageSource", '/' + part) +
         XmlAttribute("Viewbox", XpsNumbers({0, 0, float(image.width), float(image.height)})) +
         " ViewboxUnits=\"Absolute\"" + XmlAttribute("Viewport", XpsNumbers({left, top, right - left, bottom - top})) +
         " ViewportUnits=\"Absolute\" /></Path.Fill><Path.Data><PathGeometry><PathFigure" +
         XmlAttribute("StartPoint", XpsNumbers({left, top})) + " IsClosed=\"true\"><PolyLineSegment" +
         XmlAttribute("Points", otherCorners) + " /></PathFigure></PathGeometry></Path.Data></Path></Canvas>";
}

std::vector<PlacedImage> PlaceXpsPageImage(const OutputPage& page, int quality) {
  const PageImage& image = page.image;
  return {{CompressWholeImage(image, kEncoder, quality), image.width, image.height, WholePage(image)}};
}

std::vector<PlacedImage> PlaceXpsPictures(const OutputPage& page, int quality) {
  // Before any picture is compressed: the text is set again in black, and would otherwise show
  // twice.
  EraseTextFromImage(page.document, page.image);
  std::vector<PlacedImage> images;
  for (const PictureBox& box : page.document.pictures) {
    // A picture that is one pixel thin has none left when it is halved.
    if (HalvedRegionBytes(box, page.image) == 0) continue;
    // The sizes are halved as integers, so a box 401 pixels wide declares 200.
    images.push_back({CompressHalvedRegion(box, page.image, kEncoder, quality), Width(box) / 2, Height(box) / 2, box});
  }
  return images;
}

std::string StartTag(const OutputPage& page, LanguageId language) {
  const auto side = [&](int pixels) { return XpsNumbers({PixelsToXpsUnits(pixels, page.resolution)}); };
  return "<FixedPage" + XmlAttribute("Width", side(page.image.width)) +
         XmlAttribute("Height", side(page.image.height)) + XmlAttribute("xmlns", kXpsNamespace) +
         XmlAttribute("xml:lang", FindXpsLanguage(language).tag) + '>';
}

}  // namespace

std::optional<XpsPage> WriteXpsFixedPage(const OutputTarget& target, const OutputPage& page, XpsPageNumbers numbers,
                                         const std::string& fontPart) {
  const bool setOut = target.option.pageMode == QAVLEXO_PAGE_TEXT_AND_PICTURES;
  XpsPage result{std::string(kXmlDeclaration) + StartTag(page, target.language)};
  for (PlacedImage& image : (setOut ? PlaceXpsPictures : PlaceXpsPageImage)(page, target.option.jpegQuality)) {
    // One failed image gives up the whole page.
    if (image.jpeg.empty()) return std::nullopt;
    // The count grows with each image kept: page 3 with first image 5 gets Resources/1_3_5.jpg,
    // then Resources/1_3_6.jpg.
    const std::string part = "Resources/1_" + std::to_string(numbers.page) + '_' +
                             std::to_string(numbers.firstImage + result.images.size()) + ".jpg";
    result.markup += ImageMarkup(part, image, page.resolution);
    result.images.push_back({part, std::move(image.jpeg)});
  }
  const XpsTextStyle style{target.language, page.resolution, setOut ? kBlack : kTransparent, '/' + fontPart};
  WriteXpsTextBlocks(page.document.text.blocks, style, result.markup);
  WriteXpsTables(page.document.tables, style, result.markup);
  result.markup += "</FixedPage>";
  return result;
}

}  // namespace qavlexo
