// The counter game's rail: the wedge, the limit line and fail area of each mode, the lit block
// images of the stepped factor, the target icon and the marker that follows the portrait.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/colors.hpp"
#include "counter_game_fixture.hpp"
#include "platform/display/sprite.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "util/patches_tags.hpp"

namespace vostrel::testing {
namespace {

using overlays::CounterRail;
using platform::BlendMode;
using platform::Color;

class CounterGameRail : public CounterGameFixture {
 protected:
  CounterRail& rail() const { return liveCounter().rail(); }
  // Opens a fresh game for one case of a table, the tutorials seen.
  void openCase(const platform::Json& action) {
    answers.clear();
    completions = 0;
    counterTutorialsSeen();
    openCounterGame(action);
  }
  // Lets the case's game run out and close.
  void finishCase() {
    runUntilAnswered();
    EXPECT_EQ(completions, 1);
    settle();
  }
  static double contentX(const platform::DisplayObject& object) {
    return object.localToContent({0, 0}).x;
  }
  // The picture's file name without its folder and extension ("defenseFirst").
  static std::string pictureOf(const platform::DisplayObject& image) {
    const CreationTag* tag = creationTag(image);
    if (!tag) return {};
    // "[IMAGERECT:assets/icons/attackMark.png /overlays/...: buildIcons]"
    std::string file = tag->texture.substr(0, tag->texture.find(' '));
    if (const auto slash = file.find_last_of('/'); slash != std::string::npos) file.erase(0, slash + 1);
    if (const auto dot = file.find('.'); dot != std::string::npos) file.erase(dot);
    return file;
  }
  // The rail's sweep while it plays: the one sprite in the rail group.
  platform::Sprite* sweep() const {
    platform::Group& group = *rail().group();
    for (std::size_t i = 0; i < group.numChildren(); ++i) {
      if (auto* sprite = dynamic_cast<platform::Sprite*>(&group.child(i))) return sprite;
    }
    return nullptr;
  }
  // The two edge rays: the rail group's images 50 tall above and below the rail.
  std::vector<platform::Image*> edgeRays() const {
    std::vector<platform::Image*> rays;
    platform::Group& group = *rail().group();
    for (std::size_t i = 0; i < group.numChildren(); ++i) {
      auto* image = dynamic_cast<platform::Image*>(&group.child(i));
      if (image && image->height() == 50 && (image->y == 250 || image->y == 300)) {
        rays.push_back(image);
      }
    }
    return rays;
  }
};

void expectColour(Color actual, Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-9) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-9) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-9) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-9) << what;
}

struct BlockCase {
  const char* name;
  bool defence;
  int factor;
  std::vector<double> xs;  // the lit images' centres, from the icon outwards
};

// The strip lights one image per step of the factor, from the icon outwards, each drawn twice,
// and clips them to its 300 units beside the limit line.
TEST_F(CounterGameRail, BlockImagesFollowTheSteppedFactor) {
  const std::vector<BlockCase> cases{
      {"defence 69 -> 35", true, 69, {63}},
      {"defence 70", true, 70, {63, 108}},
      {"defence 249 -> 220", true, 249, {63, 108, 138, 168, 198, 228, 258}},
      {"defence 250", true, 250, {63, 108, 138, 168, 198, 228, 258, 288}},
      {"attack 0 -> 35", false, 0, {421}},
      {"attack 250", false, 250, {421, 385, 353, 321, 289, 257, 225, 193}},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    openCase(c.defence ? defenceAction(c.factor) : attackAction(c.factor));
    platform::Group& strip = *rail().blockStrip();
    ASSERT_TRUE(strip.clips());
    const platform::Bounds box = strip.contentBounds();
    EXPECT_DOUBLE_EQ(box.xMin, c.defence ? 35 : 145);
    EXPECT_DOUBLE_EQ(box.xMax, c.defence ? 335 : 445);
    EXPECT_DOUBLE_EQ(box.height(), 50);
    EXPECT_EQ(strip.numChildren(), 2 * c.xs.size());

    const auto& blocks = rail().blockImages();
    ASSERT_EQ(blocks.size(), c.xs.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const platform::Image& block = *blocks[i];
      SCOPED_TRACE(i);
      EXPECT_DOUBLE_EQ(contentX(block), c.xs[i]);
      EXPECT_DOUBLE_EQ(block.localToContent({0, 0}).y, overlays::kRailY);
      EXPECT_EQ(pictureOf(block), c.defence ? (i == 0 ? "defenseFirst" : "defense")
                                            : (i == 0 ? "attackLast" : "attack"));
      EXPECT_EQ(block.width(), 75);
      EXPECT_EQ(block.height(), 50);
      EXPECT_EQ(block.blendMode, BlendMode::Add);
      const Color tint = !c.defence && i == 0 ? hexColor(colors::cyan) : Color::white();
      expectColour(block.fillColor(), tint, "block tint");
    }
    finishCase();
  }
}

// The images pulse between 0.6 and 1, neighbours half a beat apart: the second waits at its
// start alpha while the first already swings.
TEST_F(CounterGameRail, BlockImagesPulseNeighboursApart) {
  openCase(defenceAction(100));
  const auto& blocks = rail().blockImages();
  ASSERT_EQ(blocks.size(), 3u);
  double low = 1, high = 0;
  bool secondWaited = true;
  for (double ran = 0; ran < 500; ran += kFrameMs) {
    run(kFrameMs);
    if (ran + kFrameMs < 400 && blocks[1]->alpha != 0.8) secondWaited = false;
    low = std::min(low, blocks[0]->alpha);
    high = std::max(high, blocks[0]->alpha);
  }
  EXPECT_TRUE(secondWaited);
  EXPECT_NEAR(low, 0.6, 0.02);
  EXPECT_NEAR(high, 1, 0.02);
  for (double ran = 0; ran < 1000; ran += kFrameMs) {
    run(kFrameMs);
    EXPECT_GE(blocks[1]->alpha, 0.6 - 1e-9);
    EXPECT_LE(blocks[1]->alpha, 1 + 1e-9);
  }
  EXPECT_NE(blocks[1]->alpha, 0.8);
  finishCase();
}

struct ModeCase {
  const char* name;
  bool defence;
  double limitX;
  Color limitColour;
  double failFrom, failTo;  // content x, from the limit line outwards
  double iconX, iconSide;
  std::string iconPicture;
  Color iconTint, copyTint, markerTint;
  Color edgeTint;  // cyan when a hero attacks
};

// Each mode puts its limit line, fail area and icon on its own side, in its own colours.
TEST_F(CounterGameRail, ModeSetsTheRailsSideAndColours) {
  const std::vector<ModeCase> cases{
      {"defence", true, 34, hexColor(colors::red), 35, -65, 68, 75, "boost-defense-white",
       hexColor(colors::blue, 0.8), hexColor(colors::cyan), hexColor(colors::red), Color::white()},
      {"attack", false, 446, hexColor(colors::yellowDark), 445, 545, 425, 40, "attackMark",
       hexColor(colors::yellow, 0.8), hexColor(colors::yellow), hexColor(colors::cyan),
       hexColor(colors::cyan)},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    openCase(c.defence ? defenceAction(100) : attackAction(100));

    const platform::Rect& limit = *rail().limitLine();
    EXPECT_DOUBLE_EQ(contentX(limit), c.limitX);
    EXPECT_EQ(limit.width(), 2);
    EXPECT_EQ(limit.height(), 50);
    expectColour(std::get<Color>(limit.fillPaint()), c.limitColour, "limit line");

    const platform::Rect& fail = *rail().failArea();
    const platform::Bounds box = fail.contentBounds();
    EXPECT_DOUBLE_EQ(box.xMin, std::min(c.failFrom, c.failTo));
    EXPECT_DOUBLE_EQ(box.xMax, std::max(c.failFrom, c.failTo));
    EXPECT_DOUBLE_EQ(box.height(), 50);
    EXPECT_EQ(fail.blendMode, BlendMode::Add);
    const auto* gradient = std::get_if<platform::LinearGradient>(&fail.fillPaint());
    ASSERT_NE(gradient, nullptr);
    // The mode's colour at the limit line's edge, black at the far one, at half strength.
    const platform::Bounds local = fail.localBounds();
    const double startX = fail.localToContent({local.xMin + gradient->start.x * local.width(), 0}).x;
    const double endX = fail.localToContent({local.xMin + gradient->end.x * local.width(), 0}).x;
    EXPECT_DOUBLE_EQ(startX, c.failFrom);
    EXPECT_DOUBLE_EQ(endX, c.failTo);
    expectColour(gradient->from, Color{c.limitColour.r, c.limitColour.g, c.limitColour.b, 0.5},
                 "fail area at the line");
    expectColour(gradient->to, Color{0, 0, 0, 0.5}, "fail area far end");

    for (const platform::Image* icon : {rail().icon(), rail().blinker()}) {
      EXPECT_DOUBLE_EQ(contentX(*icon), c.iconX);
      EXPECT_DOUBLE_EQ(icon->y, overlays::kRailY);
      EXPECT_EQ(icon->width(), c.iconSide);
      EXPECT_EQ(pictureOf(*icon), c.iconPicture);
    }
    expectColour(rail().icon()->fillColor(), c.iconTint, "icon");
    expectColour(rail().blinker()->fillColor(), c.copyTint, "blinking copy");
    EXPECT_EQ(rail().blinker()->blendMode, BlendMode::Add);

    const platform::Image& marker = *rail().marker();
    EXPECT_EQ(pictureOf(marker), "attackMark");
    EXPECT_EQ(marker.width(), 50);
    expectColour(marker.fillColor(), c.markerTint, "marker");
    EXPECT_EQ(marker.xScale < 0, c.defence) << "the marker is mirrored in defence only";

    const std::vector<platform::Image*> edges = edgeRays();
    ASSERT_EQ(edges.size(), 2u);
    for (const platform::Image* edge : edges) {
      expectColour(edge->fillColor(), c.edgeTint, "edge ray");
      EXPECT_EQ(edge->blendMode, BlendMode::Add);
      EXPECT_DOUBLE_EQ(edge->width(), liveCounter().effects().screen().width());
    }
    finishCase();
  }
}

// A defender out of combat shows the bad boost in purple, its copy a grey shade.
TEST_F(CounterGameRail, OutOfCombatDefenderShowsTheBadBoost) {
  heroUnit().answers.isOutOfCombat = true;
  openCase(defenceAction(100));
  EXPECT_EQ(pictureOf(*rail().icon()), "boost-bad-white");
  expectColour(rail().icon()->fillColor(), hexColor(colors::purple, 0.8), "icon");
  EXPECT_EQ(pictureOf(*rail().blinker()), "boost-bad-white");
  expectColour(rail().blinker()->fillColor(), hexColor(colors::grey), "copy");
  EXPECT_EQ(rail().blinker()->blendMode, BlendMode::Multiply);
  finishCase();
}

// The wedge is 400 tall at the end the marker comes from and 150 at the other.
TEST_F(CounterGameRail, WedgeIsTallWhereTheMarkerComesFrom) {
  for (const bool defence : {true, false}) {
    SCOPED_TRACE(defence ? "defence" : "attack");
    openCase(defence ? defenceAction(100) : attackAction(100));
    const platform::Image& wedge = *rail().wedge();
    EXPECT_DOUBLE_EQ(contentX(wedge), 240);
    EXPECT_DOUBLE_EQ(wedge.y, overlays::kRailY);
    EXPECT_EQ(wedge.blendMode, BlendMode::Add);
    expectColour(wedge.fillColor(), hexColor(colors::white, 0.5), "wedge");
    // The ray pulled into the wedge is the picture: clear outside the wedge, lit inside it.
    EXPECT_DOUBLE_EQ(wedge.height(), 400) << "centred on the rail, as tall as its tall end";
    ASSERT_TRUE(wedge.texture());
    const platform::Texture& shown = *wedge.texture();
    const int w = shown.pixelWidth(), h = shown.pixelHeight();
    // How tall the lit column at a pixel column is, in the wedge's units.
    const auto litHeight = [&](int px) {
      double lit = 0;
      for (int py = 0; py < h; ++py) lit += shown.pixel(px, py).a;
      return lit * 400 / h;
    };
    const double leftEnd = litHeight(0), rightEnd = litHeight(w - 1);
    const double endWidth = 400.0 / h;  // one pixel's slope over the end column
    EXPECT_NEAR(defence ? rightEnd : leftEnd, 400, 2 * endWidth);
    EXPECT_NEAR(defence ? leftEnd : rightEnd, 150, 2 * endWidth);
    EXPECT_NEAR(litHeight(w / 2), (400 + 150) / 2.0, 2 * endWidth) << "straight edges";
    EXPECT_NEAR(shown.pixel(w / 2, h / 2).a, 1, 0.02);
    EXPECT_NEAR(shown.pixel(defence ? 0 : w - 1, 0).a, 0, 0.02) << "clear above the short end";
    finishCase();
  }
}

// The wedge, baked once into its own picture, draws as the ray picture with its corners pulled
// into the wedge would: the same pixels within a small rounding, edges and all.
TEST_F(CounterGameRail, WedgeDrawsAsTheRayWithMovedCorners) {
  tree.put(platform::Folder::Resource,
           assets.resolveImage(assets::AssetClass::Base, "phaseBannerRay").path,
           assets::testing::kPackagedPicture);
  for (const bool defence : {true, false}) {
    SCOPED_TRACE(defence ? "defence" : "attack");
    openCase(defence ? defenceAction(100) : attackAction(100));
    const platform::Image& wedge = *rail().wedge();
    const double width = wedge.width();
    const auto drawn = [&](bool baked) {
      platform::Stage stage;
      platform::Image& shown =
          baked ? stage.add<platform::Image>(wedge.texture(), width, 400)
                : assets.newImageRect(stage, assets::AssetClass::Base, "phaseBannerRay", width, 200);
      if (!baked) {
        const double tall = 100, narrow = -25;
        const double right = defence ? tall : narrow, left = defence ? narrow : tall;
        shown.corners = {.topLeft = {0, -left}, .bottomLeft = {0, left},
                         .bottomRight = {0, right}, .topRight = {0, -right}};
      }
      shown.x = width / 2;
      shown.y = 200;
      shown.blendMode = BlendMode::Add;
      shown.setFillColor(hexColor(colors::white, 0.5));
      // At the scale the wedge was baked for.
      const int scale = wedge.texture()->pixelHeight() / 400;
      auto canvas = std::make_unique<platform::Canvas>(static_cast<int>(width), 400, scale);
      platform::Renderer(scale).render(stage, *canvas, Color::black());
      return canvas;
    };
    const auto want = drawn(false), shown = drawn(true);
    double total = 0, worst = 0, lit = 0;
    for (int py = 0; py < want->pixelHeight(); ++py) {
      for (int px = 0; px < want->pixelWidth(); ++px) {
        const Color a = want->pixel(px, py), b = shown->pixel(px, py);
        lit += a.r + a.g + a.b;
        for (const double d : {a.r - b.r, a.g - b.g, a.b - b.b}) {
          total += std::abs(d);
          worst = std::max(worst, std::abs(d));
        }
      }
    }
    const double pixels = 3.0 * want->pixelWidth() * want->pixelHeight();
    ASSERT_GT(lit / pixels, 0.05) << "the ray shows";
    EXPECT_LT(total / pixels, 1.0 / 255);
    EXPECT_LT(worst, 24.0 / 255) << "at the edges only";
    finishCase();
  }
}

// During the crossing the marker stands where the portrait is, on its way to the icon.
TEST_F(CounterGameRail, MarkerFollowsThePortraitTowardsTheIcon) {
  for (const bool defence : {true, false}) {
    SCOPED_TRACE(defence ? "defence" : "attack");
    openCase(defence ? defenceAction(100, 500) : attackAction(100, 500));
    runUntilArmed();
    const double icon = defence ? overlays::kDefenceIconX : overlays::kAttackIconX;
    double last = markerX();
    double moved = 0;
    for (int frame = 0; frame < 15; ++frame) {
      run(kFrameMs);
      const double at = markerX();
      EXPECT_NEAR(at, liveCounter().cutin().portraitOnScreen().x, 1e-6);
      EXPECT_LE(std::abs(at - icon), std::abs(last - icon) + 1e-9) << "frame " << frame;
      moved += std::abs(at - last);
      last = at;
    }
    EXPECT_GT(moved, 10);
    EXPECT_DOUBLE_EQ(rail().marker()->localToContent({0, 0}).y, overlays::kRailY);
    finishCase();
  }
}

// As the slide ends the icons come back to 0.7 and sheet 35 sweeps from the marker's side;
// the play is armed only once they have grown to 1.2 (mirrored in defence).
TEST_F(CounterGameRail, IntroSweepsAndGrowsTheIcons) {
  for (const bool defence : {true, false}) {
    SCOPED_TRACE(defence ? "defence" : "attack");
    openCase(defence ? defenceAction(100) : attackAction(100));
    const double sign = defence ? -1 : 1;
    platform::Sprite* sheet = nullptr;
    for (double ran = 0; ran < kIntroLimitMs && !(sheet = sweep()); ran += kFrameMs) run(kFrameMs);
    ASSERT_NE(sheet, nullptr) << "no sweep";
    EXPECT_FALSE(armed());
    const platform::Bounds screen = liveCounter().effects().screen();
    EXPECT_DOUBLE_EQ(sheet->x, defence ? screen.xMax - 240 : screen.xMin + 240);
    EXPECT_DOUBLE_EQ(sheet->y, overlays::kRailY);
    EXPECT_DOUBLE_EQ(sheet->xScale, sign * 1.55);
    EXPECT_DOUBLE_EQ(sheet->yScale, 1);
    expectColour(sheet->fillColor(), hexColor(defence ? colors::red : colors::cyan), "sweep");
    for (const platform::Image* icon : {rail().icon(), rail().blinker()}) {
      EXPECT_GE(std::abs(icon->xScale), 0.7 - 1e-9);
      EXPECT_LT(std::abs(icon->xScale), 1.0);
      EXPECT_EQ(icon->xScale < 0, defence);
    }
    platform::Group& group = *rail().group();
    EXPECT_GT(group.indexOf(*rail().marker()), group.indexOf(*rail().blinker()));
    EXPECT_GT(group.indexOf(*rail().blinker()), group.indexOf(*rail().icon()));
    EXPECT_GT(group.indexOf(*rail().icon()), group.indexOf(*rail().blockStrip()));

    runUntilArmed();
    for (const platform::Image* icon : {rail().icon(), rail().blinker()}) {
      EXPECT_DOUBLE_EQ(icon->xScale, sign * 1.2);
      EXPECT_DOUBLE_EQ(icon->yScale, 1.2);
    }
    finishCase();
  }
}

}  // namespace
}  // namespace vostrel::testing
