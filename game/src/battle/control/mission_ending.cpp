/*
 * Takes a finished or abandoned battle to the next scene. Failure and completion fill the host's
 * rewards record, play their stories and banners, and can meet in gotoRewards, which settles the
 * next mission and sends the ending to the server. A usable reply leads to onEndingBooked, the
 * result overlay and afterResult, while an error can lead back to gotoRewards. The steps are
 * chained through timers and callbacks that share the rewards record and check the `alive_` flag
 * before touching this object; `done` is handed along and called at the end of the chain.
 */
#include "battle/control/mission_ending.hpp"

#include <cstdio>
#include <utility>
#include <vector>

#include "battle/control/team_power.hpp"
#include "battle/control/unit_challenge_view.hpp"
#include "battle/units/character.hpp"
#include "core/i18n.hpp"
#include "platform/log.hpp"
#include "util/util_tables.hpp"

namespace vostrel::battle {
namespace {

using platform::Json;
using util::member;

constexpr const char* kCharacterLevelLock = "characterLevel";
constexpr const char* kClearTimeSlot = "%.2f";

// Null and false count as unset; 0, an empty string and an empty list count as set.
bool isSet(const Json& value) { return !value.is_null() && !(value.is_boolean() && !value); }

// Only a JSON true passes; a 1 or the text "true" does not.
bool flag(const Json& record, const char* key) { return member(record, key) == true; }

Json heroEntryJson(const UnitCharacterInfo& info) {
  const UnitRecord& record = info.record;
  return Json{{"charId", record.charId}, {"id", record.id},          {"name", record.name},
              {"level", record.level},   {"xp", record.xp},          {"sp", record.sp},
              {"isGuest", info.isGuest}, {"locked", info.locked},    {"_isKO", info.isKO}};
}

// A hero as the result overlay shows it.
Json unitEntryJson(const Character& unit) {
  const UnitState& state = unit.state();
  return Json{{"charId", state.charId}, {"id", state.id},           {"name", state.name},
              {"level", unit.getLevel().whole()}, {"isGuest", state.isGuest},
              {"_isKO", unit.isKO()}};
}

// A team entry of the record that books: a hero of the player's, no gap and no guest.
std::optional<int> bookedCharId(const Json& entry) {
  const Json& charId = member(entry, "charId");
  // A gap is an empty object in the team list, so it already fails for want of an integer id.
  if (!charId.is_number_integer() || charId.get<int>() <= 0 || flag(entry, "isGuest")) {
    return std::nullopt;
  }
  return charId.get<int>();
}

// The mission the record goes on to: a mission id, or the id of a [label, id] choice.
Json nextMissionId(const Json& forceNextMission) {
  // The pair ["North", 12] gives 12 and a plain 12 gives itself. False, a shorter list or any
  // other kind gives null, which the callers take as no next mission.
  const Json& id = forceNextMission.is_array() && forceNextMission.size() >= 2
                       ? forceNextMission[1]
                       : forceNextMission;
  return id.is_string() || id.is_number_integer() ? id : Json();
}

// The text table's line with the time put in its one slot; the line is data, so it never
// reaches a formatting call itself.
std::string clearTimeText(double seconds) {
  std::string text = L(MissionEnding::kClearTime);
  char figure[32];
  std::snprintf(figure, sizeof figure, "%.2f", seconds);
  // For 83.5 seconds the slot becomes "83.50". Only the first slot is replaced, and a line without
  // one is shown as it stands.
  const std::size_t slot = text.find(kClearTimeSlot);
  if (slot != std::string::npos) text.replace(slot, std::string(kClearTimeSlot).size(), figure);
  return text;
}

// The order matters: a dialog answers with the place of the picked text in this list, counted from
// 1.
std::vector<std::string> labels(std::initializer_list<const char*> keys) {
  std::vector<std::string> texts;
  for (const char* key : keys) texts.push_back(L(key));
  return texts;
}

}  // namespace

Json heroTeamJson(const HeroTeam& team) {
  Json list = Json::array();
  // Gaps stay in as empty objects, so hero, gap, hero gives three entries and each hero keeps its
  // slot.
  for (const std::optional<UnitCharacterInfo>& entry : team) {
    list.push_back(entry ? heroEntryJson(*entry) : Json::object());
  }
  return list;
}

// Callbacks hold their own copy of the `alive_` handle, so they can still read the flag once this
// object is gone, and stop there.
MissionEnding::~MissionEnding() { *alive_ = false; }

void MissionEnding::after(double ms, std::function<void()> task) {
  // The flag is checked here for every timer, which is why tasks given to `after` use `this`
  // without checking it themselves.
  uses_.host.startTimer(ms, [alive = alive_, task = std::move(task)] {
    if (*alive) task();
  });
}

// Commits null in place of the rewards, both when they are given up and when the player leaves
// after the ending was booked.
void MissionEnding::commitNoRecord() { uses_.game.commitMissionRewards(Json()); }

// --- the escape

void MissionEnding::retireMission(Completion done) {
  // A battle that can't be quit asks nothing and reports back at once.
  if (!uses_.host.endFields().canQuit) return done();
  uses_.dialogs.select(L(kEscapeQuestion), labels({kEscape, kStay}),
                       [this, alive = alive_, done](int picked) {
                         if (!*alive) return;
                         if (picked != 1) return done();
                         uses_.host.showShield();
                         after(kSecondPromptMs, [this, done] {
                           // The two buttons have changed places: escape was 1 and is now 2, so
                           // pressing the same place twice keeps the player in the battle. The
                           // shield raised before the pause stays up until this answer, and
                           // staying lowers it.
                           uses_.dialogs.select(L(kLastChanceQuestion), labels({kStay, kEscape}),
                                                [this, alive = alive_, done](int again) {
                                                  if (!*alive) return;
                                                  if (again == 2) return escapeForGood(done);
                                                  uses_.host.hideShield();
                                                  done();
                                                });
                         });
                       });
}

void MissionEnding::escapeForGood(Completion done) {
  uses_.host.showShield();
  uses_.presenter.startZoomPostEffect();
  uses_.presenter.flash(kFlashColour, kEscapeFlashMs, 0, {});
  // Nothing is committed or sent: the home map drops the mission state when it opens.
  after(kEscapeFlashMs / 2, [this, done] {
    // The scene changes halfway through the flash, and the shield comes down only after that.
    uses_.game.gotoScene(kMenuScene, Json{{"shopMarket", true}, {"failure", true}});
    uses_.host.hideShield();
    done();
  });
}

// --- failure

void MissionEnding::failMission(Completion done) {
  MissionEndingHost& host = uses_.host;
  MissionEndingGame& game = uses_.game;
  host.showShield();
  const HeroTeam team = host.getHeroTeamAsData();
  Json& rewards = host.rewards();
  writeFailure(rewards, team, host.getHeroAddedHPRatio(), host.missionSpec());
  // sendEnding, bookHeroes and a retry's setupMission take the team from this entry and not from
  // the units, so it has to be in place before the record is committed.
  rewards["team"] = heroTeamJson(team);
  // Before the first tutorial mission is cleared a failure only restarts the battle; a record
  // committed now would reach the server after a crash.
  if (host.endFields().canQuit) game.commitMissionRewards(rewards);
  // Delay, banner, story and the next step follow one another, each started from the callback of
  // the one before.
  after(kFailureBannerDelayMs, [this, done] {
    uses_.presenter.startTvEffect();
    uses_.presenter.phaseBanner(kBannerFailed, [this, alive = alive_, done] {
      if (!*alive) return;
      StoryQuery failure;
      failure.event = "failure";
      uses_.host.playStory(failure, [this, alive, done] {
        if (*alive) afterFailureBanner(done);
      });
    });
  });
}

void MissionEnding::afterFailureBanner(Completion done) {
  MissionEndingHost& host = uses_.host;
  if (host.endFields().canQuit) {
    // The spec goes on to the result overlay and to a retry's setupMission, so both fields are
    // turned off before either can read them.
    host.missionSpec()["forceNextMission"] = false;
    host.missionSpec()["chooseNextMission"] = false;
    return gotoRewards(done);
  }
  // Nothing is sent to the server on this way out: a null record is committed and the player goes
  // straight to the retry scene.
  uses_.dialogs.alert(L(kCannotGiveUp), [this, alive = alive_, done] {
    if (!*alive) return;
    commitNoRecord();
    uses_.game.gotoScene(kRetryScene, Json::object());
    done();
  });
}

// --- completion

void MissionEnding::completeMission(Completion done) {
  // Unlike a failure, a completion commits nothing here; giveClearRewards does so once the gifts
  // have been taken out of the record.
  MissionEndingHost& host = uses_.host;
  MissionEndingGame& game = uses_.game;
  host.showShield();
  const HeroTeam team = host.getHeroTeamAsData();
  const MissionEndFields fields = host.endFields();
  const std::vector<Character*> heroes = host.getHeroCharacters(false);
  const CompletionInput input{
      .team = team,
      .health = host.getHeroAddedHPRatio(),
      .trainingXpBonus = game.getTrainingXPBonus(),
      .devXpBoost = game.devXpBoost(),
      .missionSpec = host.missionSpec(),
      .turfPoints = fields.turfPoints,
      .location = fields.location,
      .turfInfo = fields.turfInfo,
      .turfPointsForDanger = [&game, danger = fields.danger] {
        return game.getTurfPointForDanger(danger);
      },
      .skillUseTable = getSmoothedSkillUseTable(
          heroes, [&game](int charId) { return game.storedSkillUseTable(charId); }),
  };
  Json& rewards = host.rewards();
  // Besides filling the record, writeCompletion tells whether the battle was perfect, which later
  // decides the second story query and the banner.
  const bool perfect = writeCompletion(rewards, input, host.endState());
  rewards["team"] = heroTeamJson(team);

  after(kCompletionDelayMs, [this, perfect, done] {
    StoryQuery complete;
    complete.event = "complete";
    uses_.host.playStory(complete, [this, alive = alive_, perfect, done] {
      if (!*alive) return;
      StoryQuery perfectQuery;  // a battle that was not perfect asks about no event at all
      if (perfect) perfectQuery.event = "perfect";
      uses_.host.playStory(perfectQuery, [this, alive, perfect, done] {
        if (!*alive) return;
        uses_.presenter.startTvEffect();
        uses_.presenter.phaseBanner(
            perfect ? kBannerPerfect : kBannerComplete, [this, alive, done] {
              if (!*alive) return;
              // Stays empty when there are no heroes or the first one is null, so the gifts are
              // then worked out without a first hero.
              std::optional<int> firstHero;
              const std::vector<Character*> receivers = uses_.host.getHeroCharacters(false);
              if (!receivers.empty() && receivers.front()) {
                firstHero = receivers.front()->state().charId;
              }
              // Shared, because the gifts are given one by one from callbacks that may run after
              // this function has returned.
              auto gifts = std::make_shared<std::vector<ClearRewardGift>>(
                  clearRewardsToGive(uses_.host.rewards(), firstHero));
              giveClearRewards(gifts, 0, done);
            });
      });
    });
  });
}

void MissionEnding::giveClearRewards(std::shared_ptr<std::vector<ClearRewardGift>> gifts,
                                     std::size_t at, Completion done) {
  // Two gifts run as `at` 0, then 1, then 2, which is past the end and commits the record; an
  // empty list commits at once.
  if (at >= gifts->size()) {
    uses_.game.commitMissionRewards(uses_.host.rewards());
    return gotoRewards(done);
  }
  const ClearRewardGift& gift = (*gifts)[at];
  Character* receiver =
      gift.receiverCharId ? uses_.host.getCharacterByCharId(*gift.receiverCharId) : nullptr;
  uses_.host.giveReward(gift.reward, receiver, [this, alive = alive_, gifts, at, done] {
    if (!*alive) return;
    // The field goes once its gift has been handed out and before the next one starts, so the
    // record committed at the end no longer carries rewards already given.
    uses_.host.rewards().erase((*gifts)[at].field);
    giveClearRewards(gifts, at + 1, done);
  });
}

// --- the hand-over

void MissionEnding::gotoRewards(Completion done) {
  uses_.host.showShield();
  Json& rewards = uses_.host.rewards();
  // The choices are read from the record anew each time, as a retry after a connection error comes
  // through here too.
  const std::vector<std::string> choices = nextMissionLabels(rewards);
  if (!choices.empty()) {
    uses_.dialogs.select(L(kNextMissionQuestion), choices,
                         [this, alive = alive_, done](int picked) {
                           if (*alive) onNextMissionChosen(picked, done);
                         });
    return;
  }
  // Null and false mean there is no mission to go on to, and the record is then sent without
  // another commit.
  if (isSet(member(rewards, "forceNextMission"))) uses_.game.commitMissionRewards(rewards);
  sendEnding(done);
}

void MissionEnding::onNextMissionChosen(int picked, Completion done) {
  Json& rewards = uses_.host.rewards();
  // Answers count from 1, so 3 becomes index 2. A 0 becomes -1 and, cast to size_t, the largest
  // index there is, so it is refused like an answer past the list and the first choice is taken.
  if (!chooseNextMission(rewards, static_cast<std::size_t>(picked - 1))) {
    platform::print("WARN", "next mission choice outside the list", picked);
    chooseNextMission(rewards, 0);
  }
  // Committed with the choice already in it and before the request, so the kept record and the
  // sent one agree.
  uses_.game.commitMissionRewards(rewards);
  sendEnding(done);
}

void MissionEnding::sendEnding(Completion done) {
  MissionEndingHost& host = uses_.host;
  MissionEndingGame& game = uses_.game;
  const Json& rewards = host.rewards();
  const MissionEndFields fields = host.endFields();
  const Json payload{{"rewards", rewards},
                     {"team", game.teamForServer(member(rewards, "team"))},
                     {"failure", flag(rewards, "failure")},
                     {"missionKey", fields.key},
                     {"missionId", fields.sid},
                     {"isDebugTest", fields.isDebugTest}};
  game.requestServer("user", "endMission", payload,
                     [this, alive = alive_, done](const std::string& err, const Json& result) {
                       if (!*alive) return;
                       // An empty object counts as a failed request too, so onEndingBooked can
                       // rely on getting an object with something in it.
                       if (!err.empty() || !result.is_object() || result.empty()) {
                         return onConnectionError(done);
                       }
                       onEndingBooked(result, done);
                     });
}

void MissionEnding::onConnectionError(Completion done) {
  if (!uses_.host.endFields().canQuit) {
    // The one button leads back to gotoRewards whatever number comes back, so this battle can't be
    // left from here without a booked ending.
    uses_.dialogs.select(L(kConnectionError), labels({kOnlyRetry}),
                         [this, alive = alive_, done](int) {
                           if (*alive) gotoRewards(done);
                         });
    return;
  }
  uses_.dialogs.select(L(kConnectionError), labels({kRetry, kQuit}),
                       [this, alive = alive_, done](int picked) {
                         if (!*alive) return;
                         if (picked == 1) return gotoRewards(done);
                         // The player gives the battle's rewards up: nothing is kept.
                         uses_.game.clearMissionState();
                         commitNoRecord();
                         uses_.game.gotoScene(kMenuScene, Json{{"failure", true}});
                         done();
                       });
}

void MissionEnding::onEndingBooked(const Json& result, Completion done) {
  MissionEndingHost& host = uses_.host;
  MissionEndingGame& game = uses_.game;
  Json& rewards = host.rewards();
  const Json& reply = member(result, "rewards");
  // A reply without a rewards object is treated as an empty one, and the heroes are booked all the
  // same.
  const Json replyRewards = reply.is_object() ? reply : Json::object();
  const Json& recruit = member(replyRewards, "character");
  // The reply decides about a recruit: when it names none, the local entry is erased, so the
  // result overlay gets no hero the server didn't grant.
  if (recruit.is_null()) {
    rewards.erase("character");
  } else {
    rewards["character"] = recruit;
  }
  game.challenge().unlockCharacterAchievement(recruit);
  bookHeroes(replyRewards);
  game.commitTutorialsLocally();
  game.commitAchievementsLocally();
  // A failure has its heroes booked above and may unlock level achievements there, but it skips
  // the mission achievements and daily challenges.
  if (!flag(rewards, "failure")) countAchievements();

  const MissionEndFields fields = host.endFields();
  game.updateMissionsProgress(fields.sid, !flag(rewards, "failure"), flag(rewards, "isPerfect"));
  // Cleared before the result overlay opens: the server holds the booking now, and a restart
  // that found the state would send the ending again and book it twice.
  game.clearMissionState();

  // Has to come after clearMissionState, which would otherwise wipe the mission set up here.
  // afterResult then only needs to change the scene.
  const Json next = nextMissionId(member(rewards, "forceNextMission"));
  if (!next.is_null()) {
    game.setupMission(Json{{"sid", next}, {"key", fields.key}}, member(rewards, "team"),
                      host.missionSpec());
  }
  // Runs on its own timer, whether the clear time alert or the result is showing by then.
  after(kEffectEndMs, [this] {
    uses_.presenter.endTvEffect();
    uses_.host.hideShield();
  });

  const double clearTime = game.sendMissionEnd(fields.sid);
  // A negative clear time means there is none to show, and the result follows at once.
  if (clearTime >= 0 && game.isDispMissionClearTime()) {
    uses_.dialogs.alert(clearTimeText(clearTime), [this, alive = alive_, done] {
      if (*alive) showResult(done);
    });
    return;
  }
  showResult(done);
}

void MissionEnding::bookHeroes(const Json& replyRewards) {
  MissionEndingHost& host = uses_.host;
  MissionEndingGame& game = uses_.game;
  const Json& rewards = host.rewards();
  const Json& team = member(rewards, "team");
  if (!team.is_array()) return;
  for (const Json& entry : team) {
    const std::optional<int> charId = bookedCharId(entry);
    if (!charId) continue;
    // This is a copy of the player's hero: it is booked first and then handed back through
    // updateCharacter. The level check comes last, so it works from the xp of the booked hero.
    std::optional<CharacterBase> hero = game.getPlayerCharacter(*charId);
    if (!hero) {
      platform::print("WARN", "endMission: the player has no hero", *charId);
      // Only this hero is passed over; the rest of the team still gets booked.
      continue;
    }
    bookHeroEnding(*hero, rewards, replyRewards);
    game.updateCharacter(*hero);
    unlockCharacterLevelAchievement(*hero);
  }
}

void MissionEnding::countAchievements() {
  MissionEndingHost& host = uses_.host;
  MissionEndingGame& game = uses_.game;
  const Json state = game.missionState();
  const MissionEndFields fields = host.endFields();
  const bool friendly = flag(state, "isFriendlyMatch");
  BattleChallenge& challenge = game.challenge();
  // `alreadyCleared` is the reverse of isNewMission(), asked here before onEndingBooked updates
  // the mission's progress.
  challenge.unlockCompleteMissionAchievement(FinishedMission{.sid = fields.sid,
                                                             .friendlyMatch = friendly,
                                                             .alreadyCleared = !isNewMission(),
                                                             .realWeather = fields.realWeather,
                                                             .weatherSpec = fields.weatherSpec});
  if (isSet(member(state, "vradar"))) {
    challenge.unlockGPSMissionDailyChallenge(game.agencyLocation(), member(state, "turfInfo"));
  }
  // Kept in a named local so that the views behind `pointers` last through both calls below.
  const UnitChallengeViews heroes(host.getHeroCharacters(false));
  challenge.unlockAgentHitPointDailyChallenge(heroes.pointers);
  challenge.unlockLimitedAgentsDailyChallenge(heroes.pointers);
  if (friendly) challenge.unlockFriendlyMatchDailyChallenge();
}

void MissionEnding::showResult(Completion done) {
  MissionEndingHost& host = uses_.host;
  MissionEndingGame& game = uses_.game;
  const Json state = game.missionState();
  const Json& rewards = host.rewards();
  // A friendly match gets no result overlay and never reaches afterResult; the menu scene is only
  // told whether it was lost.
  if (flag(state, "isFriendlyMatch")) {
    game.gotoScene(kMenuScene, Json{{"failure", flag(rewards, "failure")}});
    return done();
  }
  Json team = Json::array();
  // Built from the units as they stand now and without null slots, so it can be shorter than the
  // team in the record.
  for (const Character* hero : host.getHeroCharacters(true)) {
    if (hero) team.push_back(unitEntryJson(*hero));
  }
  const Json params{{"rewards", rewards},
                    {"mission", host.missionSpec()},
                    {"team", std::move(team)},
                    {"failure", flag(rewards, "failure")}};
  uses_.overlays.missionResult(params, [this, alive = alive_, done](const Json&) {
    if (*alive) afterResult(done);
  });
}

void MissionEnding::afterResult(Completion done) {
  MissionEndingHost& host = uses_.host;
  MissionEndingGame& game = uses_.game;
  const Json state = game.missionState();
  const Json& rewards = host.rewards();
  const MissionEndFields fields = host.endFields();
  const bool failure = flag(rewards, "failure");
  // A cost that is absent or not a number counts as 0 below.
  const Json& cost = member(state, "cost");
  const AfterResultInput input{
      .failure = failure,
      .isPvP = fields.isPvP,
      .hasLocation = !fields.location.is_null(),
      .cost = cost.is_number() ? cost.get<double>() : 0,
      .hasNextMission = !nextMissionId(member(rewards, "forceNextMission")).is_null()};
  // The namespace is needed, because inside the class the plain name finds the member function and
  // not the rule that picks the case.
  switch (battle::afterResult(input)) {
    case AfterResult::AskRetry:
      uses_.dialogs.select(
          L(kRetryQuestion), labels({kGiveUp, kRetry}), [this, alive = alive_, done](int picked) {
            if (!*alive) return;
            MissionEndingHost& scene = uses_.host;
            const MissionEndFields again = scene.endFields();
            // Give up is 1 and retry is 2. Only 2 sets the same mission up again, with the team
            // from the record; any other answer commits a null record and goes to the menu.
            if (picked == 2) {
              uses_.game.setupMission(Json{{"sid", again.sid}, {"key", again.key}},
                                 member(scene.rewards(), "team"), scene.missionSpec());
              uses_.game.gotoScene(kRetryScene, Json::object());
              return done();
            }
            scene.missionSpec()["forceNextMission"] = false;
            scene.missionSpec()["chooseNextMission"] = false;
            commitNoRecord();
            uses_.game.gotoScene(kMenuScene, Json::object());
            done();
          });
      return;
    case AfterResult::NextMission:
      // The next mission was already set up in onEndingBooked, so no setupMission call is needed
      // before the scene change.
      game.showLoadingTips();
      commitNoRecord();
      game.gotoScene(kRetryScene, Json::object());
      return done();
    case AfterResult::PvpMenu:
      commitNoRecord();
      game.gotoScene(kMenuScene,
                     Json{{"failure", failure}, {"agentId", member(state, "ghostId")}});
      return done();
    case AfterResult::Menu:
      commitNoRecord();
      game.gotoScene(kMenuScene, Json{{"failure", failure}});
      return done();
  }
}

void MissionEnding::unlockCharacterLevelAchievement(const CharacterBase& hero) {
  MissionEndingGame& game = uses_.game;
  if (game.isTutorialMode()) return;
  const Json rows = game.achievementRows();
  // The rows may be a list or a keyed object; the loop goes over the values in both cases.
  if (!rows.is_array() && !rows.is_object()) return;
  const int level = game.levelForXp(hero.xp);
  for (const Json& row : rows) {
    const Json& lock = member(row, "lock");
    if (member(lock, "type") != kCharacterLevelLock) continue;
    const Json& id = member(row, "id");
    // An integer id becomes text, 12 giving "12"; any other kind leaves the key empty and the row
    // is skipped.
    const std::string key = id.is_string()           ? id.get<std::string>()
                            : id.is_number_integer() ? std::to_string(id.get<long long>())
                                                     : std::string();
    if (key.empty() || game.isAchievementUnlocked(key)) continue;
    const Json& needed = member(member(lock, "param"), "level");
    // Reaching the level is enough: a level 10 hero unlocks the rows for 5 and 10 in one pass, but
    // not the one for 15.
    if (needed.is_number() && needed.get<double>() <= level) game.unlockAchievement(key);
  }
}

}  // namespace vostrel::battle
