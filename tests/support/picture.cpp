/*
 * Makes, fills and converts the raw 8-bit pictures that the other test helpers draw on. Drawing
 * reaches the pixels through ImageOf, which lends the vector's memory without copying it. Traffic
 * with the disk passes through ImageMagick's convert, with binary netpbm as the form both sides
 * share, so no image codec is needed here.
 */
#include "support/picture.h"

#include <sstream>

#include "support/commands.h"
#include "support/folders.h"

namespace qavlexo::test {
namespace {

void WriteNetpbm(const Picture& picture, const std::string& path) {
  std::ostringstream file;
  // The single newline after 255 ends the header; the very next byte is already the first pixel.
  file << (picture.channels == 1 ? "P5 " : "P6 ") << picture.width << ' ' << picture.height << " 255\n";
  file.write(reinterpret_cast<const char*>(picture.pixels.data()), picture.pixels.size());
  WriteFile(path, file.str());
}

}  // namespace

Picture BlankPicture(int width, int height, uint8_t value, int channels) {
  return {width, height, channels, std::vector<uint8_t>(size_t(width) * height * channels, value)};
}

ImageView View(Picture& picture) { return PackedView(picture.pixels.data(), picture.width, picture.height); }
ConstImageView View(const Picture& picture) { return PackedView(picture.pixels.data(), picture.width, picture.height); }

// The result points into picture.pixels, so it must not outlive that vector or a reallocation of
// it.
PageImage ImageOf(Picture& picture) {
  return {picture.pixels.data(), picture.width, picture.height, picture.width * picture.channels, 8 * picture.channels};
}

Picture ToGrey(const Picture& picture) {
  if (picture.channels == 1) return picture;
  Picture grey = BlankPicture(picture.width, picture.height);
  for (size_t i = 0; i < grey.pixels.size(); ++i) {
    const uint8_t* rgb = &picture.pixels[3 * i];
    // The weights add up to 1000, so white stays 255; pure red gives 299 * 255 / 1000 = 76,
    // rounded down.
    grey.pixels[i] = (299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2]) / 1000;
  }
  return grey;
}

void FillBox(Picture& picture, BoxRect box, uint8_t value) {
  box = Intersection(box, MakeBoxRect(0, picture.width, 0, picture.height));
  if (IsEmpty(box)) return;
  for (int y = box.top; y < box.bottom; ++y) {
    // Offset and length count bytes, not pixels: in colour, a box from column 2 up to but not
    // including 5 is 9 bytes from byte 6.
    std::fill_n(&Row(ImageOf(picture), y)[box.left * picture.channels], Width(box) * picture.channels, value);
  }
}

void OutlineBox(Picture& picture, BoxRect box, uint8_t value, int thickness) {
  // The strips grow inwards from the edges of the box. Each is clipped by itself, so a side beyond
  // the picture vanishes instead of moving to the picture's edge.
  FillBox(picture, MakeBoxRect(box.left, box.right, box.top, box.top + thickness), value);
  FillBox(picture, MakeBoxRect(box.left, box.right, box.bottom - thickness, box.bottom), value);
  FillBox(picture, MakeBoxRect(box.left, box.left + thickness, box.top, box.bottom), value);
  FillBox(picture, MakeBoxRect(box.right - thickness, box.right, box.top, box.bottom), value);
}

void SavePicture(const Picture& picture, const std::string& path, const std::string& options) {
  const TempFolder folder;
  WriteNetpbm(picture, folder / "picture.pnm");
  OutputOf("convert " + Quote(folder / "picture.pnm") + ' ' + options + ' ' + Quote(path));
}

Picture LoadPicture(const std::string& path, int channels, const std::string& options) {
  const std::string format = channels == 1 ? " -depth 8 pgm:-" : " -depth 8 ppm:-";
  const std::string file = OutputOf("convert " + Quote(path) + ' ' + options + format);
  Picture picture{.channels = channels};
  std::istringstream header(file.substr(2, 4096));
  for (std::string comment; (header >> std::ws).peek() == '#';) std::getline(header, comment);
  header >> picture.width >> picture.height;
  // The pixels are counted back from the end, so the maximum value and the white space after it
  // need no parsing: a colour picture of 4 by 2 is the last 24 bytes.
  picture.pixels.assign(file.end() - ptrdiff_t{picture.width} * picture.height * channels, file.end());
  return picture;
}

// The size is read back from the converted stream, so `options` may resize or turn the picture;
// the channel count stays that of the input.
Picture Convert(const Picture& picture, const std::string& options) {
  const TempFolder folder;
  WriteNetpbm(picture, folder / "picture.pnm");
  return LoadPicture(folder / "picture.pnm", picture.channels, options);
}

}  // namespace qavlexo::test
