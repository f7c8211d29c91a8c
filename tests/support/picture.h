#pragma once

#include <string>
#include <vector>

#include "base/image_view.h"

namespace qavlexo::test {

// Pixels that a test owns: grey, or red, green and blue side by side, rows back to back.
struct Picture {
  int width = 0;
  int height = 0;
  int channels = 1;
  std::vector<uint8_t> pixels;
};

Picture BlankPicture(int width, int height, uint8_t value = kPaper, int channels = 1);

// Of a grey picture.
ImageView View(Picture& picture);
ConstImageView View(const Picture& picture);

PageImage ImageOf(Picture& picture);

Picture ToGrey(const Picture& picture);

// Both set every channel to `value` and clip to the picture.
void FillBox(Picture& picture, BoxRect box, uint8_t value);
void OutlineBox(Picture& picture, BoxRect box, uint8_t value, int thickness = 1);

// Files go through ImageMagick, which takes the format from the extension; `options` are those of `convert`.
void SavePicture(const Picture& picture, const std::string& path, const std::string& options = "");
Picture LoadPicture(const std::string& path, int channels = 1, const std::string& options = "");
Picture Convert(const Picture& picture, const std::string& options);

}  // namespace qavlexo::test
