// Makes the bitmap that the engine would hand to a classifier for a given piece of text.
#pragma once

#include <optional>
#include <string>

#include "training/scanning.h"

namespace qavlexo::training {

constexpr int kJunkLabel = -1;

// Where a worn letter of fine hairlines has come apart from its stem.
enum class Joint { kWhole, kAfterFirstStem, kBeforeLastStem };

struct Subject {
  std::u16string text;  // Several characters are set so tight that they touch.
  GlyphKind kind = GlyphKind::kTrue;
  int label = kJunkLabel;  // The class.
  LanguageId language = LanguageId::kEnglish;
  LanguageMask enabled{};
  float severity = 0;       // Of the wear.
  float inkSpread = 0.01f;  // The most that strokes gain in width at severity 1, in ems.
  bool isBroken = false;    // Its hairlines have failed.
  Joint severed = Joint::kWhole;
  float distortion = 0;  // 1 strays from the face about as far as its relatives do.
  // The character whose columns are cut out, or -1 for all; and the shares of that width lost on each side.
  int focus = -1;
  float lostLeft = 0;
  float lostRight = 0;
  float lostTop = 0;  // The shares of its height lost above and below.
  float lostBottom = 0;
  int quarterTurns = 0;
  // A typewriter's key strikes as hard as it was hit: its strokes gain this much in width, in ems, and one side of
  // the letter takes up to this share more ink than the middle, the other as much less, where the slug met the paper
  // askew.
  float strikeSpread = 0;
  float strikeTilt = 0;
};

// Cropped to its ink. Empty when the face lacks a character, or the wear has left nothing fit to read.
std::optional<Bitmap> Print(const Typeface& typeface, const Subject& subject, Random& random);

}  // namespace qavlexo::training
