// The team confirmation's go and cancel buttons in the running game, the server's replies
// canned: the checks before anything is sent (a leader, the fee against the cash, the shed's
// room, the fee's confirmation), each refused or unreadable reply leaving the buttons ready to
// deploy again, the deploy that takes the fee once and opens the battle, the ghost team's four
// ids, and a cancel that acts once.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/character_base.hpp"
#include "overlays/team_confirm/team_go.hpp"
#include "platform/display/text.hpp"
#include "services/recording_audio.hpp"
#include "support/screen_rig.hpp"
#include "ui/spinner.hpp"

namespace vostrel::app::testing {
namespace {

using overlays::TeamGo;
using overlays::TeamGoUses;
using platform::Json;

constexpr int kLeader = 10;
constexpr int kSecond = 20;
constexpr const char* kSid = "tests.test5";
// The fee lies below kCash, so a test that leaves the cash alone can pay it; the refusal cases
// move the cash to 1199 or 1200 to stand on either side of it. The two sentences below spell out
// $1,200 and have to change together with this number.
constexpr std::int64_t kFee = 1200;
constexpr std::int64_t kCash = 5000;
constexpr std::int64_t kRival = 77;
constexpr int kShedItem = 1;        // one storage unit a copy
constexpr int kPastAnyShed = 400;   // copies, past the first shed's room
constexpr const char* kFeeText = "The Entry fee for this mission is $1,200, you don't have enough cash";
constexpr const char* kPayText = "Pay the entry fee of $1,200 for this mission?";
constexpr const char* kNoLeader = "must select atleast a leader";
constexpr const char* kShedText =
    "Your shed is full, please upgrade your shed it or sell your surplus";
// A map with string keys turns into a JSON object, so this one constant can be compared with the
// boosts in the request and in the battle's mission. The zero entry has to arrive as well, not
// only the filled one.
const std::map<std::string, std::int64_t> kBoostsAtBuild{{"1", 4000}, {"3", 0}};

// Writes each call down as one string, in order, so a test can compare the whole history at once.
// An empty list proves that neither the shed nor the closing was asked for.
class RecordingScreen : public overlays::TeamGoScreen {
 public:
  void openShed(const std::string& action) override { calls.push_back("openShed " + action); }
  void close() override { calls.push_back("close"); }
  std::vector<std::string> calls;
};

class TeamConfirmGo : public ::testing::Test {
 protected:
  TeamConfirmGo() {
    rig.start();
    audio.init();
    // Both heroes join the game here because buttons() later looks the team up by these ids.
    for (const int charId : {kLeader, kSecond}) {
      CharacterBase hero;
      hero.charId = charId;
      game().updateCharacter(hero);
    }
    game().setCash(kCash);
    // A good reply is canned from the start; a test that needs another one calls rig.answer again
    // for the same action.
    rig.answer("user", "startMission", Json{{"mission", entry()}});
    rig.settle();
  }

  Game& game() { return rig.game(); }

  // `update` overwrites keys of the same name and adds new ones: {"cost", 0} replaces the fee and
  // leaves the rest, while {"coolDown", ...} comes on top.
  static Json entry(const Json& fields = Json::object()) {
    Json mission{{"sid", kSid}, {"name", "missions.test"}, {"danger", 2}, {"cost", kFee},
                 {"ghostId", kRival}};
    mission.update(fields);
    return mission;
  }

  // The buttons over `mission` (none: the ghost team is edited) and the team of those ids.
  TeamGo& buttons(std::optional<Json> over, const std::vector<int>& ids = {kLeader, kSecond, 0, 0},
                  std::optional<std::int64_t> devGhostId = std::nullopt) {
    // TeamGo gets a pointer to the mission, so the JSON is first copied into the fixture's member,
    // which outlives this call; the parameter would not.
    if (over) mission = *over;
    // A null mission is what selects the ghost team. `emplace` destroys the TeamGo of an earlier
    // call, so a reference returned before is dead once buttons() runs again.
    go.emplace(TeamGoUses{.game = game(), .ui = rig.root.ui(), .audio = audio, .screen = screen,
                          .devGhostId = devGhostId},
               over ? &mission : nullptr, game().getTeam(ids), kBoostsAtBuild);
    return *go;
  }

  // Nothing here empties the shed again, so a table of cases that uses this has to keep its
  // full-shed rows last.
  void fillTheShed() {
    for (int k = 0; k < kPastAnyShed; ++k) game().addItem(Json{{"id", kShedItem}});
  }

  // The bodies of the requests of that action sent so far.
  std::vector<Json> sent(const std::string& action) const {
    std::vector<Json> bodies;
    for (const platform::TransportRequest& r : rig.transport->started()) {
      // The slash in front and the question mark behind pin the whole action name, so an action
      // that merely begins with the same letters is not counted.
      if (r.url.find("/user/" + action + "?") == std::string::npos) continue;
      auto body = platform::decodeJson(r.body);
      // A body that does not decode is kept as null, so the size of the list still equals the
      // number of requests started.
      bodies.push_back(std::holds_alternative<Json>(body) ? std::get<Json>(body) : Json());
    }
    return bodies;
  }
  // Takes a body that wraps its fields in `payload` as well as one that holds them directly. The
  // result refers into `body`: with a temporary from sent() it lasts only to the end of the
  // expression, which is why the deploy test copies it.
  static const Json& payloadOf(const Json& body) {
    return body.contains("payload") ? body["payload"] : body;
  }

  bool shown(const std::string& words) { return textOn(rig.runtime.stage(), words); }
  // Searches the display tree depth first. A text counts only when its whole string is equal, so
  // "Upgrade" has to be a label of its own and is not found as a part of the shed sentence.
  // Visibility is not looked at.
  static bool textOn(const platform::DisplayObject& object, const std::string& words) {
    if (const auto* text = dynamic_cast<const platform::Text*>(&object))
      return text->text() == words;
    if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k)
        if (textOn(group->child(k), words)) return true;
    }
    return false;
  }
  bool dialogOpen() { return rig.root.ui().dialogs().anyOpen(); }
  // Settles after the key, so the reply has been handled by the time the test looks. Where
  // something must happen between the key and the reply, tests call rig.pressEnter() themselves.
  void answerOk() {
    rig.pressEnter();
    rig.settle();
  }
  void answerBack() {
    rig.pressBack();
    rig.settle();
  }
  bool spinnerShown() { return rig.root.ui().isShowShield(ui::kSpinnerShield); }
  std::string scene() { return rig.root.scenes().currentSceneName(); }

  // The order of these members matters: they are destroyed in reverse, so `go`, which was handed
  // the game, the audio, the screen and a pointer to `mission`, is gone before any of them.
  ScreenRig rig;
  dorvex::RecordingAudio audio;
  RecordingScreen screen;
  Json mission;
  std::optional<TeamGo> go;
};

// The text shown tells which check spoke first. With no cash and a full shed, a team without a
// leader hears about the leader; with a leader, the same cash and shed give the fee text. That
// fixes the order as leader, fee, shed.
TEST_F(TeamConfirmGo, RefusesBeforeSendingInOrder) {
  struct Case {
    const char* what;
    std::optional<Json> mission;  // none: the ghost team
    std::vector<int> team;
    std::int64_t cash;
    bool shedFull;
    const char* text;
    std::vector<std::string> cues;
    bool dimmed;
  };
  // Cash equal to the fee is enough: at 1199 the buttons are dimmed and refuse, at 1200 they are
  // not dimmed and ask for the payment. The ghost team without a leader is refused too, but its
  // buttons are not dimmed.
  const std::vector<Case> cases{
      {"no leader", entry(), {0, kSecond, 0, 0}, kCash, false, kNoLeader, {"playCancel"}, true},
      {"no leader for the ghost team", std::nullopt, {0, kSecond, 0, 0}, kCash, false, kNoLeader,
       {"playCancel"}, false},
      {"a fee above the cash", entry(), {kLeader, kSecond, 0, 0}, kFee - 1, false, kFeeText, {},
       true},
      {"a fee the player declines", entry(), {kLeader, kSecond, 0, 0}, kFee, false, kPayText, {},
       false},
      // The shed stays full from here on.
      {"no leader, before the fee and the shed", entry(), {0, kSecond, 0, 0}, 0, true, kNoLeader,
       {"playCancel"}, true},
      {"a fee above the cash before the full shed", entry(), {kLeader, 0, 0, 0}, 0, true, kFeeText,
       {}, true},
  };
  for (const Case& c : cases) {
    // The cases share one game, so the shed is filled once. The assertion after it stops the test
    // if a row that needs room is placed behind a full one.
    if (c.shedFull && !game().isInventoryFull()) fillTheShed();
    ASSERT_EQ(game().isInventoryFull(), c.shedFull) << c.what;
    game().setCash(c.cash);
    // The recorder is shared as well; earlier cues are dropped so that the comparison below can be
    // exact.
    audio.clear();
    TeamGo& buttons = this->buttons(c.mission, c.team);
    EXPECT_EQ(buttons.dimmed(), c.dimmed) << c.what;
    buttons.go();
    rig.settle();
    EXPECT_TRUE(shown(c.text)) << c.what;
    EXPECT_EQ(audio.cues(), c.cues) << c.what;
    // Back dismisses a refusal and declines the fee question. Either way the buttons stay usable
    // and the cash keeps the value the case gave it.
    answerBack();
    EXPECT_FALSE(dialogOpen()) << c.what;
    EXPECT_FALSE(buttons.done()) << c.what;
    EXPECT_TRUE(screen.calls.empty()) << c.what;
    EXPECT_EQ(game().getCash(), c.cash) << c.what;
  }
  // One look after the loop covers every row; both actions are checked because the ghost team's
  // row would send the other one.
  EXPECT_TRUE(sent("startMission").empty());
  EXPECT_TRUE(sent("updateGhostTeam").empty());
}

// Choosing does not end the buttons: the same pair is pressed twice, once for each choice, and
// neither press sends anything.
TEST_F(TeamConfirmGo, AFullShedOffersToUpgradeOrSell) {
  fillTheShed();
  TeamGo& buttons = this->buttons(entry());
  EXPECT_TRUE(buttons.dimmed());
  buttons.go();
  rig.settle();
  EXPECT_TRUE(shown(kShedText));
  EXPECT_TRUE(shown("Upgrade"));
  EXPECT_TRUE(shown("Sell"));
  answerBack();  // the first choice
  buttons.go();
  rig.settle();
  answerOk();  // the second
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"openShed upgrade", "openShed sell"}));
  EXPECT_TRUE(sent("startMission").empty());
  EXPECT_FALSE(buttons.done());
}

// One TeamGo goes through all the failing replies, so a row that left it locked would show up at
// the next row's payment question.
TEST_F(TeamConfirmGo, EachFailedReplyLeavesItReadyThenADeployTakesTheFeeOnce) {
  struct Case {
    const char* what;
    Json result;
    std::function<void()> beforeTheReply;
    const char* text;
  };
  // The mission on the buttons has no cooldown, days or event, so each refusal comes from the
  // canned reply or from the change made while the request is under way. The progress recorded for
  // the cooldown row stays for the rest of the test; the later replies carry no coolDown and are
  // not held up by it.
  const std::vector<Case> cases{
      {"no mission in the reply", Json::object(), {}, "Network Error"},
      {"a mission without its sid", Json{{"mission", Json{{"cost", kFee}}}}, {}, "Network Error"},
      {"still cooling down", Json{{"mission", entry({{"coolDown", 1e12}})}},
       [this] { game().updateMissionsProgress(kSid, true, false); },
       "Mission's cooldown is not over yet"},
      {"closed today", Json{{"mission", entry({{"days", {0, 0, 0, 0, 0, 0, 0}}})}}, {},
       "Mission is no longer available at this time"},
      {"its event over", Json{{"mission", entry({{"eventId", "no.such.event"}})}}, {},
       "Mission is no longer available at this time"},
      {"the cash gone before the reply", Json{{"mission", entry()}},
       [this] { game().setCash(kFee - 1); }, kFeeText},
  };
  TeamGo& buttons = this->buttons(entry());
  std::size_t requests = 0;
  for (const Case& c : cases) {
    rig.answer("user", "startMission", c.result);
    game().setCash(kCash);
    buttons.go();
    rig.settle();
    ASSERT_TRUE(shown(kPayText)) << c.what;
    // No settling yet: the hook has to run after the player agreed and before the reply is
    // handled. In the last row 5000 passes the check before sending, then the cash drops to 1199
    // and the check on the reply refuses.
    rig.pressEnter();
    if (c.beforeTheReply) c.beforeTheReply();
    rig.settle();
    // The count goes up by exactly one for each row, so a silent retry would fail here.
    EXPECT_EQ(sent("startMission").size(), ++requests) << c.what;
    EXPECT_TRUE(shown(c.text)) << c.what;
    EXPECT_FALSE(spinnerShown()) << c.what;
    EXPECT_EQ(game().tipsGroup(), nullptr) << c.what << ": the loading banner is taken down";
    EXPECT_FALSE(buttons.done()) << c.what;
    EXPECT_TRUE(game().getMissionState().is_null()) << c.what;
    EXPECT_NE(scene(), "mission") << c.what;
    // Dismisses this row's error before the next row opens its own dialog.
    answerOk();
  }
  const std::int64_t cashBefore = kCash;
  rig.answer("user", "startMission", Json{{"mission", entry()}});
  game().setCash(cashBefore);
  audio.clear();
  buttons.go();
  rig.settle();
  rig.pressEnter();
  // Advances in small steps to stop as soon as the deploy is done, while the loading banner can
  // still be seen; settling at once could run past that moment. The limit makes a deploy that
  // never finishes fail the assertion below instead of looping forever.
  for (double waited = 0; !buttons.done() && waited < ScreenRig::kSettleMs; waited += ScreenRig::kStepMs)
    rig.run(ScreenRig::kStepMs);
  ASSERT_TRUE(buttons.done());
  EXPECT_NE(game().tipsGroup(), nullptr) << "the loading banner goes on into the battle";
  rig.settle();
  // Read after the battle has opened: 5000 - 1200 = 3800, while a fee taken twice would leave
  // 2600.
  EXPECT_EQ(game().getCash(), cashBefore - kFee);
  EXPECT_EQ(audio.count("playCorrect"), 1);
  const Json& state = game().getMissionState();
  EXPECT_EQ(state["sid"], kSid);
  // The reply's mission has no timeBoosts; these are the ones handed over when the buttons were
  // built.
  EXPECT_EQ(state["mission"]["timeBoosts"], Json(kBoostsAtBuild));
  EXPECT_EQ(scene(), "mission");

  const Json payload = payloadOf(sent("startMission").back());
  EXPECT_EQ(payload["mission"]["sid"], kSid);
  // Empty places travel too: two heroes and two empty places make four entries.
  EXPECT_EQ(payload["team"].size(), 4u);
  EXPECT_EQ(payload["team"][0]["charId"], kLeader);
  EXPECT_EQ(payload["boosts"], Json(kBoostsAtBuild));
  EXPECT_EQ(payload["ghostId"], kRival);

  buttons.go();
  rig.settle();
  EXPECT_EQ(sent("startMission").size(), requests + 1) << "done: a second tap sends nothing";
  EXPECT_EQ(game().getCash(), cashBefore - kFee);
}

TEST_F(TeamConfirmGo, AFreeMissionDeploysWithoutAskingAndADevelopersRivalWins) {
  constexpr std::int64_t kDevRival = 5;
  // The reply has no mission, so the test ends on the error and never enters a battle; what
  // matters here is the request.
  rig.answer("user", "startMission", Json::object());
  TeamGo& buttons = this->buttons(entry({{"cost", 0}}), {kLeader, 0, 0, 0}, kDevRival);
  buttons.go();
  EXPECT_FALSE(dialogOpen()) << "no confirmation without a fee";
  // Looked at before settling: without a question to answer, go() has the spinner up by the time
  // it returns.
  EXPECT_TRUE(spinnerShown());
  rig.settle();
  ASSERT_EQ(sent("startMission").size(), 1u);
  // The mission still carries 77 as its ghostId, but the developer's 5 is what gets sent.
  EXPECT_EQ(payloadOf(sent("startMission").front())["ghostId"], kDevRival);
  EXPECT_TRUE(shown("Network Error"));
}

// The second cancel must add neither a cue nor a close, and go() on cancelled buttons opens no
// dialog and sends nothing.
TEST_F(TeamConfirmGo, CancelActsOnceAndEndsTheButtons) {
  TeamGo& buttons = this->buttons(entry());
  buttons.cancel();
  buttons.cancel();
  EXPECT_TRUE(buttons.done());
  EXPECT_EQ(screen.calls, std::vector<std::string>{"close"});
  EXPECT_EQ(audio.cues(), std::vector<std::string>{"playCancel"});
  buttons.go();
  rig.settle();
  EXPECT_FALSE(dialogOpen());
  EXPECT_TRUE(sent("startMission").empty());
}

// Adds nothing to the fixture; googletest takes the suite's name from the class, so the ghost
// team's test is listed under its own.
class GhostTeamEdit : public TeamConfirmGo {};

TEST_F(GhostTeamEdit, SendsFourIdsAndClosesOnceStored) {
  // A reply without the team does not count as stored: the error shows and the screen stays open
  // for another try.
  rig.answer("user", "updateGhostTeam", Json::object());
  TeamGo& buttons = this->buttons(std::nullopt, {kLeader, 0, kSecond});
  EXPECT_FALSE(buttons.dimmed());
  buttons.go();
  rig.settle();
  EXPECT_TRUE(shown("Network Error"));
  EXPECT_FALSE(buttons.done());
  EXPECT_TRUE(screen.calls.empty());
  answerOk();

  // The buttons get three ids but four are sent: the missing last one becomes 0, and the gap in
  // the second place stays where it is.
  const Json stored = Json::array({kLeader, 0, kSecond, 0});
  rig.answer("user", "updateGhostTeam", Json{{"team", stored}});
  buttons.go();
  rig.settle();
  const std::vector<Json> bodies = sent("updateGhostTeam");
  ASSERT_EQ(bodies.size(), 2u);
  // The first, failed attempt is compared as well, so the retry has to send the same four ids.
  for (const Json& body : bodies) EXPECT_EQ(payloadOf(body)["ghostTeam"], stored);
  EXPECT_TRUE(buttons.done());
  EXPECT_EQ(screen.calls, std::vector<std::string>{"close"});
  EXPECT_TRUE(sent("startMission").empty());
  EXPECT_FALSE(spinnerShown());
}

}  // namespace
}  // namespace vostrel::app::testing
