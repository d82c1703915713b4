// How a battle overlay opens, over the Game's navigation: with no battle running, or for a
// unit the battle does not know, it warns and closes at once with its cancelled answer, which
// reaches the opener once; otherwise it gets the view, the units and a generator of its own
// seeded by one cosmetic draw. The command menus' record crosses a cross-fade whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/view/unit_pictures.hpp"
#include "battle/view/action_menu_params.hpp"
#include "overlays/battle/battle_overlay_opening.hpp"
#include "overlays/battle/character_overlay_unit.hpp"
#include "support/capture.hpp"
#include "support/fake_mission_view.hpp"
#include "test_game_navigation_fixture.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

constexpr const char* kMenu = "missionMenuAttack";
constexpr int kHero = 1;
constexpr int kEnemy = 2;
constexpr int kUnknownId = 99;

using ViewMaker = std::function<std::unique_ptr<overlays::MissionView>()>;

// A battle overlay that only opens: it runs the opening for the record's two units.
class OpeningProbe : public platform::Scene {
 public:
  OpeningProbe(const ViewMaker& makeView, std::optional<overlays::BattleOverlayStart>& started)
      : makeView_(makeView), started_(started) {}

 protected:
  void onCreate(const platform::SceneParams&) override {
    const OverlayParamsRef params = overlayParamsOf(*this);
    const auto menu = battle::ActionMenuParams::fromJson(params->data);
    ASSERT_TRUE(menu);
    started_ = overlays::startBattleOverlay(*params->game, name(), makeView_(),
                                            {menu->character, menu->target});
  }

 private:
  const ViewMaker& makeView_;
  std::optional<overlays::BattleOverlayStart>& started_;
};

class MissionViewOpening : public GameNavigationFixture {
 protected:
  MissionViewOpening() {
    scenes.registerScene(kMenu, [this] { return std::make_unique<OpeningProbe>(makeView, started); });
  }

  // A fake battle holding the hero and the enemy of a small board.
  ViewMaker battleOf(std::vector<int> ids) {
    return [this, ids] {
      auto view = std::make_unique<FakeMissionView>();
      for (const int id : ids) {
        view->units[id] = std::make_unique<overlays::CharacterOverlayUnit>(
            world.at(id, 1), pictures);
      }
      fake = view.get();
      return view;
    };
  }
  // The opening's own warnings; the placeholder art warns of its missing pictures too.
  std::vector<std::string> openingWarnings() const {
    std::vector<std::string> found;
    for (const std::string& line : warnings.lines) {
      if (line.starts_with(kMenu)) found.push_back(line);
    }
    return found;
  }
  void open() {
    const battle::ActionMenuParams menu{.character = kHero, .target = kEnemy};
    game.revealOverlay(kMenu, recordWith(recorder(answers), menu.toJson()));
    settle();
  }

  platform::testing::LogCapture warnings{"WARN"};
  UnitWorld world{{"SE..."}};  // the hero at (1, 1) has id 1, the enemy at (2, 1) id 2
  battle::PictureContext pictures{.assets = assets, .tweens = rt.tweens(), .cosmetic = random};
  ViewMaker makeView = [] { return nullptr; };
  FakeMissionView* fake = nullptr;
  std::optional<overlays::BattleOverlayStart> started;
  std::vector<Json> answers;
};

TEST_F(MissionViewOpening, WithoutABattleItWarnsAndAnswersCancelledOnce) {
  open();
  EXPECT_FALSE(started);
  EXPECT_EQ(answers, std::vector<Json>{Json::array({false})});
  EXPECT_EQ(openingWarnings().size(), 1u);
  EXPECT_EQ(overlayOnScreen(), "");
  EXPECT_FALSE(game.isPaused());
}

TEST_F(MissionViewOpening, AnIdTheBattleDoesNotKnowWarnsAndAnswersCancelledOnce) {
  makeView = battleOf({kHero});
  open();
  EXPECT_FALSE(started);
  EXPECT_EQ(answers, std::vector<Json>{Json::array({false})});
  const std::vector<std::string> warned = openingWarnings();
  ASSERT_EQ(warned.size(), 1u);
  EXPECT_NE(warned[0].find(std::to_string(kEnemy)), std::string::npos) << warned[0];
  EXPECT_EQ(overlayOnScreen(), "");
}

TEST_F(MissionViewOpening, AKnownPairOpensWithItsUnitsAndAGeneratorOfItsOwn) {
  makeView = battleOf({kHero, kEnemy});
  open();
  ASSERT_TRUE(started);
  EXPECT_EQ(overlayOnScreen(), kMenu);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(openingWarnings().empty());
  ASSERT_EQ(started->units.size(), 2u);
  EXPECT_EQ(started->units[0]->id(), kHero);
  EXPECT_EQ(started->units[1]->id(), kEnemy);

  // One draw of the cosmetic stream seeded the overlay's generator.
  Random twin{11};
  const long seed = twin.integer(0, std::numeric_limits<std::uint32_t>::max());
  Random seeded{static_cast<std::uint32_t>(seed)};
  EXPECT_EQ(started->random.uniform(), seeded.uniform());
  EXPECT_EQ(fake->cosmetic().uniform(), twin.uniform());
}

struct ParamsCase {
  const char* label;
  Json data;
  std::optional<battle::ActionMenuParams> read;
};

class MissionViewParams : public ::testing::TestWithParam<ParamsCase> {};

TEST_P(MissionViewParams, ReadsTheUnitsIdsOrNothing) {
  EXPECT_EQ(battle::ActionMenuParams::fromJson(GetParam().data), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Records, MissionViewParams,
    ::testing::Values(
        ParamsCase{"aMenusRecord",
                   Json{{"character", 1}, {"target", 2}, {"team", Json::array({{{"charId", 10}}})},
                        {"boosts", {{"3", 2}}}, {"overlayName", kMenu}},
                   battle::ActionMenuParams{.character = 1,
                                              .target = 2,
                                              .team = Json::array({{{"charId", 10}}}),
                                              .boosts = {{"3", 2}}}},
        ParamsCase{"withTheTutorialMark", Json{{"character", 1}, {"target", 1}, {"isTutorial", true}},
                   battle::ActionMenuParams{.character = 1, .target = 1, .isTutorial = true}},
        ParamsCase{"noTarget", Json{{"character", 1}}, std::nullopt},
        ParamsCase{"aUnitRecordForAnId", Json{{"character", {{"id", 1}}}, {"target", 2}},
                   std::nullopt},
        ParamsCase{"notARecord", Json::array({1, 2}), std::nullopt}),
    [](const auto& param) { return std::string(param.param.label); });

class MissionViewParamsCrossing : public GameNavigationFixture {};

TEST_F(MissionViewParamsCrossing, TheMenusRecordReachesTheMiniGameWholeAndAnswersItsOpener) {
  std::vector<Json> answers;
  const battle::ActionMenuParams menu{
      .character = kHero, .target = kEnemy, .team = Json::array({{{"charId", 10}}})};
  const OverlayParamsRef record = recordWith(recorder(answers), menu.toJson());
  game.revealOverlay("settingsTop", record);
  settle();
  ASSERT_EQ(journal.params.at("settingsTop"), record);

  // The attack menu marks the record and hands the same one on.
  battle::ActionMenuParams next = *battle::ActionMenuParams::fromJson(record->data);
  next.isTutorial = true;
  next.writeTo(record->data);
  game.crossFadeOverlay("shop", record);
  settle();
  ASSERT_EQ(overlayOnScreen(), "shop");
  EXPECT_EQ(journal.params.at("shop"), record);
  EXPECT_EQ(battle::ActionMenuParams::fromJson(journal.params.at("shop")->data), next);

  const Json results = {{"touchScore", 40}};
  game.fadeOverlay(OverlayResult{.values = Json::array({results}), .context = {}});
  settle();
  EXPECT_EQ(answers, std::vector<Json>{Json::array({results})});
}

}  // namespace
}  // namespace vostrel::testing
