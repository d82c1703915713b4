// The end of a battle as a flow: the escape's two prompts, a failure with and without the right
// to quit, a completion, and the hand-over to the game server over the client's scripted
// server: what is sent, what is booked, what stays committed, the result overlay and the scene
// that follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/control/mission_ending.hpp"
#include "battle/control/recording_battle_presenter.hpp"
#include "battle_harness_fixture.hpp"
#include "pelkora/scripted_server.hpp"
#include "support/capture.hpp"
#include "unit_fixture.hpp"
#include "util/util_tables.hpp"

namespace vostrel::testing {
namespace {

using battle::HeroTeam;
using battle::MissionEnding;
using battle::UnitCharacterInfo;
using platform::Json;

constexpr int kFirstHero = kHeroId;  // 10
constexpr int kSecondHero = 11;
constexpr int kGuest = 12;

// Seventeen equal entries, the length the ending accepts for a skill use table. Equal values make
// a changed slot easy to spot.
Json storedTable(double value) { return Json(std::vector<double>(17, value)); }

// Builds one filled team slot. The id must be that of the Character placed in the world, while
// charId is what rewards and stored heroes are keyed by.
UnitCharacterInfo teamEntry(int charId, int id, int xp, bool isGuest = false) {
  UnitCharacterInfo info;
  info.record.charId = charId;
  info.record.id = id;
  info.record.xp = xp;
  info.isGuest = isGuest;
  return info;
}

// Dialogs that take their answers from a script (first option when it runs out) and note
// every message with its options.
class ScriptedDialogs final : public battle::Dialogs {
 public:
  // The log is held by reference and shared with the overlay and the scene, so prompts, server
  // calls and scene changes end up in one list whose order the tests can check.
  explicit ScriptedDialogs(std::vector<std::string>& log) : log_(log) {}
  void alert(const std::string& message, Completion dismissed) override {
    log_.push_back("alert " + message);
    // Answers inside the call, as confirm and select do, so the flow goes on before alert returns.
    dismissed();
  }
  void confirm(const std::string& message, BasicCompletion<bool> answered) override {
    log_.push_back("confirm " + message);
    answered(true);
  }
  void select(const std::string& message, const std::vector<std::string>& options,
              BasicCompletion<int> picked) override {
    std::string line = "select " + message;
    for (const std::string& option : options) line += " [" + option + "]";
    log_.push_back(line);
    // Options are numbered from 1: with [Give up] [Retry], an answer of 2 picks "Retry".
    int answer = 1;
    if (!answers.empty()) {
      answer = answers.front();
      // Taken off the queue before the callback runs, since the answer may open the next prompt at
      // once and that prompt must get the next answer.
      answers.pop_front();
    }
    picked(answer);
  }
  std::deque<int> answers;

 private:
  std::vector<std::string>& log_;
};

// The result overlay: keeps what it was opened with and closes at once.
class ResultOverlay final : public battle::BattleOverlays {
 public:
  explicit ResultOverlay(std::vector<std::string>& log) : log_(log) {}
  void counterGame(const Json&, battle::OverlayAnswer done) override { done(Json()); }
  void boostRoulette(BasicCompletion<int> picked) override { picked(0); }
  void settingsTop(Completion closed) override { closed(); }
  void missionResult(const Json& params, battle::OverlayAnswer closed) override {
    // Noted and stored before closing, because closed() lets the ending go on and its next log
    // lines must come after this one.
    log_.push_back("missionResult");
    opened.push_back(params);
    closed(Json());
  }
  std::vector<Json> opened;

 private:
  std::vector<std::string>& log_;
};

// The scene and the game around the ending, over the client and its scripted server.
class EndingScene final : public battle::MissionEndingHost, public battle::MissionEndingGame {
 public:
  EndingScene(pelkora::testing::ScriptedServer& server, std::vector<std::string>& log)
      : tracker(log), server_(server), log_(log) {}

  // A reference, so what the ending writes into the rewards lands in record, where the tests read
  // it back.
  Json& rewards() override { return record; }
  Json& missionSpec() override { return spec; }
  battle::MissionEndState& endState() override { return state; }
  battle::MissionEndFields endFields() const override { return fields; }
  Json missionState() const override { return mission; }

  HeroTeam getHeroTeamAsData() const override { return team; }
  battle::HeroHealth getHeroAddedHPRatio() const override { return health; }
  // With noGuests set, heroes flagged as guests are left out and the order of the rest is kept.
  std::vector<Character*> getHeroCharacters(bool noGuests) const override {
    std::vector<Character*> list;
    for (Character* hero : heroes) {
      if (!noGuests || !hero->state().isGuest) list.push_back(hero);
    }
    return list;
  }
  Character* getCharacterByCharId(int charId) const override {
    for (Character* hero : heroes) {
      if (hero->state().charId == charId) return hero;
    }
    return nullptr;
  }

  void showShield() override { note("showShield"); }
  void hideShield() override { note("hideShield"); }
  // Finishes at once after noting the event; a query without an event is logged as "story -".
  void playStory(const battle::StoryQuery& query, Completion done) override {
    note("story " + query.event.value_or("-"));
    done();
  }
  // The log line names the receiver by charId, or "-" when there is none, followed by the reward
  // as JSON with its keys sorted.
  void giveReward(const Json& reward, Character* receiver, Completion done) override {
    note("reward " + (receiver ? std::to_string(receiver->state().charId) : "-") + " " +
         reward.dump());
    done();
  }
  void gotoScene(const std::string& name, const Json& options) override {
    note("gotoScene " + name + " " + options.dump());
  }
  void showLoadingTips() override { note("loadingTips"); }

  int getTrainingXPBonus() const override { return trainingBonus; }
  std::optional<double> devXpBoost() const override { return std::nullopt; }
  int getTurfPointForDanger(int) const override { return 0; }
  std::optional<Json> storedSkillUseTable(int charId) const override {
    const auto found = stored.find(charId);
    if (found == stored.end()) return std::nullopt;
    return found->second.skillUseTable;
  }
  // A null value withdraws the commit and is logged as "commit none". committed holds the latest
  // value, null included, while commits keeps the non-null ones, so a test can still inspect a
  // commit after it has been withdrawn.
  void commitMissionRewards(const Json& rewards) override {
    committed = rewards;
    if (!rewards.is_null()) commits.push_back(rewards);
    note(rewards.is_null() ? "commit none" : "commit");
  }
  void clearMissionState() override { note("clearMissionState"); }
  // The result has one entry per slot, so positions still match the team. A guest or an empty slot
  // becomes {}. The contains check comes first because value() throws on an entry that is not an
  // object, and a hero missing from stored makes at() throw.
  Json teamForServer(const Json& recordTeam) const override {
    Json sent = Json::array();
    for (const Json& entry : recordTeam) {
      const bool hero = entry.contains("charId") && !entry.value("isGuest", false);
      sent.push_back(hero ? stored.at(entry["charId"].get<int>()).toJson() : Json::object());
    }
    return sent;
  }
  // Goes through the real client to the scripted server, so done runs later, while run() advances
  // the loop. A failed outcome or a reply that is not an object passes on a null result along with
  // the error, and so does a reply without "result".
  void requestServer(const std::string& service, const std::string& action, const Json& payload,
                     battle::ServerReply done) override {
    note("requestServer " + service + " " + action);
    server_.rig.client.request(service, action, payload, [done](const pelkora::Outcome& outcome) {
      Json result;
      if (outcome.ok() && outcome.reply.is_object()) result = outcome.reply.value("result", Json());
      done(outcome.error, result);
    });
  }
  std::optional<CharacterBase> getPlayerCharacter(int charId) const override {
    const auto found = stored.find(charId);
    if (found == stored.end()) return std::nullopt;
    return found->second;
  }
  // Overwrites the stored hero and logs the totals after booking, not the gain: 1000 XP plus 200
  // is logged as "xp 1200".
  void updateCharacter(const CharacterBase& hero) override {
    stored[hero.charId] = hero;
    note("updateCharacter " + std::to_string(hero.charId) + " xp " + std::to_string(hero.xp) +
         " sp " + std::to_string(hero.sp));
  }
  void commitTutorialsLocally() override { note("commitTutorials"); }
  void commitAchievementsLocally() override { note("commitAchievements"); }
  void updateMissionsProgress(const std::string& sid, bool successful, bool perfect) override {
    note("progress " + sid + (successful ? " success" : " failure") +
         (perfect ? " perfect" : ""));
  }
  void setupMission(const Json& entry, const Json&, const Json&) override {
    note("setupMission " + entry.dump());
  }
  Json agencyLocation() const override { return Json{{"lat", 1}, {"lng", 2}}; }

  battle::BattleChallenge& challenge() override { return tracker; }
  bool isTutorialMode() const override { return tutorialMode; }
  Json achievementRows() const override { return achievements; }
  bool isAchievementUnlocked(const std::string& id) override { return unlocked.contains(id); }
  void unlockAchievement(const std::string& id) override {
    unlocked.insert(id);
    note("unlockAchievement " + id);
  }
  int levelForXp(std::int64_t xp) const override { return static_cast<int>(xp / 1000) + 1; }
  double sendMissionEnd(const std::string&) override { return clearTime; }
  bool isDispMissionClearTime() const override { return showClearTime; }
  // Uses the runtime's own timers, so a task fires as run() advances the frames and no real time
  // has to pass.
  platform::TimerHandle startTimer(double ms, std::function<void()> task) override {
    return server_.rig.runtime.timers().start(ms,
                                              [task](const platform::TimerEvent&) { task(); });
  }

  // The rewards record the ending works on. It is null until the rig or a test fills it.
  Json record;
  Json spec = Json::parse(R"({"forceNextMission": false, "chooseNextMission": false})");
  battle::MissionEndState state;
  battle::MissionEndFields fields;
  Json mission = Json::object();
  HeroTeam team;
  battle::HeroHealth health{1, 30, 30};
  std::vector<Character*> heroes;
  std::map<int, CharacterBase> stored;
  int trainingBonus = 0;
  Json committed;
  std::vector<Json> commits;
  Json achievements = Json::array();
  std::set<std::string> unlocked;
  bool tutorialMode = false;
  double clearTime = 0;
  bool showClearTime = false;
  RecordingBattleChallenge tracker;

 private:
  void note(std::string call) { log_.push_back(std::move(call)); }
  pelkora::testing::ScriptedServer& server_;
  std::vector<std::string>& log_;
};

// Two heroes and a guest who fought a battle that earned experience; the client is logged in.
struct EndingRig {
  // Sets up the common case: logged in, quitting allowed, two heroes with stored records and a
  // guest without one. A test changes what it needs before it calls the ending.
  EndingRig() {
    server.rig.startWithAccount(pelkora::testing::gameOptions("game.test", "20020"));
    world.model.add(kSecondHero, C::TEAM::HERO, 2);
    world.model.add(kGuest, C::TEAM::HERO, 2);
    Character& first = world.add(kFirstHero, C::TEAM::HERO, 1, 1);
    Character& second = world.add(kSecondHero, C::TEAM::HERO, 1, 2);
    Character& guest = world.add(kGuest, C::TEAM::HERO, 1, 3);
    guest.state().isGuest = true;
    scene.heroes = {&first, &second, &guest};
    // Use counts from this battle, on the first hero alone. The completion test checks how they
    // are merged with the stored table of tens.
    first.state().battleStats.skillUseTable = {{3, 2}, {8, 2}};
    // Three filled slots and an empty one, so the ending also has to cope with a gap in the team.
    scene.team = {teamEntry(kFirstHero, first.getId(), 1000),
                  teamEntry(kSecondHero, second.getId(), 2000),
                  teamEntry(kGuest, guest.getId(), 900, true), std::nullopt};
    // The guest gets no stored record, so a lookup by its charId finds nothing. The XP values
    // repeat those of the team entries above.
    for (const auto& [charId, xp] : {std::pair{kFirstHero, 1000}, {kSecondHero, 2000}}) {
      CharacterBase base;
      base.charId = charId;
      base.xp = xp;
      base.sp = 2;
      base.skillUseTable = storedTable(10);
      scene.stored[charId] = base;
    }
    // The battle's raw earnings. 101 is odd on purpose of the arithmetic: halving it shows which
    // way the ending rounds. finalXp starts empty and is filled by the ending's success and
    // failure paths.
    scene.record = Json::parse(R"({"cash": 40, "xp": {"10": 100, "11": 101},
        "skillPoints": {"10": 1}, "items": [{"id": 3}], "skillUnlock": [],
        "alterUnlock": [[11, 1]], "xpBefore": {}, "xpBoosts": {}, "finalXp": {}})");
    // Derived from scene.team so that the record and the live team name the same heroes in the
    // same slots.
    scene.record["team"] = battle::heroTeamJson(scene.team);
    scene.fields.sid = "0101";
    scene.fields.key = "k-1";
    scene.fields.canQuit = true;
  }

  // Queues a reply in the form the ending accepts, with the rewards inside "result". It must be
  // queued before run() reaches the request.
  void replyBooked(const Json& replyRewards) {
    server.reply(pelkora::testing::jsonReply({{"result", {{"rewards", replyRewards}}}}));
  }
  // Queues five drops in a row. In the retry test they lead to a single Connection Error prompt,
  // and the requestServer call after it gets through.
  void dropConnection() {
    for (int attempt = 0; attempt < 5; ++attempt) {
      server.reply(pelkora::testing::droppedConnection());
    }
  }
  // Runs the loop frame by frame: the client, the timers and the presenter's next-tick queue.
  void run(double ms = 60000) {
    const double frame = server.rig.runtime.frameIntervalMs();
    for (double done = 0; done < ms; done += frame) {
      server.rig.runtime.advance(frame);
      // Ticked after the runtime, so the presenter's queue is served in the frame in which the
      // client or a timer added to it.
      scheduler.tick();
    }
  }
  // Counts calls instead of setting a flag: the tests expect exactly 1, which catches a completion
  // that runs twice as well as one that is lost.
  Completion counted() {
    return [this] { ++completions; };
  }
  // Compares whole lines, so "commit" does not match "commit none" or "commitTutorials".
  long count(const std::string& line) const { return std::ranges::count(log, line); }
  // Gives the index of the first match, or log.size() when the line is absent. Comparing two
  // positions therefore says something about order once both lines are known to be there.
  std::size_t at(const std::string& line) const {
    return static_cast<std::size_t>(std::ranges::find(log, line) - log.begin());
  }
  // Throws when there is no request at that index, so callers first check that the battle ended or
  // how many requests were sent.
  Json sentPayload(std::size_t index = 0) const { return server.sent.at(index).body(); }

  // Runs as each rig goes out of scope and turns any captured ERROR line into a test failure, even
  // if the test itself didn't look at the log. Warnings are let through, as one test expects one.
  ~EndingRig() {
    for (const std::string& line : logged.lines) {
      if (line.starts_with("ERROR")) ADD_FAILURE() << line;
    }
  }
  // The members refer to one another (scene to server and log, ending to the scene), so a copy
  // would still point into the first rig.
  EndingRig(const EndingRig&) = delete;
  EndingRig& operator=(const EndingRig&) = delete;

  // Declaration order matters from here on. Members are built top to bottom and destroyed in
  // reverse: the log capture exists before the client starts, and server, log and scheduler
  // outlive the presenter, dialogs, scene and ending that hold references to them.
  platform::testing::LogCapture logged;
  pelkora::testing::ScriptedServer server;
  UnitWorld world{{"...", "...", "..."}};
  std::vector<std::string> log;
  ManualScheduler scheduler;
  battle::RecordingBattlePresenter presenter{scheduler, server.rig.runtime.timers()};
  ScriptedDialogs dialogs{log};
  ResultOverlay overlays{log};
  EndingScene scene{server, log};
  // The scene is passed twice because it plays both roles, the battle scene's host and the game
  // around it.
  MissionEnding ending{{scene, scene, presenter, dialogs, overlays}};
  int completions = 0;
};

// Hero 10 gets a full table of 17 numbers and hero 11 one of just 2, so a single reply covers both
// the accepted and the rejected table.
const Json kBookedReply = Json::parse(R"({"character": {"charId": 30},
    "skillUseTable": {"10": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17],
                      "11": [1, 2]}})");

TEST(EndOfMission, RetireAsksTwiceAndNeitherCommitsNorSends) {
  struct RetireCase {
    const char* name;
    bool canQuit;
    std::deque<int> answers;
    long prompts;
    bool leaves;
  };
  // The two prompts put leaving at different positions: option 1 goes on from the first, option 2
  // leaves at the second. So {1, 2} escapes, {2} stops after one prompt and {1, 1} stays after
  // two. Without the right to quit no select prompt is shown.
  const RetireCase cases[] = {
      {"escape twice", true, {1, 2}, 2, true},
      {"stay at first", true, {2}, 1, false},
      {"stay at the last chance", true, {1, 1}, 2, false},
      {"before the tutorial is cleared", false, {}, 0, false},
  };
  for (const RetireCase& c : cases) {
    SCOPED_TRACE(c.name);
    EndingRig rig;
    rig.scene.fields.canQuit = c.canQuit;
    rig.dialogs.answers = c.answers;
    rig.ending.retireMission(rig.counted());
    rig.run(3000);
    // The completion is due once in every case, including those where the player stays in the
    // battle.
    EXPECT_EQ(rig.completions, 1);
    const long prompts = std::ranges::count_if(rig.log, [](const std::string& line) {
      return line.starts_with("select ");
    });
    EXPECT_EQ(prompts, c.prompts);
    // The options are compared as dumped JSON, whose keys come out in alphabetical order.
    EXPECT_EQ(rig.count(R"(gotoScene menu {"failure":true,"shopMarket":true})"), c.leaves ? 1 : 0);
    EXPECT_TRUE(rig.server.sent.empty());
    EXPECT_TRUE(rig.scene.committed.is_null());
    EXPECT_EQ(rig.count("commit"), 0);
  }
}

TEST(EndOfMission, AFailureBeforeTheTutorialIsClearedRestartsWithoutTheServer) {
  EndingRig rig;
  rig.scene.fields.canQuit = false;
  rig.ending.failMission(rig.counted());
  rig.run();
  EXPECT_EQ(rig.completions, 1);
  EXPECT_EQ(rig.count("commit"), 0);  // nothing a crash could send later
  EXPECT_TRUE(rig.server.sent.empty());
  // No request and no commit, yet the player still gets the failure story, the refusal and a fresh
  // start of the mission.
  EXPECT_TRUE(inOrder(rig.log, {"showShield", "story failure", "alert We can't give up now!",
                                "gotoScene missionRetry {}"}));
  EXPECT_EQ(rig.presenter.callsOf("phaseBanner"),
            std::vector<std::string>{"phaseBanner phaseBannerFailed"});
}

TEST(EndOfMission, AFailureCommitsSendsAndAsksForARetry) {
  EndingRig rig;
  rig.replyBooked(Json::object());
  rig.dialogs.answers = {1};  // "Give up"
  rig.ending.failMission(rig.counted());
  rig.run();
  ASSERT_EQ(rig.completions, 1);
  ASSERT_EQ(rig.server.sent.size(), 1U);
  const Json sent = rig.sentPayload();
  EXPECT_EQ(sent["failure"], true);
  // A failure books half the XP earned, rounded to the nearest whole: 100 gives 50, and 101 gives
  // 50.5 and so 51.
  EXPECT_EQ(sent["rewards"]["finalXp"], (Json{{"10", 50}, {"11", 51}}));
  EXPECT_EQ(sent["rewards"]["alterUnlock"], Json::parse("[[11, 1]]"));
  // The 40 cash earned is dropped on a failure, while the alterUnlock entry above is still sent.
  EXPECT_EQ(sent["rewards"]["cash"], 0);
  // Hero 10 goes from 1000 to 1050 XP and stays at 2 skill points, so the point earned is not
  // booked. The commit comes before the request and is withdrawn after the result and the retry
  // prompt.
  EXPECT_TRUE(inOrder(rig.log, {"commit", "story failure", "requestServer user endMission",
                                "updateCharacter 10 xp 1050 sp 2", "progress 0101 failure",
                                "clearMissionState", "missionResult",
                                "select Do you want to retry? [Give up] [Retry]", "commit none",
                                "gotoScene menu {}"}));
  // The log has "progress 0101 failure" instead; a lost mission must not count as completed for
  // the challenges.
  EXPECT_EQ(rig.count("challenge completeMission 0101"), 0);
}

TEST(EndOfMission, ACompletionIsBookedReportedAndHandedToTheResultOverlay) {
  EndingRig rig;
  rig.scene.state.firstClearReward = Json{{"cash", 100}};
  // The charId names the receiver, so this reward goes to hero 11. The first-clear reward names
  // nobody and goes to hero 10.
  rig.scene.state.perfectClearReward = Json{{"itemId", 5}, {"charId", kSecondHero}};
  rig.replyBooked(kBookedReply);
  rig.ending.completeMission(rig.counted());
  rig.run();
  ASSERT_EQ(rig.completions, 1);

  ASSERT_EQ(rig.server.sent.size(), 1U);
  const Json sent = rig.sentPayload();
  EXPECT_EQ(sent["missionKey"], "k-1");
  EXPECT_EQ(sent["missionId"], "0101");
  EXPECT_EQ(sent["failure"], false);
  EXPECT_EQ(sent["team"][2], Json::object());  // the guest is not the player's to book
  EXPECT_EQ(sent["team"][0]["charId"], kFirstHero);
  // Twice the XP earned for this perfect win: 100 gives 200 and 101 gives 202.
  EXPECT_EQ(sent["rewards"]["finalXp"], (Json{{"10", 200}, {"11", 202}}));
  EXPECT_FALSE(sent["rewards"].contains("firstClearReward"));  // given before it was sent
  // Both slots start at the stored 10. Index 2, for skill 3 which was used, rises to 18, and index
  // 0, for a skill not used, falls to 8. The table's index is thus the skill number minus one.
  EXPECT_EQ(sent["rewards"]["skillUseTable"]["10"][2], 18);
  EXPECT_EQ(sent["rewards"]["skillUseTable"]["10"][0], 8);

  // The whole order of a win: rewards are given before the commit, heroes are booked after the
  // reply, and the commit is withdrawn last before the scene changes. Hero 10 ends at 1000 + 200
  // XP and 2 + 1 skill points, hero 11 at 2000 + 202 and an unchanged 2. The challenge lines list
  // the guest, 12, as well.
  EXPECT_TRUE(inOrder(rig.log, {"showShield", "story complete", "story perfect",
                                "reward 10 {\"cash\":100}",
                                "reward 11 {\"charId\":11,\"itemId\":5}", "commit",
                                "requestServer user endMission",
                                "challenge character {\"charId\":30}",
                                "updateCharacter 10 xp 1200 sp 3",
                                "updateCharacter 11 xp 2202 sp 2", "commitTutorials",
                                "commitAchievements", "challenge completeMission 0101",
                                "challenge agentHitPoint 10 11 12",
                                "challenge limitedAgents 10 11 12", "progress 0101 success perfect",
                                "clearMissionState", "missionResult", "commit none",
                                R"(gotoScene menu {"failure":false})"}));
  // The reply's valid table replaces the stored one; a malformed one is passed over.
  EXPECT_EQ(rig.scene.stored[kFirstHero].skillUseTable[16], 17);
  // Hero 11 keeps the stored table of tens, since the merged values sent to the server are not
  // written back here.
  EXPECT_EQ(rig.scene.stored[kSecondHero].skillUseTable, storedTable(10));
  EXPECT_EQ(std::ranges::count(rig.logged.lines,
                               "WARN skillUseTable entry is not a list of 17 numbers\t11"),
            1);
  // The recruit from the reply is also put into the rewards record, so it is there when the
  // overlay opens.
  EXPECT_EQ(rig.scene.record["character"], (Json{{"charId", 30}}));
  EXPECT_EQ(rig.presenter.callsOf("phaseBanner"),
            std::vector<std::string>{"phaseBanner phaseBannerPerfect"});

  ASSERT_EQ(rig.overlays.opened.size(), 1U);
  const Json& params = rig.overlays.opened[0];
  EXPECT_EQ(params["failure"], false);
  EXPECT_EQ(params["team"].size(), 2U);  // no guest
  EXPECT_EQ(params["rewards"]["isPerfect"], true);
  EXPECT_EQ(params["mission"], rig.scene.spec);
  // The mission state has to be cleared before the overlay opens, not once the player closes it.
  // The inOrder check above has already shown that both lines are present.
  EXPECT_LT(rig.at("clearMissionState"), rig.at("missionResult"));
}

TEST(EndOfMission, AConnectionErrorWithQuittingAllowedOffersRetryAndQuit) {
  EndingRig rig;
  // The test enters at gotoRewards, past the step that ends the battle, so it sets the outcome in
  // the record itself.
  rig.scene.record["failure"] = false;
  rig.dropConnection();
  rig.replyBooked(Json::object());
  rig.dialogs.answers = {1};  // "Retry"
  rig.ending.gotoRewards(rig.counted());
  // Twice the default time, to leave the client room for the dropped attempts as well as the
  // second request.
  rig.run(120000);
  EXPECT_EQ(rig.completions, 1);
  EXPECT_EQ(rig.count("select Connection Error [Retry] [Quit]"), 1);
  // "Retry" sends the request again through the same path, and the state is still cleared just
  // once.
  EXPECT_EQ(rig.count("requestServer user endMission"), 2);
  EXPECT_EQ(rig.count("clearMissionState"), 1);

  EndingRig quitting;
  quitting.dropConnection();
  quitting.dialogs.answers = {2};  // "Quit"
  quitting.ending.gotoRewards(quitting.counted());
  quitting.run(120000);
  EXPECT_EQ(quitting.completions, 1);
  // Quitting clears the state and withdraws the commit without a booked reply, and the menu is
  // told the mission failed.
  EXPECT_TRUE(inOrder(quitting.log, {"select Connection Error [Retry] [Quit]",
                                     "clearMissionState", "commit none",
                                     R"(gotoScene menu {"failure":true})"}));
  EXPECT_EQ(quitting.count("updateCharacter 10 xp 1000 sp 2"), 0);
}

TEST(EndOfMission, AConnectionErrorBeforeTheTutorialIsClearedOnlyRetries) {
  EndingRig rig;
  rig.scene.fields.canQuit = false;
  // The reply arrives intact, but an empty result is handled like a lost connection. No answer is
  // scripted, so the dialog takes option 1, the single one offered.
  rig.server.reply(pelkora::testing::jsonReply({{"result", Json::object()}}));  // empty result
  rig.replyBooked(Json::object());
  rig.ending.gotoRewards(rig.counted());
  rig.run();
  EXPECT_EQ(rig.completions, 1);
  EXPECT_EQ(rig.count("select Connection Error [retry]"), 1);
  EXPECT_EQ(rig.count("requestServer user endMission"), 2);
  EXPECT_EQ(rig.count("missionResult"), 1);
}

TEST(EndOfMission, AReplyWithoutRewardsBooksNoRecruitAndNoTables) {
  EndingRig rig;
  // A result that isn't empty counts as booked even without "rewards", so no Connection Error
  // prompt comes up here.
  rig.server.reply(pelkora::testing::jsonReply({{"result", {{"ok", true}}}}));
  rig.ending.gotoRewards(rig.counted());
  rig.run();
  EXPECT_EQ(rig.completions, 1);
  // The challenge tracker is still called, with null, while the record gets no "character" key.
  EXPECT_EQ(rig.count("challenge character null"), 1);
  EXPECT_FALSE(rig.scene.record.contains("character"));
  // finalXp is empty because completeMission was not run, so the XP stays at 1000. The earned
  // skill point is still added, 2 + 1 = 3.
  EXPECT_EQ(rig.count("updateCharacter 10 xp 1000 sp 3"), 1);
  EXPECT_EQ(rig.scene.stored[kFirstHero].skillUseTable, storedTable(10));
}

TEST(EndOfMission, AChosenNextMissionIsCommittedSetUpAndPlayedNext) {
  EndingRig rig;
  rig.scene.record["failure"] = false;
  // Each pair is a label for the prompt and the sid to play. Answer 2 picks "South" and with it
  // "0202".
  rig.scene.record["chooseNextMission"] = Json::parse(R"([["North", "0201"], ["South", "0202"]])");
  rig.replyBooked(Json::object());
  rig.dialogs.answers = {2};
  rig.ending.gotoRewards(rig.counted());
  rig.run();
  EXPECT_EQ(rig.completions, 1);
  ASSERT_FALSE(rig.scene.commits.empty());
  // The choice is made before the commit: the picked pair becomes forceNextMission and the list of
  // choices is removed, so the committed record already holds the decision.
  EXPECT_EQ(rig.scene.commits[0]["forceNextMission"], Json::parse(R"(["South", "0202"])"));
  EXPECT_FALSE(rig.scene.commits[0].contains("chooseNextMission"));
  // The next mission is set up under the same key, "k-1", with the chosen sid. The commit is
  // withdrawn before the scene changes.
  EXPECT_TRUE(inOrder(rig.log, {"select What's next boss? [North] [South]", "commit",
                                "requestServer user endMission", "clearMissionState",
                                R"(setupMission {"key":"k-1","sid":"0202"})", "missionResult",
                                "loadingTips", "commit none", "gotoScene missionRetry {}"}));
}

TEST(EndOfMission, TheSceneAfterTheResultByItsRules) {
  struct NextCase {
    const char* name;
    bool failure;
    bool pvp;
    Json state;
    std::deque<int> answers;
    std::vector<std::string> tail;
  };
  // tail lists the log lines that must appear in this order, with other lines allowed between
  // them. An entry with a cost goes to the menu without a retry prompt, and the PvP rival's
  // ghostId reaches the menu as agentId.
  const NextCase cases[] = {
      {"a failure may be retried", true, false, Json::object(), {2},
       {"select Do you want to retry? [Give up] [Retry]",
        R"(setupMission {"key":"k-1","sid":"0101"})", "gotoScene missionRetry {}"}},
      {"a failure with a cost goes home", true, false, Json{{"cost", 50}}, {},
       {"missionResult", "commit none", R"(gotoScene menu {"failure":true})"}},
      {"a PvP battle names the rival", false, true, Json{{"ghostId", 77}}, {},
       {"missionResult", "commit none", R"(gotoScene menu {"agentId":77,"failure":false})"}},
      {"a friendly match skips the overlay", false, false, Json{{"isFriendlyMatch", true}}, {},
       {"challenge friendlyMatch", R"(gotoScene menu {"failure":false})"}},
  };
  for (const NextCase& c : cases) {
    SCOPED_TRACE(c.name);
    EndingRig rig;
    rig.scene.record["failure"] = c.failure;
    rig.scene.fields.isPvP = c.pvp;
    rig.scene.mission = c.state;
    rig.dialogs.answers = c.answers;
    rig.replyBooked(Json::object());
    rig.ending.gotoRewards(rig.counted());
    rig.run();
    EXPECT_EQ(rig.completions, 1);
    EXPECT_TRUE(inOrder(rig.log, c.tail));
    // inOrder can't show that a line is missing, so the skipped overlay needs a check of its own.
    if (c.state.contains("isFriendlyMatch")) {
      EXPECT_EQ(rig.count("missionResult"), 0);
    }
  }
}

TEST(EndOfMission, TheRestartPathBooksTheSameFigures) {
  EndingRig first;
  first.replyBooked(Json::object());
  first.ending.completeMission(first.counted());
  first.run();
  ASSERT_EQ(first.completions, 1);

  // The app stopped after the commit: the record comes back from the save with its keys made
  // canonical, and the battle at entry goes straight to the hand-over.
  EndingRig restarted;
  // Starts from what the first run sent, with finalXp already worked out. gotoRewards must take it
  // as it is: doubling it again would turn 200 into 400.
  restarted.scene.record = util::keysToNumbers(first.server.sent.at(0).body()["rewards"]);
  restarted.replyBooked(Json::object());
  restarted.ending.gotoRewards(restarted.counted());
  restarted.run();
  ASSERT_EQ(restarted.completions, 1);
  EXPECT_EQ(restarted.sentPayload()["rewards"], first.sentPayload()["rewards"]);
  for (const char* booked :
       {"updateCharacter 10 xp 1200 sp 3", "updateCharacter 11 xp 2202 sp 2"}) {
    EXPECT_EQ(first.count(booked), 1);
    EXPECT_EQ(restarted.count(booked), 1);
  }
}

TEST(EndOfMission, CharacterLevelAchievementsUnlockByTheHerosLevel) {
  EndingRig rig;
  // At level 3 just 2001 may unlock: 2002 asks for level 4, 2003 has another lock type and 2004 is
  // already unlocked.
  rig.scene.achievements = Json::parse(R"([
      {"id": 2001, "lock": {"type": "characterLevel", "param": {"level": 3}}},
      {"id": 2002, "lock": {"type": "characterLevel", "param": {"level": 4}}},
      {"id": 2003, "lock": {"type": "tutorial", "param": {"level": 1}}},
      {"id": 2004, "lock": {"type": "characterLevel", "param": {"level": 1}}}])");
  rig.scene.unlocked = {"2004"};
  CharacterBase hero;
  hero.charId = kFirstHero;
  hero.xp = 2500;  // level 3 in the fake's table
  // Called directly and without run(), so the unlock has to happen within the call.
  rig.ending.unlockCharacterLevelAchievement(hero);
  EXPECT_EQ(rig.log, std::vector<std::string>{"unlockAchievement 2001"});

  rig.log.clear();
  rig.scene.tutorialMode = true;
  // With nothing unlocked any more, 2001 and 2004 would both qualify, so an empty log shows that
  // tutorial mode alone holds them back.
  rig.scene.unlocked.clear();
  rig.ending.unlockCharacterLevelAchievement(hero);
  EXPECT_TRUE(rig.log.empty());
}

TEST(EndOfMission, TheDebugMenuShowsTheClearTime) {
  EndingRig rig;
  rig.scene.clearTime = 83.456;
  rig.scene.showClearTime = true;
  rig.replyBooked(Json::object());
  rig.ending.gotoRewards(rig.counted());
  rig.run();
  EXPECT_EQ(rig.completions, 1);
  // 83.456 is shown rounded to two decimals, and the alert comes before the result overlay.
  EXPECT_TRUE(inOrder(rig.log, {"alert CLEAR TIME:83.46 [SEC]", "missionResult"}));
}

}  // namespace
}  // namespace vostrel::testing
