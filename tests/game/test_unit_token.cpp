// A unit's token: its layers, the lighting and looks, the touch guards and the drag that
// offers neighbouring cells, and one drawn token with a damage number over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "battle/view/display_presenter.hpp"
#include "battle/view/unit_token.hpp"
#include "core/colors.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "platform/runtime.hpp"
#include "support/golden.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {
namespace {

using battle::DragStep;
using battle::TouchGuards;
using battle::UnitToken;

// Builds unit tokens on a real stage and reads back their layers, colours, sizes and answers to
// touches, without drawing except in the golden test. A test asks the rig for a token, which is
// added to the stage and rendered once, then calls its methods directly. Time moves only when the
// test steps or advances the runtime. The asset manager is built from the tree's folders and the
// cache, so both must be declared before it, and the cosmetic random source has a fixed seed.
struct TokenRig {
  explicit TokenRig(platform::RuntimeOptions options = platform::testing::logicOnly())
      : runtime(options) {}
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  platform::Runtime runtime;
  Random cosmetic{7};

  battle::UnitTokenContext context() {
    return {.assets = assets, .tweens = runtime.tweens(), .timers = runtime.timers(),
            .cosmetic = cosmetic};
  }
  // The token is rendered before it is returned, so its layers exist when a test reads them. Tests
  // that send no touches leave the host null. Calling this twice on one rig puts two tokens on the
  // same stage.
  UnitToken& token(battle::UnitLooks looks, battle::UnitTouchHost* host = nullptr,
                   const battle::TokenLighting& lighting = {}) {
    auto& t = runtime.stage().add<UnitToken>(context(), std::move(looks));
    t.render(host, lighting);
    return t;
  }
};

// The golden test writes its pictures and registers its token under id 3 as well, so these ids and
// that test have to change together.
battle::UnitLooks hero() { return {.charId = 3, .visualId = 3}; }

// Records what the token passes on to the grid.
class FakeHost : public battle::UnitTouchHost {
 public:
  // The grid is real and the rest is a recorder: calls get a line of text in the order they
  // arrive, so a test can compare the whole exchange at once. Touching or tapping a cell does not
  // move the unit; a test does that by setting `own`.
  FakeHost() : grid_(createGrid(9, 5, {})) {}
  TouchGuards touchGuards() const override { return guards; }
  GridCell* cell() override { return grid_->getArea(own.x, own.y); }
  GridCell* cellAt(int i, int j) override { return grid_->getArea(i, j); }
  bool tapCell(GridCell& c, int) override {
    calls.push_back("tap " + std::to_string(c.i) + "," + std::to_string(c.j));
    return true;
  }
  bool touchCell(GridCell& c, TouchPhase) override {
    calls.push_back("touch " + std::to_string(c.i) + "," + std::to_string(c.j));
    return true;
  }
  void touchBegan() override { calls.push_back("began"); }
  // A null object means the token gives the touches back, which is logged as "unfocus".
  void focusTouches(platform::DisplayObject* object, platform::TouchId) override {
    calls.push_back(object ? "focus" : "unfocus");
  }

  // Starts with guards that let a touch through, so a test changes just the ones it is about.
  TouchGuards guards{.touchable = true, .onCell = true};
  // The cell the unit stands on, looked up again at each cell() call, so a test can move the unit
  // in the middle of a drag.
  Cell own{3, 3};
  std::vector<std::string> calls;

 private:
  std::unique_ptr<GridModel> grid_;
};

// Child order is drawing order, so the indexes fix what covers what: the shadow lies at the bottom
// and the need icons on top. The light is not a child of the token but sits inside the sprite, at
// index 2.
TEST(UnitTokenParts, LayersStackFromShadowToNeedIcons) {
  TokenRig rig;
  UnitToken& t = rig.token(hero());
  // An assertion, because the child(i) reads below need five children.
  ASSERT_EQ(t.numChildren(), 5u);
  EXPECT_EQ(&t.child(0), t.shadow());
  EXPECT_EQ(&t.child(1), t.sprite());
  EXPECT_EQ(&t.child(2), t.touchArea());
  EXPECT_EQ(&t.child(3), t.assistIcon());
  EXPECT_EQ(&t.child(4), t.focusIcon());
  EXPECT_EQ(t.sprite()->indexOf(*t.light()), 2u);
  EXPECT_DOUBLE_EQ(t.shadow()->height(), battle::kTokenHeight / 2);
  EXPECT_EQ(t.shadow()->blendMode, platform::BlendMode::Multiply);
  EXPECT_EQ(t.light()->blendMode, platform::BlendMode::Screen);
  EXPECT_EQ(t.outline()->fillColor(), hexColor(colors::black));
  // The touch area is not drawn yet still takes hits, so visibility must not be used to switch
  // touches off.
  EXPECT_FALSE(t.touchArea()->isVisible);
  EXPECT_TRUE(t.touchArea()->isHitTestable);
  EXPECT_FALSE(t.assistIcon()->isVisible);
  // y grows downwards, so the negative value puts the icon above the token's origin, at four
  // fifths of the touch area's height.
  EXPECT_NEAR(t.focusIcon()->y, -0.8 * t.touchArea()->height(), 1e-9);
}

// Heights 0.7 and 1 give the same result, as do 0.2 and 0.5, which shows an upper and a lower
// bound. The scale is applied after the bounds: 51.408 x 1.1 = 56.5488, whereas scaling first
// would have been cut back to 51.408.
TEST(UnitTokenParts, TouchAreaHeightFollowsTheClampedHeightAndScale) {
  struct Case {
    double height, scale, expected;
  };
  const Case cases[] = {{1, 1, 51.408}, {0.7, 1, 51.408}, {0.5, 1, 45.36}, {0.2, 1, 45.36},
                        {1, 1.1, 56.5488}};
  for (const Case& c : cases) {
    EXPECT_NEAR(battle::touchAreaHeight(c.height, c.scale), c.expected, 1e-9)
        << c.height << " x " << c.scale;
  }
}

// Probes just inside and just outside the edge near the top and near the bottom. x = 20 misses at
// y = 1 and hits at y = 49, while 23 misses even there.
TEST(UnitTokenParts, TheTouchAreaWidensToTheBottom) {
  battle::TouchArea area(15, 50);
  area.anchorY = 0;  // top at 0, bottom at 50
  EXPECT_TRUE(area.hitLocal({7, 1}));
  EXPECT_FALSE(area.hitLocal({20, 1}));  // outside the narrow top
  EXPECT_TRUE(area.hitLocal({20, 49}));  // within the wide bottom
  EXPECT_FALSE(area.hitLocal({23, 49}));
}

// Both conditions are needed: the second token has the crate's picture but holds nothing, and the
// third holds something but is a character, and neither gets sparkles.
TEST(UnitTokenParts, ObjectsWithSomethingSparkleAndOthersDoNot) {
  TokenRig rig;
  UnitToken& crate = rig.token({.charId = 20001, .visualId = 20001, .holdsSomething = true});
  UnitToken& empty = rig.token({.charId = 20002, .visualId = 20001});
  UnitToken& hero2 = rig.token({.charId = 4, .visualId = 3, .holdsSomething = true});
  EXPECT_EQ(crate.sparkles().size(), 3u);
  EXPECT_TRUE(empty.sparkles().empty());
  EXPECT_TRUE(hero2.sparkles().empty());
  // Each round shows a sparkle with a chance of one in twenty: over many rounds some show.
  int shown = 0;
  for (int frame = 0; frame < 600; ++frame) {
    rig.runtime.stepFrames(1);
    for (auto* s : crate.sparkles()) shown += s->isVisible ? 1 : 0;
  }
  // The sum counts visible sparkles frame by frame, out of 600 x 3 = 1800. The upper bound of 900
  // is loose on purpose: it catches sparkles that are shown most of the time without depending on
  // exact draws.
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 600 * 3 / 2);
}

// The filter and the light go together: where the night filter applies the default light is 0.3,
// otherwise 0. A full moon lifts the filter outdoors but not in an interior, and fire resistance
// lifts it without a moon.
TEST(UnitTokenLighting, TheMoonAndFireResistanceKeepTokensUnfiltered) {
  // The coefficients don't matter to the result, as the cases check just whether the image has a
  // filter.
  const platform::Filter night =
      platform::Filter::colorPolynomial({0, 0.5, 0, 0, 0, 0.5, 0, 0, 0, 0.8, 0, 0, 0, 1, 0, 0});
  struct Case {
    const char* name;
    battle::TokenLighting lighting;
    bool filtered;
    double light;
  };
  const Case cases[] = {
      {"day", {.battleRunning = true}, false, 0},
      {"night", {.battleRunning = true, .dark = true, .night = night}, true, 0.3},
      {"moon outdoors", {.battleRunning = true, .fullMoon = true, .dark = true, .night = night}, false, 0},
      {"moon indoors",
       {.battleRunning = true, .interior = true, .fullMoon = true, .dark = true, .night = night},
       true, 0.3},
      {"fire resistant", {.battleRunning = true, .dark = true, .night = night, .fireResistant = true},
       false, 0},
  };
  for (const Case& c : cases) {
    TokenRig rig;
    UnitToken& t = rig.token(hero(), nullptr, c.lighting);
    EXPECT_EQ(t.image()->filter() != nullptr, c.filtered) << c.name;
    EXPECT_DOUBLE_EQ(t.lightDefaultAlpha(), c.light) << c.name;
    EXPECT_DOUBLE_EQ(t.light()->alpha, c.light) << c.name;
  }
}

// Relighting runs on a unit that already has the hidden look, and must leave the wood-cut filter
// and the translucent grey outline in place. The way back is renderNormal, which resets the look,
// the filter and the outline colour.
TEST(UnitTokenLighting, AHiddenUnitStaysHiddenWhenRelit) {
  TokenRig rig;
  UnitToken& t = rig.token(hero());
  t.renderHidden();
  t.updateLighting({.battleRunning = true, .hidden = true});
  EXPECT_EQ(t.look(), battle::TokenLook::Hidden);
  // Asserted first because the next line dereferences the filter.
  ASSERT_NE(t.image()->filter(), nullptr);
  EXPECT_EQ(t.image()->filter()->kind(), platform::FilterKind::WoodCut);
  EXPECT_EQ(t.outline()->fillColor(), hexColor(ColorValue(colors::grey, 0.3)));
  EXPECT_EQ(t.outline()->blendMode, platform::BlendMode::Screen);
  t.renderNormal({.battleRunning = true});
  EXPECT_EQ(t.look(), battle::TokenLook::Normal);
  EXPECT_EQ(t.image()->filter(), nullptr);
  EXPECT_EQ(t.outline()->fillColor(), hexColor(colors::black));
}

// The intensity starts at 0.1 and falls, then keeps swinging until renderNormal takes the filter
// off.
TEST(UnitTokenLighting, TheIllusionBlursTheOutlineBackAndForth) {
  TokenRig rig;
  UnitToken& t = rig.token(hero());
  t.renderIllusion();
  EXPECT_DOUBLE_EQ(t.image()->alpha, 0.7);
  EXPECT_EQ(t.image()->blendMode, platform::BlendMode::Multiply);
  ASSERT_NE(t.outline()->filter(), nullptr);
  EXPECT_DOUBLE_EQ(t.outline()->filter()->at("intensity"), 0.1);
  rig.runtime.advance(1000);
  const double midway = t.outline()->filter()->at("intensity");
  EXPECT_LT(midway, 0.1);
  EXPECT_GT(midway, 0.05);
  rig.runtime.advance(3000);  // still going
  // Four seconds in, an animation that had finished back at its start would read exactly 0.1 and
  // fail here.
  EXPECT_LT(t.outline()->filter()->at("intensity"), 0.1);
  t.renderNormal({});
  EXPECT_EQ(t.outline()->filter(), nullptr);
}

// Each declining case breaks one rule of a set that otherwise passes. The zone matters only when
// another unit is acting: with actingUnitIsOther alone the touch is still taken, so that case
// needs both changes to be declined.
TEST(UnitTokenTouch, EveryGuardDeclines) {
  const TouchGuards ok{.touchable = true, .onCell = true};
  struct Case {
    const char* name;
    std::function<void(TouchGuards&)> change;
    bool taken;
  };
  const Case cases[] = {
      {"all well", [](TouchGuards&) {}, true},
      {"not touchable", [](TouchGuards& g) { g.touchable = false; }, false},
      {"off the grid", [](TouchGuards& g) { g.onCell = false; }, false},
      {"not hit-testable", [](TouchGuards& g) { g.hitTestable = false; }, false},
      {"acting unit moving", [](TouchGuards& g) { g.actingUnitMoving = true; }, false},
      {"outside another's zone",
       [](TouchGuards& g) {
         g.actingUnitIsOther = true;
         g.withinActingZone = false;
       },
       false},
      {"inside another's zone", [](TouchGuards& g) { g.actingUnitIsOther = true; }, true},
  };
  for (const Case& c : cases) {
    // A fresh copy per case, so one change does not carry over to the next.
    TouchGuards g = ok;
    c.change(g);
    EXPECT_EQ(battle::takesTouch(g), c.taken) << c.name;
  }
}

// The step needs more than 30 pixels: 30 gives none and 31 gives one. The axes are judged
// separately, so (31, -31) is a diagonal step, and a long drag of 90 still yields a single cell.
TEST(UnitTokenTouch, ThirtyPixelsMakeAStep) {
  struct Case {
    double dx, dy;
    DragStep step;
  };
  const Case cases[] = {{31, 0, {1, 0}},  {29, 0, {0, 0}},  {-31, 0, {-1, 0}},
                        {0, 31, {0, 1}},  {0, -45, {0, -1}}, {31, -31, {1, -1}},
                        {30, 0, {0, 0}},  {90, 0, {1, 0}}};
  for (const Case& c : cases) {
    EXPECT_EQ(battle::dragStep(100, 100, 100 + c.dx, 100 + c.dy), c.step) << c.dx << "," << c.dy;
  }
}

TEST(UnitTokenTouch, ADragOffersTheNextCellAndMovesItsStart) {
  TokenRig rig;
  FakeHost host;
  UnitToken& t = rig.token(hero(), &host);
  // Bound once to the cell at (3,3). Changing host.own later does not change it, so the touch
  // points stay measured from the first cell.
  const GridCell& own = *host.cell();
  auto touch = [&](platform::TouchPhase phase, double x, double y) {
    return t.onTouch({.phase = phase, .x = x, .y = y});
  };
  EXPECT_TRUE(touch(platform::TouchPhase::Began, own.x, own.y + 4));
  EXPECT_TRUE(touch(platform::TouchPhase::Moved, own.x + 29, own.y + 4));
  EXPECT_TRUE(touch(platform::TouchPhase::Moved, own.x + 31, own.y + 4));
  // The start moved to the offered column, so the same point offers that column's cell.
  host.own = {4, 3};
  // Had the start stayed where the drag began, this point would count as another step to the right
  // and offer 5,3 instead of 4,3.
  EXPECT_TRUE(touch(platform::TouchPhase::Moved, own.x + 31, own.y + 4));
  EXPECT_TRUE(touch(platform::TouchPhase::Ended, own.x + 31, own.y + 4));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"focus", "began", "touch 3,3", "touch 4,3",
                                                  "touch 4,3", "unfocus"}));
}

// A declined tap or touch must return false and also leave the host alone: the final list holds no
// "focus" or "began" from the refused touch, just the one accepted single tap.
TEST(UnitTokenTouch, ATapOutsideTheActingUnitsZoneIsDeclined) {
  TokenRig rig;
  FakeHost host;
  UnitToken& t = rig.token(hero(), &host);
  host.guards.actingUnitIsOther = true;
  host.guards.withinActingZone = false;
  EXPECT_FALSE(t.onTap({.numTaps = 1}));
  EXPECT_FALSE(t.onTouch({.phase = platform::TouchPhase::Began}));
  host.guards.withinActingZone = true;
  EXPECT_TRUE(t.onTap({.numTaps = 1}));
  EXPECT_TRUE(t.onTap({.numTaps = 2}));  // taken, not passed on
  EXPECT_EQ(host.calls, std::vector<std::string>{"tap 3,3"});
}

TEST(UnitTokenActive, TheActingUnitShowsItsSideAndRaisesItsLight) {
  struct Case {
    battle::TokenSide side;
    std::uint32_t outline;
  };
  const Case cases[] = {{battle::TokenSide::Player, colors::green},
                        {battle::TokenSide::Enemy, colors::purple},
                        {battle::TokenSide::Other, colors::white}};
  for (const Case& c : cases) {
    TokenRig rig;
    // Dark lighting with a night filter gives the light its default of 0.3, so the rise to 0.6 and
    // the return to 0.3 can both be seen.
    UnitToken& t = rig.token(hero(), nullptr, {.battleRunning = true, .dark = true,
                                               .night = platform::Filter(platform::FilterKind::Sepia)});
    t.setActive(true, c.side);
    EXPECT_EQ(t.outline()->fillColor(), hexColor(c.outline));
    EXPECT_DOUBLE_EQ(t.light()->alpha, 0.6);
    t.setActive(false, c.side);
    EXPECT_EQ(t.outline()->fillColor(), hexColor(colors::black));
    EXPECT_DOUBLE_EQ(t.light()->alpha, 0.3);
  }
  TokenRig rig;
  UnitToken& hidden = rig.token(hero());
  hidden.renderHidden();
  hidden.setActive(true, battle::TokenSide::Player);  // keeps the translucent outline's alpha
  EXPECT_EQ(hidden.outline()->fillColor(), hexColor(colors::green, 0.3));
}

// Green and blue move together and never drop below 0.2 while red stays at 1, so the picture
// shifts between white and red. The first call without `weak` restores plain white.
TEST(UnitTokenAnimate, AWeakUnitBlinksRedAndKeepsItsAlpha) {
  TokenRig rig;
  UnitToken& t = rig.token(hero());
  for (int frame = 0; frame < 20; ++frame) t.animate({.weak = true});
  const platform::Color c = t.image()->fillColor();
  EXPECT_DOUBLE_EQ(c.r, 1);
  EXPECT_GE(c.g, 0.2);
  EXPECT_EQ(c.g, c.b);
  EXPECT_DOUBLE_EQ(c.a, 1);
  t.animate({});
  EXPECT_EQ(t.image()->fillColor(), hexColor(colors::white));
}

// Focus wins when both needs are set, so the two icons don't show together. A unit on the other
// side shows neither, even with a need.
TEST(UnitTokenAnimate, NeedIconsShowForThePlayersSideOnly) {
  struct Case {
    battle::AnimateState state;
    bool focus, assist;
  };
  const Case cases[] = {
      {{.playerSide = true, .needsFocus = true, .needsAssist = true}, true, false},
      {{.playerSide = true, .needsAssist = true}, false, true},
      {{.playerSide = false, .needsFocus = true}, false, false},
  };
  for (const Case& c : cases) {
    TokenRig rig;
    UnitToken& t = rig.token(hero());
    t.animate(c.state);
    EXPECT_EQ(t.focusIcon()->isVisible, c.focus);
    EXPECT_EQ(t.assistIcon()->isVisible, c.assist);
  }
}

TEST(UnitTokenAnimate, ABossTouchAreaIsNinetyPercent) {
  struct Case {
    int charId;
    double height, scale, expected;
  };
  const Case cases[] = {{3, 1, 1, 51.408},
                        {3, 1, 1.1, 51.408 * 1.1 * 0.9},
                        {20001, 0.5, 1, 75.6 * 0.5 * 0.8},
                        {3, 1, 0.8, 51.408 * 0.8}};
  for (const Case& c : cases) {
    EXPECT_NEAR(battle::animatedTouchHeight(c.charId, c.height, c.scale), c.expected, 1e-9)
        << c.charId << " " << c.scale;
  }
  TokenRig rig;
  UnitToken& boss = rig.token({.charId = 40, .visualId = 40, .isBoss = true, .scale = 1.1});
  boss.animate({});
  EXPECT_NEAR(boss.touchArea()->height(), 51.408 * 1.1 * 0.9, 1e-9);
  boss.animate({.knockedOut = true, .playerSide = true, .needsFocus = true});
  EXPECT_FALSE(boss.focusIcon()->isVisible);  // a knocked-out unit is left alone
}

// Frames until the outline's right foot reaches `x`, animating the token every frame.
double breathUntil(TokenRig& rig, UnitToken& t, const battle::AnimateState& state, double x) {
  const double start = rig.runtime.now();
  // The limit of 200 frames, about 3.3 seconds, is far beyond the slowest breath, so -1 means that
  // the foot never arrived.
  for (int frame = 0; frame < 200; ++frame) {
    // Animating comes before the step because animate() is what starts a breath; the step then
    // moves it on.
    t.animate(state);
    rig.runtime.stepFrames(1);
    // The exact comparison relies on the movement ending precisely on its target value, so `x` has
    // to be an end point and not a value on the way.
    if (t.outline()->corners.bottomRight.x == x) return rig.runtime.now() - start;
  }
  return -1;
}

// Both times grow with health: in takes 300 ms plus 300 times the ratio, out takes 500 plus 200
// times the ratio. Each limit allows for whole frames and the drawn extra, so at full health
// breathing in may take from about 583 to 833 ms.
TEST(UnitTokenAnimate, HealthierUnitsBreatheMoreSlowlyAndStillOnesNotAtAll) {
  struct Case {
    double hpRatio;
    double inMs, outMs;  // without the drawn extra of up to 200 ms
  };
  const Case cases[] = {{1, 600, 700}, {0.5, 450, 600}, {0, 300, 500}};
  constexpr double kFrame = 1000.0 / 60;
  for (const Case& c : cases) {
    TokenRig rig;
    UnitToken& t = rig.token(hero());
    const battle::AnimateState state{.hpRatio = c.hpRatio};
    const double in = breathUntil(rig, t, state, 3);
    EXPECT_GE(in, c.inMs - kFrame) << c.hpRatio;
    EXPECT_LE(in, c.inMs + 200 + 2 * kFrame) << c.hpRatio;
    // Light, picture and outline have to bend alike or they would come apart. The feet spread by 2
    // and sink by 2 while the top corner stays put.
    for (platform::Image* part : {t.light(), t.image(), t.outline()}) {
      EXPECT_DOUBLE_EQ(part->corners.bottomLeft.x, -2);
      EXPECT_DOUBLE_EQ(part->corners.bottomLeft.y, 2);
      EXPECT_DOUBLE_EQ(part->corners.topLeft.x, 0);
    }
    const double out = breathUntil(rig, t, state, 0);
    EXPECT_GE(out, c.outMs - kFrame) << c.hpRatio;
    EXPECT_LE(out, c.outMs + 200 + 2 * kFrame) << c.hpRatio;
    EXPECT_FALSE(t.isBreathing());
    t.animate(state);  // the next frame starts the next breath
    EXPECT_TRUE(t.isBreathing());
  }
  // Here the helper runs through its full 200 frames and returns -1.
  for (const battle::AnimateState still :
       {battle::AnimateState{.still = true}, battle::AnimateState{.knockedOut = true}}) {
    TokenRig rig;
    UnitToken& t = rig.token(hero());
    EXPECT_EQ(breathUntil(rig, t, still, 3), -1);
    EXPECT_FALSE(t.isBreathing());
  }
}

// Draws a small scene on a transparent canvas and saves it at the path the asset manager resolved,
// inside the rig's resource folder. The assertion at the end leaves only this helper, not the test
// that called it.
template <class Build>
void putPicture(const platform::Folders& folders, const assets::Resolution& where, Build build) {
  platform::Stage stage;
  build(stage);
  platform::Canvas canvas(76, 134, 1);
  platform::Renderer(1).render(stage, canvas, platform::Color::clear());
  const auto file = folders.base(platform::Folder::Resource) / where.path;
  // The picture's folder may not exist in the tree yet; if it does, this call changes nothing.
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(canvas.writePng(file));
}

// A figure drawn here, so the frame does not change with the game's art: a head and a body,
// the outline a little larger than the picture.
void putTokenPictures(assets::AssetManager& assets, const platform::Folders& folders) {
  // `grow` widens the body by 6 and the head's radius by 3, which leaves the same rim of 3 pixels
  // around both. The inner function copies both values because it runs after this one has
  // returned.
  auto figure = [](double grow, std::uint32_t rgb) {
    return [grow, rgb](platform::Stage& s) {
      auto& body = s.add<platform::Rect>(34 + grow, 70 + grow);
      body.x = 38;
      body.y = 90;
      body.setFillColor(platform::Color::hex(rgb));
      auto& head = s.add<platform::Circle>(14 + grow / 2);
      head.x = 38;
      head.y = 40;
      head.setFillColor(platform::Color::hex(rgb));
    };
  };
  // The paths come from the asset manager itself, so the files land where it will look for them.
  putPicture(folders, assets.resolveImage(assets::AssetClass::CharacterOutlines, 3),
             figure(6, 0xffffff));
  putPicture(folders, assets.resolveImage(assets::AssetClass::CharacterTokens, 3),
             figure(0, 0x3070c0));
}

TEST(UnitTokenGolden, AHeroWithAFloatingDamageNumber) {
  TokenRig rig(platform::RuntimeOptions{});  // drawing every frame, at scale 1
  // The pictures are written before the token is made, so they are there when it loads its images.
  putTokenPictures(rig.assets, rig.tree.folders());
  auto& ground = rig.runtime.stage().add<platform::Rect>(480, 320);
  ground.x = 240;
  ground.y = 160;
  ground.setFillColor(platform::Color::hex(0x405038));
  UnitToken& t = rig.token(hero());
  t.x = 240;
  t.y = 220;
  battle::DisplayPresenter presenter(
      {.assets = rig.assets, .tweens = rig.runtime.tweens(), .timers = rig.runtime.timers(),
       .cosmetic = rig.cosmetic},
      rig.runtime.stage());
  // Damage is addressed by unit id, so the token has to be registered under 3 before the next
  // call.
  presenter.addToken(3, t);
  presenter.displayDamage(3, 27, "red", {});
  // Stops the clock at a fixed moment of the number's flight. Another time would give another
  // frame and no longer match the stored picture.
  rig.runtime.advance(700);
  EXPECT_TRUE(platform::testing::matchesGolden(rig.runtime.canvas(), "unit_token_damage.png"));
}

}  // namespace
}  // namespace vostrel::testing
