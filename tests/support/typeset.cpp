/*
 * Draws Pango text into a Picture, reports where each line and character lies, and scores
 * recognised text against the truth. DrawText records the text on an unbounded cairo surface,
 * rasterises just the inked part that falls on the picture and blends it in. The boxes come from
 * the same layout but not from the pixels, so text outside the picture is still measured in full.
 * TextAccuracy is independent of the drawing.
 */
#include "support/typeset.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <numeric>
#include <sstream>
#include <utility>

#include "platform/unicode.h"

namespace qavlexo::test {
namespace {

// Ties a C object to the function that releases it, so every return path frees it.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

Owned<PangoLayout> LayOut(cairo_t* canvas, const std::string& markup, const TextStyle& style) {
  Owned<PangoLayout> layout(pango_cairo_create_layout(canvas), [](PangoLayout* done) { g_object_unref(done); });
  PangoContext* context = pango_layout_get_context(layout.get());
  const Owned<cairo_font_options_t> options(cairo_font_options_create(), cairo_font_options_destroy);
  // Without hinting, outlines are not snapped to the pixel grid, so letter shapes do not depend on
  // the resolution's rounding.
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, options.get());
  pango_cairo_context_set_resolution(context, style.dpi);
  pango_context_set_language(context, pango_language_from_string(style.language.c_str()));
  if (style.vertical) pango_context_set_base_gravity(context, PANGO_GRAVITY_EAST);

  const Owned<PangoFontDescription> font(pango_font_description_from_string(style.font.c_str()),
                                         pango_font_description_free);
  pango_layout_set_font_description(layout.get(), font.get());
  // Pango counts in units of 1/1024 pixel, and -1 turns wrapping off.
  pango_layout_set_width(layout.get(), style.width > 0 ? style.width * PANGO_SCALE : -1);
  pango_layout_set_justify(layout.get(), style.justify);
  pango_layout_set_line_spacing(layout.get(), float(style.lineSpacing));
  // With ligatures on, a pair such as "fi" could form one cluster, and MeasureLines, which records
  // one character for each cluster, would lose the second letter.
  pango_layout_set_markup(layout.get(), ("<span font_features='liga=0'>" + markup + "</span>").c_str(), -1);
  return layout;
}

BoxRect ToBox(PangoRectangle ink, int x, int y) {
  // The second argument rounds each edge to the nearest pixel: ink from 1500 to 2600 units covers
  // pixels 1 to 3.
  pango_extents_to_pixels(nullptr, &ink);
  return MakeBoxRect(x + ink.x, x + ink.x + ink.width, y + ink.y, y + ink.y + ink.height);
}

std::vector<TypesetLine> MeasureLines(PangoLayout* layout, int x, int y) {
  const char* text = pango_layout_get_text(layout);
  const Owned<PangoLayoutIter> place(pango_layout_get_iter(layout), pango_layout_iter_free);
  std::vector<TypesetLine> lines;
  const PangoLayoutLine* current = nullptr;
  do {
    // A null run marks the end of a line. In a do-while loop, continue still evaluates the
    // condition, so the iterator moves on. A line without any run gets no entry.
    if (!pango_layout_iter_get_run_readonly(place.get())) continue;
    PangoRectangle ink;
    if (const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(place.get()); line != current) {
      pango_layout_iter_get_line_extents(place.get(), &ink, nullptr);
      lines.push_back({ToBox(ink, x, y), std::string(text + line->start_index, line->length)});
      current = line;
    }
    pango_layout_iter_get_cluster_extents(place.get(), &ink, nullptr);
    // The iterator's index is a byte offset into the text without its markup; only the first
    // character of the cluster is kept.
    const auto code = char16_t(g_utf8_get_char(text + pango_layout_iter_get_index(place.get())));
    lines.back().chars.push_back({ToBox(ink, x, y), code});
  } while (pango_layout_iter_next_cluster(place.get()));
  return lines;
}

// Lays premultiplied ARGB pixels over the picture, their corner at the corner of `area`.
void Blend(Picture& picture, BoxRect area, cairo_surface_t* ink) {
  // Cairo requires a flush before its pixels are read directly. `area` must already lie within the
  // picture, as InkArea ensures.
  cairo_surface_flush(ink);
  for (int y = 0; y < Height(area); ++y) {
    const auto* source = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(ink) +
                                                           ptrdiff_t{y} * cairo_image_surface_get_stride(ink));
    uint8_t* target = &Row(ImageOf(picture), area.top + y)[area.left * picture.channels];
    for (int x = 0; x < Width(area); ++x, target += picture.channels) {
      const uint32_t pixel = source[x];
      if (pixel == 0) continue;
      for (int channel = 0; channel < picture.channels; ++channel) {
        // Grey takes the green byte; colour takes red, green and blue at shifts 16, 8 and 0.
        const int shift = picture.channels == 1 ? 8 : 16 - 8 * channel;
        // The ink is already multiplied by its alpha, so only the background is scaled: black at
        // alpha 128 over 255 gives 0 + 255 * 127 / 255 = 127.
        target[channel] = (pixel >> shift & 255) + target[channel] * (255 - (pixel >> 24)) / 255;
      }
    }
  }
}

BoxRect InkArea(cairo_surface_t* recording, const Picture& picture) {
  double x, y, width, height;
  cairo_recording_surface_ink_extents(recording, &x, &y, &width, &height);
  // The margins make up for the cut to whole numbers: ink from 10.4 to 15.7 gives columns 9 to 17.
  return Intersection(MakeBoxRect(int(x) - 1, int(x + width) + 2, int(y) - 1, int(y + height) + 2),
                      MakeBoxRect(0, picture.width, 0, picture.height));
}

std::u16string WithSingleSpaces(const std::string& text) {
  std::istringstream words(text);
  std::string joined;
  for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
  std::u16string units = ToUtf16(joined);
  std::erase(units, u'\uFEFF');
  return units;
}

}  // namespace

std::vector<TypesetLine> DrawText(Picture& picture, int x, int y, const std::string& markup, const TextStyle& style) {
  const Owned<cairo_surface_t> recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr),
                                         cairo_surface_destroy);
  const Owned<cairo_t> canvas(cairo_create(recording.get()), cairo_destroy);
  const Owned<PangoLayout> layout = LayOut(canvas.get(), markup, style);
  // Moving before turning makes x, y the centre of the rotation. Cairo's y axis points down, so
  // positive angles turn clockwise.
  cairo_translate(canvas.get(), x, y);
  cairo_rotate(canvas.get(), (style.tiltDegrees + (style.vertical ? 90 : 0)) * std::numbers::pi / 180);
  pango_cairo_show_layout(canvas.get(), layout.get());

  if (const BoxRect area = InkArea(recording.get(), picture); !IsEmpty(area)) {
    const Owned<cairo_surface_t> ink(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width(area), Height(area)),
                                     cairo_surface_destroy);
    const Owned<cairo_t> painter(cairo_create(ink.get()), cairo_destroy);
    cairo_set_source_surface(painter.get(), recording.get(), -area.left, -area.top);
    cairo_paint(painter.get());
    Blend(picture, area, ink.get());
  }
  return MeasureLines(layout.get(), x, y);
}

double TextAccuracy(const std::string& truth, const std::string& text) {
  const std::u16string wanted = WithSingleSpaces(truth);
  // One row of the edit distance table: entry i is the cost of turning the text read so far into
  // the first i characters of the truth.
  std::vector<int> distances(wanted.size() + 1);
  std::iota(distances.begin(), distances.end(), 0);
  for (const char16_t code : WithSingleSpaces(text)) {
    int diagonal = distances[0]++;
    for (size_t i = 1; i < distances.size(); ++i) {
      const int best = std::min({distances[i] + 1, distances[i - 1] + 1, diagonal + (wanted[i - 1] != code)});
      // The old entry is the diagonal neighbour of the next column, so it is saved as it is
      // overwritten.
      diagonal = std::exchange(distances[i], best);
    }
  }
  // "cut" for "cat" is one edit in three, or 66.7. Many extra characters would go below 0, hence
  // the floor; an empty truth divides by 1, so empty text scores 100.
  return std::max(0.0, 100 - 100.0 * distances.back() / double(std::max<size_t>(wanted.size(), 1)));
}

}  // namespace qavlexo::test
