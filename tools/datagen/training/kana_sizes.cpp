#include "training/kana_sizes.h"

#include <Eigen/Dense>
#include <cmath>
#include <stdexcept>

#include "platform/unicode.h"
#include "training/typeface.h"

namespace qavlexo::training {
namespace {

struct KanaPairs {
  char16_t current;
  std::u16string_view previous;
};

// The kana after which both forms of `current` occur.
constexpr KanaPairs kPairs[] = {
    {u'あ', u"なあまはかさわやらつ"},
    {u'い', u"ぴ"},
    {u'う', u"うすく"},
    {u'え', u"ねてへめふ"},
    {u'お', u"おもどよ"},
    {u'つ',
     u"だなかあいまやもとずさはきこえらがたわじしそうおほぴびせぐふめく"
     u"ばぶひのけろにちざごでぱぼてべつねへりげぎぽむぜみるづれょゃゅ"},
    {u'や', u"ちにりしきぎみひ"},
    {u'ゆ', u"りきちにひ"},
    {u'よ', u"しちきりぎひみじびに"},
    {u'ア', u"フツナサジズマクハグウバヤワ"},
    {u'イ', u"フデテツギウミスクレリジビシズゼヒヌキニ"},
    {u'ウ', u"ドブトクロビルア"},
    {u'エ', u"ウチフジシツグニイヘメキヌプエクネ"},
    {u'オ', u"フウクツオ"},
    {u'ツ',
     u"トバブネアタセベサリエカミピグロヒケイゲキハポボシレジマガ"
     u"デクテホニコウモフナザワソムプオゴギルスヤンツユェョァャュ"},
    {u'ヤ', u"チシジキギミニリヒビ"},
    {u'ユ', u"ミギチド"},
    {u'ヨ', u"チキギリヒニミビ"},
};

struct SizeRelation {
  char16_t current, previous;
  long widthWeight, heightWeight, threshold;
};

// These rows are fixed, not measured.
constexpr SizeRelation kFixedRelations[] = {
    {u'あ', u'あ', 21584, 31783, 49617},
    {u'あ', u'つ', 31998, 8751, 38628},
    {u'う', u'す', -2072, 32390, 27772},
    {u'ヨ', u'ニ', 31649, 18985, 42698},
};

constexpr double kLargestWeight = 32000;

// How far a scanned box is off, in ems: about a pixel of ordinary print.
constexpr double kBoxError = 0.02;

Eigen::Array2d SizeOf(const Typeface& typeface, char16_t code) {
  const std::optional<Outline> outline = LoadOutline(typeface, code);
  if (!outline) throw std::runtime_error("a face lacks " + ToUtf8({&code, 1}));
  const Extent extent = ExtentOf(*outline);
  return {extent.right - extent.left, extent.top - extent.bottom};
}

// Of the width and the height of one kana as shares of another's, over faces and scans.
struct Spread {
  Eigen::Vector2d mean = Eigen::Vector2d::Zero();
  Eigen::Matrix2d covariance = Eigen::Matrix2d::Zero();
};

Spread MeasureShares(const std::vector<Typeface>& typefaces, char16_t current, char16_t previous) {
  Spread spread;
  for (const Typeface& typeface : typefaces) {
    const Eigen::Array2d reference = SizeOf(typeface, previous);
    const Eigen::Array2d share = SizeOf(typeface, current) / reference;
    spread.mean += share.matrix();
    spread.covariance += share.matrix() * share.matrix().transpose();
    spread.covariance.diagonal() += ((kBoxError / reference).square() * (1 + share.square())).matrix();
  }
  spread.mean /= double(typefaces.size());
  spread.covariance = spread.covariance / double(typefaces.size()) - spread.mean * spread.mean.transpose();
  return spread;
}

// The linear discriminant between the two forms, with the threshold midway.
SizeRelation RelationOf(const std::vector<Typeface>& typefaces, char16_t current, char16_t previous) {
  for (const SizeRelation& fixed : kFixedRelations) {
    if (fixed.current == current && fixed.previous == previous) return fixed;
  }
  const Spread full = MeasureShares(typefaces, current, previous);
  const Spread small = MeasureShares(typefaces, current - 1, previous);
  Eigen::Vector2d weights = (full.covariance + small.covariance).inverse() * (full.mean - small.mean);
  weights *= kLargestWeight / weights.cwiseAbs().maxCoeff();
  return {current, previous, std::lround(weights.x()), std::lround(weights.y()),
          std::lround(weights.dot(full.mean + small.mean) / 2)};
}

std::string RowOf(const SizeRelation& relation) {
  return "{u'" + ToUtf8({&relation.current, 1}) + "', u'" + ToUtf8({&relation.previous, 1}) + "', " +
         std::to_string(relation.widthWeight) + ", " + std::to_string(relation.heightWeight) + ", " +
         std::to_string(relation.threshold) + "},\n";
}

}  // namespace

std::string DeriveKanaSizeTable(const std::vector<Face>& faces) {
  std::vector<Typeface> typefaces;
  for (const Face& face : faces) typefaces.push_back(OpenTypeface(face));
  std::string table = "// Written by `qavlexo-datagen kana_sizes data`; see docs/data.md.\n";
  for (const KanaPairs& pairs : kPairs) {
    for (const char16_t previous : pairs.previous) table += RowOf(RelationOf(typefaces, pairs.current, previous));
  }
  return table;
}

}  // namespace qavlexo::training
