// The team-sync bar: its start value, its touches (one request at a time, the "v-skill" turn
// end, the left end that lets touches through below full), the drawn bar as the gauge moves,
// and three frames of it compared with their golden images.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "battle/control/team_sync_bar.hpp"
#include "battle/view/team_sync_bar_view.hpp"
#include "core/colors.hpp"
#include "platform/display/shapes.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "platform/runtime.hpp"
#include "support/capture.hpp"
#include "support/golden.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::BarPart;
using battle::BarPress;
using battle::TeamSyncBar;
using battle::TeamSyncReply;
using Json = platform::Json;

// The gauge's display is not looked at here.
class UnseenBar : public battle::TeamSyncPresenter {
 public:
  void refresh(double) override {}
  // Calling the completion inside the call means the gauge's refresh is never left waiting on a
  // burst in the tests that use this class.
  void playFullBurst(Completion refreshDue) override { refreshDue(); }
};

// The scene as the bar sees it: a hero that may be waiting, the requests kept until answered.
class BarScene : public battle::TeamSyncBarHost {
 public:
  // The S stands second in the map's one row, so the hero's own cell reads back as 2,1 in the
  // v-skill test.
  BarScene() : world({".S..E"}) {}

  Character* waitingHero() const override { return waiting; }
  // The callback is stored unanswered, so a request stays open until the test calls it through
  // `requests`. That is what lets a test touch the bar while one is pending.
  void askLeaderSkill(Character& hero, battle::TeamSyncDone done) override {
    calls.push_back("ask " + std::to_string(hero.getId()));
    requests.push_back(std::move(done));
  }
  void updateGrid() override { calls.push_back("updateGrid"); }
  // The call is flattened into one line of text, and a part is left out when its value is missing.
  // "on itself" needs both source and target to be the acting unit. The v-skill case gives
  // "endAction 1 v-skill at 2,1 on itself skill 9001".
  void endAction(Character& unit, std::optional<BoardCell> move,
                 battle::ActionInfo action) override {
    std::string line = "endAction " + std::to_string(unit.getId()) + " " + action.action;
    if (move) line += " at " + std::to_string(move->i) + "," + std::to_string(move->j);
    if (action.source == &unit && action.target == &unit) line += " on itself";
    if (action.skill) line += " skill " + std::to_string(action.skill->id);
    calls.push_back(line);
  }

  // Declaration order matters from here on: `waiting` reads `world.mover`, `gauge` is built over
  // `shown`, and `bar` over `gauge`.
  UnitWorld world;
  // Null stands for a scene in which no hero awaits its command.
  Character* waiting = world.mover;
  std::vector<std::string> calls;
  std::vector<battle::TeamSyncDone> requests;
  UnseenBar shown;
  battle::TeamSync gauge{shown};
  TeamSyncBar bar{gauge, *this};
};

TEST(TeamSyncBar, StartsFromTheScenesValueOrADeveloperSetting) {
  struct Case {
    std::string name;
    Json dev;
    bool developer;
    double start;
    bool warns;
  };
  // False counts as unset and keeps the scene's 30, while 0 is a real number and starts the bar
  // empty. True and a string are neither unset nor a number: they start the bar full and warn
  // once.
  const std::vector<Case> cases{
      {"no setting", Json(), true, 30, false},
      {"switched off", Json(false), true, 30, false},
      {"a number", Json(80), true, 80, false},
      {"zero", Json(0), true, 0, false},
      {"not a number", Json("lots"), true, 100, true},
      {"switched on", Json(true), true, 100, true},
      {"a release build ignores it", Json(80), false, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew in each turn of the loop, so the count of warnings belongs to that case alone.
    platform::testing::LogCapture warnings("WARN");
    EXPECT_EQ(battle::startTeamSync(30, c.dev, c.developer), c.start);
    EXPECT_EQ(warnings.lines.size(), c.warns ? 1u : 0u);
  }
}

// The three parts answer differently at 60: the label is taken with a click, the left end is not
// taken, and the body opens the tooltip. At 100 the label and the left end behave alike.
TEST(TeamSyncBar, APressBelowFullClicksOnTheLabelAndPassesTheLeftEndThrough) {
  BarScene scene;
  scene.gauge.setTeamSync(60);
  const BarPress label = scene.bar.press(BarPart::Label);
  EXPECT_TRUE(label.taken);
  EXPECT_TRUE(label.clickSound);
  EXPECT_FALSE(label.enlargeLabel);
  EXPECT_FALSE(scene.bar.press(BarPart::LeftEnd).taken);
  EXPECT_TRUE(scene.bar.press(BarPart::Body).tooltip);
  // Below full a release asks for no skill on any of the three parts, whether or not its press was
  // taken.
  for (BarPart part : {BarPart::Label, BarPart::LeftEnd, BarPart::Body}) scene.bar.release(part);
  EXPECT_TRUE(scene.calls.empty());

  scene.gauge.setTeamSync(100);
  for (BarPart part : {BarPart::Label, BarPart::LeftEnd}) {
    const BarPress press = scene.bar.press(part);
    EXPECT_TRUE(press.taken);
    EXPECT_TRUE(press.enlargeLabel);
  }
}

// The first release leaves the gauge pending until its request is answered, and a release in that
// time is dropped, even from another part of the bar.
TEST(TeamSyncBar, TwoQuickReleasesStartOneRequest) {
  BarScene scene;
  scene.gauge.setTeamSync(100);
  scene.bar.release(BarPart::Label);
  scene.bar.release(BarPart::LeftEnd);
  EXPECT_EQ(scene.calls, std::vector<std::string>{"ask 1"});
  EXPECT_TRUE(scene.gauge.isPending());

  // An empty answer leaves the turn waiting; the bar takes the next touch again.
  scene.requests.front()(TeamSyncReply{});
  EXPECT_FALSE(scene.gauge.isPending());
  scene.bar.release(BarPart::Label);
  // The second "ask 1" shows that the empty answer cleared the pending state and that the gauge
  // still counts as full.
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"ask 1", "ask 1"}));
}

TEST(TeamSyncBar, AChosenVSkillEndsTheHerosTurnOnItsOwnCell) {
  BarScene scene;
  scene.gauge.setTeamSync(100);
  scene.bar.release(BarPart::Label);
  // `front()` on an empty vector is undefined, so the test must stop here when no request was
  // made.
  ASSERT_EQ(scene.requests.size(), 1u);
  scene.requests.front()(TeamSyncReply{.leaderSkill = Json{{"id", 9001}, {"name", "X"}}});
  // The order is part of the rule: the grid is updated before the action ends. The hero is source
  // and target at once and stays on its own cell.
  EXPECT_EQ(scene.calls,
            (std::vector<std::string>{"ask 1", "updateGrid",
                                      "endAction 1 v-skill at 2,1 on itself skill 9001"}));
  EXPECT_FALSE(scene.gauge.isPending());
}

// The gauge is full, so the absent hero is the one reason for the silence. The pending flag must
// stay down too, or later touches would be refused.
TEST(TeamSyncBar, NoHeroAwaitingItsCommandStartsNoRequest) {
  BarScene scene;
  scene.gauge.setTeamSync(100);
  scene.waiting = nullptr;
  scene.bar.release(BarPart::Label);
  EXPECT_TRUE(scene.calls.empty());
  EXPECT_FALSE(scene.gauge.isPending());
}

// --- the drawn bar

constexpr platform::Bounds kScreen{0, 0, 480, 320};

// Draws a small stage into a canvas of its own and saves it as the PNG the asset manager resolves
// for `name`. The ASSERT at the end leaves this helper alone: the failure is recorded, but the
// caller carries on.
void putPicture(assets::AssetManager& assets, const platform::Folders& folders,
                assets::AssetClass cls, const char* name, int width, int height,
                platform::Color background, const std::function<void(platform::Stage&)>& build) {
  platform::Stage stage;
  build(stage);
  platform::Canvas canvas(width, height, 1);
  platform::Renderer(1).render(stage, canvas, background);
  // Asking the manager for the path keeps the written file and the later lookup in agreement.
  const auto file =
      folders.base(platform::Folder::Resource) / assets.resolveImage(cls, std::string(name)).path;
  // The picture's folder may not exist yet in the test's tree, and writing the file does not
  // create it.
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(canvas.writePng(file));
}

// `cx` and `cy` are the middle of the box, not its corner: 290 by 44 about (152, 35) covers x 7 to
// 297 and y 13 to 57. The returned reference lets a caller attach touches.
platform::Rect& box(platform::Stage& stage, double cx, double cy, double w, double h,
                    platform::Color color) {
  auto& r = stage.add<platform::Rect>(w, h);
  r.x = cx;
  r.y = cy;
  r.setFillColor(color);
  return r;
}

// The bar's pictures, drawn here so the frames do not change with the game's art: a white
// trough the view tints, a light frame, soft glows and a mask a little inside the trough.
void putBarPictures(assets::AssetManager& assets, const platform::Folders& folders) {
  using assets::AssetClass;
  const platform::Color clear = platform::Color::clear();
  putPicture(assets, folders, AssetClass::Base, "teamSyncBack", 304, 70, clear,
             [](platform::Stage& s) { box(s, 152, 35, 290, 44, platform::Color::white()); });
  putPicture(assets, folders, AssetClass::Base, "teamSyncBorder", 304, 70, clear,
             [](platform::Stage& s) {
               const platform::Color edge = platform::Color::hex(0xf0d0f0);
               // Four strips 4 px thick make the frame. The upper one covers y 10 to 14 and the
               // lower one y 56 to 60, so they overlap the trough's edges at 13 and 57.
               box(s, 152, 12, 294, 4, edge);
               box(s, 152, 58, 294, 4, edge);
               box(s, 6, 35, 4, 50, edge);
               box(s, 298, 35, 4, 50, edge);
             });
  for (const char* glow : {"teamSyncGlow", "teamSyncFull"}) {
    putPicture(assets, folders, AssetClass::Base, glow, 304, 70, clear, [](platform::Stage& s) {
      box(s, 152, 35, 300, 60, platform::Color{1, 1, 1, 0.25});
    });
  }
  // This picture is 2.5 times the bar's 304 by 70. Its white box of 700 by 100 therefore matches
  // 280 by 40 on the bar, inside the trough's 290 by 44.
  putPicture(assets, folders, AssetClass::Masks, "teamSyncMask", 760, 175, platform::Color::black(),
             [](platform::Stage& s) { box(s, 380, 87.5, 700, 100, platform::Color::white()); });
}

struct BarRig {
  // The body runs after all members are built, so `tree`, `assets` and `runtime` are ready
  // although they are declared further down. The pictures must be on disk before `draw()` needs
  // them.
  BarRig() {
    putBarPictures(assets, tree.folders());
    // Added before the bar, so this backdrop lies behind it and fills the whole 480 by 320 frame.
    box(runtime.stage(), 240, 160, 480, 320, platform::Color::hex(0x500050));
  }
  // The hooks write to the rig's own members through `this`, so the rig has to stay in place for
  // as long as the view can call them.
  battle::TeamSyncBarView& draw() {
    return battle::drawTeamSyncBar(
        runtime.stage(),
        {.assets = assets,
         .tweens = runtime.tweens(),
         .timers = runtime.timers(),
         .hooks = {.flash = [this](std::uint32_t rgb, int, int) { flashes.push_back(rgb); },
                   .burst = [this] { ++bursts; },
                   .click = [this] { touched.push_back("click"); },
                   .showTip = [this](double) { touched.push_back("tip"); },
                   .hideTip = [this] { touched.push_back("tip closed"); }},
         .touches = &runtime.touches()});
  }
  // A touch that begins and ends at the content point.
  void tap(double x, double y) {
    // Both phases carry the same id, raised once per tap, so one tap is never taken for the
    // continuation of another.
    runtime.touches().inject(++touchId, platform::TouchPhase::Began, x, y, 0);
    runtime.touches().inject(touchId, platform::TouchPhase::Ended, x, y, 0);
  }

  // `assets` is built from the tree's folders and the cache, so both have to be declared before
  // it.
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  platform::Runtime runtime{platform::RuntimeOptions{}};  // drawing every frame, at scale 1
  std::vector<std::uint32_t> flashes;
  int bursts = 0;
  std::vector<std::string> touched;
  platform::TouchId touchId = 0;
};

// The bar's centre is at (240, 32); its left end's touch area at x 103, its label at x 360.
constexpr double kBarY = 32, kLeftEndX = 103, kLabelX = 360;

TEST(TeamSyncBar, TouchesReachTheRulesThroughTheDrawnBar) {
  BarRig rig;
  // What lies under the bar: it sees every touch the bar lets through.
  auto& under = box(rig.runtime.stage(), 240, 32, 480, 100, platform::Color::clear());
  int through = 0;
  under.touch.add([&through](const platform::TouchEvent& e) {
    if (e.phase == platform::TouchPhase::Began) ++through;
    return true;
  });
  // Drawn after the box above, so the bar lies over it and gets each touch first.
  battle::TeamSyncBarView& view = rig.draw();
  BarScene scene;
  battle::TeamSync gauge(view);
  TeamSyncBar bar(gauge, scene);
  // The view, the gauge and the rules need one another, so the link from view to rules is made
  // last, once all of them exist.
  view.connectTouches(bar);

  gauge.setTeamSync(40);
  // Below full the left end does not take the touch: it reaches the trough under it.
  rig.tap(kLeftEndX, kBarY);
  EXPECT_EQ(rig.touched, (std::vector<std::string>{"tip", "tip closed"}));
  rig.tap(kLabelX, kBarY);
  EXPECT_EQ(rig.touched.back(), "click");
  // 30 px below the centre is within the picture's half height of 35 but beyond the mask's 20.
  rig.tap(240, kBarY + 30);  // on the trough's picture, outside its mask
  // One touch in three came through: the left end's ended at the trough and the label's at the
  // label.
  EXPECT_EQ(through, 1);
  EXPECT_EQ(rig.touched.size(), 3u);
  EXPECT_TRUE(scene.calls.empty());

  gauge.setTeamSync(100);
  rig.runtime.advance(400);
  rig.runtime.touches().inject(++rig.touchId, platform::TouchPhase::Began, kLabelX, kBarY, 0);
  // The label is enlarged just while the finger is down; the release below brings the scale back
  // to 1.
  EXPECT_DOUBLE_EQ(view.labelHolder().xScale, TeamSyncBar::kPressedLabelScale);
  rig.runtime.touches().inject(rig.touchId, platform::TouchPhase::Ended, kLabelX, kBarY, 0);
  EXPECT_DOUBLE_EQ(view.labelHolder().xScale, 1);
  rig.tap(kLeftEndX, kBarY);  // a second quick release while the first request is open
  EXPECT_EQ(scene.calls, std::vector<std::string>{"ask 1"});

  // A finger that leaves the label before lifting calls nothing.
  scene.requests.front()(TeamSyncReply{});
  // The open request has just been answered, so a missing second "ask 1" can come only from the
  // finger lifting away from the label.
  rig.runtime.touches().inject(++rig.touchId, platform::TouchPhase::Began, kLabelX, kBarY, 0);
  rig.runtime.touches().inject(rig.touchId, platform::TouchPhase::Moved, kLabelX, kBarY + 80, 0);
  rig.runtime.touches().inject(rig.touchId, platform::TouchPhase::Ended, kLabelX, kBarY + 80, 0);
  EXPECT_EQ(scene.calls, std::vector<std::string>{"ask 1"});
}

TEST(TeamSyncBar, FillingToFullStoresItAtOnceAndShowsUseAfterTheBurst) {
  BarRig rig;
  battle::TeamSyncBarView& view = rig.draw();
  battle::TeamSync gauge(view);
  gauge.setTeamSync(90);
  rig.runtime.advance(600);
  EXPECT_EQ(view.label().text(), "90%");
  EXPECT_FALSE(view.fullGlow().isVisible);

  // 90 + 30 would be 120; the gauge stops at 100 and is full at once, while the drawn label is
  // still to follow.
  gauge.addTeamSync(30.0);
  EXPECT_TRUE(gauge.isMax());
  EXPECT_EQ(rig.bursts, 1);
  // The label changes somewhere between 250 and 350 ms after the gain, so the two checks bracket
  // the burst without fixing its exact length.
  rig.runtime.advance(250);
  EXPECT_TRUE(gauge.isMax());
  EXPECT_EQ(view.label().text(), "90%");  // the full look waits for the burst
  rig.runtime.advance(100);
  EXPECT_EQ(view.label().text(), "USE");
  EXPECT_TRUE(view.fullGlow().isVisible);
  EXPECT_EQ(rig.flashes, (std::vector<std::uint32_t>{colors::yellow, 0xFFFFFF}));

  gauge.addTeamSync(6.0);  // a full bar stays as it is
  rig.runtime.advance(400);
  EXPECT_EQ(rig.bursts, 1);
  EXPECT_EQ(view.label().text(), "USE");

  // 100 - 130 is held at 0, not carried as -30, so a later gain starts from empty.
  gauge.addTeamSync(-130.0);  // below empty shows 0
  rig.runtime.advance(600);
  EXPECT_EQ(gauge.getTeamSync(), 0);
  EXPECT_EQ(view.label().text(), " 0%");
  EXPECT_FALSE(view.fullGlow().isVisible);
  EXPECT_DOUBLE_EQ(view.fill().x, battle::teamSyncFillOffset(0));
}

TEST(TeamSyncBar, TheLabelAndFillFollowTheValue) {
  struct Case {
    double value;
    std::string label;
    double offset;
  };
  // The offset is 250 - 2.6 x value, so 55 gives 250 - 143 = 107. The label drops the fraction and
  // pads to two places: 99.6 still reads "99%", and "USE" is kept for a full 100.
  const Case cases[] = {
      {0, " 0%", 250}, {5, " 5%", 237}, {55, "55%", 107}, {99.6, "99%", -8.96}, {100, "USE", -10}};
  for (const Case& c : cases) {
    EXPECT_EQ(battle::teamSyncLabel(c.value), c.label) << c.value;
    EXPECT_NEAR(battle::teamSyncFillOffset(c.value), c.offset, 1e-9) << c.value;
  }
}

TEST(TeamSyncBarGolden, AtZeroFiftyFiveAndFull) {
  struct Case {
    double value;
    const char* golden;
  };
  for (const Case& c : {Case{0, "team_sync_bar_0.png"}, Case{55, "team_sync_bar_55.png"},
                        Case{100, "team_sync_bar_100.png"}}) {
    SCOPED_TRACE(c.golden);
    BarRig rig;
    battle::TeamSyncBarView& view = rig.draw();
    battle::TeamSync gauge(view);
    gauge.setTeamSync(c.value);
    // One second of runtime passes before the comparison, so the frame shows the bar after the
    // change and not during it.
    rig.runtime.advance(1000);
    EXPECT_TRUE(platform::testing::matchesGolden(rig.runtime.canvas(), c.golden));
  }
}

}  // namespace
}  // namespace vostrel::testing
