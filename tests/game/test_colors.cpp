// Colour values, hexColor, blendColors and the fill transition.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/color_transition.hpp"
#include "core/colors.hpp"

namespace vostrel {
namespace {

using platform::Color;

// Channels are compared within 1e-9 because quotients such as 170 / 255.0 and blended sums need
// not match bit for bit. The label names the failing table row.
void expectColor(const Color& actual, const Color& expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-9) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-9) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-9) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-9) << what;
}

// A colour may carry its own alpha, which beats the argument beside it: 16711680 is 0xFF0000, so
// the pair row expects red at 0.5 and not the 0.9 passed in. With neither given, alpha is 1.
TEST(ColorFunctions, HexColor) {
  struct Case {
    const char* what;
    ColorValue colour;
    std::optional<double> alpha;
    Color expected;
  } cases[] = {
      {"nothing is white", ColorValue(), std::nullopt, {1, 1, 1, 1}},
      {"a palette value", colors::orange, std::nullopt, {1, 170 / 255.0, 0, 1}},
      {"an alpha beside a value", colors::blue, 0.25, {0, 0, 1, 0.25}},
      {"a pair's alpha wins", ColorValue(16711680, 0.5), 0.9, {1, 0, 0, 0.5}},
      {"white with an alpha", ColorValue(colors::white, 0.1), std::nullopt, {1, 1, 1, 0.1}},
  };
  for (const Case& c : cases) expectColor(hexColor(c.colour, c.alpha), c.expected, c.what);
}

// Channels, alpha among them, go from start to end as start + (end - start) * ratio. In the pair
// row a bare red counts as alpha 1, so half way from 0.2 gives 0.2 + 0.8 * 0.5 = 0.6; an alpha
// argument replaces that blend.
TEST(ColorFunctions, BlendColors) {
  struct Case {
    const char* what;
    ColorValue start, end;
    double ratio;
    std::optional<double> alpha;
    Color expected;
  } cases[] = {
      {"ratio 0 is the start", colors::red, colors::blue, 0, std::nullopt, {1, 0, 0, 1}},
      {"ratio 1 is the end", colors::red, colors::blue, 1, std::nullopt, {0, 0, 1, 1}},
      {"half way", colors::black, colors::white, 0.5, std::nullopt, {0.5, 0.5, 0.5, 1}},
      // Not clamped: half again beyond the end colour.
      {"ratio 1.5", colors::black, ColorValue(0x808080), 1.5, std::nullopt,
       {1.5 * 128 / 255.0, 1.5 * 128 / 255.0, 1.5 * 128 / 255.0, 1}},
      {"nothing blends as white", ColorValue(), colors::black, 0.25, std::nullopt,
       {0.75, 0.75, 0.75, 1}},
      {"pairs blend their alphas", ColorValue(colors::red, 0.2), colors::red, 0.5, std::nullopt,
       {1, 0, 0, 0.6}},
      {"an alpha given wins", ColorValue(colors::red, 0.2), colors::red, 0.5, 0.9,
       {1, 0, 0, 0.9}},
  };
  for (const Case& c : cases) {
    expectColor(blendColors(c.start, c.end, c.ratio, c.alpha), c.expected, c.what);
  }
}

TEST(ColorFunctions, ValuesFromData) {
  using platform::Json;
  // Dereferences the optional, so it suits only data that parses.
  const auto alphaOf = [](const Json& j) { return hexColor(*colorFromJson(j)).a; };
  // Null data still gives a colour, white, while an unknown name or an object gives an empty
  // optional.
  EXPECT_TRUE(hexColor(*colorFromJson(Json())).isWhite());
  EXPECT_EQ(colorFromJson(Json(255))->value, colors::blue);
  EXPECT_EQ(colorFromJson(Json("purplePanel"))->value, colors::purplePanel);
  EXPECT_DOUBLE_EQ(alphaOf(Json::array({16777215, 0.1})), 0.1);
  EXPECT_EQ(colorFromJson(Json(-1))->value, 0xFFFFFFu);  // read modulo 2^24
  EXPECT_FALSE(colorFromJson(Json("mauve")));
  EXPECT_FALSE(colorFromJson(Json::object()));
}

class FillTransition : public ::testing::Test {
 protected:
  // Held by pointer so that a test can destroy the object while its transition is still running.
  std::unique_ptr<platform::DisplayObject> object = std::make_unique<platform::DisplayObject>();
  platform::Timers timers;
  int completions = 0;

  void start(double timeMs) {
    transitionFillColor(timers, *object, colors::black, colors::white, timeMs, {},
                        [this] { ++completions; });
  }
};

TEST_F(FillTransition, StepsEvery30msToTheEndColour) {
  start(90);  // three steps
  std::vector<double> greys;
  for (double t : {30.0, 60.0, 90.0, 120.0}) {
    timers.update(t);
    greys.push_back(object->fillColor().r);
  }
  // Over 90 ms the steps land on 1/3, 2/3 and 1; the update at 120 shows the colour holding and
  // the completion coming once.
  EXPECT_NEAR(greys[0], 1.0 / 3, 1e-9);
  EXPECT_NEAR(greys[1], 2.0 / 3, 1e-9);
  EXPECT_DOUBLE_EQ(greys[2], 1);
  EXPECT_DOUBLE_EQ(greys[3], 1);
  EXPECT_EQ(completions, 1);
}

TEST_F(FillTransition, ShortTimesMakeOneStepToTheEnd) {
  for (double time : {30.0, 5.0, 0.0}) {
    // Grey is neither end colour, so the white read below must come from this round's transition.
    object->setFillColor(Color{0.5, 0.5, 0.5, 1});
    completions = 0;
    start(time);
    timers.update(timers.now() + 30);
    EXPECT_TRUE(object->fillColor().isWhite()) << time;  // never the start colour
    timers.update(timers.now() + 30);
    EXPECT_EQ(completions, 1) << time;
  }
}

TEST_F(FillTransition, StopsQuietlyOnceTheTargetIsGone) {
  start(300);
  timers.update(30);
  object.reset();
  // Runs to 390 ms, past the 300 ms the transition was given, so a late completion or a leftover
  // timer would show.
  for (double t = 60; t <= 400; t += 30) timers.update(t);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(timers.count(), 0u);
}

}  // namespace
}  // namespace vostrel
