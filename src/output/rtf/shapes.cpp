// Each image is the content of a text box without a border, behind the text.
#include "imageio/jpeg_encoder.h"
#include "output/markup.h"
#include "output/pictures.h"
#include "output/rtf/rtf_page.h"

namespace qavlexo {
namespace {

// The shape type makes a text box, and fBehindDocument keeps it under the text of the page.
constexpr std::string_view kShapeProperties =
    R"({\sp{\sn shapeType}{\sv 202}}{\sp{\sn fLine}{\sv FALSE}}{\sp{\sn fIsBullet}{\sv TRUE}})"
    R"({\sp{\sn fBehindDocument}{\sv 1}}{\sp{\sn posrelh}{\sv 0}}{\sp{\sn posrelv}{\sv 0}})";

// In twips.
struct ShapePlace {
  int left, top, right, bottom;
  int pictureWidth, pictureHeight;
};

// Two digits a byte, the high half first, so 0xD8 becomes d8. Taking each byte as uint8_t keeps
// values from 0x80 up from becoming negative indexes.
void AppendHex(std::string& text, std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  text.reserve(text.size() + 2 * bytes.size());
  for (const uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
}

bool AppendRtfPictureShape(const PageImage& image, PageRect region, int quality, const ShapePlace& place,
                           RtfPage& page) {
  // Compressed before anything is written, so a failure adds nothing to the page.
  const std::string jpeg = CompressHalvedRegion(region, image, CompressImageToJpeg, quality);
  if (jpeg.empty()) return false;
  AppendMarkup(page.text, R"({\shp{\*\shpinst\shpleft)", place.left, "\\shptop", place.top, "\\shpright", place.right,
               "\\shpbottom", place.bottom, "\\shpwr3", kShapeProperties, R"({\shptxt{\pict\jpegblip\picwgoal)",
               place.pictureWidth, "\\pichgoal", place.pictureHeight);
  AppendHex(page.text, jpeg);
  // Closes \pict, \shptxt, \shpinst and \shp, in that order.
  page.text += "}}}}";
  return true;
}

// The frame is wider than the picture by the inset on each side, so that the content lands on the
// picture's own place. Positions of 1439 and 2879 twips give a frame from 1339 to 2979 around a
// picture 1440 wide.
ShapePlace PlaceOfPicture(const PictureBox& picture, const RtfPage& page) {
  constexpr int kInset = 100;  // a text box keeps its content away from its sides
  const auto position = [&](int pixels) { return int(PixelsToTwips(pixels, page.resolution) - 1); };
  const int left = position(picture.left), right = position(picture.right);
  const int top = position(picture.top), bottom = position(picture.bottom);
  return {left - kInset, top - kInset, right + kInset, bottom + kInset, right - left, bottom - top};
}

}  // namespace

bool PlaceRtfPageImage(const PageImage& image, int quality, RtfPage& page) {
  // Off the paper by the text box's inset.
  constexpr int kLeft = -141, kTop = -101;
  const int width = Twips(page, image.width);
  const int height = Twips(page, image.height);
  return AppendRtfPictureShape(image, WholePage(image), quality, {kLeft, kTop, width - 1, height - 1, width, height},
                               page);
}

// Stops at the first picture that fails; the shapes before it stay in the page's text. Without
// pictures it succeeds.
bool PlaceRtfPictures(const PageImage& image, std::span<const PictureBox> pictures, int quality, RtfPage& page) {
  return std::ranges::all_of(pictures, [&](const PictureBox& picture) {
    return AppendRtfPictureShape(image, picture, quality, PlaceOfPicture(picture, page), page);
  });
}

}  // namespace qavlexo
