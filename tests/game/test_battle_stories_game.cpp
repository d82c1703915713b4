// The battle's stories in the game's own mission scene, headless on the stepped clock: a
// shipped mission's opening lines play before the first turn, the team's first hero speaks its
// stock start line (one without quotes says nothing), and a tutorial's story bit uses its flag
// up only once the player has closed it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/control/mission_scene.hpp"
#include "battle/view/mission_info_card.hpp"
#include "core/defines_core.hpp"
#include "core/i18n.hpp"
#include "fx/arrow.hpp"
#include "fx/story_bit.hpp"
#include "fx/tutorial_cards.hpp"
#include "heroes_against_a_monster.hpp"
#include "mission_team.hpp"
#include "model/game.hpp"
#include "platform/display/text.hpp"
#include "scenes/mission/game_unit_model.hpp"
#include "support/app_root_rig.hpp"
#include "ui/shields.hpp"

namespace vostrel::app::testing {
namespace {

using vostrel::testing::heroesAgainstAMonster;

// Told to a hero whose turn finds no enemy standing.
constexpr const char* kNoEnemyTutorial = "mission:noenemy";

// A shipped mission as the game sets it up for a first start, with the team of its file.
platform::Json shippedMission(Game& game, const std::string& sid, const std::vector<int>& heroes) {
  Random draws(1);
  const std::optional<std::string> refused =
      game.setupMission(platform::Json{{"sid", sid}}, vostrel::testing::teamOfHeroes(heroes), draws);
  EXPECT_FALSE(refused) << *refused;
  return game.getMissionState();
}

// The words of a line, as the typer's wrapping and padding leave them: runs of blanks and line
// breaks read as one blank.
std::string words(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out.push_back(blank ? ' ' : c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The heroes alone on the board until the monster of wave 2 arrives: their first turn finds no
// enemy standing.
platform::Json heroesBeforeTheWave() {
  platform::Json state = heroesAgainstAMonster({10, 20});
  platform::Json& mission = state["mission"];
  mission["objectives"] = platform::Json::array({{{"type", C::MISSION::NORMAL}}});
  mission["tokens"].erase("placed");
  mission["tokens"]["waves"] = platform::Json::array(
      {platform::Json::array(), platform::Json::array({{{"charId", 10010}, {"i", 7}, {"j", 3}}})});
  return state;
}

platform::DisplayObject* findNamed(platform::DisplayObject& object, std::string_view name) {
  if (object.name == name) return &object;
  if (auto* group = dynamic_cast<platform::Group*>(&object)) {
    for (std::size_t k = 0; k < group->numChildren(); ++k) {
      if (platform::DisplayObject* found = findNamed(group->child(k), name)) return found;
    }
  }
  return nullptr;
}

template <class T>
T* onStage(platform::Group& stage) {
  for (std::size_t i = stage.numChildren(); i-- > 0;) {
    if (auto* found = dynamic_cast<T*>(&stage.child(i))) return found;
  }
  return nullptr;
}

// One line the player was told: its text once shown whole.
struct ToldLine {
  std::string text;
  int turnsBefore = 0;  // unit turns played when it was shown
};

class BattleStoriesInGame : public ::testing::Test {
 protected:
  BattleStoriesInGame() {
    rig.start();
    rig.settle();
  }
  Game& game() { return *rig.root.game(); }
  std::shared_ptr<battle::MissionScene> battle() {
    return std::dynamic_pointer_cast<battle::MissionScene>(game().getCurrentMission());
  }
  platform::Group& stage() { return rig.runtime.stage(); }
  void open(const platform::Json& state) {
    game().setMissionState(state);
    game().gotoScene("mission");
    rig.settle();
  }

  // The player's touch, given to the object that listens for it: the rig's game server never
  // answers the account's creation, so the network shield lies over everything else.
  void touch(platform::DisplayObject& target) {
    const platform::Point centre = rig.runtime.screenBounds().centre();
    for (const platform::TouchPhase phase : {platform::TouchPhase::Began, platform::TouchPhase::Ended}) {
      target.touch.emit(platform::TouchEvent{phase, kFinger, centre.x, centre.y, centre.x, centre.y,
                                             rig.runtime.now(), &target});
    }
  }

  // Runs the battle until `reached` or the time is out. The info card is tapped away; a story
  // bit is read (its whole line kept) and tapped on unless `keepStory` says to leave it.
  bool runUntil(const std::function<bool()>& reached, double limitMs,
                const std::function<bool(const fx::StoryGroup&)>& keepStory = {}) {
    for (double ran = 0; ran < limitMs; ran += kStepMs) {
      if (reached()) return true;
      tapWhatWaits(keepStory);
      rig.run(kStepMs);
    }
    return reached();
  }

  void tapWhatWaits(const std::function<bool(const fx::StoryGroup&)>& keepStory) {
    if (platform::DisplayObject* card = findNamed(stage(), battle::kMissionInfoShield)) touch(*card);
    if (fx::StoryGroup* story = onStage<fx::StoryGroup>(stage())) {
      if (story != reading_.get()) {
        reading_ = platform::Ref<fx::StoryGroup>(*story);
        read_ = 0;
      }
      // A line counts once it is shown whole (the next one's index comes up); it is then read
      // and tapped on. One still typing finishes by itself.
      const bool shownWhole = story->lineIndex() - 1 > read_ && story->lineText();
      if (shownWhole && !(keepStory && keepStory(*story))) {
        told.push_back({words(story->lineText()->text()), battle() ? battle()->turn() : 0});
        ++read_;
        touch(*story);
      }
    }
    if (fx::TutorialCards* cards = onStage<fx::TutorialCards>(stage())) touch(*cards);
    if (fx::ArrowGroup* arrow = onStage<fx::ArrowGroup>(stage())) touch(arrow->shield());
  }

  bool firstTurnStarted() {
    const auto scene = battle();
    return scene && std::ranges::find(scene->steps(), "updateTurn first") != scene->steps().end();
  }
  std::vector<std::string> toldTexts() const {
    std::vector<std::string> texts;
    for (const ToldLine& line : told) texts.push_back(line.text);
    return texts;
  }

  static constexpr platform::TouchId kFinger = 1;
  static constexpr double kStepMs = 100;
  static constexpr double kLimitMs = 60000;
  AppRootRig rig;
  std::vector<ToldLine> told;

 private:
  platform::Ref<fx::StoryGroup> reading_;
  int read_ = 0;  // lines of that story bit read
};

TEST_F(BattleStoriesInGame, AShippedMissionTellsItsOpeningLinesBeforeTheFirstTurn) {
  open(shippedMission(game(), "story.main.1-1", {10, 20, 30, 40}));
  ASSERT_NE(battle(), nullptr);
  ASSERT_TRUE(runUntil([&] { return firstTurnStarted(); }, kLimitMs))
      << ::testing::PrintToString(battle()->steps());

  // Its two start lines, in the file's order, and neither the wave-3 nor the closing line.
  EXPECT_EQ(toldTexts(),
            (std::vector<std::string>{words(L("mission1-1:10")), words(L("mission1-1:20"))}));
  for (const ToldLine& line : told) EXPECT_EQ(line.turnsBefore, 0) << line.text;
  const std::vector<std::string>& steps = battle()->steps();
  const auto story = std::ranges::find(steps, "playStory start");
  const auto banner = std::ranges::find(steps, "banner phaseBannerStart");
  EXPECT_LT(story - steps.begin(), banner - steps.begin()) << "the story plays before the banner";
  EXPECT_FALSE(rig.root.ui().isShowShield(ui::kDefaultShield)) << "the story's shield is gone";
  EXPECT_TRUE(rig.errors().empty()) << ::testing::PrintToString(rig.errors());
}

TEST_F(BattleStoriesInGame, TheFirstHeroWithQuotesSpeaksItsStartLine) {
  open(heroesAgainstAMonster({10, 20}));
  ASSERT_TRUE(runUntil([&] { return firstTurnStarted(); }, kLimitMs));
  const std::vector<std::string> startQuotes{
      words(L("StartQuote:A:10")), words(L("StartQuote:B:10")), words(L("StartQuote:C:10"))};
  ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(toldTexts());
  EXPECT_NE(std::ranges::find(startQuotes, told[0].text), startQuotes.end()) << told[0].text;
}

TEST_F(BattleStoriesInGame, AHeroWithoutQuotesIsSilent) {
  // Character 3 has no lines of its own and no parent to borrow them from.
  ASSERT_FALSE(i18n::texts().tryLocalize("StartQuote:A:3").found);
  open(heroesAgainstAMonster({3, 10}));
  ASSERT_TRUE(runUntil([&] { return firstTurnStarted(); }, kLimitMs));
  EXPECT_TRUE(told.empty()) << ::testing::PrintToString(toldTexts());
  const std::vector<std::string>& steps = battle()->steps();
  EXPECT_NE(std::ranges::find(steps, "playStory start"), steps.end());
}

TEST_F(BattleStoriesInGame, StockLinesComeFromTheTemplateAndItsParent) {
  const scenes::GameUnitModel model({.game = game()});
  struct Case {
    int charId;
    int quotesOf;  // whose lines it speaks; 0: none
  };
  // 11 is an alternate form of 10 without lines of its own; 3 has none at all.
  for (const Case c : {Case{10, 10}, Case{11, 10}, Case{20, 20}, Case{3, 0}}) {
    const CharacterQuotes quotes = model.getQuotes(c.charId);
    const std::string of = std::to_string(c.quotesOf);
    const std::array<std::string, 3> start =
        c.quotesOf ? std::array<std::string, 3>{L("StartQuote:A:" + of), L("StartQuote:B:" + of),
                                                L("StartQuote:C:" + of)}
                   : std::array<std::string, 3>{};
    EXPECT_EQ(quotes.start, start) << c.charId;
    EXPECT_EQ(quotes.win[0], c.quotesOf ? L("WinQuote:A:" + of) : "") << c.charId;
    EXPECT_EQ(quotes.fail[1], c.quotesOf ? L("FailQuote:B:" + of) : "") << c.charId;
  }
}

TEST_F(BattleStoriesInGame, AClosedTutorialBitUsesItsFlagUp) {
  ASSERT_TRUE(game().needsTutorial(kNoEnemyTutorial));
  open(heroesBeforeTheWave());
  const auto scene = battle();
  ASSERT_NE(scene, nullptr);
  const auto explained = [&] {
    return std::ranges::find(scene->steps(), std::string("storyBit ") + kNoEnemyTutorial) !=
           scene->steps().end();
  };
  ASSERT_TRUE(runUntil(explained, kLimitMs)) << ::testing::PrintToString(scene->steps());
  EXPECT_TRUE(game().needsTutorial(kNoEnemyTutorial)) << "not seen while it is still up";
  ASSERT_TRUE(runUntil([&] { return !onStage<fx::StoryGroup>(stage()); }, kLimitMs));
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back().text, words(L(kNoEnemyTutorial)));
  EXPECT_FALSE(game().needsTutorial(kNoEnemyTutorial)) << "closed, so seen";
  EXPECT_TRUE(rig.errors().empty()) << ::testing::PrintToString(rig.errors());
}

TEST_F(BattleStoriesInGame, ATutorialBitLeftWithTheBattleKeepsItsFlag) {
  open(heroesBeforeTheWave());
  const auto scene = battle();
  ASSERT_NE(scene, nullptr);
  const auto explaining = [](const fx::StoryGroup& story) {
    return story.lineText() && words(story.lineText()->text()) == words(L(kNoEnemyTutorial));
  };
  ASSERT_TRUE(runUntil(
      [&] {
        const fx::StoryGroup* story = onStage<fx::StoryGroup>(stage());
        return story && explaining(*story);
      },
      kLimitMs, explaining))
      << ::testing::PrintToString(scene->steps());

  // Looked at as the battle leaves, before the title's own first question takes the keys.
  game().gotoScene("top");
  for (double ran = 0; !scene->exited() && ran < kLimitMs; ran += kStepMs) rig.run(kStepMs);
  ASSERT_TRUE(scene->exited());
  EXPECT_EQ(onStage<fx::StoryGroup>(stage()), nullptr) << "the bit went with the battle";
  EXPECT_FALSE(rig.root.ui().isShowShield(ui::kDefaultShield)) << "and so did its shield";
  EXPECT_FALSE(rig.root.ui().services().keys.hasBackTrap()) << "and its keys";
  EXPECT_TRUE(game().needsTutorial(kNoEnemyTutorial)) << "never closed: told again next time";
}

}  // namespace
}  // namespace vostrel::app::testing
