#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/language.h"
#include "base/work_arena.h"
#include "preprocess/preprocess.h"
#include "support/typeset.h"

namespace qavlexo::test {

// Sets up a work arena, and checks at the end that every block was given back.
class Arena {
 public:
  explicit Arena(size_t bytes = 10 << 20) : memory_(bytes), scope_(memory_), free_(WorkBytesLeft()) {}
  ~Arena() { EXPECT_EQ(WorkBytesLeft(), free_); }

 private:
  std::vector<std::byte> memory_;
  ScopedWorkArena scope_;
  size_t free_;
};

struct UsingLanguage {
  explicit UsingLanguage(LanguageId id) { SelectLanguage(id); }
  ~UsingLanguage() { SelectLanguage(LanguageId::kEnglish); }
};

inline std::string Prose(int repeats) {
  std::string text;
  for (int i = 0; i < repeats; ++i) {
    text += "Harbour pilots judge the weight of a vessel by the way it answers the tide, and quickly fix its berth. ";
  }
  return text;
}

// Ink with the given probability, else paper.
inline Picture Speckle(int width, int height, double density, unsigned seed = 1) {
  Picture picture = BlankPicture(width, height);
  std::mt19937 random(seed);
  for (uint8_t& pixel : picture.pixels) pixel = random() < density * random.max() ? kInk : kPaper;
  return picture;
}

inline Picture Noise(int width, int height, int channels = 1, unsigned seed = 1) {
  Picture picture = BlankPicture(width, height, 0, channels);
  std::mt19937 random(seed);
  for (uint8_t& pixel : picture.pixels) pixel = random();
  return picture;
}

// `tone` maps a pixel's grey and its place across the picture, 0 to 1, to a new grey.
template <class Tone>
Picture Toned(Picture picture, Tone tone) {
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = uint8_t(tone(picture.pixels[i], double(i % picture.width) / picture.width));
  }
  return picture;
}

inline double ToBilevel(int grey, double) { return grey < 128 ? 0 : 255; }

inline int InkIn(const Picture& picture, BoxRect box) {
  int ink = 0;
  const ConstImageView view = Crop(View(picture), box);
  for (int y = 0; y < view.height; ++y) ink += std::ranges::count(Row(view, y), kInk);
  return ink;
}

// Pixels that are plainly ink or plainly paper in `rendered` and the opposite in `bilevel`, per hundred of ink.
inline double PercentWrong(const Picture& rendered, const Picture& bilevel) {
  int ink = 0;
  int wrong = 0;
  for (size_t i = 0; i < rendered.pixels.size(); ++i) {
    ink += rendered.pixels[i] < 64;
    wrong += (rendered.pixels[i] < 64 && bilevel.pixels[i] != kInk) ||
             (rendered.pixels[i] > 240 && bilevel.pixels[i] != kPaper);
  }
  return 100.0 * wrong / ink;
}

inline std::vector<InclusiveBox> BoxesOf(const auto& records) { return {records.begin(), records.end()}; }

}  // namespace qavlexo::test
