// Which glyphs a recipe calls for, and the printing of them in all of its faces.
#pragma once

#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "training/jobs.h"
#include "training/printing.h"

namespace qavlexo::training {

// Gives the subjects for one face, whose weight multiplies their number.
using Syllabus = std::function<std::vector<Subject>(const Recipe&, float weight, Random&)>;

// Every character as often as its frequency says, and the junk; distorted, and worn to all degrees.
std::vector<Subject> TrainingSubjects(const Recipe& recipe, float weight, Random& random);

// Every common character of every language equally often, undistorted, half of them clean; and the junk.
std::vector<Subject> TestSubjects(const Recipe& recipe, float weight, Random& random);

// Prints the subjects of one face, and shows each bitmap to `visit`.
void PrintFace(const Recipe& recipe, const Face& face, const Syllabus& syllabus,
               const std::function<void(const Subject&, ConstImageView)>& visit);

// `describe` turns a subject and its bitmap into a std::optional<Sample>, on any thread.
template <class Sample>
std::vector<Sample> CollectSamples(const Recipe& recipe, const std::vector<Face>& faces, const Syllabus& syllabus,
                                   const auto& describe) {
  SelectLanguage(recipe.characters.at(0).languages.at(0));
  std::vector<std::vector<Sample>> byFace(faces.size());
  RunJobs(faces.size(), [&](size_t face) {
    PrintFace(recipe, faces[face], syllabus, [&](const Subject& subject, ConstImageView glyph) {
      if (std::optional<Sample> sample = describe(subject, glyph)) byFace[face].push_back(*sample);
    });
  });
  size_t total = 0;
  for (const std::vector<Sample>& some : byFace) total += some.size();
  std::vector<Sample> samples;
  samples.reserve(total);
  for (std::vector<Sample>& some : byFace) {
    samples.insert(samples.end(), some.begin(), some.end());
    some = std::vector<Sample>();
  }
  return samples;
}

}  // namespace qavlexo::training
