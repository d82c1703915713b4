// The counter game's backdrop and particles: the looks behind and around the cut-in, by mode,
// over time, and the six emitters from the overlay's opening to its close.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "core/colors.hpp"
#include "counter_game_fixture.hpp"
#include "overlays/battle/counter_game/counter_particles.hpp"
#include "platform/display/paint.hpp"

namespace vostrel::testing {
namespace {

using assets::AssetClass;
using platform::BlendMode;
using platform::Color;

constexpr double kNear = 1e-6;

void expectColour(Color shown, Color wanted, double tolerance = kNear) {
  EXPECT_NEAR(shown.r, wanted.r, tolerance);
  EXPECT_NEAR(shown.g, wanted.g, tolerance);
  EXPECT_NEAR(shown.b, wanted.b, tolerance);
  EXPECT_NEAR(shown.a, wanted.a, tolerance);
}

// The tiles of a group together reach over the whole screen.
void expectCoversScreen(const platform::Group& tiles, const platform::Bounds& screen) {
  platform::Bounds reach;
  double area = 0;
  for (std::size_t i = 0; i < tiles.numChildren(); ++i) {
    const platform::DisplayObject& tile = tiles.child(i);
    const platform::Bounds box = tile.localBounds();
    const platform::Point a = tile.localToContent({box.xMin, box.yMin});
    const platform::Point b = tile.localToContent({box.xMax, box.yMax});
    const platform::Bounds shown = platform::Bounds::of(a.x, a.y, b.x, b.y);
    const platform::Bounds onScreen = shown.intersect(screen);
    if (!onScreen.empty()) area += onScreen.width() * onScreen.height();
    reach.include(shown);
  }
  EXPECT_LE(reach.xMin, screen.xMin);
  EXPECT_GE(reach.xMax, screen.xMax);
  EXPECT_LE(reach.yMin, screen.yMin);
  EXPECT_GE(reach.yMax, screen.yMax);
  // Side by side, not overlapping: the tiles on the screen add up to the screen.
  EXPECT_NEAR(area, screen.width() * screen.height(), 1e-6 * screen.width() * screen.height());
}

class CounterGameBackdrop : public CounterGameFixture {
 protected:
  CounterGameBackdrop() {
    // A real picture for the speed lines, so the tint can be read from their paint.
    tree.put(platform::Folder::Resource, assets.resolveImage(AssetClass::Fx, "speedLines2").path,
             assets::testing::kPackagedPicture);
  }
  overlays::CounterBackdrop& backdrop() const { return liveCounter().backdrop(); }
};

struct ModeLooks {
  const char* mode;
  platform::Json action;
  std::uint32_t linesTint;
  bool dimmed;
};

TEST_F(CounterGameBackdrop, LooksFollowTheModeAndTheBackDarkensIn) {
  const platform::Color picture = platform::Texture::fromFile(
      std::string(VOSTREL_TEST_DATA_DIR) + "/assets/" +
      std::string(assets::testing::kPackagedPicture))->pixel(0, 0);
  for (const ModeLooks& row : {ModeLooks{"attack", attackAction(100), colors::cyan, true},
                               ModeLooks{"defence", defenceAction(100), colors::pink, false}}) {
    SCOPED_TRACE(row.mode);
    answers.clear();
    completions = 0;
    counterTutorialsSeen();
    openCounterGame(row.action);
    const platform::Bounds screen = liveCounter().effects().screen();
    platform::Group& view = liveCounter().view();

    const platform::Image* grunge = backdrop().grunge();
    ASSERT_NE(grunge, nullptr);
    EXPECT_DOUBLE_EQ(grunge->alpha, 0.3);
    EXPECT_EQ(grunge->blendMode, BlendMode::Multiply);
    EXPECT_DOUBLE_EQ(grunge->width(), screen.width());

    platform::Rect* back = backdrop().back();
    ASSERT_NE(back, nullptr);
    expectColour(back->fillColor(), Color::black());
    EXPECT_DOUBLE_EQ(back->width(), screen.width());
    EXPECT_DOUBLE_EQ(back->height(), screen.height());
    EXPECT_NEAR(back->alpha, 0.1, kNear) << "it darkens only after 100 ms";

    const platform::Group* lines = backdrop().speedLines();
    ASSERT_NE(lines, nullptr);
    EXPECT_DOUBLE_EQ(lines->alpha, 0.5);
    // What is drawn: the picture in tiles one area (1.2 screens) wide and half an area tall,
    // additive, each tinted, together over the whole screen.
    const Color tint = hexColor(row.linesTint, 0.8);
    ASSERT_GT(lines->numChildren(), 0u);
    for (std::size_t i = 0; i < lines->numChildren(); ++i) {
      const auto* tile = dynamic_cast<const platform::Image*>(&lines->child(i));
      ASSERT_NE(tile, nullptr);
      EXPECT_EQ(tile->blendMode, BlendMode::Add);
      EXPECT_DOUBLE_EQ(tile->width(), 1.2 * screen.width());
      EXPECT_DOUBLE_EQ(tile->height(), 1.2 * screen.height() * 0.5);
      expectColour(tile->fillColor(), tint);
      ASSERT_TRUE(tile->texture());
      expectColour(tile->texture()->pixel(0, 0), picture, 0.02);
    }
    expectCoversScreen(*lines, screen);

    const platform::Rect* dimming = backdrop().dimming();
    EXPECT_EQ(dimming != nullptr, row.dimmed);
    if (dimming) {
      EXPECT_DOUBLE_EQ(dimming->alpha, 0.5);
      expectColour(dimming->fillColor(), Color::black());
      EXPECT_DOUBLE_EQ(dimming->width(), screen.width());
      // Over the speed lines, under the cut-in and the rail.
      EXPECT_GT(view.indexOf(*dimming), view.indexOf(*lines));
      EXPECT_LT(view.indexOf(*dimming), view.indexOf(*liveCounter().cutin().frame()));
      EXPECT_LT(view.indexOf(*dimming), view.indexOf(liveCounter().playLayer()));
    }

    run(300);
    EXPECT_NEAR(back->alpha, 0.7, kNear);
    runUntilAnswered();
    ASSERT_EQ(completions, 1);
    settle();
  }
}

// The picture slides right by an area's width a second (its offset -1 to 1 every 2 s) and up by
// two thirds of the area's height a second (1 to -1 every 3 s), over and over, never leaving a
// gap: after 6 s it stands where it stood. (The tutorial's narration holds the overlay open.)
TEST_F(CounterGameBackdrop, SpeedLinesScrollEndlessly) {
  openCounterGame(defenceAction(100));
  const platform::Bounds screen = liveCounter().effects().screen();
  const platform::Group& lines = *backdrop().speedLines();
  const double areaW = 1.2 * screen.width(), areaH = 1.2 * screen.height();
  const double tileW = areaW, tileH = areaH / 2;
  // Where the picture stands, as the tiles' corner within one tile from the area's corner.
  const auto phase = [&] {
    const platform::Image& tile = dynamic_cast<const platform::Image&>(lines.child(0));
    const platform::Point corner =
        tile.localToContent({tile.localBounds().xMin, tile.localBounds().yMin});
    const auto within = [](double v, double period) { return v - period * std::floor(v / period); };
    return platform::Point{within(corner.x - (screen.centre().x - areaW / 2), tileW),
                           within(corner.y - (screen.centre().y - areaH / 2), tileH)};
  };
  // The same on a circle of one tile, so a wrap at the edge does not count as a jump.
  const auto expectPhase = [&](platform::Point shown, platform::Point wanted,
                               double tolerance = 0.5) {
    const auto apart = [](double a, double b, double period) {
      const double d = std::fmod(std::abs(a - b), period);
      return std::min(d, period - d);
    };
    EXPECT_LT(apart(shown.x, wanted.x, tileW), tolerance);
    EXPECT_LT(apart(shown.y, wanted.y, tileH), tolerance);
  };
  // At the first offsets (-1, 1) a tile's corner stands on the area's left edge, a quarter of
  // the area down (a frame or so has passed since).
  const platform::Point first = phase();
  expectPhase(first, {0, areaH / 4}, 0.1 * tileH);

  run(600);
  expectPhase(phase(), {first.x + areaW * 2 * 600 / 2000, first.y - areaH * 2 * 600 / 3000});

  for (int sweep = 0; sweep < 10; ++sweep) {
    run(540);
    expectCoversScreen(lines, screen);
  }
  ASSERT_NE(counter(), nullptr) << "still open";
  expectPhase(phase(), first);
}

class CounterGameParticles : public CounterGameFixture {
 protected:
  platform::Emitter& emitter(std::string_view name) {
    platform::Emitter* found = particles.findEmitter(name);
    if (!found) throw std::runtime_error("no emitter " + std::string(name));
    return *found;
  }
  void expectNoEmitters() {
    for (std::string_view name : kSix) EXPECT_EQ(particles.findEmitter(name), nullptr) << name;
  }

  static constexpr std::array<std::string_view, 6> kSix = {
      overlays::kCutinEmitters[0], overlays::kCutinEmitters[1], overlays::kCutinEmitters[2],
      overlays::kCutinEmitters[3], overlays::kCounterEmitter,   overlays::kFlareEmitter};
};

// The cut-in four run from the opening at 10 a second each, in the cut-in frame; the duel's two
// stand idle over the play until started, then give 40 and 10 a second.
TEST_F(CounterGameParticles, CutinEmittersRunAndTheDuelsWait) {
  openCounterGame(attackAction(100));
  struct Place {
    std::string_view name;
    double y;
  };
  for (const Place& place : {Place{"Cutin1", -80}, Place{"Cutin2", -60}, Place{"Cutin3", 30},
                             Place{"Cutin4", 50}}) {
    SCOPED_TRACE(place.name);
    platform::Emitter& e = emitter(place.name);
    EXPECT_TRUE(e.running());
    EXPECT_EQ(e.parent(), liveCounter().cutin().frame());
    EXPECT_DOUBLE_EQ(e.x, 0);
    EXPECT_DOUBLE_EQ(e.y, place.y);
  }
  for (std::string_view name : {overlays::kCounterEmitter, overlays::kFlareEmitter}) {
    SCOPED_TRACE(name);
    platform::Emitter& e = emitter(name);
    EXPECT_FALSE(e.running());
    EXPECT_EQ(e.parent(), &liveCounter().playLayer());
    EXPECT_DOUBLE_EQ(e.x, 0);
    EXPECT_DOUBLE_EQ(e.y, 0);
  }

  std::map<std::string_view, std::uint64_t> before;
  for (std::string_view name : overlays::kCutinEmitters) before[name] = emitter(name).born();
  run(1000);
  for (std::string_view name : overlays::kCutinEmitters) {
    EXPECT_NEAR(static_cast<double>(emitter(name).born() - before[name]), 10, 1.5) << name;
  }
  EXPECT_GT(particles.liveParticles(), 0U);
  EXPECT_EQ(emitter("COUNTER").born(), 0U);
  EXPECT_EQ(emitter("FLARE").born(), 0U);

  particles.start(overlays::kCounterEmitter);
  particles.start(overlays::kFlareEmitter);
  run(1000);
  EXPECT_NEAR(static_cast<double>(emitter("COUNTER").born()), 40, 1.5);
  EXPECT_NEAR(static_cast<double>(emitter("FLARE").born()), 10, 1.5);
}

// The pictures that load make the frames; a missing one is left out, not kept as nothing.
TEST_F(CounterGameParticles, TypesTakeTheirSizesLivesAndTheFramesThatLoad) {
  tree.put(platform::Folder::Resource, "assets/fx/flare.png", assets::testing::kPackagedPicture);
  tree.put(platform::Folder::Resource, "assets/fx/electric_arc3.png",
           assets::testing::kPackagedPicture);
  openCounterGame(attackAction(100));
  run(500);  // the reveal done: the fixture's teardown removes the overlay then
  const double band = 1.5 * liveCounter().effects().screen().width();
  struct Look {
    std::string_view type;
    double width, height, lifeMs;
    bool killOutside;
  };
  for (const Look& look : {Look{"Arcs", band, 25, 4000, true}, Look{"Flash", band, 20, 1000, false},
                           Look{"Counter", 150, 150, 1000, false},
                           Look{"Flare", 150, 150, 300, false}}) {
    SCOPED_TRACE(look.type);
    const platform::ParticleType* type = particles.findType(look.type);
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->frames.size(), 1U);
    EXPECT_NE(type->frames[0], nullptr);
    EXPECT_DOUBLE_EQ(type->width, look.width);
    EXPECT_DOUBLE_EQ(type->height, look.height);
    EXPECT_DOUBLE_EQ(type->lifeMs.value, look.lifeMs);
    EXPECT_EQ(type->blendMode, BlendMode::Add);
    EXPECT_EQ(type->killOutside, look.killOutside);
  }
}

TEST_F(CounterGameParticles, AllSixGoOnceTheOverlayHasAnswered) {
  openArmed(defenceAction(100));
  ASSERT_NE(particles.findEmitter("Cutin1"), nullptr);
  runUntilAnswered();
  ASSERT_EQ(completions, 1);
  expectNoEmitters();
}

TEST_F(CounterGameParticles, AllSixGoWhenTheOverlayIsRemovedEarly) {
  openCounterGame(attackAction(100));
  run(200);
  ASSERT_NE(particles.findEmitter("COUNTER"), nullptr);
  scenes.removeAllScenes();
  run(10);
  expectNoEmitters();
}

}  // namespace
}  // namespace vostrel::testing
