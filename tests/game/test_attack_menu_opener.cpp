// What the attack menu leaves its opener: an answer of its own closes it with the music
// restored, a hand-off gives the mini-game the menu's own record (its answer reaching the
// opener once) with the music still lowered for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "command_menu_fixture.hpp"
#include "core/defines_progress.hpp"
#include "overlays/battle/command_menus/attack_menu.hpp"
#include "platform/scenes/scene.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// Stands in for the mini-game: keeps the record it was handed; the test closes it.
class MinigameStub : public platform::Scene {
 public:
  explicit MinigameStub(OverlayParamsRef* handed) : handed_(handed) {}
  void onCreate(const platform::SceneParams&) override { *handed_ = overlayParamsOf(*this); }

 private:
  OverlayParamsRef* handed_;
};

class AttackMenuOpener : public CommandMenuFixture {
 protected:
  AttackMenuOpener() {
    targetUnit().answers.isHero = false;
    targetUnit().answers.isPlayer = false;
    targetUnit().answers.isEnemy = true;
    targetUnit().answers.dangerRating = 2;
    tutorialsBehind();
    registerMenu<overlays::AttackMenu>(overlays::kAttackVariant);
    scenes.registerScene(overlays::kMinigameOverlay,
                         [this] { return std::make_unique<MinigameStub>(&handed); });
  }
  // The first attacks' tutorials are behind the player.
  void tutorialsBehind() {
    for (const char* seen : {"rules:attack:01", "rules:attack:02", "rules:attack:03", "rules:attack:04",
                             "rules:attack:05", "rules:attack:06", "rules:attack:07"}) {
      game.setTutorial(seen, true);
    }
  }
  // The game is in its tutorial mode until the first tutorial mission is cleared.
  void setTutorialMode(bool on) {
    Json state = Json::object();
    if (!on) {
      state["player"] = {{"progress", {{"m", {{std::string(C::MISSIONS::TUTORIAL_1), {{"c", 1}, {"i", 1000}}}}}}}};
    }
    game.restoreSaveState(state);
    tutorialsBehind();
    ASSERT_EQ(game.isTutorialMode(), on);
  }
  overlays::AttackMenu& attackMenu() { return dynamic_cast<overlays::AttackMenu&>(liveMenu()); }

  OverlayParamsRef handed;
};

TEST_F(AttackMenuOpener, ACancelRestoresTheMusic) {
  openMenu(overlays::kAttackVariant);
  EXPECT_TRUE(audio.musicMuffled());
  attackMenu().doCancel();
  settle();
  EXPECT_EQ(answers, (std::vector<Json>{Json::array({false})}));
  EXPECT_FALSE(audio.musicMuffled());
}

TEST_F(AttackMenuOpener, TheHandOffPassesTheWholeRecordAndTheMiniGameAnswersTheOpener) {
  setTutorialMode(false);
  openMenu(overlays::kAttackVariant);
  ASSERT_TRUE(attackMenu().handToMinigame(true));
  EXPECT_FALSE(attackMenu().handToMinigame(false)) << "one hand-off, one answer";
  settle();
  ASSERT_EQ(scenes.overlayName(), overlays::kMinigameOverlay);
  ASSERT_NE(handed, nullptr);
  const auto params = battle::ActionMenuParams::fromJson(handed->data);
  ASSERT_TRUE(params);
  EXPECT_EQ(params->character, kMenuHero);
  EXPECT_EQ(params->target, kMenuTarget);
  EXPECT_EQ(handed->data.value("overlayName", ""), overlays::kMinigameOverlay);
  EXPECT_EQ(handed->data.value("_fromFade", false), true);
  EXPECT_EQ(handed->data.value("isTutorial", false), true);
  EXPECT_TRUE(audio.musicMuffled()) << "lowered for the mini-game";
  EXPECT_EQ(completions, 0);

  const Json played = {{"score", 3}, {"skills", Json::array()}};
  game.fadeOverlay(OverlayResult{.values = Json::array({played}), .context = {}});
  settle();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(answers, (std::vector<Json>{Json::array({played})}));
}

TEST_F(AttackMenuOpener, WithoutATutorialTheMiniGameRunsAsTheGameIs) {
  for (const bool tutorialMode : {false, true}) {
    setTutorialMode(tutorialMode);
    openMenu(overlays::kAttackVariant);
    ASSERT_TRUE(attackMenu().handToMinigame(false));
    settle();
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->data.value("isTutorial", !tutorialMode), tutorialMode);
    game.fadeOverlay(OverlayResult{.values = Json::array({false}), .context = {}});
    settle();
    handed.reset();
  }
  EXPECT_EQ(completions, 2);
}

}  // namespace
}  // namespace vostrel::testing
