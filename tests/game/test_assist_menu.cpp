// The assist menu over a fake battle: what its brief offers, the hero that cannot assist, the
// statuses the ally would recover and which tutorial the ally's state calls for.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "command_menu_fixture.hpp"
#include "core/colors.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"
#include "fx/story_bit.hpp"
#include "overlays/battle/command_menus/assist_menu.hpp"

namespace vostrel::testing {
namespace {

using overlays::CommandMenuFrame;
using platform::Json;

// Opens the assist menu between a fake hero and a fake ally, and reads the result back as the
// texts under its frame, the answers it gives and the tutorials it marks done. Order matters: the
// units' answers and the seen tutorials are set before open(), so that the menu is built from
// them. An unseen tutorial puts a story on the stage, so tests of the menu itself first call
// allTutorialsSeen. These lines must match the menu's wording exactly, and their 30 and 5 come
// from threeHealthBoosts.
constexpr const char* kHeal30 = "Ally: Heal up to 30 hp of \"light wound\" damage";
constexpr const char* kSync5 = "Team: Boost Team's Synchro by 5%";
constexpr const char* kCannot = "CURRENT STATUS DOESN'T ALLOW ASSIST";

class AssistMenu : public CommandMenuFixture {
 protected:
  AssistMenu() { registerMenu<overlays::AssistMenu>(overlays::kAssistVariant); }

  CommandMenuFrame& open() {
    openMenu(overlays::kAssistVariant);
    return liveMenu();
  }
  void allTutorialsSeen() {
    tutorialsSeen({"rules:assist:01", "rules:assist:02", "rules:assist:03", "rules:objects:02"});
  }
  // Three health boosts and no supporting ally, as the hero's situation says against the ally.
  void threeHealthBoosts() {
    heroUnit().answers.extra = {.totalBoosts = {{C::BOOSTS::KINDS::HEALTH, 3}},
                                .boostHealing = 30,
                                .assistTeamSync = 5};
  }
  std::vector<std::string> menuTexts() { return textsUnder(liveMenu().view()); }
  // Whole texts are compared, not parts, so a list held in one text must be given with its line
  // breaks.
  bool shows(const std::string& words) {
    const std::vector<std::string> all = menuTexts();
    return std::find(all.begin(), all.end(), words) != all.end();
  }
  fx::StoryGroup* story() {
    // Looks at the stage's direct children only; null means that no story is running.
    for (std::size_t k = 0; k < rt.stage().numChildren(); ++k) {
      if (auto* found = dynamic_cast<fx::StoryGroup*>(&rt.stage().child(k))) return found;
    }
    return nullptr;
  }
  bool storyOnStage() { return story() != nullptr; }
};

TEST_F(AssistMenu, ThreeHealthBoostsAndNoSupporterOffer30HpAnd5Percent) {
  allTutorialsSeen();
  threeHealthBoosts();
  open();
  EXPECT_TRUE(shows(kHeal30));
  EXPECT_TRUE(shows(kSync5));
  EXPECT_FALSE(shows(kCannot));
}

// The heal line is expected in each case; teamLine says whether the synchro line joins it, which
// needs both units to be heroes.
struct TeamLineCase {
  const char* label;
  bool heroIsHero, allyIsHero, teamLine;
};

class AssistMenuTeamLine : public AssistMenu, public ::testing::WithParamInterface<TeamLineCase> {};

TEST_P(AssistMenuTeamLine, OnlyTwoHeroesBoostTheTeamsSynchro) {
  allTutorialsSeen();
  threeHealthBoosts();
  heroUnit().answers.isHero = GetParam().heroIsHero;
  targetUnit().answers.isHero = GetParam().allyIsHero;
  open();
  EXPECT_TRUE(shows(kHeal30));
  EXPECT_EQ(shows(kSync5), GetParam().teamLine);
}

INSTANTIATE_TEST_SUITE_P(Pairs, AssistMenuTeamLine,
                         ::testing::Values(TeamLineCase{"twoHeroes", true, true, true},
                                           TeamLineCase{"aCivilianAlly", true, false, false},
                                           TeamLineCase{"anActorNotAHero", false, true, false}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST_F(AssistMenu, AHeroThatCannotAssistSeesWhyAndCanStillInteract) {
  allTutorialsSeen();
  threeHealthBoosts();
  FakeOverlayUnit& hero = heroUnit();
  hero.answers.canAssist = false;
  hero.answers.swings = {kMenuTarget};
  hero.answers.zoc = {kMenuTarget};
  CommandMenuFrame& shown = open();
  const platform::Text* warning = textUnder(shown.view(), kCannot);
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->fillColor(), hexColor(colors::red));
  EXPECT_FALSE(shows(kHeal30));
  EXPECT_FALSE(shows(kSync5));

  // The main button is greyed and does nothing.
  platform::DisplayObject& main = *shown.controls().mainButton();
  EXPECT_EQ(main.blendMode, platform::BlendMode::Screen);
  tap(main);
  settle();
  EXPECT_TRUE(answers.empty());

  // The interaction button follows its own rule: the bar opens and its swing answers.
  tap(*shown.controls().interactionButton());
  run(300);
  const platform::Group* bar = shown.controls().bar();
  ASSERT_NE(bar, nullptr);
  // Ends the test if the bar is built differently, since the swing button is then taken by
  // position: child(2) counts from 0 and is the third.
  ASSERT_EQ(bar->numChildren(), 3u) << "the catcher, the strip and the swing button";
  tap(bar->child(2));
  settle();
  EXPECT_EQ(answers, (std::vector<Json>{Json::array({Json{{"interaction", C::SKILLS::SWING}}})}));
}

TEST_F(AssistMenu, TheStatusesToRecoverAreListedInTheirOrder) {
  allTutorialsSeen();
  targetUnit().answers.needsAssist = battle::AssistNeeds{.Bloody = true, .Hold = true, .Sleep = true};
  open();
  EXPECT_TRUE(shows("Assist to recover:\n- Bloody\n- Hold\n- Sleep"));
}

// Here needsAssist is left unset. A value with no listed status set still brings the heading, as
// the next test shows.
TEST_F(AssistMenu, AnAllyNeedingNothingHasNoRecoveryList) {
  allTutorialsSeen();
  open();
  for (const std::string& words : menuTexts()) EXPECT_EQ(words.find("to recover"), std::string::npos);
}

TEST_F(AssistMenu, AWeakAllyWithoutTheFourStatusesGetsTheHeadingAloneAndTheFirstTutorial) {
  FakeOverlayUnit& ally = targetUnit();
  ally.answers.hp = 20;  // below a quarter
  // Present but with all flags off: having a value at all is what calls for the heading and for
  // tutorial 03, which comes before the wounded ally's 02.
  ally.answers.needsAssist = battle::AssistNeeds{};
  open();
  EXPECT_TRUE(shows("Assist to recover:"));
  EXPECT_TRUE(game.isTutorialDone("rules:assist:03"));
  EXPECT_FALSE(game.isTutorialDone("rules:assist:02"));
  EXPECT_FALSE(game.isTutorialDone("rules:assist:01"));
  EXPECT_TRUE(storyOnStage());
}

TEST_F(AssistMenu, OnceTheStoryIsToldAnArrowPointsAtTheAllysHpBar) {
  targetUnit().answers.needsAssist = battle::AssistNeeds{.Burn = true};
  CommandMenuFrame& shown = open();
  ASSERT_TRUE(storyOnStage());
  EXPECT_EQ(textUnder(shown.view(), "missionMenuAssist:50"), nullptr);
  // Each tap moves the story on and run gives it time; the limit of 10 keeps a story that never
  // ends from hanging the test, and the assertion below then reports it.
  for (int k = 0; k < 10 && story(); ++k) {
    story()->tap();
    run(1500);
  }
  ASSERT_FALSE(storyOnStage());
  EXPECT_NE(textUnder(shown.view(), "missionMenuAssist:50"), nullptr);
  EXPECT_TRUE(answers.empty());
}

// The tutorials are tried as 03 for an ally needing assist, 02 for a wounded one, then 01 whatever
// the state; the first not yet seen is shown, and only one per opening.
struct TutorialCase {
  const char* label;
  bool needsAssist, wounded;
  std::vector<const char*> seen;
  std::optional<const char*> shown;  // the tutorial set by this opening
};

class AssistMenuTutorials : public AssistMenu, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(AssistMenuTutorials, TheFirstWhoseConditionHoldsAndIsStillToBeShown) {
  const TutorialCase& c = GetParam();
  FakeOverlayUnit& ally = targetUnit();
  if (c.wounded) ally.answers.hp = 60;
  if (c.needsAssist) ally.answers.needsAssist = battle::AssistNeeds{.Burn = true};
  for (const char* key : c.seen) game.setTutorial(key, true);
  open();
  for (const char* key : {"rules:assist:01", "rules:assist:02", "rules:assist:03"}) {
    // Compared through std::string, because == on two const char* would compare addresses.
    const bool before = std::find_if(c.seen.begin(), c.seen.end(), [key](const char* seen) {
                          return std::string(seen) == key;
                        }) != c.seen.end();
    const bool now = c.shown && std::string(*c.shown) == key;
    // A key is done if it was seen beforehand or is shown now, so this also fails when opening
    // marks a further tutorial.
    EXPECT_EQ(game.isTutorialDone(key), before || now) << key;
  }
  EXPECT_EQ(storyOnStage(), c.shown.has_value());
}

// In needingAssistSeenThenWounded, 03 is already seen, so the wounds bring up 02. In woundedSeen,
// 02 is seen and no assist is needed, so the choice falls to 01, which does not require a healthy
// ally.
INSTANTIATE_TEST_SUITE_P(
    AllyStates, AssistMenuTutorials,
    ::testing::Values(
        TutorialCase{"needingAssist", true, true, {}, "rules:assist:03"},
        TutorialCase{"needingAssistSeenThenWounded", true, true, {"rules:assist:03"}, "rules:assist:02"},
        TutorialCase{"woundedOnly", false, true, {}, "rules:assist:02"},
        TutorialCase{"healthy", false, false, {}, "rules:assist:01"},
        TutorialCase{"woundedSeen", false, true, {"rules:assist:02"}, "rules:assist:01"},
        TutorialCase{"allSeen",
                     true,
                     true,
                     {"rules:assist:01", "rules:assist:02", "rules:assist:03"},
                     std::nullopt}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(AssistMenu, TheAbilityLineNamesTheAbilityAndAPressShowsItsDescription) {
  allTutorialsSeen();
  heroUnit().answers.assistAbility = Json{{"id", 4}, {"name", "Mend"}, {"description", "Heals more"}};
  CommandMenuFrame& shown = open();
  const platform::Text* line = textUnder(shown.view(), "* Mend: Heals more");
  ASSERT_NE(line, nullptr);
  // The strip around the line is what grows under a press, so the test reaches it through the
  // text's parent.
  const platform::DisplayObject& strip = *line->parent();
  // At its left end: the main button lies over its middle.
  const platform::Point at{strip.contentBounds().xMin + 20, centreOf(strip).y};
  touchAt(platform::TouchPhase::Began, at);
  run(200);

  EXPECT_DOUBLE_EQ(strip.xScale, 1.2);
  // Searched from the stage, as the description need not lie under the menu. The match is on whole
  // texts, so "* Mend: Heals more" does not count, and finding nothing after the release is
  // meaningful.
  EXPECT_NE(textUnder(rt.stage(), "Heals more"), nullptr);
  touchAt(platform::TouchPhase::Ended, at);
  run(500);
  EXPECT_DOUBLE_EQ(strip.xScale, 1);
  EXPECT_EQ(textUnder(rt.stage(), "Heals more"), nullptr);
  EXPECT_TRUE(answers.empty());
}

TEST_F(AssistMenu, WithoutAnAbilityThereIsNoAbilityLine) {
  allTutorialsSeen();
  open();
  for (const std::string& words : menuTexts()) {
    // The variant's own help text may begin with the same mark, so it is left out of the search.
    if (words == overlays::kAssistVariant.help) continue;
    EXPECT_FALSE(words.starts_with("* ")) << words;
  }
}

}  // namespace
}  // namespace vostrel::testing
