/*
 * Turns a recipe into a list of subjects, each describing one glyph to print, and then prints that
 * list in one face. Letters and junk are drawn first and the wear is laid over the finished list,
 * so that it reaches both alike. One generator, seeded from the face, runs through the choice of
 * subjects, the typewriter strikes and the printing, so adding, dropping or moving a draw changes
 * what comes after it.
 */
#include "training/samples.h"

#include <algorithm>

namespace qavlexo::training {
namespace {

// Pairs that are, to all appearances, one real letter or a broken one.
constexpr std::u16string_view kPairsLikeLetters[] = {u"rn", u"ri", u"in", u"ni", u"cl", u"vv", u"VV", u"ьі", u"ЬІ"};

Subject TrueSubject(const Character& character, LanguageId language) {
  return {.text = {character.code},
          .label = character.classIndex,
          .language = language,
          .enabled = EnabledMask({language})};
}

// As when the segmenter has cut it from a touching neighbour, a little beside the joint.
void CutFromNeighbour(Subject& subject, Random& random) {
  const char16_t neighbour = Pick(random, std::u16string_view(u"aehlnrstu"));
  const bool isOnLeft = Chance(random, 0.5f);
  // With "n" to the left of "m" the text becomes "nm", the focus moves to index 1, and the loss
  // falls on the left, where the two touch. The loss may be slightly negative, so the cut can fall
  // on either side of the joint.
  subject.text.insert(isOnLeft ? 0 : 1, 1, neighbour);
  subject.focus = isOnLeft ? 1 : 0;
  (isOnLeft ? subject.lostLeft : subject.lostRight) = Uniform(random, -0.06f, 0.12f);
}

// Letters whose arch or bowl meets the stem in a hairline, which worn type of fine hairlines loses.
constexpr std::u16string_view kJointsAfterStem = u"bhmnpr";
constexpr std::u16string_view kJointsBeforeStem = u"dqu";
constexpr float kSeveredShare = 0.2f;

void MaySeverJoint(Subject& subject, Random& random) {
  if (IsCjk(g_languageId) || subject.text.size() != 1) return;
  const bool isAfter = kJointsAfterStem.find(subject.text[0]) != kJointsAfterStem.npos;
  const bool isBefore = kJointsBeforeStem.find(subject.text[0]) != kJointsBeforeStem.npos;
  if ((isAfter || isBefore) && Chance(random, kSeveredShare)) {
    subject.severed = isAfter ? Joint::kAfterFirstStem : Joint::kBeforeLastStem;
  }
}

Subject JunkSubject(const JunkRule& rule, Random& random) {
  const LanguageId language = Pick(random, rule.languages);
  Subject subject = {.text = {Pick(random, rule.letters)},
                     .kind = rule.kind,
                     .language = language,
                     .enabled = EnabledMask({language})};
  if (rule.kind == GlyphKind::kPair) {
    subject.text += Pick(random, rule.letters);
    // Such a pair alone would teach that a good letter is junk, so it always gets a third letter:
    // "rn" with "a" drawn becomes "rna". Other pairs get one in about a tenth of cases.
    if (std::ranges::count(kPairsLikeLetters, subject.text) || Chance(random, 0.1f)) {
      subject.text += Pick(random, rule.letters);
    }
  }
  if (rule.kind == GlyphKind::kHalf) {
    (Chance(random, 0.5f) ? subject.lostLeft : subject.lostRight) = Uniform(random, 0.42f, 0.6f);
  }
  // Adding 1 rules out zero turns, which would leave an upright letter among the junk.
  if (rule.kind == GlyphKind::kTurned) subject.quarterTurns = 1 + int(Below(random, 3));
  return subject;
}

void AddJunk(std::vector<Subject>& subjects, const Recipe& recipe, float copies, Random& random) {
  for (const JunkRule& rule : recipe.junk) {
    for (int n = RoundAtRandom(random, rule.count * copies); n > 0; --n) subjects.push_back(JunkSubject(rule, random));
  }
}

// A piece on one side of a letter has lost the other side.
float& LostOpposite(Subject& subject, Side side) {
  switch (side) {
    case Side::kLeft:
      return subject.lostRight;
    case Side::kRight:
      return subject.lostLeft;
    case Side::kTop:
      return subject.lostBottom;
    case Side::kBottom:
      return subject.lostTop;
  }
  // Reached only by a value outside the four sides; every path has to return a reference.
  return subject.lostTop;
}

void AddFragments(std::vector<Subject>& subjects, const Recipe& recipe, float copies, Random& random) {
  for (const FragmentRule& rule : recipe.fragments) {
    // The label is the position of the class that the piece is read as, not of the letter it was
    // cut from.
    const int label = int(std::ranges::find(recipe.classes, rule.readAs, &GlyphClass::code) - recipe.classes.begin());
    for (int n = RoundAtRandom(random, rule.count * copies); n > 0; --n) {
      const LanguageId language = Pick(random, rule.languages);
      Subject& subject = subjects.emplace_back(TrueSubject({Pick(random, rule.letters), label}, language));
      subject.isBroken = true;
      // A rule that keeps 0.6 of a letter on its left gives a lostRight of 0.4, before the jitter.
      LostOpposite(subject, rule.side) = 1 - rule.share + Jitter(random, 0.08f);
    }
  }
}

// Typescripts are struck light and heavy, evenly and askew; the rest of their letters wear like print.
void StrikeAsTypewriter(std::vector<Subject>& subjects, const Recipe& recipe, Random& random) {
  const float share = Setting(recipe, "strike-share");
  const float spread = Setting(recipe, "strike-spread");
  const float tilt = Setting(recipe, "strike-tilt");
  for (Subject& subject : subjects) {
    if (!Chance(random, share)) continue;
    // The range reaches below zero, so about one struck letter in five (0.25 of 1.25) gets a
    // spread of the opposite sign. The tilt keeps one sign, since its direction is drawn when the
    // glyph is scanned.
    subject.strikeSpread = spread * Uniform(random, -0.25f, 1);
    subject.strikeTilt = tilt * Uniform(random, 0, 1);
  }
}

// The seed depends on the face alone, so a face draws the same numbers on whichever thread, and in
// whatever order, it is printed. Each letter is added to freshly mixed bits, so the order of the
// letters counts too.
uint64_t SeedOf(const Face& face) {
  Random random = {uint64_t(face.index)};
  for (const char letter : face.file) random.state = NextBits(random) + uint8_t(letter);
  return random.state;
}

}  // namespace

std::vector<Subject> TrainingSubjects(const Recipe& recipe, float weight, Random& random) {
  const float copies = weight * Setting(recipe, "copies");
  const float cutShare = Setting(recipe, "cut-share");
  const float brokenShare = Setting(recipe, "broken-share");
  std::vector<Subject> subjects;
  for (const Character& character : recipe.characters) {
    for (int n = RoundAtRandom(random, copies * character.frequency); n > 0; --n) {
      Subject subject = TrueSubject(character, Pick(random, character.languages));
      // A plain letter would otherwise meet each accented rival in few of its samples, and give way to it.
      if (Chance(random, 0.4f)) {
        std::vector<LanguageId> kin = character.languages;
        // The subject's own language always passes this test, so the list cannot become empty.
        std::erase_if(kin, [&](LanguageId id) { return IsCyrillic(id) != IsCyrillic(subject.language); });
        subject.enabled = EnabledMask(kin);
      }
      if (Chance(random, cutShare)) CutFromNeighbour(subject, random);
      subject.isBroken = Chance(random, brokenShare);
      // Must follow the cut: a letter with a neighbour now has two characters, and only a single
      // one can lose a joint.
      MaySeverJoint(subject, random);
      subjects.push_back(subject);
    }
  }
  AddFragments(subjects, recipe, copies, random);
  AddJunk(subjects, recipe, copies, random);

  const float severity = Setting(recipe, "severity");
  const float inkSpread = Setting(recipe, "ink-spread");
  const float distortion = Setting(recipe, "distortion");
  for (Subject& subject : subjects) {
    // Draws below zero are raised to it, which leaves about a fifth of the subjects without wear.
    // With a setting of 0.8, a draw of -0.1 gives 0 and a draw of 0.5 gives 0.4.
    subject.severity = severity * std::max(0.0f, Uniform(random, -0.25f, 1));
    subject.distortion = distortion;
    subject.inkSpread = inkSpread;
  }
  return subjects;
}

std::vector<Subject> TestSubjects(const Recipe& recipe, float weight, Random& random) {
  const float copies = weight * Setting(recipe, "test-copies");
  std::vector<Subject> subjects;
  for (const Character& character : recipe.characters) {
    if (character.isRare) continue;
    for (const LanguageId language : character.languages) {
      subjects.insert(subjects.end(), RoundAtRandom(random, copies), TrueSubject(character, language));
    }
  }
  AddJunk(subjects, recipe, copies, random);
  const float severity = Setting(recipe, "test-severity");
  // The copies inserted above are identical until here. Worn ones get at least a quarter of the
  // setting, which keeps them apart from the clean half.
  for (Subject& subject : subjects) subject.severity = Chance(random, 0.5f) ? 0 : severity * Uniform(random, 0.25f, 1);
  return subjects;
}

void PrintFace(const Recipe& recipe, const Face& face, const Syllabus& syllabus,
               const std::function<void(const Subject&, ConstImageView)>& visit) {
  const Typeface typeface = OpenTypeface(face);
  Random random = {SeedOf(face)};
  const std::optional<Outline> one = LoadOutline(typeface, u'1');
  const std::optional<Outline> capital = LoadOutline(typeface, u'H');
  // An old-style figure 1 is a small capital I; only its neighbours can tell it from a letter.
  const bool hasOldStyleOne = one && capital && ExtentOf(*one).top < 0.88f * ExtentOf(*capital).top;
  std::vector<Subject> subjects = syllabus(recipe, face.weight, random);
  if (face.isTypewriter) StrikeAsTypewriter(subjects, recipe, random);
  for (const Subject& subject : subjects) {
    // With an H 0.70 high, a 1 that reaches below 0.616 counts as old-style. Junk that contains
    // the figure is dropped as well. If the font lacks either outline, nothing is dropped.
    if (hasOldStyleOne && subject.text.find(u'1') != subject.text.npos) continue;
    // The view points into a bitmap that dies after this call, so `visit` has to copy what it
    // wants to keep.
    if (const std::optional<Bitmap> bitmap = Print(typeface, subject, random)) visit(subject, View(*bitmap));
  }
}

}  // namespace qavlexo::training
