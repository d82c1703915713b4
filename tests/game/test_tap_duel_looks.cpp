// How the tap duel looks, through the counter game opened in defence and blocked perfectly: the
// opening's mark, the rail going, the push bar at 50 and after pushes (overshoots included),
// the clock, the prompt, the zone flashes on the speed lines and the close-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "counter_game_fixture.hpp"
#include "overlays/battle/counter_game/counter_particles.hpp"
#include "platform/display/paint.hpp"

namespace vostrel::testing {
namespace {

using platform::BlendMode;
using platform::Bounds;
using platform::Color;

// Default tolerance for positions, scales and colour channels. It absorbs rounding only, so a
// value read while it is still animating needs a wider one, such as the 1 used for the scrolling
// tiles.
constexpr double kNear = 1e-6;
// Screen height of the bar's centre line. With kBarHeight the unswollen bar covers 150 - 50 = 100
// to 150 + 50 = 200, the edges the checks below are built on.
constexpr double kBarY = 150;
constexpr double kBarHeight = 100;

// Alpha is compared along with the colour, so a half-transparent fill needs its alpha passed in
// `wanted`. SCOPED_TRACE in the callers' loops tells which case a failure belongs to.
void expectColour(Color shown, Color wanted, double tolerance = kNear) {
  EXPECT_NEAR(shown.r, wanted.r, tolerance);
  EXPECT_NEAR(shown.g, wanted.g, tolerance);
  EXPECT_NEAR(shown.b, wanted.b, tolerance);
  EXPECT_NEAR(shown.a, wanted.a, tolerance);
}

// Where an object's box lies on the screen.
Bounds onScreen(const platform::DisplayObject& object) {
  // Only two opposite corners are mapped. That describes the box fully under moves and scales; a
  // rotated object would need all four.
  const Bounds box = object.localBounds();
  const platform::Point a = object.localToContent({box.xMin, box.yMin});
  const platform::Point b = object.localToContent({box.xMax, box.yMax});
  return Bounds::of(a.x, a.y, b.x, b.y);
}

// Every object under `object`, itself included, depth first.
void eachUnder(const platform::DisplayObject& object,
               const std::function<void(const platform::DisplayObject&)>& visit) {
  visit(object);
  if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
    // A parent is visited before its children, and anything that is not a Group ends the
    // recursion.
    for (std::size_t i = 0; i < group->numChildren(); ++i) eachUnder(group->child(i), visit);
  }
}

const platform::LinearGradient& gradientOf(const platform::Rect& rect) {
  // std::get throws when the rect is filled with any other kind of paint, so a strip that lost its
  // gradient fails the test here.
  return std::get<platform::LinearGradient>(rect.fillPaint());
}

// Each accessor asks the live counter game again instead of keeping a pointer, so a duel has to be
// open before any of them is used. Tests that only need the finished layout start with
// openLaidOut().
class TapDuelLooks : public CounterGameFixture {
 protected:
  overlays::DuelStage& stage() const { return liveCounter().duel().stage(); }
  const overlays::DuelBar& bar() const { return stage().pushBar(); }
  Bounds screen() const { return rt.screenBounds(); }
  double centreX() const { return screen().centre().x; }

  // From the perfect tap until the mark has grown and the duel is laid out.
  void openLaidOut(int danger = 0) {
    openDuel(danger);
    // Steps of 1 ms stop the loop right as the bar appears, so the times the tests run afterwards
    // count from the layout. The limit turns a layout that never comes into a failure instead of
    // an endless loop.
    for (double ran = 0; ran < kIntroLimitMs && !stage().bar(); ++ran) run(1);
    ASSERT_NE(stage().bar(), nullptr) << "the duel was never laid out";
  }
  void runUntilPushing() {
    // Pushing is a phase of its own that the layout alone does not guarantee, so tests that count
    // taps wait for it. If it has already begun, no time is run.
    for (double ran = 0; ran < kIntroLimitMs && !liveCounter().duel().play().pushing(); ++ran) run(1);
    ASSERT_TRUE(liveCounter().duel().play().pushing());
  }

  // A reference is returned, so a wrong name cannot be reported as null; the exception fails the
  // test and names the emitter.
  platform::Emitter& emitter(std::string_view name) {
    platform::Emitter* found = particles.findEmitter(name);
    if (!found) throw std::runtime_error("no emitter " + std::string(name));
    return *found;
  }

  // A side's three strips, in drawing order.
  static std::vector<const platform::DisplayObject*> strips(const overlays::DuelSide& side) {
    // The pointers do not own the strips; the side does, so use the list on the spot.
    return {side.lines.get(), side.plain.get(), side.gradient.get()};
  }
};

TEST_F(TapDuelLooks, TheOpeningsMarkGrowsOnTheTargetIconAndFadesWithTheRail) {
  // openLaidOut() would be too late here: it returns once the bar exists, when the mark has
  // already grown.
  openDuel(0);
  platform::Image* mark = stage().mark();
  ASSERT_NE(mark, nullptr);
  const platform::Point at = mark->localToContent({0, 0});
  EXPECT_NEAR(at.x, kDefenceIconX, kNear);
  EXPECT_NEAR(at.y, overlays::kRailY, kNear);
  // Size and alpha are caught at the start of their growth, 200 to 300 and 0.1 to 1. The
  // tolerances are wider than kNear to let a first sliver of the animation pass.
  EXPECT_NEAR(mark->width(), 200, 0.1);
  EXPECT_NEAR(mark->alpha, 0.1, 0.01);
  EXPECT_EQ(mark->blendMode, BlendMode::Add);
  expectColour(mark->fillColor(), hexColor(colors::blue));

  run(overlays::kDuelMarkGrowMs);
  ASSERT_NE(stage().bar(), nullptr) << "the layout starts as the mark has grown";
  EXPECT_DOUBLE_EQ(mark->width(), 300);
  EXPECT_DOUBLE_EQ(mark->height(), 300);
  EXPECT_NEAR(mark->alpha, 1, 0.01);
  // One millisecond past the fade, so it has ended. The mark is read through the pointer taken at
  // the start, which means the stage must keep it when it has faded, not remove it.
  run(overlays::kDuelRailFadeMs + 1);
  EXPECT_NEAR(mark->alpha, 0, kNear);
  EXPECT_NEAR(liveCounter().rail().group()->alpha, 0, kNear);
}

TEST_F(TapDuelLooks, TheFoldTakesTheTimedTapsPartsOffTheRail) {
  openLaidOut();
  overlays::CounterRail& rail = liveCounter().rail();
  // Both parts are checked before the fold, so the nulls afterwards prove that they were removed
  // and not that they were missing all along.
  ASSERT_NE(rail.marker(), nullptr);
  ASSERT_NE(rail.blockStrip(), nullptr);
  // The fold must be shorter than the rail's fade: the last check of this test wants the rail's
  // group still partly visible at this moment.
  run(overlays::kDuelFoldMs + 1);
  const platform::Group* frame = liveCounter().cutin().frame();
  EXPECT_NEAR(frame->yScale, 0.01, kNear);
  EXPECT_NEAR(frame->alpha, 0, kNear);
  EXPECT_EQ(rail.blockStrip(), nullptr);
  EXPECT_EQ(rail.failArea(), nullptr);
  EXPECT_EQ(rail.limitLine(), nullptr);
  EXPECT_EQ(rail.icon(), nullptr);
  EXPECT_EQ(rail.blinker(), nullptr);
  EXPECT_EQ(rail.marker(), nullptr);
  EXPECT_NE(rail.wedge(), nullptr) << "the rays stay, faded with the rail";
  EXPECT_GT(rail.group()->alpha, 0) << "still fading";
}

TEST_F(TapDuelLooks, AfterTheLayoutTheBarStandsAtFifty) {
  openLaidOut();
  const Bounds s = screen();
  for (const overlays::DuelSide* side : {&bar().player(), &bar().computer()}) {
    EXPECT_DOUBLE_EQ(side->group->alpha, 0) << "fades in";
    // Only the opacity is animated at the layout; the width is already final, half the screen for
    // a ratio of 50.
    EXPECT_DOUBLE_EQ(side->width(), s.width() / 2);
  }
  for (const platform::DisplayObject* strip : strips(bar().player())) {
    const Bounds shown = onScreen(*strip);
    EXPECT_NEAR(shown.xMin, s.xMin, kNear);
    EXPECT_NEAR(shown.xMax, centreX(), kNear);
    EXPECT_NEAR(shown.yMin, kBarY - kBarHeight / 2, kNear);
    EXPECT_NEAR(shown.yMax, kBarY + kBarHeight / 2, kNear);
    EXPECT_EQ(strip->blendMode, BlendMode::Add);
  }
  for (const platform::DisplayObject* strip : strips(bar().computer())) {
    const Bounds shown = onScreen(*strip);
    EXPECT_NEAR(shown.xMin, centreX(), kNear);
    EXPECT_NEAR(shown.xMax, s.xMax, kNear);
    EXPECT_EQ(strip->blendMode, BlendMode::Add);
  }
  // The plain strips at half alpha; the gradients from the edge's colour to the inner one.
  expectColour(bar().player().plain->fillColor(), hexColor(colors::yellow, 0.5));
  expectColour(bar().computer().plain->fillColor(), hexColor(colors::pink, 0.5));
  const platform::LinearGradient& playerGradient = gradientOf(*bar().player().gradient);
  expectColour(playerGradient.from, hexColor(colors::yellow));
  expectColour(playerGradient.to, hexColor(colors::green));
  EXPECT_LT(playerGradient.start.x, playerGradient.end.x) << "yellow at the left edge";
  // The computer's gradient runs from right to left, so `from` is again the outer edge's colour,
  // and the two inner colours, green and red, meet in the middle.
  const platform::LinearGradient& computerGradient = gradientOf(*bar().computer().gradient);
  expectColour(computerGradient.from, hexColor(colors::purple));
  expectColour(computerGradient.to, hexColor(colors::red));
  EXPECT_GT(computerGradient.start.x, computerGradient.end.x) << "purple at the right edge";

  const platform::Image* meeting = stage().meetingBlock();
  ASSERT_NE(meeting, nullptr);
  // The block straddles the meeting point, reaching 75 into each strip, which covers the seam
  // between green and red.
  const Bounds block = onScreen(*meeting);
  EXPECT_NEAR(block.centre().x, centreX(), kNear);
  EXPECT_NEAR(block.centre().y, kBarY, kNear);
  EXPECT_NEAR(block.width(), 150, kNear);
  EXPECT_NEAR(block.height(), kBarHeight, kNear);
  EXPECT_EQ(meeting->blendMode, BlendMode::Screen);
  // Its gradient, baked: green on the left, red on the right.
  const platform::Texture& baked = *meeting->texture();
  // Pixels only approximate the gradient, hence the wider tolerance. With an even width, for
  // instance, the pixel at pixelWidth() / 2 lies just right of the true middle.
  expectColour(baked.pixel(0, 0), hexColor(colors::green), 0.02);
  expectColour(baked.pixel(baked.pixelWidth() - 1, 0), hexColor(colors::red), 0.02);
  expectColour(baked.pixel(baked.pixelWidth() / 2, 0), blendColors(colors::green, colors::red, 0.5),
               0.02);

  const platform::Sprite* player = stage().playerMuzzle();
  const platform::Sprite* computer = stage().computerMuzzle();
  ASSERT_TRUE(player && computer);
  // The layout puts the muzzles 90 from the centre, whereas showPush() puts them 80 from the
  // meeting point. Their height differs as well: 3 here, but 2 + 50 / 35 = 3.43 by the push
  // formula at 50.
  EXPECT_NEAR(player->localToContent({0, 0}).x, centreX() - 90, kNear);
  EXPECT_NEAR(computer->localToContent({0, 0}).x, centreX() + 90, kNear);
  EXPECT_DOUBLE_EQ(player->xScale, 2);
  EXPECT_DOUBLE_EQ(player->yScale, 3);
  // Negative on both axes, which amounts to a half turn: the computer's muzzle faces the player's.
  EXPECT_DOUBLE_EQ(computer->xScale, -2);
  EXPECT_DOUBLE_EQ(computer->yScale, -3);

  run(200);
  for (const overlays::DuelSide* side : {&bar().player(), &bar().computer()}) {
    EXPECT_DOUBLE_EQ(side->group->alpha, 1);
  }
  EXPECT_DOUBLE_EQ(meeting->alpha, 1);
}

TEST_F(TapDuelLooks, TheEmittersRunAlongTheBar) {
  openLaidOut();
  // Pairs 10 above and 10 below the bar's edges at 100 and 200. The index is shared with
  // kCutinEmitters, so the two lists must keep the same length and order.
  const double edgeYs[] = {90, 110, 190, 210};
  for (std::size_t i = 0; i < overlays::kCutinEmitters.size(); ++i) {
    const platform::Emitter& moved = emitter(overlays::kCutinEmitters[i]);
    // Being children of the bar, the emitters follow its swell without being moved one by one.
    EXPECT_EQ(moved.parent(), stage().bar()) << overlays::kCutinEmitters[i];
    const platform::Point at = moved.localToContent({0, 0});
    EXPECT_NEAR(at.x, centreX(), kNear);
    EXPECT_NEAR(at.y, edgeYs[i], kNear);
    EXPECT_TRUE(moved.running());
  }
  for (const std::string_view name : {overlays::kFlareEmitter, overlays::kCounterEmitter}) {
    const platform::Emitter& duel = emitter(name);
    EXPECT_EQ(duel.parent(), stage().bar()) << name;
    EXPECT_NEAR(duel.localToContent({0, 0}).x, centreX(), kNear);
    EXPECT_NEAR(duel.localToContent({0, 0}).y, kBarY, kNear);
    EXPECT_DOUBLE_EQ(duel.yScale, 2);
    EXPECT_TRUE(duel.running()) << name;
  }
  // An emitter that runs may not have released anything yet, so time has to pass before particles
  // are counted.
  run(500);
  EXPECT_GT(emitter(overlays::kCounterEmitter).liveParticles(), 0);
  EXPECT_GT(emitter(overlays::kFlareEmitter).liveParticles(), 0);
}

// The speed lines of the strips are plain tiles stretched with the strip and moved, never a
// repeating fill: the player's scroll towards the left edge, the computer's to the right.
TEST_F(TapDuelLooks, TheStripsSpeedLinesAreTilesScrollingTowardsTheirEdges) {
  openLaidOut();
  // The walk covers everything under the bar and not just the line groups, so an image fill on any
  // shape there fails.
  eachUnder(*stage().bar(), [](const platform::DisplayObject& object) {
    if (const auto* shape = dynamic_cast<const platform::FilledShape*>(&object)) {
      EXPECT_FALSE(std::holds_alternative<platform::ImagePaint>(shape->fillPaint()));
    }
  });
  const double half = screen().width() / 2;
  const auto firstTile = [](const overlays::DuelSide& side) -> const platform::DisplayObject& {
    // The nesting matters: linesScale stretches with the strip, its first child is the group that
    // scrolls, and the tiles are that group's children. The cast to a reference throws if this
    // structure changes.
    const auto& scroll = dynamic_cast<const platform::Group&>(side.linesScale->child(0));
    return scroll.child(0);
  };
  const Bounds playerAt = onScreen(firstTile(bar().player()));
  const Bounds computerAt = onScreen(firstTile(bar().computer()));
  EXPECT_NEAR(playerAt.width(), half, kNear) << "a tile spans the strip";
  expectColour(firstTile(bar().player()).fillColor(), hexColor(colors::green, 0.5));
  expectColour(firstTile(bar().computer()).fillColor(), hexColor(colors::red, 0.5));
  run(150);  // half of the 300 ms a tile takes
  // A tile moves by its own width in 300 ms, so by half of it in 150 ms: on a screen 800 wide, a
  // 400 tile has moved 200. The tolerance of 1 leaves room for the timing of the steps.
  EXPECT_NEAR(onScreen(firstTile(bar().player())).xMin, playerAt.xMin - half / 2, 1);
  EXPECT_NEAR(onScreen(firstTile(bar().computer())).xMin, computerAt.xMin + half / 2, 1);
}

struct PushCase {
  // The raw ratio, which may leave 0 to 100; `share` is the same value held within 0 to 1, so 102
  // gives 1.0 and -1 gives 0.0.
  int ratio;
  double barScale;
  double share;  // the player's share of the bar as drawn
};

TEST_F(TapDuelLooks, APushSetsTheStripsMeetingPointMuzzlesAndSwell) {
  openLaidOut();
  // Lets the sides' fade-in finish before the first push.
  run(200);
  const Bounds s = screen();
  // 102 and -1: the overshoot of a last push, drawn at the screen's edges.
  for (const PushCase& c : {PushCase{65, 1.35, 0.65}, PushCase{44, 1.1, 0.44},
                            PushCase{102, 2.0, 1.0}, PushCase{-1, 2.0, 0.0}}) {
    SCOPED_TRACE(c.ratio);
    // Everything is checked without running time, so a push must take effect at once. The cases
    // share one stage and each must undo the last: 102 hides the computer's side, and -1 has to
    // bring it back while hiding the player's.
    stage().showPush(overlays::DuelPush{.ratio = c.ratio, .barScale = c.barScale});
    const double meeting = s.xMin + s.width() * c.share;
    EXPECT_NEAR(bar().player().width(), s.width() * c.share, kNear);
    EXPECT_NEAR(bar().computer().width(), s.width() * (1 - c.share), kNear);
    // A side without any width is hidden, and its strips' edges are then not checked.
    EXPECT_EQ(bar().player().group->isVisible, c.share > 0);
    EXPECT_EQ(bar().computer().group->isVisible, c.share < 1);
    if (c.share > 0) {
      for (const platform::DisplayObject* strip : strips(bar().player())) {
        EXPECT_NEAR(onScreen(*strip).xMin, s.xMin, kNear);
        EXPECT_NEAR(onScreen(*strip).xMax, meeting, kNear);
      }
    }
    if (c.share < 1) {
      for (const platform::DisplayObject* strip : strips(bar().computer())) {
        EXPECT_NEAR(onScreen(*strip).xMin, meeting, kNear);
        EXPECT_NEAR(onScreen(*strip).xMax, s.xMax, kNear);
      }
    }
    EXPECT_NEAR(onScreen(*stage().meetingBlock()).centre().x, meeting, kNear);
    for (const std::string_view name : {overlays::kFlareEmitter, overlays::kCounterEmitter}) {
      EXPECT_NEAR(emitter(name).localToContent({0, 0}).x, meeting, kNear) << name;
    }
    EXPECT_NEAR(stage().playerMuzzle()->localToContent({0, 0}).x, meeting - 80, kNear);
    EXPECT_NEAR(stage().computerMuzzle()->localToContent({0, 0}).x, meeting + 80, kNear);
    // The muzzles use the raw ratio, not the share held within the screen. At 102 the player's is
    // 2 + 102 / 35 = 4.91 high, and the computer's is -2 + 2 / 35 = -1.94, a little less than its
    // size at 100.
    EXPECT_NEAR(stage().playerMuzzle()->yScale, 2 + c.ratio / 35.0, kNear);
    EXPECT_NEAR(stage().computerMuzzle()->yScale, -2 - (100 - c.ratio) / 35.0, kNear);

    // The bar swells about its centre line, which stays where it is.
    const Bounds block = onScreen(*stage().meetingBlock());
    EXPECT_NEAR(block.centre().y, kBarY, kNear);
    // At a scale of 1.35 the block is 135 high and reaches from 82.5 to 217.5.
    EXPECT_NEAR(block.height(), kBarHeight * c.barScale, kNear);
    EXPECT_NEAR(stage().bar()->yScale, c.barScale, kNear);

    // The colour belongs to the particle type, looked up by name, and not to the emitter. It
    // follows the limited share, so overshoots do not take the mix beyond its two end colours.
    const platform::ParticleType* counter = particles.findType(overlays::kCounterType);
    ASSERT_NE(counter, nullptr);
    expectColour(counter->color, blendColors(colors::red, colors::green, c.share));
  }
}

TEST_F(TapDuelLooks, TheRealPushesMoveTheBar) {
  openLaidOut();
  runUntilPushing();
  tapTheScreen();
  tapTheScreen();
  // Each tap is worth 3, so two taps give 50 + 3 + 3 = 56 and the player's strip takes 0.56 of the
  // screen.
  ASSERT_EQ(liveCounter().duel().play().ratio(), 56);
  EXPECT_NEAR(bar().player().width(), screen().width() * 0.56, kNear);
  EXPECT_GT(stage().bar()->yScale, 1) << "swollen by the push";
}

struct ClockCase {
  // A double, because the time left need not be whole milliseconds; 999.6 is there to test that.
  double remainingMs;
  const char* seconds;
  const char* fraction;
};

TEST_F(TapDuelLooks, TheClockShowsTheTimeLeftAndItsBarsShrinkTowardsTheCentre) {
  openLaidOut();
  platform::Text* seconds = stage().clockSeconds();
  platform::Text* fraction = stage().clockFraction();
  ASSERT_TRUE(seconds && fraction);
  const Bounds s = screen();
  EXPECT_DOUBLE_EQ(seconds->fontSize(), 30);
  EXPECT_DOUBLE_EQ(fraction->fontSize(), 15);
  EXPECT_NEAR(seconds->localToContent({0, 0}).y, s.yMax - 15, kNear);
  // The two texts are separate objects that read as one number, so they may overlap by less than 1
  // but never swap sides.
  EXPECT_LT(onScreen(*seconds).xMax, onScreen(*fraction).xMin + 1) << "the point to the right";
  expectColour(seconds->fillColor(), hexColor(colors::yellow));
  expectColour(fraction->fillColor(), hexColor(colors::yellow));
  // The bars' centres lie 30 apart while each image is 100 high, so the two overlap and their
  // additive light sums up between them.
  const double barYs[] = {s.yMax - 35, s.yMax - 5};
  for (std::size_t b = 0; b < 2; ++b) {
    const platform::Image* bright = stage().clock().bars()[b].get();
    ASSERT_NE(bright, nullptr);
    EXPECT_NEAR(bright->localToContent({0, 0}).y, barYs[b], kNear);
    EXPECT_DOUBLE_EQ(bright->height(), 100);
    EXPECT_EQ(bright->blendMode, BlendMode::Add);
  }

  // The fraction is the milliseconds modulo 100, not the hundredths.
  for (const ClockCase& c : {ClockCase{5000, "5", ".00"}, ClockCase{4321, "4", ".21"}, ClockCase{2500, "2", ".00"},
                             ClockCase{1007, "1", ".07"}, ClockCase{999.6, "0", ".99"},
                             ClockCase{0, "0", ".00"}}) {
    SCOPED_TRACE(c.remainingMs);
    // 4321 shows 4 and 4321 % 100 = 21, where hundredths would read .32. 1007 keeps its leading
    // zero as .07, and 999.6 is cut to 999, not rounded up to a full second.
    stage().showClock(c.remainingMs);
    EXPECT_EQ(seconds->text(), c.seconds);
    EXPECT_EQ(fraction->text(), c.fraction);
    for (const platform::Ref<platform::Image>& bright : stage().clock().bars()) {
      const Bounds shown = onScreen(*bright);
      // The full 5000 ms span the screen and 2500 ms half of it. As the centre stays put, both
      // ends move inwards.
      EXPECT_NEAR(shown.width(), s.width() * c.remainingMs / 5000, kNear);
      EXPECT_NEAR(shown.centre().x, centreX(), kNear);
    }
  }
}

// The real clock of a duel that runs its time: orange and 1.1 from 2 s left, red and 1.2 from
// 1 s, and the neon bars red by the end.
TEST_F(TapDuelLooks, TheClockWarnsInOrangeThenRed) {
  openLaidOut();
  const overlays::DuelPlay& play = liveCounter().duel().play();
  platform::Text* seconds = stage().clockSeconds();
  platform::Text* fraction = stage().clockFraction();
  const auto runUntilLeft = [&](double ms) {
    // Stops at the first step with `ms` or less remaining. The cap of 6000 steps exceeds the 5000
    // ms clock, so a duel that stalls cannot hang the test.
    for (double ran = 0; ran < 6000 && play.remainingMs() > ms; ++ran) run(1);
  };
  runUntilLeft(2001);
  expectColour(seconds->fillColor(), hexColor(colors::yellow));
  EXPECT_DOUBLE_EQ(seconds->xScale, 1);
  runUntilLeft(2000);
  // Enough for the change to orange and 1.1 to finish, yet it ends with about 1700 ms left, well
  // before the red warning begins.
  run(300);
  for (const platform::Text* text : {seconds, fraction}) {
    expectColour(text->fillColor(), hexColor(colors::orange));
    EXPECT_NEAR(text->xScale, 1.1, kNear);
    EXPECT_NEAR(text->yScale, 1.1, kNear);
  }
  runUntilLeft(1000);
  run(150);
  // Halfway from 1.1 to 1.2, cubic-in has covered 0.5 cubed = 0.125 of the way, about 1.11. A
  // linear change would stand at 1.15, the bound used here.
  EXPECT_LT(seconds->xScale, 1.15) << "cubic-in: slow at first";
  run(150);
  for (const platform::Text* text : {seconds, fraction}) {
    expectColour(text->fillColor(), hexColor(colors::red));
    EXPECT_NEAR(text->xScale, 1.2, kNear);
  }
  runUntilLeft(0);
  run(30);
  for (const platform::Ref<platform::Image>& bright : stage().clock().bars()) {
    expectColour(bright->fillColor(), hexColor(colors::red));
  }
}

TEST_F(TapDuelLooks, ThePromptBlinksAtTheTop) {
  openLaidOut();
  platform::Text* prompt = stage().prompt();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->text(), L("Tap the screen!"));
  EXPECT_DOUBLE_EQ(prompt->fontSize(), 30);
  EXPECT_DOUBLE_EQ(prompt->width(), 400);
  EXPECT_EQ(prompt->align(), platform::TextAlign::Center);
  EXPECT_NEAR(prompt->localToContent({0, 0}).x, centreX(), kNear);
  EXPECT_NEAR(prompt->localToContent({0, 0}).y, screen().yMin + 40, kNear);
  expectColour(prompt->fillColor(), hexColor(colors::yellow));
  // Started at the opposite extremes so that the samples replace both. Sampling every millisecond
  // makes the result independent of the phase the blink is in; it only has to swing from near 0 to
  // near 1 within 200 ms.
  double least = 1, most = 0;
  for (int ms = 0; ms < 200; ++ms) {
    run(1);
    least = std::min(least, prompt->alpha);
    most = std::max(most, prompt->alpha);
  }
  EXPECT_LT(least, 0.1);
  EXPECT_GT(most, 0.9);
}

struct ZoneCase {
  overlays::DuelZone zone;
  std::uint32_t lines;
};

TEST_F(TapDuelLooks, AZoneChangeTintsTheSpeedLines) {
  openLaidOut();
  for (const ZoneCase& c : {ZoneCase{overlays::DuelZone::Player, colors::green},
                            ZoneCase{overlays::DuelZone::Enemy, colors::red},
                            ZoneCase{overlays::DuelZone::Normal, colors::pink}}) {
    SCOPED_TRACE(static_cast<int>(c.zone));
    stage().flashZone(c.zone);
    // These lines belong to the counter game's backdrop; they are not the lines inside the bar's
    // strips.
    const platform::Group* lines = liveCounter().backdrop().speedLines();
    // Without this an empty group would pass, as the loop below would check nothing.
    ASSERT_GT(lines->numChildren(), 0);
    for (std::size_t i = 0; i < lines->numChildren(); ++i) {
      expectColour(lines->child(i).fillColor(), hexColor(c.lines, 0.8));
    }
    // Lets this flash end before the next zone is shown.
    run(300);
  }
}

// The zone's flashes cover the screen and take the touches: a tap while they show is lost.
TEST_F(TapDuelLooks, AZoneFlashTakesTheTapsWhileItShows) {
  openLaidOut();
  // Waiting for the pushing phase makes the flash, and not the phase, the reason the first tap is
  // lost.
  runUntilPushing();
  const overlays::DuelPlay& play = liveCounter().duel().play();
  stage().flashZone(overlays::DuelZone::Player);
  run(20);
  const int before = play.ratio();
  tapTheScreen();
  EXPECT_EQ(play.ratio(), before) << "taken by the flash";
  run(300);
  tapTheScreen();
  // Exactly one tap's worth: the lost tap is not kept and counted later. The sum also relies on
  // nothing else moving the ratio during the 300 ms.
  EXPECT_EQ(play.ratio(), before + 3) << "the flashes are gone";
}

TEST_F(TapDuelLooks, TheCloseUpsDashPast) {
  openLaidOut();
  run(100);
  const Bounds s = screen();
  platform::Group* defender = stage().defenderDash();
  platform::Group* attacker = stage().attackerDash();
  ASSERT_TRUE(defender && attacker);
  EXPECT_NEAR(defender->localToContent({0, 0}).x, s.xMin + 100, kNear);
  EXPECT_NEAR(defender->localToContent({0, 0}).y, s.centre().y - 50, kNear);
  EXPECT_NEAR(attacker->localToContent({0, 0}).x, s.xMax - 100, kNear);
  EXPECT_NEAR(attacker->localToContent({0, 0}).y, s.centre().y - 50, kNear);
  EXPECT_GT(defender->xScale, 0);
  EXPECT_LT(attacker->xScale, 0) << "mirrored";
  // 751 ms after the layout in total. The stage's accessors now give null, so the pointers taken
  // above must not be used from here on.
  run(150 + 500 + 1);
  EXPECT_EQ(stage().defenderDash(), nullptr) << "gone";
  EXPECT_EQ(stage().attackerDash(), nullptr);
}

TEST_F(TapDuelLooks, ACounterEndsWithTheHerosCloseUpRising) {
  openLaidOut();
  // Past the 751 ms by which the dashing close-ups are gone, so only the winner is in play.
  run(1000);
  // The losing end comes first on the same stage: it must leave no winner behind, and the later
  // call must still be able to show one.
  stage().showEnd(false);
  EXPECT_EQ(stage().winner(), nullptr) << "only a counter shows the winner";
  stage().showEnd(true);
  platform::Group* winner = stage().winner();
  ASSERT_NE(winner, nullptr);
  const platform::Point centre = screen().centre();
  EXPECT_NEAR(winner->localToContent({0, 0}).x, centre.x - 50, kNear);
  // The absolute value accepts the close-up facing either way.
  EXPECT_NEAR(std::abs(winner->xScale), 1.2, kNear);
  run(250);
  // At half its time circular-out has covered sqrt(1 - 0.25) = 0.87 of the way.
  EXPECT_GT(winner->alpha, 0.5) << "circular-out: mostly in by halfway";
  // Screen y grows downwards, so a smaller value means that the close-up has risen.
  EXPECT_LT(winner->localToContent({0, 0}).y, centre.y - 25);
  // 501 ms in all, just past the end of the 500 ms rise. The raw `winner` pointer is not used
  // again after this.
  run(251);
  EXPECT_EQ(stage().winner(), nullptr) << "removed at the end";
}

}  // namespace
}  // namespace vostrel::testing
