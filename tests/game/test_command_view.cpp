// The view around the command menus on the stepped clock: the shield from the start of a
// command until a "none" is passed on 200 ms after the menu, and the aim on the target's token
// while its attack menu is open.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "battle/view/command_view.hpp"
#include "grid_fixture.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {
namespace {

using battle::MenuAnswer;
using platform::Json;

// Runs battle::performAction between a hero and an enemy beside it, with a menu that stays open
// until the test answers, and checks when the result, the shield and the aim change. The situation
// permits every command and calls no one an ally, which leads the flow to the attack menu.
// HeldMenus keeps the answer callback, and ViewRig supplies the units, the stepped clock and hooks
// that log each shield change with its time. A case starts the action, advances the clock, calls
// the kept callback and advances again.
struct Situation : battle::CommandSituation {
  bool freeCommandsAllowed() const override { return true; }
  bool isAlly(const GridUnit&) const override { return false; }
  bool withinZoc(const GridUnit&) const override { return true; }
  bool withinRange(const GridUnit&) const override { return true; }
  bool hasLineOfSight(const GridUnit&) const override { return true; }
  bool losesTurnToBoard() const override { return false; }
  bool canFocus() const override { return true; }
  bool canAssist(const GridUnit&) const override { return true; }
  bool canAttack(const GridUnit&) const override { return true; }
};

// The overlays' part, held open until the test answers.
struct HeldMenus : battle::CommandView {
  using CommandView::CommandView;
  // Empty until open() runs, so testing it also shows that a menu was asked for. A second open()
  // would replace the callback still waiting here.
  std::function<void(const MenuAnswer&)> pending;
  void click() override {}
  void open(std::string_view, const GridUnit&, std::function<void(const MenuAnswer&)> onAnswer) override {
    pending = std::move(onAnswer);
  }
  void tooFar(const GridUnit&, std::string_view, std::function<void()> onClosed) override { onClosed(); }
};

// Members are built in declaration order and destroyed in reverse, so the order matters: the asset
// manager needs the tree and cache, the units need the grid and fronts, and the token needs the
// assets and runtime. The hooks capture this, so a rig must stay where it was built.
struct ViewRig {
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  platform::Runtime runtime{platform::testing::logicOnly()};
  Random cosmetic{2};
  std::unique_ptr<GridModel> grid = createGrid(9, 5, {});
  FrontLog fronts;
  FakeUnit hero{*grid, fronts, 1, {}};
  FakeUnit enemy{*grid, fronts, 2, {.team = Team::ENEMY}};
  battle::UnitToken& enemyToken = runtime.stage().add<battle::UnitToken>(
      battle::UnitTokenContext{.assets = assets, .tweens = runtime.tweens(), .timers = runtime.timers(),
                               .cosmetic = cosmetic},
      battle::UnitLooks{.charId = 40, .visualId = 40});
  platform::Image& marker =
      assets.newImage(runtime.stage(), assets::AssetClass::Stage, "marker", 10, 10);
  std::vector<std::string> shield;
  HeldMenus menus{assets, runtime.tweens(), runtime.timers(),
                  battle::CommandViewHooks{
                      .showShield = [this] { shield.push_back("up " + at()); },
                      .hideShield = [this] { shield.push_back("down " + at()); },
                      .token = [this](const GridUnit& u) -> battle::UnitToken* {
                        // Units are matched by address. The hero gets null, so only the enemy has
                        // a token to carry the aim.
                        return &u == &enemy ? &enemyToken : nullptr;
                      },
                      .marker = [this](const GridUnit&) { return &marker; }}};
  ViewRig() {
    hero.stand(3, 3);
    enemy.stand(4, 3);
    enemyToken.render(nullptr, {});
    // A starting alpha other than 1 tells a marker put back to its earlier value from one merely
    // made opaque.
    marker.alpha = 0.6;
  }
  std::string at() const { return std::to_string(static_cast<int>(runtime.now())); }
};

TEST(PerformActionTimed, ANoneComesTwoHundredMillisecondsAfterTheMenuWithTheShieldDown) {
  struct Case {
    MenuAnswer answer;
    std::string action;
    double answeredAt;  // after the menu's answer
  };
  // A plain false becomes "none" after the delay, while a record of values becomes "attack" with
  // no delay.
  for (const Case& c : {Case{false, "none", battle::kNoneAnswerMs}, Case{Json{{"score", 2}}, "attack", 0}}) {
    // A fresh rig per case starts the clock at 0, which the "up 0" entry relies on.
    ViewRig rig;
    std::vector<std::pair<double, std::string>> answers;
    const Situation situation;  // the flow holds on to it until the menu answers
    battle::performAction(rig.hero, &rig.enemy, situation, rig.menus,
                          [&](std::optional<Cell>, const Json& info) {
                            answers.emplace_back(rig.runtime.now(), info.value("action", ""));
                          });
    ASSERT_TRUE(rig.menus.pending);
    EXPECT_EQ(rig.shield, std::vector<std::string>{"up 0"});
    // Gives the aim time to appear and the marker to fade out before both are checked.
    rig.runtime.advance(300);
    ASSERT_NE(rig.enemyToken.numChildren(), 0u);
    EXPECT_DOUBLE_EQ(rig.marker.alpha, 0);  // the aim stands in for the marker
    const double answeredAt = rig.runtime.now();
    rig.menus.pending(c.answer);
    rig.runtime.advance(1000);
    ASSERT_EQ(answers.size(), 1u) << c.action;
    EXPECT_EQ(answers[0].second, c.action);
    // The clock moves in steps, so an answer may come up to one sixtieth of a second late, about
    // 16.7 ms. The next check allows no early answer beyond rounding, so a "none" due at 200 ms
    // must land between 200 and about 216.7.
    EXPECT_NEAR(answers[0].first - answeredAt, c.answeredAt, 1000.0 / 60) << c.action;
    EXPECT_GE(answers[0].first - answeredAt, c.answeredAt - 1e-6) << c.action;
    if (c.action == "none") {
      EXPECT_EQ(rig.shield.size(), 2u);
      // The shield must drop in the same whole millisecond in which the "none" is passed on, not
      // when the menu answers.
      EXPECT_EQ(rig.shield.back(), "down " + std::to_string(static_cast<int>(answers[0].first)));
    } else {
      EXPECT_EQ(rig.shield.size(), 1u);  // the controller keeps it up for the action
    }
    // Both outcomes must give the marker its own 0.6 back once the aim has gone.
    EXPECT_NEAR(rig.marker.alpha, 0.6, 1e-9);
  }
}

}  // namespace
}  // namespace vostrel::testing
