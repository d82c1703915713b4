// The stage: the order the staged units are drawn in, the one dimming rectangle under them,
// the zoom, and the completions of opening and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "battle/view/display_presenter.hpp"
#include "battle/view/unit_stage.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {
namespace {

using battle::StagedUnit;
using battle::UnitStage;
using battle::UnitToken;

// The stage gets hooks that note their calls in events, so tests can check what it asked for and
// in which order. They hold this, so the rig must not move.
struct StageRig {
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  platform::Runtime runtime{platform::testing::logicOnly()};
  Random cosmetic{3};
  std::vector<std::string> events;
  UnitStage stage{runtime.tweens(), runtime.screenBounds(),
                  {.updateGrid = [this] { events.push_back("updateGrid"); },
                   .showWeather = [this](bool on) { events.push_back(on ? "weather on" : "weather off"); },
                   .zoomIn = [this](UnitToken& u, Completion d) {
                     // Completes at once, so a zoom takes no time here and putOnStage can finish
                     // without the clock being advanced.
                     events.push_back("zoomIn " + std::to_string(u.looks().charId));
                     d();
                   },
                   .zoomOut = [this](Completion d) {
                     events.push_back("zoomOut");
                     d();
                   }}};

  // charId serves as a label for telling tokens apart, while visualId is the same for all of them,
  // so every token shows the same picture.
  UnitToken& unit(int charId, double x) {
    auto& t = runtime.stage().add<UnitToken>(
        battle::UnitTokenContext{.assets = assets, .tweens = runtime.tweens(),
                                 .timers = runtime.timers(), .cosmetic = cosmetic},
        battle::UnitLooks{.charId = charId, .visualId = 3});
    t.render(nullptr, {});
    t.x = x;
    return t;
  }
  std::vector<int> order(const std::vector<StagedUnit>& units) {
    std::vector<int> ids;
    for (const auto& u : battle::stageOrder(units, runtime.screenBounds().centre().x))
      ids.push_back(u.token->looks().charId);
    return ids;
  }
};

// Lower rows come first, and within a row the unit farther from the centre does.
TEST(UnitStageOrder, RowsFromTheBackAndTheFartherFirstLeavingKnockedOutOut) {
  StageRig rig;
  const double centre = rig.runtime.screenBounds().centre().x;
  UnitToken& a = rig.unit(1, centre + 10);
  UnitToken& b = rig.unit(2, centre - 80);
  UnitToken& c = rig.unit(3, centre);
  UnitToken& d = rig.unit(4, centre);
  // Row 1 puts 3 first. In row 2, unit 2 is 80 from the centre and unit 1 only 10, so 2 comes
  // before 1; unit 4 is knocked out and dropped. With a rest point 200 away, unit 1 overtakes unit
  // 2.
  EXPECT_EQ(rig.order({{&a, 2}, {&b, 2}, {&c, 1}, {&d, 3, {}, true}}), (std::vector<int>{3, 2, 1}));
  // The rest point counts over where the token happens to be.
  EXPECT_EQ(rig.order({{&a, 2, centre + 200}, {&b, 2}}), (std::vector<int>{1, 2}));
}

TEST(UnitStage, TheAttackerInFrontZoomsInAndTheStageDimsUnderTheFirst) {
  StageRig rig;
  const double centre = rig.runtime.screenBounds().centre().x;
  UnitToken& attacker = rig.unit(1, centre);
  UnitToken& target = rig.unit(2, centre + 40);
  UnitToken& fallen = rig.unit(3, centre);
  int done = 0;
  // The attacker's row 1 is below the target's 3, which asks for zoomIn. The fallen unit takes no
  // part in the order.
  rig.stage.putOnStage({&attacker, 1}, {{&target, 3}, {&fallen, 2, {}, true}}, [&] { ++done; });
  // Opening completes with the zoom and does not wait for the rectangle to fade in.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(rig.events, std::vector<std::string>{"zoomIn 1"});
  ASSERT_NE(rig.stage.rect(), nullptr);
  // The rectangle is the lowest child of the first unit in the order, so it lies under that unit
  // and under all staged units drawn after it.
  EXPECT_EQ(&attacker.child(0), rig.stage.rect());
  // The last child of the stage is drawn on top, and the target comes last in the order.
  EXPECT_EQ(&rig.runtime.stage().child(rig.runtime.stage().numChildren() - 1), &target);
  EXPECT_DOUBLE_EQ(rig.stage.rect()->alpha, 0);
  // The fade is under way at 1100 ms and complete by 1300.
  rig.runtime.advance(1100);
  EXPECT_GT(rig.stage.rect()->alpha, 0);
  rig.runtime.advance(200);
  EXPECT_DOUBLE_EQ(rig.stage.rect()->alpha, 1);
  EXPECT_EQ(rig.events.back(), "weather off");

  StageRig other;
  UnitToken& back = other.unit(1, centre);
  UnitToken& front = other.unit(2, centre);
  // Turning the rows round, 3 for the attacker and 1 for the target, asks for zoomOut. The
  // completion may be left empty.
  other.stage.putOnStage({&front, 3}, {{&back, 1}}, {});
  EXPECT_EQ(other.events, std::vector<std::string>{"zoomOut"});
}

TEST(UnitStage, ClosingCompletesOnceInEveryCase) {
  StageRig rig;
  UnitToken& attacker = rig.unit(1, 100);
  int closedNothing = 0;
  // With nothing open there is no fade to wait for, but the caller is still answered.
  rig.stage.closeStage([&] { ++closedNothing; });
  EXPECT_EQ(closedNothing, 1);  // at once

  rig.stage.putOnStage({&attacker, 1}, {}, {});
  int firstClose = 0, secondClose = 0;
  rig.stage.closeStage([&] { ++firstClose; });
  rig.runtime.advance(100);
  platform::Rect* rect = rig.stage.rect();
  // Opening again cuts the running fade short: the first close completes now, and its rectangle is
  // taken over instead of a second one being made.
  rig.stage.putOnStage({&attacker, 1}, {}, {});  // while it fades out
  EXPECT_EQ(firstClose, 1);
  EXPECT_EQ(rig.stage.rect(), rect);  // the same rectangle
  rig.stage.closeStage([&] { ++secondClose; });
  rig.runtime.advance(400);
  // The first completion must not run again when the second fade ends, so this is checked once
  // more after the time has passed.
  EXPECT_EQ(firstClose, 1);
  EXPECT_EQ(secondClose, 1);
  EXPECT_FALSE(rig.stage.isOpen());
  EXPECT_EQ(rig.events.back(), "weather on");
}

// The presenter works with ids and asks placeOf for the row and the knocked-out state of each one.
TEST(UnitStage, ThePresenterStagesByIdAndLeavesTheFallenOut) {
  StageRig rig;
  UnitToken& attacker = rig.unit(1, 200);
  UnitToken& target = rig.unit(2, 260);
  UnitToken& fallen = rig.unit(3, 240);
  std::vector<std::string> zooms;
  battle::DisplayPresenter presenter(
      {.assets = rig.assets, .tweens = rig.runtime.tweens(), .timers = rig.runtime.timers(),
       .cosmetic = rig.cosmetic,
       .placeOf = [](int id) -> std::optional<battle::StagePlace> {
         // Unit 1 stands in row 3 and the others in row 1, so the target comes first in the
         // drawing order and receives the rectangle.
         return battle::StagePlace{.row = id == 1 ? 3 : 1, .knockedOut = id == 3};
       },
       .stage = {.zoomIn = [&](UnitToken&, Completion d) { zooms.push_back("in"); d(); },
                 .zoomOut = [&](Completion d) { zooms.push_back("out"); d(); }},
       .screen = rig.runtime.screenBounds()},
      rig.runtime.stage());
  // Tokens are registered under their ids before anything is staged, since putOnStage is given ids
  // alone.
  presenter.addToken(1, attacker);
  presenter.addToken(2, target);
  presenter.addToken(3, fallen);
  int closedUnopened = 0;
  presenter.closeStage(1, [&] { ++closedUnopened; });
  EXPECT_EQ(closedUnopened, 1);

  int opened = 0;
  presenter.putOnStage(1, {2, 3}, [&] { ++opened; });
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(zooms, std::vector<std::string>{"out"});  // the target stands further back
  // The tokens are built alike, so the attacker's child count serves as the measure: one more
  // child means the rectangle is there, an equal count means it is not.
  EXPECT_EQ(target.numChildren(), attacker.numChildren() + 1);  // the dimming lies under it
  EXPECT_EQ(fallen.numChildren(), attacker.numChildren());
  int closed = 0;
  presenter.closeStage(1, [&] { ++closed; });
  rig.runtime.advance(400);
  EXPECT_EQ(closed, 1);
  // After the fade the rectangle is taken out of the target again, leaving its children as they
  // were.
  EXPECT_EQ(target.numChildren(), attacker.numChildren());
}

}  // namespace
}  // namespace vostrel::testing
