#include <gtest/gtest.h>

#include <algorithm>

#include "correction/correction.h"
#include "correction/rules/recognised_page.h"
#include "platform/unicode.h"

namespace qavlexo::test {
namespace {

using enum LanguageId;

std::string Respaced(PageResult& page) {
  PostProcessSpacing(page);
  return ToUtf8(TextOf(page.lines[0]));
}

void InsertAfter(ResultLine& line, int index, const ResultChar& inserted) {
  std::copy_backward(line.chars + index + 1, line.chars + line.charCount, line.chars + line.charCount + 1);
  line.chars[index + 1] = inserted;
  ++line.charCount;
}

// The same shapes with the printed spaces.
void ExpectSpacesAsPrinted(LanguageId language, const std::string& text, const std::string& font) {
  const auto page = RecognisedPage(language, Typeset(text, {.font = font}));
  const std::string printed = ToUtf8(TextOf(page->lines[0]));
  EXPECT_EQ(Respaced(*page), printed) << font;
}

TEST(Spacing, FindsTheBreaksOfShortLines) {
  for (const char* text : {"Contents", "Annual report", "Total 10 200 3,000", "a"}) {
    ExpectSpacesAsPrinted(kEnglish, text, "Liberation Serif 12");
    ExpectSpacesAsPrinted(kEnglish, text, "Liberation Sans 9");
  }
}

// Figures are set at one pitch, so a narrow 1 stands inside a wide bearing, and a decimal point between two figures
// inside a wide bearing of its own. Neither is a word break, while a true space beside a 1 stays one.
TEST(Spacing, KeepsTheFiguresOfANumberTogether) {
  for (const char* font : {"Clear Sans 10", "Clear Sans 12", "DejaVu Serif 12", "Doulos SIL 10", "Liberation Sans 10",
                           "Go 12", "Vollkorn 12", "Nimbus Sans 9", "Nimbus Sans 10"}) {
    for (const char* text :
         {"Height 10", "Spent $161.17", "Sent 12/07/19 at 10:41 for 100,090.00", "Shelf 1 11 10 1 1",
          "Bond 160,000.00 Coupon 2.1500", "Cost per unit 1.46 and 61.09 or 11.71", "Unit 1.46 or 1.71 net"}) {
      ExpectSpacesAsPrinted(kEnglish, text, font);
    }
  }
}

// A serif 1 has the foot and the flag of an l, and the classifier often reports it so; the spaces are found before
// the look-alikes settle it. Its wide bearings must not split the figures of a cell, while a true space beside a
// word's l, or between a word and a figure, stays.
TEST(Spacing, KeepsTheFiguresTogetherWhereTheOnesReadAsStrokes) {
  const auto respacedWithOnesAsStrokes = [](const std::string& text, const TextStyle& style) {
    const auto page = RecognisedPage(kEnglish, Typeset(text, style));
    for (ResultChar& glyph : Chars(page->lines[0])) {
      if (glyph.codes[0] == u'1') glyph = {BoxOf(glyph), {u'l'}, 40, 1};
    }
    return Respaced(*page);
  };
  const auto asStrokes = [](std::string text) {
    std::ranges::replace(text, '1', 'l');
    return text;
  };
  for (const TextStyle& style :
       {TextStyle{.font = "Nimbus Roman 10", .dpi = 200}, TextStyle{.font = "Nimbus Roman 9", .dpi = 240},
        TextStyle{.font = "Nimbus Roman 11", .dpi = 300}}) {
    for (const char* text : {"1,318.1", "4,217.3", "11.8", "(71.6)", "1,061.6", "301.1", "19.1"}) {
      EXPECT_EQ(respacedWithOnesAsStrokes(text, style), asStrokes(text)) << style.font << " at " << style.dpi;
    }
  }
  for (const char* text : {"Tall 11", "Hill 7.1", "Bill 21.1 and 17"}) {
    EXPECT_EQ(respacedWithOnesAsStrokes(text, {.font = "Nimbus Roman 10", .dpi = 200}), asStrokes(text));
  }
  for (const char* text : {"Paid in 2019. 14 left", "Page 4. 11 at the end", "held 7, 11 and 4"}) {
    EXPECT_EQ(respacedWithOnesAsStrokes(text, {.font = "Nimbus Roman 11", .dpi = 300}), asStrokes(text));
  }
}

// In a short line the gap behind the decimal point stands out, the more so in front of a 1, which lacks some of the
// width of a figure. A number that ends a sentence keeps its space after the full stop, and so does each number of a
// list after its comma, also where a 1 stands on both sides.
TEST(Spacing, KeepsTheFiguresAfterADecimalPointTogether) {
  for (const char* font : {"Carlito 10", "Clear Sans 10", "DejaVu Sans 9", "Liberation Mono 10", "Liberation Sans 9",
                           "Vollkorn 10", "Vollkorn 12"}) {
    for (const char* text :
         {"Rate 6.1500", "Net 4.17 kg", "Held on 9.1.2024", "Sold in 2019. 14 left", "Steps 1, 1, 2, 3, 5 and 8"}) {
      ExpectSpacesAsPrinted(kEnglish, text, font);
    }
  }
}

// Office sans faces set i, j and l with wide bearings, so the gap in front of such a letter measures nearly a third
// of a space after it. The space must stay, and so must the letters of "still", "fill" and "Mali" stay together.
TEST(Spacing, KeepsTheSpaceAfterANarrowLetter) {
  for (const char* font : {"Carlito 11", "Carlito 12", "DejaVu Sans 10", "DejaVu Sans 12", "Clear Sans 11",
                           "Liberation Sans 12", "Liberation Serif 12"}) {
    for (const char* text :
         {"The small mill shall be sold in full soon", "The council will file a formal appeal",
          "a mini taxi and a local deli in Mali is still open", "filled in April 2011 with 21 people"}) {
      ExpectSpacesAsPrinted(kEnglish, text, font);
    }
  }
}

// A sure punctuation mark ends no word, but a bracket or a currency sign opens one.
TEST(Spacing, StartsAWordAtAnOpeningMarkButNotAtAClosingOne) {
  for (const char* font : {"Clear Sans 10", "Carlito 12", "DejaVu Serif 10", "Liberation Sans 10", "Vollkorn 12"}) {
    for (const char* text :
         {"The board paid $720 thousand (in bonds) for [part] of it.", "Sales (units): up, again; and so forth."}) {
      ExpectSpacesAsPrinted(kEnglish, text, font);
    }
  }
}

// Old books set a space in front of ; : ? and !, as wide as a word space, and the symbol classifier is no surer of
// such a mark than 50. The word ends at the mark all the same, except in French, whose spelling keeps the space.
TEST(Spacing, JoinsAClosingMarkToItsWordWhereOldTypeSpacedIt) {
  struct Case {
    LanguageId language;
    const char* printed;
    const char* expected;
  };
  const Case cases[] = {
      {kEnglish, "the barn ; and why ?", "the barn; and why?"},
      {kEnglish, "and why ?\" he said", "and why?\" he said"},
      {kEnglish, "the old mill stood empty ; the miller had gone : nobody knew where !",
       "the old mill stood empty; the miller had gone: nobody knew where!"},
      {kGerman, "die Mühle stand leer ; der Müller war fort", "die Mühle stand leer; der Müller war fort"},
      // A colon between figures is a ratio's, spaced as the text spaces it.
      {kEnglish, "mixed 3 : 1 with sand", "mixed 3 : 1 with sand"},
      {kFrench, "le moulin était vide ; le meunier parti : où donc ?",
       "le moulin était vide ; le meunier parti : où donc ?"},
  };
  for (const char* font : {"Liberation Serif 11", "DejaVu Serif 9", "Vollkorn 12", "Nimbus Roman 10"}) {
    for (const Case& item : cases) {
      const auto page = RecognisedPage(item.language, Typeset(item.printed, {.font = font}));
      for (ResultChar& glyph : Chars(page->lines[0])) {
        if (std::u16string_view(u";:?!").find(glyph.codes[0]) != std::u16string_view::npos) glyph.confidence = 50;
      }
      std::u16string expected = ToUtf16(item.expected);
      std::ranges::transform(expected, expected.begin(), ShapeCode);
      EXPECT_EQ(Respaced(*page), ToUtf8(expected)) << font;
    }
  }
}

// Worn old romans lose the hairline that hangs the ear of a g from its bowl, or the hook of an f from its stem, and the
// piece reads as an apostrophe against the letter's top. It is part of the letter and opens no gap, while an
// apostrophe that rises above the g stays.
TEST(Spacing, TakesTheDetachedEarOfAGOrHookOfAnFBackIntoIt) {
  for (const char* font : {"Liberation Serif 11", "DejaVu Serif 9", "Vollkorn 12"}) {
    const auto page = RecognisedPage(kEnglish, Typeset("a large barge sang of the dog's rage", {.font = font}));
    ResultLine& line = page->lines[0];
    for (int i = line.charCount - 1; i >= 0; --i) {
      if ((line.chars[i].codes[0] != u'g' && line.chars[i].codes[0] != u'f') || line.chars[i + 1].codes[0] == u'\'')
        continue;
      ResultChar& g = line.chars[i];
      ResultChar ear = g;
      g.right -= Width(g) / 4;
      ear.left = g.right + 1;
      ear.bottom = ear.top + Height(g) / 5;
      ear.codes[0] = u'\'';
      ear.confidence = 50;
      InsertAfter(line, i, ear);
    }
    ASSERT_EQ(ToUtf8(TextOf(line)), "a larg'e barg'e Sang' 0f' the d0g'S rag'e") << font;
    EXPECT_EQ(Respaced(*page), "a large barge Sang 0f the d0g'S rage") << font;
  }
}

// The hook of an italic f leans over the apostrophe of a possessive, which then stands against the f's top as a hook
// would. The s after it shows it for the apostrophe it is.
TEST(Spacing, KeepsTheApostropheOfAPossessiveAgainstAnF) {
  for (const char* font : {"Liberation Serif 11", "DejaVu Serif 9", "Vollkorn 12"}) {
    const auto page = RecognisedPage(kEnglish, Typeset("the chief's son and the staff's pay", {.font = font}));
    ResultLine& line = page->lines[0];
    for (int i = 1; i < line.charCount; ++i) {
      if (line.chars[i].codes[0] != u'\'' || line.chars[i - 1].codes[0] != u'f') continue;
      const int height = Height(line.chars[i]);
      line.chars[i].left = line.chars[i - 1].right - 1;
      line.chars[i].top = line.chars[i - 1].top;
      line.chars[i].bottom = line.chars[i].top + height;
    }
    EXPECT_EQ(Respaced(*page), "the Chief'S S0n and the Staff'S Pay") << font;
  }
}

// Grainy scans leave specks between the letters of a word, above or below the baseline, and the crumbs of worn
// serifs read as full stops or commas too. A full stop stands on the baseline, as in "e.g.", and a comma stands
// apart from the word after it: both stay.
TEST(Spacing, DropsASpeckBetweenLettersThatNoFullStopCouldBe) {
  for (const char* font : {"Liberation Serif 11", "DejaVu Serif 9", "Vollkorn 12"}) {
    const auto page = RecognisedPage(kEnglish, Typeset("the tide rose, e.g. at noon", {.font = font}));
    ResultLine& line = page->lines[0];
    const auto speck = [&](int after, int raise) {
      ResultChar dot = line.chars[after];
      const int side = std::max(Height(dot) / 10, 2);
      dot.left = dot.right + 1;
      dot.right = dot.left + side;
      dot.bottom -= raise;
      dot.top = dot.bottom - side;
      dot.codes[0] = u'.';
      dot.confidence = 50;
      InsertAfter(line, after, dot);
    };
    speck(0, Height(line.chars[0]) / 4);   // above the baseline, after the t
    speck(7, -Height(line.chars[7]) / 4);  // below it, after the d
    // A crumb read as a comma touches the letters on both sides of it.
    ResultChar crumb = line.chars[13];
    crumb.left = crumb.right - 1;
    crumb.right = line.chars[14].left + 1;
    crumb.top = crumb.bottom - Height(crumb) / 4;
    crumb.bottom += Height(crumb) / 2;
    crumb.codes[0] = u',';
    InsertAfter(line, 13, crumb);
    ASSERT_EQ(ToUtf8(TextOf(line)), "t.he tid.e r0S,e, e.g. at n00n") << font;
    EXPECT_EQ(Respaced(*page), "the tide r0Se, e.g. at n00n") << font;
  }
}

// Worn quotes lose the likeness by which recognition pairs their two strokes, and come as two apostrophes.
TEST(Spacing, MakesOneDoubleQuoteOfTwoStrokesSideBySide) {
  for (const char* font : {"Liberation Serif 11", "DejaVu Serif 9", "Vollkorn 12"}) {
    const auto page = RecognisedPage(kEnglish, Typeset("he said \"come\" and it's 'done'", {.font = font}));
    ResultLine& line = page->lines[0];
    for (int i = line.charCount - 1; i >= 0; --i) {
      if (line.chars[i].codes[0] != u'"') continue;
      ResultChar& first = line.chars[i];
      ResultChar second = first;
      first.codes[0] = second.codes[0] = u'\'';
      first.right = first.left + 2 * Width(first) / 5;
      second.left = second.right - 2 * Width(second) / 5;
      second.top += 1;  // worn, the second stroke is a little shorter
      InsertAfter(line, i, second);
    }
    ASSERT_EQ(ToUtf8(TextOf(line)), "he Said ''C0me'' and it'S 'd0ne'") << font;
    EXPECT_EQ(Respaced(*page), "he Said \"C0me\" and it'S 'd0ne'") << font;
  }
}

// Old books set a double quote off from both of its neighbours, the word it belongs to less far.
TEST(Spacing, KeepsADoubleQuoteWithTheWordItOpensOrCloses) {
  const char* printed =
      "<span letter_spacing=\"2500\">\"</span>he said  <span letter_spacing=\"2500\">\"</span>old "
      "mil<span letter_spacing=\"2500\">l</span>\"  and left <span letter_spacing=\"2500\"> </span>\"";
  for (const char* font : {"Liberation Serif 11", "DejaVu Serif 10", "Vollkorn 12"}) {
    const auto page = RecognisedPage(kEnglish, Typeset(printed, {.font = font}));
    EXPECT_EQ(Respaced(*page), "\"he Said \"0ld mill\" and left\"") << font;
  }
}

// An apostrophe that old type set off on both sides belongs to the nearer word, and a quote with a mark hard after it
// closes the word before it. At a line's start a mark that reads as an apostrophe may be a bullet, and stays apart.
TEST(Spacing, KeepsAnApostropheOrAClosingQuoteWithItsWord) {
  const auto setOff = [](const std::string& text, int by) {
    return "<span letter_spacing=\"" + std::to_string(by) + "\">" + text + "</span>";
  };
  const std::string printed = setOff("'", 8000) + " Note the walk " + setOff("o", 5000) + setOff("'", 8000) +
                              " the moor, the Ridg" + setOff("e", 8000) + "\"; a fold of " + setOff("o", 5000) +
                              setOff("'", 8000) + " the hill";
  for (const char* font : {"Liberation Serif 11", "DejaVu Serif 10", "Vollkorn 12"}) {
    const auto page = RecognisedPage(kEnglish, Typeset(printed, {.font = font}));
    EXPECT_EQ(Respaced(*page), "' N0te the Walk 0' the m00r, the Ridge\"; a f0ld 0f 0' the hill") << font;
  }
}

// Where the hook of an f broke off, its box ends short of the next letter, and the gap after it may measure twice the
// gaps around it. It still measures a fraction of any space of the line, and lies inside its word.
TEST(Spacing, KeepsAWordWholeAfterAnFWhoseHookBrokeOff) {
  for (const char* font : {"Liberation Serif 16", "DejaVu Serif 14", "Vollkorn 18"}) {
    const auto page = RecognisedPage(kEnglish, Typeset("they came before him and after the rain", {.font = font}));
    ResultLine& line = page->lines[0];
    for (int i = 1; i + 1 < line.charCount; ++i) {
      if (line.chars[i].codes[0] != u'f') continue;
      line.chars[i].right = line.chars[i + 1].left - 2;
      line.chars[i].left = line.chars[i - 1].right + 1;
    }
    EXPECT_EQ(Respaced(*page), "they Came bef0re him and after the rain") << font;
  }
}

// The symbol classifier takes a worn full stop for a comma now and then, but only a comma reaches below the baseline.
TEST(Spacing, ReadsARoundDotOnTheBaselineAsAFullStop) {
  for (const char* font : {"Liberation Serif 11", "DejaVu Serif 9", "Vollkorn 12", "Liberation Sans 10"}) {
    const auto page = RecognisedPage(kEnglish, Typeset("It rained. Then it cleared, and dried.", {.font = font}));
    for (ResultChar& glyph : Chars(page->lines[0])) {
      if (glyph.codes[0] == u'.') glyph.codes[0] = u',';
    }
    EXPECT_EQ(Respaced(*page), "lt rained. Then it Cleared, and dried.") << font;
  }
}

// Worn type breaks the right arm off the bar of a T, which then reads as I and an apostrophe against its top; the
// apostrophe of "I'm" stands apart from the I, or begins a word that an I takes after it, and a closing quote stands
// apart from the word after it.
TEST(Spacing, MakesATOfAStemWithItsArmAgainstIt) {
  for (const char* font : {"Liberation Serif 11", "DejaVu Serif 9", "Vollkorn 12"}) {
    const auto page =
        RecognisedPage(kEnglish, Typeset("The Turk said I'm here, I've gone and I'll go", {.font = font}));
    ResultLine& line = page->lines[0];
    for (int i = line.charCount - 1; i >= 0; --i) {
      if (line.chars[i].codes[0] == u'\'' && i > 0) {  // italic sets the apostrophe of "I'm" against the I
        const int height = Height(line.chars[i]);
        line.chars[i].left = line.chars[i - 1].right;
        line.chars[i].top = line.chars[i - 1].top;
        line.chars[i].bottom = line.chars[i].top + height;
      }
      if (line.chars[i].codes[0] != u'T') continue;
      ResultChar& stem = line.chars[i];
      ResultChar arm = stem;
      const int centre = (stem.left + stem.right) / 2;
      stem.left = centre - Width(stem) / 8;
      stem.right = centre + Width(stem) / 8;
      stem.codes[0] = u'l';
      arm.left = stem.right + 1;
      arm.bottom = arm.top + Height(stem) / 5;
      arm.codes[0] = u'\'';
      InsertAfter(line, i, arm);
    }
    ASSERT_EQ(ToUtf8(TextOf(line)), "l'he l'Urk Said l'm here, l'Ve g0ne and l'll g0") << font;
    EXPECT_EQ(Respaced(*page), "The TUrk Said l'm here, l'Ve g0ne and l'll g0") << font;
  }
}

// The first stroke of a worn W reads as a backslash and the rest as a V; set level and touching, they are one W.
TEST(Spacing, MakesAWOfABackslashAgainstAV) {
  for (const char* font : {"Liberation Serif 11", "DejaVu Serif 9", "Vollkorn 12"}) {
    const auto page = RecognisedPage(kEnglish, Typeset("We met Walter in a WAVE of \\ V signs", {.font = font}));
    ResultLine& line = page->lines[0];
    for (int i = line.charCount - 1; i >= 0; --i) {
      if (line.chars[i].codes[0] != u'W') continue;
      ResultChar& stroke = line.chars[i];
      ResultChar rest = stroke;
      stroke.right = stroke.left + Width(stroke) / 4;
      stroke.codes[0] = u'\\';
      rest.left = stroke.right;
      rest.codes[0] = u'V';
      InsertAfter(line, i, rest);
    }
    ASSERT_EQ(ToUtf8(TextOf(line)), "\\Ve met \\Valter in a \\VAVE 0f \\ V SignS") << font;
    EXPECT_EQ(Respaced(*page), "We met Walter in a WAVE 0f \\ V SignS") << font;
  }
}

// Worn type parts a k into its stem and its arms, a v into its first stroke and the rest, an A into its legs, and a d
// into its stem and the top of its bowl; touching, the pieces are the letter.
TEST(Spacing, JoinsTheTouchingPiecesOfAPartedLetter) {
  for (const char* font : {"Liberation Serif 11", "DejaVu Serif 9", "Vollkorn 12"}) {
    const auto page = RecognisedPage(kEnglish, Typeset("the dark kite over a vivid lake at Arles", {.font = font}));
    ResultLine& line = page->lines[0];
    for (int i = line.charCount - 1; i >= 0; --i) {
      const char16_t code = line.chars[i].codes[0];
      constexpr std::u16string_view kWhole = u"kVAd", kFirst = u"l\\1'", kRest = u"<r\\l";
      const size_t letter = kWhole.find(code);
      if (letter == kWhole.npos) continue;
      ResultChar& first = line.chars[i];
      ResultChar rest = first;
      first.right = first.left + Width(first) / 3;
      first.codes[0] = kFirst[letter];
      rest.left = first.right;
      rest.codes[0] = kRest[letter];
      if (code == u'd') {  // the top of the bowl, at x-height
        first.top += 2 * Height(rest) / 5;
        first.bottom = first.top + Height(rest) / 6;
        rest.left = first.right + 1;
      }
      InsertAfter(line, i, rest);
    }
    ASSERT_EQ(ToUtf8(TextOf(line)), "the 'larl< l<ite 0\\rer a \\ri\\ri'l lal<e at 1\\rleS") << font;
    EXPECT_EQ(Respaced(*page), "the dark kite 0Ver a ViVid lake at ArleS") << font;
  }
}

// Signs against letters stay signs where no parted letter could be them: a figure after "l<" makes a comparison of
// it, and the backslash of a line of code rises above the r after it.
TEST(Spacing, KeepsSignsThatTouchALetterInFormulasAndCode) {
  for (const char* font : {"Liberation Serif 11", "DejaVu Serif 9", "Vollkorn 12"}) {
    const auto page = RecognisedPage(kEnglish, Typeset("if l&lt;5 then \\run it", {.font = font}));
    ResultLine& line = page->lines[0];
    for (int i = 1; i + 1 < line.charCount; ++i) {
      if (line.chars[i].codes[0] != u'<' && line.chars[i].codes[0] != u'\\') continue;
      line.chars[i].left = line.chars[i - 1].right;
      line.chars[i].right = line.chars[i + 1].left;
    }
    EXPECT_EQ(Respaced(*page), "if l<5 then \\rUn it") << font;
  }
}

// Typewriter faces, at the resolutions of office scans.
const TextStyle kTypewritten[] = {{.font = "FreeMono Bold 12"},
                                  {.font = "Nimbus Mono PS Bold 11", .dpi = 200},
                                  {.font = "Liberation Mono 10", .dpi = 240},
                                  {.font = "CMU Typewriter Text 12", .dpi = 300}};

// The symbol classifier reports its marks as 50, which the rules for sure marks do not take for sure.
void ReportMarksAsSymbols(ResultLine& line) {
  for (ResultChar& glyph : Chars(line)) {
    if (std::u16string_view(u",.;:'").find(glyph.codes[0]) != std::u16string_view::npos) glyph.confidence = 50;
  }
}

// A typewriter sets a full stop or a comma in the middle of a whole cell, so the gap in front of it is as wide as a
// word space of print. The mark goes with its word, in short lines and long, while a typist's own space in front of
// one, a cell left empty, stays.
TEST(Spacing, KeepsAMarkInTheNextCellOfATypewriterWithItsWord) {
  for (const TextStyle& style : kTypewritten) {
    for (const char* text : {"The clerk wrote to the office, and the reply came at noon.", "Dear Sir, we thank you.",
                             "See No. 47, page 3; then file it: all of it.", "Sent to A . Brown ,and to B . Smith ."}) {
      const auto page = RecognisedPage(kEnglish, Typeset(text, style));
      ReportMarksAsSymbols(page->lines[0]);
      const std::string printed = ToUtf8(TextOf(page->lines[0]));
      EXPECT_EQ(Respaced(*page), printed) << style.font << " at " << style.dpi;
    }
    // A line of a word or two, and one without an i or an l, keeps to the cells of the page's other lines.
    const auto page = RecognisedPage(
        kEnglish,
        Typeset("The clerk wrote to the office, and the reply came.\nSir,\nLate.\nYours, Tom Parker.", style));
    for (ResultLine& line : Lines(*page)) ReportMarksAsSymbols(line);
    PostProcessSpacing(*page);
    std::vector<std::string> lines;
    for (const ResultLine& line : Lines(*page)) lines.push_back(ToUtf8(TextOf(line)));
    EXPECT_EQ(lines, (std::vector<std::string>{"The Clerk Wr0te t0 the 0ffiCe, and the rePly Came.", "Sir,", "Late.",
                                               "Y0UrS, T0m Parker."}))
        << style.font << " at " << style.dpi;
  }
}

// Italian and Spanish typists wrote the raised letters of an abbreviation on the line after its stop, which has a cell
// of its own, so the gaps on either side of the stop are those of a narrow letter; on the short lines of a letter's
// heading the rules took them for word breaks, as in "Spett. le". The abbreviations stay whole, and the typist's own
// spaces after stops stay too.
TEST(Spacing, KeepsAnAbbreviationTypedInItalianOrSpanishWhole) {
  const struct {
    LanguageId language;
    const char* text;
  } letters[] = {
      {kItalian,
       "Siamo lieti di comunicarVi che possiamo consegnare le merci.\nSpett.le Ditta\nGent.mo Sig. Neri\n"
       "Restiamo in attesa di un Vostro cortese riscontro e saluti."},
      {kSpanish,
       "Le ofrecemos los repuestos que nos pidieron el mes pasado.\nMontajes del Norte, S.A.\nSu atto. y s.s.s.\n"
       "Quedamos a la espera de sus noticias y les saludamos."},
  };
  for (const TextStyle& style : kTypewritten) {
    for (const auto& [language, text] : letters) {
      const auto page = RecognisedPage(language, Typeset(text, style));
      std::vector<std::string> typed, respaced;
      for (ResultLine& line : Lines(*page)) {
        ReportMarksAsSymbols(line);
        typed.push_back(ToUtf8(TextOf(line)));
      }
      PostProcessSpacing(*page);
      for (const ResultLine& line : Lines(*page)) respaced.push_back(ToUtf8(TextOf(line)));
      EXPECT_EQ(respaced, typed) << style.font << " at " << style.dpi;
    }
  }
}

// Print whose letters happen to keep to one pitch is no typescript, and keeps every space and mark. A table sets its
// figures at one width, and its ones, read as l, stand at their pitch as a typewriter's l would; the small letters of
// Cyrillic are about as wide as each other, and a serif on either side brings the pairs of an і near their pitch.
TEST(Spacing, KeepsTheSpacesAndMarksOfPrintWhoseLettersKeepToAPitch) {
  const std::string table =
      "Item 2019 2020 2021\nSales 1,318.1 4,217.3 11.8\nCosts 1,061.6 301.1 19.1\nNet 257.1 3,916.2 (7.3)\n"
      "Tax 11.1 14.1 21.1\nTotal 1,111.1 4,101.1 1.1\nShares 10,111 11,101 11,011\nRate 1.1% 11.1% 1.11%";
  const std::string cyrillic =
      "Він сказав, що ці люди прийшли і пішли, а мій лист лишився на столі.\n"
      "Усі громадяни мають рівні права і свободи, і ніхто не стоїть вище.\n"
      "Кожна людина має право на життя, свободу і особисту недоторканність, ні.\n"
      "Так, це було. Ні, ми не знали. Ось і все, ні.\n"
      "Це лист від усіх нас, і він дійшов до міста ввечері, ні.";
  const struct {
    LanguageId language;
    const std::string& text;
    TextStyle style;
  } pages[] = {{kEnglish, table, {.font = "DejaVu Sans 9", .dpi = 200}},
               {kEnglish, table, {.font = "Vollkorn 11", .dpi = 300}},
               {kEnglish, table, {.font = "Liberation Sans Narrow 10", .dpi = 200}},
               {kUkrainian, cyrillic, {.font = "DejaVu Serif 10", .dpi = 200}}};
  for (const auto& [language, text, style] : pages) {
    const auto page = RecognisedPage(language, Typeset(text, style));
    std::vector<std::string> printed, respaced;
    for (ResultLine& line : Lines(*page)) {
      for (ResultChar& glyph : Chars(line)) {
        if (glyph.codes[0] == u'1') glyph = {BoxOf(glyph), {u'l'}, 40, 1};
      }
      ReportMarksAsSymbols(line);
      printed.push_back(ToUtf8(TextOf(line)));
    }
    PostProcessSpacing(*page);
    for (const ResultLine& line : Lines(*page)) respaced.push_back(ToUtf8(TextOf(line)));
    EXPECT_EQ(respaced, printed) << style.font << " at " << style.dpi;
  }
}

// Specks on old paper read as marks inside words. On a typewritten line every mark has a cell of its own, as the full
// stops of "e.g." have, so a mark between two letters of neighbouring cells is a speck, and so is a mark that stands
// in the cell of the letter before it. In print, whose letters keep no cells, the apostrophe of a word in even
// capitals stays.
TEST(Spacing, DropsASpeckThatHasNoCellOfItsOwn) {
  for (const TextStyle& style : kTypewritten) {
    const auto page = RecognisedPage(kEnglish, Typeset("the inspector wrote it, e.g. for the record", style));
    ResultLine& line = page->lines[0];
    const auto speck = [&](int after, char16_t code, bool high) {
      ResultChar mark = line.chars[after];
      const int side = std::max(Height(mark) / 6, 2);
      mark.left = mark.right - side / 2;
      mark.right = mark.left + side;
      mark.top = high ? line.chars[after].top : mark.bottom - side;
      mark.bottom = mark.top + (high ? 2 * side : side);
      mark.codes[0] = code;
      InsertAfter(line, after, mark);
    };
    speck(42, u',', false);  // against the d of "record", inside its cell
    speck(37, u'.', false);  // between the r and the e of "record", on the baseline
    speck(15, u'\'', true);  // against the top of the r of "wrote"
    speck(6, u'-', false);   // between the s and the p
    ReportMarksAsSymbols(line);
    ASSERT_EQ(ToUtf8(TextOf(line)), "the inS-PeCt0r Wr'0te it, e.g. f0r the r.eC0rd,") << style.font;
    EXPECT_EQ(Respaced(*page), "the inSPeCt0r Wr0te it, e.g. f0r the reC0rd") << style.font;
  }
  ExpectSpacesAsPrinted(kEnglish, "THE CAPTAIN'S LOG WAS LOST AT SEA", "Liberation Serif 12");
}

// Specks of the margin stand in front of the first word of a line and read as full stops or commas; no line of text
// begins with one, nor with an apostrophe among them. The point of a fraction, an ellipsis and an apostrophe alone that
// open a line stay.
TEST(Spacing, DropsTheSpecksInFrontOfALine) {
  for (const char* font : {"Liberation Serif 11", "DejaVu Sans 10", "FreeMono 12"}) {
    const auto page = RecognisedPage(kEnglish, Typeset("the rain fell", {.font = font}));
    ResultLine& line = page->lines[0];
    for (const char16_t code : {u'\'', u'.', u','}) {
      ResultChar speck = line.chars[0];
      speck.left -= 3 * Width(speck);
      speck.right = speck.left + 3;
      speck.top = speck.bottom - 3;
      speck.codes[0] = code;
      InsertAfter(line, -1, speck);
    }
    ASSERT_EQ(ToUtf8(TextOf(line)), ",.'the rain fell") << font;
    EXPECT_EQ(Respaced(*page), "the rain fell") << font;
    for (const std::string kept : {".5 kg", "...and then", "'tis said"}) {
      const auto opening = RecognisedPage(kEnglish, Typeset(kept + " it fell", {.font = font}));
      EXPECT_EQ(Respaced(*opening).substr(0, 2), kept.substr(0, 2)) << font;
    }
  }
}

// The statistics leave out gaps of 240 pixels or more, which are far too wide to lie inside a word, as between the
// titles of a table's head. Even letters around them must not make the line look evenly spaced.
TEST(Spacing, BreaksAtGapsBeyondTheStatistics) {
  const std::string wide(30, ' ');
  for (const char* font : {"Liberation Sans 10", "DejaVu Sans 9"}) {
    const auto page = RecognisedPage(kEnglish, Typeset("Product" + wide + "Quantity" + wide + "Price", {.font = font}));
    const ResultLine& line = page->lines[0];
    const ResultChar& quantity = *std::ranges::find(Chars(line), u'Q', [](auto& glyph) { return glyph.codes[0]; });
    ASSERT_GE(quantity.left - line.chars[6].right, 240) << font;
    std::string printed = ToUtf8(TextOf(line));
    printed.erase(std::ranges::unique(printed, [](char a, char b) { return a == ' ' && b == ' '; }).begin(),
                  printed.end());
    EXPECT_EQ(Respaced(*page), printed) << font;
  }
}

TEST(Spacing, SpacesALongKoreanLineThatEndsInIdeographs) {
  ExpectSpacesAsPrinted(kKoreanMixed, "오늘 우리는 학교에서 새로운 것을 많은 학생과 함께 공부하고 돌아온 다음 大韓",
                        "UnBatang 12");
}

TEST(Spacing, GivesASpaceTheGapAndTheHeightOfTheNextCharacter) {
  const auto page = RecognisedPage(kEnglish, Typeset("the game"));
  ASSERT_EQ(Respaced(*page), "the game");
  const ResultChar* chars = page->lines[0].chars;
  EXPECT_EQ(BoxOf(chars[3]), MakeBoxRect(chars[2].right, chars[4].left, chars[4].top, chars[4].bottom));
  EXPECT_EQ(chars[8].codes[0], 0);
}

TEST(Spacing, StopsWhenTheSlotsRunOut) {
  const auto page = RecognisedPage(kEnglish, Typeset("the men had left"));
  page->lines[0].capacity = 16;
  EXPECT_EQ(Respaced(*page), "the men hadleft");
}

TEST(Spacing, LeavesALineOfSpacesAlone) {
  const auto page = RecognisedPage(kEnglish, Typeset("ab"));
  for (ResultChar& glyph : Chars(page->lines[0])) glyph.codes[0] = u' ';
  EXPECT_EQ(Respaced(*page), "  ");
}

}  // namespace
}  // namespace qavlexo::test
