// The battle played on the game's mission screen: the units stand on the board as drawn
// tokens once the set-up is done, and with the developer setting dev.heroAi "true" a hero's
// turn ends through its AI (standing in for the player's taps), so the battle goes on to the
// next unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/control/mission_scene.hpp"
#include "heroes_against_a_monster.hpp"
#include "battle/view/mission_info_card.hpp"
#include "battle/view/unit_token.hpp"
#include "core/defines_core.hpp"
#include "fx/arrow.hpp"
#include "fx/story_bit.hpp"
#include "fx/tutorial_cards.hpp"
#include "model/game.hpp"
#include "platform/display/text.hpp"
#include "scenes/mission/hero_ai_stand_in.hpp"
#include "support/app_root_rig.hpp"

namespace vostrel::app::testing {
namespace {

// Two heroes beside a shipped monster on a clear day.
platform::Json heroesAgainstAMonster() { return vostrel::testing::heroesAgainstAMonster({10, 20}); }

void collectTokens(const platform::DisplayObject& object, std::vector<const battle::UnitToken*>& found) {
  if (const auto* token = dynamic_cast<const battle::UnitToken*>(&object)) {
    found.push_back(token);
    return;
  }
  if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
    for (std::size_t k = 0; k < group->numChildren(); ++k) collectTokens(group->child(k), found);
  }
}

bool showsText(const platform::DisplayObject& object, std::string_view words) {
  if (const auto* text = dynamic_cast<const platform::Text*>(&object); text && text->text() == words) {
    return true;
  }
  if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
    for (std::size_t k = 0; k < group->numChildren(); ++k) {
      if (showsText(group->child(k), words)) return true;
    }
  }
  return false;
}

// Whether `later` is in the steps after the first step that begins with `first`.
bool stepAfter(const std::vector<std::string>& steps, const std::string& first,
               const std::string& later) {
  const auto start = std::ranges::find_if(steps, [&](const std::string& s) { return s.starts_with(first); });
  return start != steps.end() && std::find(start, steps.end(), later) != steps.end();
}

class MissionScreenPlay : public ::testing::Test {
 protected:
  MissionScreenPlay() {
    rig.start();
    rig.settle();
    game().setMissionState(heroesAgainstAMonster());
    game().gotoScene("mission");
    rig.settle();
  }
  Game& game() { return *rig.root.game(); }
  std::shared_ptr<battle::MissionScene> battle() {
    return std::dynamic_pointer_cast<battle::MissionScene>(game().getCurrentMission());
  }
  std::vector<const battle::UnitToken*> tokens() {
    std::vector<const battle::UnitToken*> found;
    collectTokens(rig.runtime.stage(), found);
    return found;
  }
  // The player's touch on the mission information card. The rig's game server never answers
  // the account's creation, so the network shield lies over the battle; the touch goes to the
  // card's own shield, as the stage would give it.
  void tapInfoCard() {
    platform::DisplayObject* card = findNamed(rig.runtime.stage(), battle::kMissionInfoShield);
    if (!card) return;
    const platform::Point centre = rig.runtime.screenBounds().centre();
    for (const platform::TouchPhase phase : {platform::TouchPhase::Began, platform::TouchPhase::Ended}) {
      card->touch.emit(platform::TouchEvent{phase, kFinger, centre.x, centre.y, centre.x, centre.y,
                                            rig.runtime.now(), card});
    }
  }
  static platform::DisplayObject* findNamed(platform::DisplayObject& object, std::string_view name) {
    if (object.name == name) return &object;
    if (auto* group = dynamic_cast<platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) {
        if (platform::DisplayObject* found = findNamed(group->child(k), name)) return found;
      }
    }
    return nullptr;
  }
  // The player's tap on what the story shows: a story bit, message cards or an arrow.
  void tapStory() {
    for (std::size_t i = rig.runtime.stage().numChildren(); i-- > 0;) {
      platform::DisplayObject& shown = rig.runtime.stage().child(i);
      platform::DisplayObject* target = nullptr;
      if (dynamic_cast<fx::StoryGroup*>(&shown) || dynamic_cast<fx::TutorialCards*>(&shown)) {
        target = &shown;
      } else if (auto* arrow = dynamic_cast<fx::ArrowGroup*>(&shown)) {
        target = &arrow->shield();
      }
      if (!target) continue;
      const platform::Point centre = rig.runtime.screenBounds().centre();
      for (const platform::TouchPhase phase : {platform::TouchPhase::Began, platform::TouchPhase::Ended}) {
        target->touch.emit(platform::TouchEvent{phase, kFinger, centre.x, centre.y, centre.x,
                                                centre.y, rig.runtime.now(), target});
      }
      return;
    }
  }
  // Runs the battle until `reached` or the time is out; the mission information card and the
  // story's looks, which wait for the player, are tapped away.
  bool runUntil(const std::function<bool()>& reached, double limitMs) {
    for (double ran = 0; ran < limitMs; ran += kStepMs) {
      if (reached()) return true;
      const auto scene = battle();
      if (scene && !scene->steps().empty() && scene->steps().back() == "missionInfo") tapInfoCard();
      tapStory();
      rig.run(kStepMs);
    }
    return reached();
  }
  static constexpr platform::TouchId kFinger = 1;
  static constexpr double kStepMs = 100;
  static constexpr double kTurnLimitMs = 60000;
  AppRootRig rig{{{"VOSTREL_DEV_HERO_AI", "true"}}};
};

TEST_F(MissionScreenPlay, EveryUnitStandsOnTheBoardAsADrawnTokenAfterTheSetUp) {
  const auto scene = battle();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(runUntil([&] { return scene->isReady(); }, kTurnLimitMs));
  rig.run(kStepMs);

  const std::vector<const battle::UnitToken*> drawn = tokens();
  std::vector<int> charIds;
  for (const battle::UnitToken* token : drawn) charIds.push_back(token->looks().charId);
  std::ranges::sort(charIds);
  EXPECT_EQ(charIds, (std::vector<int>{10, 20, 10010}));
  for (const battle::UnitToken* token : drawn) {
    EXPECT_TRUE(token->isVisible) << token->looks().charId;
    EXPECT_NE(token->image(), nullptr) << "the picture is drawn: " << token->looks().charId;
    EXPECT_GT(token->x, 0) << "placed on its cell: " << token->looks().charId;
  }
}

TEST_F(MissionScreenPlay, AHerosTurnEndsThroughItsAIAndTheBattleGoesOn) {
  const auto scene = battle();
  ASSERT_NE(scene, nullptr);
  bool standInShown = false;
  ASSERT_TRUE(runUntil(
      [&] {
        standInShown = standInShown || showsText(rig.runtime.stage(), scenes::kStandInBubble);
        return stepAfter(scene->steps(), "awaitCommand", "endAction");
      },
      kTurnLimitMs))
      << ::testing::PrintToString(scene->steps());
  EXPECT_TRUE(standInShown) << "the stand-in is shown over the hero";
  const std::size_t turnsBefore = static_cast<std::size_t>(scene->turn());
  EXPECT_TRUE(runUntil([&] { return static_cast<std::size_t>(scene->turn()) > turnsBefore; },
                       kTurnLimitMs))
      << "the turn after the hero's starts: " << ::testing::PrintToString(scene->steps());
  const auto& lines = rig.log.lines;
  EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
    return line.find("has no command menu: its AI chooses") != std::string::npos;
  })) << "the stand-in is logged";
  EXPECT_TRUE(rig.errors().empty()) << ::testing::PrintToString(rig.errors());
}

TEST_F(MissionScreenPlay, ABattleOpenedAgainDrawsItsUnitsOnceOnItsNewBoard) {
  const auto first = battle();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(runUntil([&] { return first->isReady(); }, kTurnLimitMs));
  game().gotoScene("top");
  rig.settle();
  ASSERT_TRUE(first->exited());

  game().setMissionState(heroesAgainstAMonster());
  game().gotoScene("mission");
  rig.settle();
  const auto second = battle();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  ASSERT_TRUE(runUntil([&] { return second->isReady(); }, kTurnLimitMs));
  rig.run(kStepMs);
  EXPECT_EQ(tokens().size(), 3u);
  EXPECT_TRUE(rig.errors().empty()) << ::testing::PrintToString(rig.errors());
}

TEST_F(MissionScreenPlay, ARainyBattleStartsItsWeatherParticles) {
  game().gotoScene("top");
  rig.settle();
  platform::Json rainy = heroesAgainstAMonster();
  rainy["weatherSpec"]["weather"] = C::ENVIRONMENT::RAIN;
  game().setMissionState(rainy);
  game().gotoScene("mission");
  rig.settle();
  const auto scene = battle();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(runUntil([&] { return scene->isReady(); }, kTurnLimitMs));
  rig.run(kStepMs);
  EXPECT_GT(rig.root.particles().emitterCount(), 0u);
  EXPECT_GT(rig.root.particles().liveParticles(), 0u);
}

}  // namespace
}  // namespace vostrel::app::testing
