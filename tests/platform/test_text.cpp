/*
 * Exercises text objects from measuring to drawn pixels, together with the font lookup they rely
 * on. Layout tests build a Text directly from TextOptions and read its measured size and line
 * count, with no stage needed. Drawing tests place a Text on a Stage, render it onto a transparent
 * Canvas and reduce the pixels to the box they cover, so expectations are ranges of positions and
 * not stored pictures. The font tests at the end register a file with Fonts and then use its name
 * in texts, so registration has to come before that name is resolved.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/fonts.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/log.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "support/capture.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Canvas;
using platform::Color;
using platform::Fonts;
using platform::Stage;
using platform::Text;
using platform::TextAlign;
using platform::TextOptions;
using platform::testing::LogCapture;

// A width of 0 means no wrap width: the text then breaks at line feeds alone and its box is its
// measured size.
TextOptions options(std::string text, double size = 20, double width = 0) {
  TextOptions o;
  o.text = std::move(text);
  o.fontSize = size;
  o.width = width;
  return o;
}


// The device pixels an object covers when drawn alone on a transparent canvas.
struct Ink {
  // The bounds start inverted, so the first included pixel sets all four. Both ends are inclusive:
  // a single pixel at x = 5 gives xMin = xMax = 5, a difference of 0.
  int xMin = 1 << 30, yMin = 1 << 30, xMax = -1, yMax = -1;
  bool empty() const { return xMax < 0; }
  void include(int x, int y) {
    xMin = std::min(xMin, x);
    yMin = std::min(yMin, y);
    xMax = std::max(xMax, x);
    yMax = std::max(yMax, y);
  }
};

// Scans device pixels, not layout units, so the bounds grow with the canvas scale: a mark at x =
// 50 is found near 100 at scale 2.
template <class Pred>
Ink inkWhere(const Canvas& canvas, Pred pred) {
  Ink ink;
  for (int y = 0; y < canvas.pixelHeight(); ++y) {
    for (int x = 0; x < canvas.pixelWidth(); ++x) {
      if (pred(canvas.pixel(x, y))) ink.include(x, y);
    }
  }
  return ink;
}

Ink ink(const Canvas& canvas) {
  // The threshold drops the faint antialiased fringe of glyphs, which would otherwise widen the
  // box by a pixel or so. A text drawn at an opacity of 0.2 or less would count as empty.
  return inkWhere(canvas, [](Color c) { return c.a > 0.2; });
}

// The size is in layout units and the canvas holds scale times as many pixels each way. The clear
// background matters, because ink is found by its alpha and an opaque backdrop would count as ink
// everywhere.
Canvas render(const Stage& stage, int w, int h, int scale = 1) {
  Canvas canvas(w, h, scale);
  platform::Renderer().render(stage, canvas, Color::clear());
  return canvas;
}

// A text with its top-left corner at (x, y).
Text& placeText(Stage& stage, TextOptions o, double x = 0, double y = 0) {
  Text& text = stage.add<Text>(std::move(o));
  // A text is anchored at its centre by default, so both anchors go to 0 to make x and y its
  // corner.
  text.anchorX = 0;
  text.anchorY = 0;
  text.x = x;
  text.y = y;
  return text;
}

// --- Measuring -----------------------------------------------------------------------------

TEST(TextMeasure, GrowsWithTheTextAndTheFontSize) {
  const Text one(options("a"));
  const Text three(options("aaa"));
  const Text big(options("aaa", 40));
  EXPECT_GT(one.measuredWidth(), 0);
  // Widths are compared with half a unit of slack, which leaves room for rounding in the glyph
  // advances.
  EXPECT_NEAR(three.measuredWidth(), 3 * one.measuredWidth(), 0.5);
  EXPECT_NEAR(big.measuredWidth(), 2 * three.measuredWidth(), 0.5);
  EXPECT_NEAR(big.measuredHeight(), 2 * three.measuredHeight(), 0.5);
  // Height comes from the font and the number of lines, not from the letters, so here the match is
  // exact.
  EXPECT_DOUBLE_EQ(three.measuredHeight(), one.measuredHeight());
}

TEST(TextMeasure, TheBoxIsTheWrapWidthAndGivenHeightOtherwiseTheMeasuredSize) {
  Text text(options("Hello"));
  EXPECT_DOUBLE_EQ(text.width(), text.measuredWidth());
  EXPECT_DOUBLE_EQ(text.height(), text.measuredHeight());

  text.setWrapWidth(300);
  text.setHeight(90);
  EXPECT_DOUBLE_EQ(text.width(), 300);
  EXPECT_DOUBLE_EQ(text.height(), 90);
  // The wrap width widens the box but not the measured size, which stays that of the laid-out
  // glyphs.
  EXPECT_LT(text.measuredWidth(), 300);
  const platform::Bounds box = text.localBounds();  // anchored at the centre
  // A box of 300 by 90 around its centre runs from -150 to 150 across and from -45 to 45 down.
  EXPECT_DOUBLE_EQ(box.xMin, -150);
  EXPECT_DOUBLE_EQ(box.yMax, 45);
}

TEST(TextMeasure, SettersLayOutAgain) {
  Text text(options("ab"));
  const double w = text.measuredWidth(), h = text.measuredHeight();
  text.setText("abab");
  EXPECT_NEAR(text.measuredWidth(), 2 * w, 0.5);
  // The height was taken at size 20, so size 40 doubles it, while the text change before it left
  // the height alone.
  text.setFontSize(40);
  EXPECT_NEAR(text.measuredHeight(), 2 * h, 0.5);
  text.setText("");
  EXPECT_DOUBLE_EQ(text.measuredWidth(), 0);
  EXPECT_GT(text.measuredHeight(), 0);  // an empty text still has a line's height
}

// --- Lines ---------------------------------------------------------------------------------

TEST(TextLines, AWrapWidthBreaksLongTextIntoTallerLines) {
  const std::string words = "the quick brown fox jumps over the lazy dog";
  const Text single(options(words));
  const Text wrapped(options(words, 20, 120));
  EXPECT_EQ(single.lineCount(), 1);
  // A lower bound, since the exact number of lines depends on the font's letter widths.
  EXPECT_GE(wrapped.lineCount(), 3);
  EXPECT_LE(wrapped.measuredWidth(), 120);
  EXPECT_NEAR(wrapped.measuredHeight(), wrapped.lineCount() * single.measuredHeight(), 1);
}

TEST(TextLines, AWordLongerThanTheWidthBreaksInsideTheWord) {
  // With no space to break at, a layout that breaks between words alone would keep one line and
  // overflow the 60.
  const Text text(options("abcdefghijklmnopqrstuvwxyz", 20, 60));
  EXPECT_GE(text.lineCount(), 3);
  EXPECT_LE(text.measuredWidth(), 60);
}

TEST(TextLines, LineBreaksStartNewLinesWithoutAWrapWidth) {
  const Text one(options("first"));
  const Text two(options("first\nsecond"));
  EXPECT_EQ(two.lineCount(), 2);
  EXPECT_NEAR(two.measuredHeight(), 2 * one.measuredHeight(), 1);
}

// --- Encodings and scripts -----------------------------------------------------------------

TEST(TextEncoding, InvalidUtf8IsShownAsReplacementCharacters) {
  const std::string r = "\xef\xbf\xbd";  // U+FFFD
  struct Case {
    std::string bytes, shownAs;
  };
  // Every byte that can't be decoded stands for one replacement character, so the cut-short
  // sequence gives two and the surrogate three. A zero byte is replaced as well. Its string is
  // built with a length of 3, because a plain literal would end at the zero and lose the b.
  const std::vector<Case> cases = {
      {"\xff\xfe", r + r},
      {"ab\xe6\x97", "ab" + r + r},  // a three-byte sequence cut short
      {"\xc3", r},
      {std::string("a\0b", 3), "a" + r + "b"},
      {"\xed\xa0\x80", r + r + r},  // an encoded surrogate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    Text made(options("x"));
    EXPECT_NO_THROW(made.setText(c.bytes));
    // The replacement is for layout alone: the text hands back the bytes it was given.
    EXPECT_EQ(made.text(), c.bytes);
    EXPECT_EQ(made.lineCount(), 1);
    EXPECT_GT(made.measuredWidth(), 0);
    // The reference text really holds U+FFFD, so equal widths show that the right number of
    // replacements was laid out.
    EXPECT_NEAR(made.measuredWidth(), Text(options(c.shownAs)).measuredWidth(), 0.01);
    Stage stage;
    // Here the bytes come in through the options, where the text above got them through its
    // setter, so both ways in are covered.
    placeText(stage, options(c.bytes), 2, 2);
    EXPECT_FALSE(ink(render(stage, 120, 40)).empty());
  }
}

TEST(TextEncoding, JapaneseGlyphsComeFromTheJapaneseFamilyInAnyFont) {
  // Full-width glyphs are one em wide; replacement boxes would not be.
  TextOptions jp = options("日本語のテキスト", 20);
  const Text fallback(jp);
  jp.font = std::string(Fonts::kJapaneseFamily);
  const Text japanese(jp);
  // Eight characters of one em at size 20 make 160. The first text names no Japanese font, so its
  // glyphs must have come through the fallback.
  EXPECT_NEAR(fallback.measuredWidth(), 8 * 20, 1);
  EXPECT_NEAR(fallback.measuredWidth(), japanese.measuredWidth(), 0.01);
}

// --- Drawing -------------------------------------------------------------------------------

TEST(TextDraw, AlignmentPlacesTheInkInsideTheWrapWidth) {
  struct Case {
    TextAlign align;
    int inkMin, inkMax;  // where the ink must lie, in pixels of a 200 wide box
  };
  // The ranges don't overlap, so ink placed by the wrong alignment fails. Centred ink lies around
  // 100, the middle of the box.
  const std::vector<Case> cases = {
      {TextAlign::Left, 0, 60},
      {TextAlign::Center, 70, 130},
      {TextAlign::Right, 140, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    Stage stage;
    TextOptions o = options("ABC", 20, 200);
    o.align = c.align;
    placeText(stage, o);
    const Ink box = ink(render(stage, 200, 40));
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.xMin, c.inkMin);
    EXPECT_LE(box.xMax, c.inkMax);
    EXPECT_GT(box.xMax - box.xMin, 20);
  }
}

TEST(TextDraw, TheInkFollowsTheAnchorAndTheRenderScale) {
  Stage stage;
  Text& text = stage.add<Text>(options("HH", 20));
  // The default centre anchor is kept, so the ink should spread evenly around x = 50.
  text.x = 50;
  text.y = 20;  // centred there
  const Ink at1 = ink(render(stage, 100, 40, 1));
  const Ink at2 = ink(render(stage, 100, 40, 2));
  ASSERT_FALSE(at1.empty());
  EXPECT_NEAR((at1.xMin + at1.xMax) / 2.0, 50, 2);
  // Being centred isn't enough: the ink must also reach more than a quarter of the text's width to
  // the left, which a narrow mark at the centre would not.
  EXPECT_LT(at1.xMin, 50 - text.measuredWidth() / 4);
  // Twice the pixels, the same layout.
  EXPECT_NEAR(at2.xMax - at2.xMin, 2 * (at1.xMax - at1.xMin), 3);
  // The centre at 50 in layout units falls on device pixel 100 at scale 2.
  EXPECT_NEAR((at2.xMin + at2.xMax) / 2.0, 100, 3);
}

TEST(TextDraw, TheFillColourAndAlphaReachThePixels) {
  struct Case {
    Color fill;
    double alpha;
  };
  // The expected opacity is the fill's alpha times the object's: 1 * 0.5 for the half-transparent
  // object and 0.5 * 1 for the half-transparent fill.
  const std::vector<Case> cases = {
      {Color{1, 1, 1, 1}, 1},
      {Color{1, 0, 0, 1}, 1},
      {Color{0, 0.5, 1, 1}, 1},
      {Color{1, 0, 0, 1}, 0.5},
      {Color{0, 1, 0, 0.5}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fill.r << "," << c.fill.g << "," << c.fill.b << ","
                                    << c.fill.a << " alpha " << c.alpha);
    Stage stage;
    Text& text = placeText(stage, options("W", 30), 5, 5);
    text.setFillColor(c.fill);
    text.alpha = c.alpha;
    const Canvas canvas = render(stage, 40, 45);
    // The most covered pixel carries the colour at the text's full opacity.
    Color densest = Color::clear();
    // Edge pixels are partly covered and carry less alpha, so the search looks for the inside of a
    // stroke, at a size where strokes are wide enough to cover a pixel fully.
    for (int y = 0; y < canvas.pixelHeight(); ++y) {
      for (int x = 0; x < canvas.pixelWidth(); ++x) {
        if (canvas.pixel(x, y).a > densest.a) densest = canvas.pixel(x, y);
      }
    }
    EXPECT_NEAR(densest.a, c.fill.a * c.alpha, 0.02);
    // The colour is compared with the fill itself, not the fill times alpha: the half-transparent
    // red must still read r = 1.
    EXPECT_NEAR(densest.r, c.fill.r, 0.03);
    EXPECT_NEAR(densest.g, c.fill.g, 0.03);
    EXPECT_NEAR(densest.b, c.fill.b, 0.03);
  }
}

TEST(TextDraw, EmbossingShowsTheHighlightBelowRightAndTheShadowAboveLeft) {
  Stage stage;
  TextOptions o = options("I", 40);
  o.embossed = true;
  Text& text = placeText(stage, o, 10, 5);
  text.setFillColor(Color{0, 0, 1, 1});
  text.setEmbossColor(Color{1, 0, 0, 1}, Color{0, 1, 0, 1});
  const Canvas canvas = render(stage, 50, 60);
  // Face, highlight and shadow each use one pure channel, so a high value in that channel tells
  // them apart. The limits leave out the blended pixels where two of them meet.
  const Ink highlight = inkWhere(canvas, [](Color c) { return c.a > 0.5 && c.r > 0.8; });
  const Ink shadow = inkWhere(canvas, [](Color c) { return c.a > 0.5 && c.g > 0.8; });
  const Ink face = inkWhere(canvas, [](Color c) { return c.a > 0.5 && c.b > 0.8; });
  ASSERT_FALSE(highlight.empty());
  ASSERT_FALSE(shadow.empty());
  ASSERT_FALSE(face.empty());
  EXPECT_GT(highlight.xMax, face.xMax);
  EXPECT_GT(highlight.yMax, face.yMax);
  EXPECT_LT(shadow.xMin, face.xMin);
  EXPECT_LT(shadow.yMin, face.yMin);

  text.setEmbossed(false);
  const Canvas plain = render(stage, 50, 60);
  // The fill is blue, so red pixels could come from the highlight alone.
  EXPECT_TRUE(inkWhere(plain, [](Color c) { return c.a > 0.5 && c.r > 0.8; }).empty());
}

// --- Fonts ---------------------------------------------------------------------------------

TEST(Fonts, KnownFamiliesPassThroughAndUnknownNamesFallBackWithOneWarning) {
  LogCapture warnings("WARN");
  EXPECT_EQ(Fonts::resolve(Fonts::kTextFamily), Fonts::kTextFamily);
  EXPECT_EQ(Fonts::resolve(Fonts::kCalculatorFamily), Fonts::kCalculatorFamily);
  EXPECT_EQ(Fonts::resolve(Fonts::kJapaneseFamily), Fonts::kJapaneseFamily);
  EXPECT_TRUE(warnings.lines.empty());

  EXPECT_EQ(Fonts::resolve("Nowhere Sans Test"), Fonts::kTextFamily);
  EXPECT_EQ(Fonts::resolve("Nowhere Sans Test"), Fonts::kTextFamily);
  const Text text([] {
    TextOptions o;
    o.text = "x";
    o.font = "Nowhere Sans Test";
    return o;
  }());
  EXPECT_EQ(text.font(), Fonts::kTextFamily);
  // The unknown name was resolved three times, twice directly and once by the text, yet it's
  // reported once.
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("Nowhere Sans Test"), std::string::npos);
}

TEST(Fonts, ADifferentFamilyMeasuresDifferently) {
  TextOptions o = options("0123456789");
  const Text sans(o);
  o.font = std::string(Fonts::kCalculatorFamily);
  const Text digits(o);
  EXPECT_EQ(digits.font(), Fonts::kCalculatorFamily);
  // Checking the width as well as the name shows that the family's own glyphs were measured.
  EXPECT_GT(std::abs(digits.measuredWidth() - sans.measuredWidth()), 1);
}

TEST(Fonts, ARegisteredFileIsNamedByItsFileName) {
  const fs::path source = "/usr/share/fonts/truetype/dseg/DSEG7Classic-Regular.ttf";
  ASSERT_TRUE(fs::exists(source)) << "the fonts-dseg package is needed";
  // The process id keeps test processes running at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("fonts-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The copy gets a new name, so a lookup by file name can't succeed through the font's own family
  // name.
  fs::copy_file(source, dir / "Segments.ttf", fs::copy_options::overwrite_existing);

  Text before(options("12:34"));
  const std::optional<std::string> family = Fonts::registerFile(dir / "Segments.ttf");
  ASSERT_TRUE(family.has_value());
  // The family is read from inside the font file; the file name becomes another name for it.
  EXPECT_EQ(*family, Fonts::kCalculatorFamily);
  EXPECT_EQ(Fonts::registerFile(dir / "Segments.ttf"), family);  // again: nothing changes
  // The name is found with its extension, without it, and behind a directory that need not exist.
  EXPECT_EQ(Fonts::resolve("Segments.ttf"), *family);
  EXPECT_EQ(Fonts::resolve("Segments"), *family);
  EXPECT_EQ(Fonts::resolve("fonts/Segments.ttf"), *family);

  // Texts made before and after the registration both lay out and draw.
  before.setFont("Segments.ttf");
  TextOptions o = options("12:34");
  o.font = "Segments.ttf";
  const Text after(o);
  EXPECT_NEAR(before.measuredWidth(), after.measuredWidth(), 0.01);
  Stage stage;
  placeText(stage, o, 2, 2);
  EXPECT_FALSE(ink(render(stage, 120, 40)).empty());
  fs::remove_all(dir);
}

TEST(Fonts, AFileThatIsNotAFontIsNotRegistered) {
  LogCapture warnings("WARN");
  const fs::path missing = fs::temp_directory_path() / "no-such-font-file.ttf";
  EXPECT_FALSE(Fonts::registerFile(missing).has_value());
  // This file exists but holds no font, so it fails on its content where the first failed on its
  // path.
  EXPECT_FALSE(Fonts::registerFile(VOSTREL_TEST_DATA_DIR "/images/not_an_image.png").has_value());
  EXPECT_EQ(warnings.lines.size(), 2u);
}

}  // namespace
