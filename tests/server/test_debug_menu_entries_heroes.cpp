// The debug menu's hero grants against the local game server with its developer actions: the
// experience sent as the difference to the hero's present total, the skill points added, the
// reply's record kept, and nothing sent for a hero the player does not own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dev/debug_menu/debug_menu_ctrl.hpp"
#include "dev/debug_menu/typed_value.hpp"
#include "served_screen_rig.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr int kOwned = 10;
constexpr std::int64_t kOwnedXp = 500;
constexpr std::int64_t kOwnedSp = 3;
// A fixed wait instead of a condition, since some tests expect that nothing is sent and so have no
// reply to wait for.
constexpr double kRepliedMs = 3000;

// Drives the menu's rows without its screen: shown reads what a row displays, typeInto hands it a
// typed text, and payloads reads what reached the server as a result.
class DebugMenuEntriesHeroes : public ::testing::Test {
 protected:
  DebugMenuEntriesHeroes() {
    rig.seed = {{"characters", {{std::to_string(kOwned), {{"xp", kOwnedXp}, {"sp", kOwnedSp}}}}}};
    rig.start();
    rig.settle();
  }
  dev::DebugMenu& menu() { return dynamic_cast<dev::DebugMenu&>(rig.root.debugMenu()); }
  void typeInto(int hero, const std::string& label, const std::string& text) {
    const dev::DebugMenuEntry* row = menu().findEntry("character" + std::to_string(hero), label);
    ASSERT_NE(row, nullptr) << label;
    // Calls the row's own callback with the text turned into a value the way the menu types it, so
    // a text that is no number reaches the callback as such.
    row->options.childCallback(dev::typedValue(text));
    rig.run(kRepliedMs);
  }
  // "no row" differs from the row's own "no character", so a mistaken label cannot pass for a hero
  // who is not owned.
  std::string shown(int hero, const std::string& label) {
    const dev::DebugMenuEntry* row = menu().findEntry("character" + std::to_string(hero), label);
    return row ? dev::shownText(row->options.valueFunction()) : "no row";
  }
  // Collects every request of this action the rig has received so far, so the counts grow within a
  // test. A body that is not JSON gives a discarded value instead of throwing.
  std::vector<Json> payloads(const std::string& action) {
    std::vector<Json> found;
    for (const server::ReceivedRequest& r : rig.received("user", action)) {
      found.push_back(Json::parse(r.body, nullptr, false));
    }
    return found;
  }
  Json serverHero(int hero) { return rig.serverRecord()["characters"][std::to_string(hero)]; }

  // The setting that turns the developer menu on is given here because the fixture's constructor
  // already starts the rig.
  ServedScreenRig rig{vostrel::testing::ServerDataLayout{}, {{"VOSTREL_DEV_MENU", "true"}}};
};

TEST_F(DebugMenuEntriesHeroes, TheExperienceRowSendsTheDifferenceToThePresentTotal) {
  ASSERT_EQ(shown(kOwned, "set exp"), std::to_string(kOwnedXp));
  // Typing the present total gives 500 - 500 = 0, and the request is still sent.
  typeInto(kOwned, "set exp", std::to_string(kOwnedXp));
  ASSERT_EQ(payloads("devGetExperiencePoints").size(), 1u);
  EXPECT_EQ(payloads("devGetExperiencePoints")[0].value("xp", Json()), 0);
  EXPECT_EQ(payloads("devGetExperiencePoints")[0].value("charId", Json()), kOwned);

  typeInto(kOwned, "set exp", "900");
  ASSERT_EQ(payloads("devGetExperiencePoints").size(), 2u);
  // 900 typed over a total of 500 sends 400. If the typed total itself were sent, the hero would
  // end at 1,400.
  EXPECT_EQ(payloads("devGetExperiencePoints")[1].value("xp", Json()), 900 - kOwnedXp);
  EXPECT_EQ(rig.game().getCharacter(kOwned)->xp, 900) << "the reply's record is kept";
  EXPECT_EQ(serverHero(kOwned).value("xp", Json()), 900);
  EXPECT_EQ(shown(kOwned, "set exp"), "900");
}

TEST_F(DebugMenuEntriesHeroes, SkillPointsAreAddedAndTheRepliedRecordStored) {
  // Unlike the experience row, this one sends the typed number as it is: 4 on top of 3 makes 7.
  typeInto(kOwned, "add skill point", "4");
  ASSERT_EQ(payloads("devGetSkillPoints").size(), 1u);
  EXPECT_EQ(payloads("devGetSkillPoints")[0].value("sp", Json()), 4);
  EXPECT_EQ(rig.game().getCharacter(kOwned)->sp, kOwnedSp + 4);
  EXPECT_EQ(shown(kOwned, "add skill point"), std::to_string(kOwnedSp + 4));
  rig.expectASyncChangesNothing();
}

TEST_F(DebugMenuEntriesHeroes, AHeroNotOwnedShowsNoCharacterAndSendsNothing) {
  constexpr int kNotOwned = 110;
  // Makes sure that the hero really is missing, or the empty request lists below would prove
  // nothing.
  ASSERT_FALSE(rig.game().getCharacter(kNotOwned));
  EXPECT_EQ(shown(kNotOwned, "set exp"), "no character");
  EXPECT_EQ(shown(kNotOwned, "add skill point"), "no character");
  typeInto(kNotOwned, "set exp", "900");
  typeInto(kNotOwned, "add skill point", "4");
  EXPECT_TRUE(payloads("devGetExperiencePoints").empty());
  EXPECT_TRUE(payloads("devGetSkillPoints").empty());
}

TEST_F(DebugMenuEntriesHeroes, AValueOfTheWrongKindSendsNothing) {
  typeInto(kOwned, "set exp", "lots");
  typeInto(kOwned, "add skill point", "");
  EXPECT_TRUE(payloads("devGetExperiencePoints").empty());
  EXPECT_TRUE(payloads("devGetSkillPoints").empty());
  // The game's own record must stay as it was too, not just the server's.
  EXPECT_EQ(rig.game().getCharacter(kOwned)->xp, kOwnedXp);
}

}  // namespace
}  // namespace vostrel::app::testing
