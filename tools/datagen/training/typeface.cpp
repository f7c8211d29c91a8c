/*
 * Finds installed fonts by file name, opens them with FreeType, and turns characters into outlines
 * and outlines into ink. Loaded outlines are measured in parts of the em, so glyphs of different
 * fonts can be compared and joined before they are scaled. Rasterising expects pixels instead, so
 * the caller has to scale and place an outline in between.
 */
#include "training/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace qavlexo::training {
namespace {

// Where Debian's font packages put their files.
constexpr const char* kFontFolders[] = {"/usr/share/fonts", "/usr/share/texmf/fonts/opentype"};

// The key is the bare file name, so of two files with the same name the one visited last stays. A
// folder that does not exist yields an empty iteration rather than an exception.
std::map<std::string, std::string> ListInstalledFonts() {
  std::map<std::string, std::string> paths;
  for (const char* folder : kFontFolders) {
    std::error_code missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, missing)) {
      paths[entry.path().filename()] = entry.path();
    }
  }
  return paths;
}

}  // namespace

// Without points the extent stays inverted, with infinite bounds: left above right and bottom
// above top.
Extent ExtentOf(const Outline& outline) {
  Extent extent = {INFINITY, -INFINITY, INFINITY, -INFINITY};
  for (const Point& point : outline.points) {
    extent = {std::min(extent.left, point.x), std::max(extent.right, point.x), std::min(extent.bottom, point.y),
              std::max(extent.top, point.y)};
  }
  return extent;
}

void Append(Outline& outline, const Outline& other, float shiftX) {
  // Contour ends are indices into the points, so they must be shifted before the new points are
  // added. Behind an outline of 4 points, an end of 3 becomes 7.
  for (const short end : other.contourEnds) outline.contourEnds.push_back(short(end + outline.points.size()));
  for (const Point& point : other.points) outline.points.push_back({point.x + shiftX, point.y});
  outline.tags.insert(outline.tags.end(), other.tags.begin(), other.tags.end());
}

Typeface OpenTypeface(const Face& face) {
  // The folders are searched once, on the first call; the language makes other threads wait until
  // the list is complete.
  static const std::map<std::string, std::string> installed = ListInstalledFonts();
  const auto found = installed.find(face.file);
  if (found == installed.end()) throw std::runtime_error("the font " + face.file + " is not installed");
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType does not start");
  // Each typeface has a FreeType library of its own, so that threads printing different faces
  // share none. It is handed over at once, so that it is released if opening the font throws.
  Typeface typeface = {.library = {library, FT_Done_FreeType}};
  FT_Face opened = nullptr;
  if (FT_New_Face(library, found->second.c_str(), face.index, &opened) != 0) {
    throw std::runtime_error("cannot open the font " + face.file);
  }
  typeface.face = {opened, FT_Done_Face};
  typeface.isItalic = opened->style_flags & FT_STYLE_FLAG_ITALIC;
  return typeface;
}

std::optional<Outline> LoadOutline(const Typeface& typeface, char16_t code, Point thickening) {
  const FT_Face face = typeface.face.get();
  const FT_UInt glyph = FT_Get_Char_Index(face, code);
  if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) return std::nullopt;
  FT_Outline& source = face->glyph->outline;
  if (source.n_points < 3) return std::nullopt;

  // Thickening needs finer steps than the units of most fonts.
  constexpr int kRefinement = 16;
  // FreeType's matrices are in 16.16 fixed point, so this is a plain scaling by 16. In a font of
  // 1000 units per em, a thickening of 0.0025 would be cut from 2.5 units to 2; refined, it is
  // about 40 of 16000.
  const FT_Matrix refine = {kRefinement << 16, 0, 0, kRefinement << 16};
  FT_Outline_Transform(&source, &refine);
  const float em = float(face->units_per_EM) * kRefinement;
  FT_Outline_EmboldenXY(&source, FT_Pos(thickening.x * em), FT_Pos(thickening.y * em));

  // Copied, because the glyph slot belongs to the face and the next glyph loaded overwrites it.
  Outline outline = {.tags = {source.tags, source.tags + source.n_points},
                     .contourEnds = {source.contours, source.contours + source.n_contours}};
  for (int i = 0; i < source.n_points; ++i) {
    outline.points.push_back({float(source.points[i].x) / em, float(source.points[i].y) / em});
  }
  return outline;
}

InkImage Rasterise(const Typeface& typeface, const Outline& outline, int width, int height) {
  std::vector<FT_Vector> points;
  // FreeType counts 64 steps to the pixel here, so an x of 2.5 becomes 160.
  for (const Point& point : outline.points) points.push_back({FT_Pos(point.x * 64), FT_Pos(point.y * 64)});
  FT_Outline source = {.n_contours = short(outline.contourEnds.size()),
                       .n_points = short(points.size()),
                       .points = points.data(),
                       .tags = const_cast<char*>(outline.tags.data()),
                       .contours = const_cast<short*>(outline.contourEnds.data())};
  std::vector<uint8_t> coverage(width * height);
  // The positive pitch puts the top row first, which turns the outline's upward y into an image
  // that runs downwards.
  const FT_Bitmap target = {.rows = unsigned(height),
                            .width = unsigned(width),
                            .pitch = width,
                            .buffer = coverage.data(),
                            .num_grays = 256,
                            .pixel_mode = FT_PIXEL_MODE_GRAY};
  FT_Outline_Get_Bitmap(typeface.library.get(), &source, &target);
  InkImage image = {width, height, {coverage.begin(), coverage.end()}};
  for (float& ink : image.ink) ink *= 1.0f / 255;
  return image;
}

}  // namespace qavlexo::training
