/*
 * Builds the game's model objects and connects them. Most receive a struct of functions that
 * capture the Game and look up another member only when called, so two objects can use each other
 * whichever is built first, provided nothing calls back during construction. Requests to the
 * server pass through one method, and tables are read through a helper that turns a missing one
 * into null. Saving gathers one state from six parts; restoring hands it back to them and then
 * sends the player record through updatePlayer, which also brings the achievements up to date.
 */
#include "model/game.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>
#include <variant>

#include "core/defines_progress.hpp"
#include "core/i18n.hpp"
#include "data/xp_table.hpp"
#include "fx/floating_bubble.hpp"
#include "platform/guard.hpp"
#include "platform/log.hpp"

namespace vostrel {
namespace {

// These texts are the keys isSet looks up: change one, and a player who has finished that step
// counts as not having done so.
constexpr std::string_view kIntroDone = "intro:done";
constexpr std::string_view kShopMarketSeen = "menu:shop:01";
constexpr std::string_view kAchievementTable = "achievements";
constexpr std::string_view kDailyChallengeTable = "dailyChallenges";
// The unlock pop-up: centred near the top of the screen.
constexpr double kUnlockPopupTop = 16;
constexpr double kUnlockPopupFadeMs = 1000;
// The local reward texts: at the screen centre, rising as they come and go.
constexpr double kRewardTextFadeMs = 1000;
constexpr double kRewardTextRise = 20;
constexpr double kRewardTextDrift = -30;
// An unlock is reported in one step, as fully reached; no partial progress is sent from here.
constexpr double kCompletePercent = 100;

struct SaveAlert {
  const char* text;   // through the text table
  const char* error;  // the unhandled error raised once the alert is closed
};

// Only a failed battle state has words of its own. Any other field, the achievements included, is
// reported as player data.
SaveAlert saveAlertOf(SaveField field) {
  if (field == SaveField::MissionState) {
    return {"ERROR: cant save mission data", "can't save mission data"};
  }
  return {"ERROR: cant save player data", "can't save player data"};
}

// Each unlock goes to the game network, which answers whether it showed its own banner.
std::function<void(int, std::function<void(bool)>)> reportTo(dorvex::GN* network) {
  // An empty function stands for having no game network. Whoever holds it must test it before a
  // call, because calling an empty std::function throws.
  if (!network) return {};
  // The lambda keeps the bare pointer, so the network has to outlive the achievement records that
  // hold this function.
  return [network](int id, std::function<void(bool)> answer) {
    network->unlockAchievement(id, kCompletePercent, std::move(answer));
  };
}

}  // namespace

// Runs while the Game is still being built. The lambdas reach specUpdates_, achievements_ and the
// rest through this when they are called, so the session must not call one of them from its own
// constructor.
ServerSessionUses Game::serverUses(const GameUses& uses) {
  // The lambdas below capture the spec and the test object through these references. Capturing
  // uses instead would leave them with the constructor's argument, which is gone by the time they
  // run.
  SpecMaster& spec = uses.server.spec;
  AbTest& abTest = uses.model.abTest;
  // A copy, so that empty hooks can be filled in without changing uses. A hook the caller did set
  // is kept, and each of the three is judged alone: a caller may replace one and leave two to the
  // Game.
  AchievementRewardHooks rewards = uses.server.rewards;
  if (!rewards.ungainedAchievementRewards) {
    rewards.ungainedAchievementRewards = [this] { return getUngainedAchivementRewards(); };
  }
  if (!rewards.ungainedDailyChallengeRewards) {
    rewards.ungainedDailyChallengeRewards = [this] { return getUngainedDailyChallengeRewards(); };
  }
  if (!rewards.grantAchievementRewards) {
    rewards.grantAchievementRewards = [this](const platform::Json& list) {
      achievements_.getAchievementRewards(list);
    };
  }
  return ServerSessionUses{
      .client = uses.server.client,
      .ui = uses.navigation.ui,
      .timers = uses.navigation.runtime.timers(),
      .analytics = uses.navigation.analytics,
      .ads = uses.model.ads,
      .player = player_,
      .kept = kept_,
      .updatePlayer = [this](const platform::Json& data) { updatePlayer(data); },
      .updateABSettings = [this](const platform::Json& ab) { updateABSettings(ab); },
      .abHash = [&abTest] { return abTest.getHash(); },
      .language = [] { return i18n::texts().getLanguage(); },
      .dataHash = [&spec](std::string_view set) {
        // A hash that could not be loaded becomes null, so the session needs no knowledge of the
        // storage read's states.
        StorageRead read = spec.getHash(set);
        return read.loaded() ? read.value : platform::Json();
      },
      .updateSpecs =
          [this](const platform::Json& update, std::function<void()> onComplete) {
            specUpdates_.updateSpecs(update, std::move(onComplete));
          },
      .save = [this] { save(); },
      .reboot = [this] { reboot(); },
      .rewards = std::move(rewards),
      .forceSpecDownload = uses.server.forceSpecDownload,
      .dev = uses.server.dev};
}

// Sets ownLocation_, ownMapViews_ and ownUrls_ as a side effect while local_ is being built. The
// class therefore has to declare those three before local_; declared later, they would be
// initialised after this call and lose what it stored.
LocalConditionsUses Game::localUses(const GameUses& uses) {
  platform::Runtime& runtime = uses.navigation.runtime;
  platform::device::LocationService* location = uses.geo.location;
  // A service the caller gives is used as it is and stays the caller's. Only for a missing one is
  // a desktop version made, and that one the Game owns. The map views and the address opener below
  // follow the same rule.
  if (!location) {
    ownLocation_ = std::make_unique<platform::device::DesktopLocation>(runtime);
    location = ownLocation_.get();
  }
  platform::device::MapViews* mapViews = uses.geo.mapViews;
  if (!mapViews) {
    // Takes the location settled above, given or made here, so this step cannot move ahead of it;
    // the map and the GPS then work from the same source.
    ownMapViews_ = std::make_unique<platform::device::DesktopMapViews>(runtime, location);
    mapViews = ownMapViews_.get();
  }
  platform::device::UrlOpener* urls = uses.geo.urls;
  if (!urls) {
    ownUrls_ = std::make_unique<platform::device::DesktopUrlOpener>(
        platform::device::UrlOpenMode::Record);
    urls = ownUrls_.get();
  }
  return LocalConditionsUses{
      .ui = uses.navigation.ui,
      .timers = runtime.timers(),
      .analytics = uses.navigation.analytics,
      .urls = *urls,
      .request =
          [this](const std::string& service, const std::string& action,
                 const platform::Json& payload, ServerCompletion onComplete) {
            requestServer(service, action, payload, std::move(onComplete));
          },
      .save = [this] { save(); },
      .now = [this] { return clock_.getTime(); },
      .localTime = [this](std::int64_t ms) { return clock_.getTimeAsTable(ms); },
      .gps = GPSUses{.timers = runtime.timers(),
                     .layer = [&runtime]() -> platform::Group& { return runtime.stage(); },
                     .mapViews = *mapViews,
                     .location = *location,
                     .simulator = uses.geo.simulator,
                     .devPosition = uses.geo.devPosition},
      .maps = uses.geo.maps,
      .ios = uses.geo.ios};
}

// The objects given this function send their requests through requestServer, so a change there
// reaches all of them and none needs to know the session.
ServerRequest Game::requestFunction() {
  return [this](const std::string& service, const std::string& action,
                const platform::Json& payload, RequestCompletion onComplete) {
    requestServer(service, action, payload, std::move(onComplete));
  };
}

// Gives null for a SpecError, so callers test for null and need no handler of their own. The key
// is passed as a number, and other kinds of exception still go through.
platform::Json Game::specEntry(std::string_view table, int key) {
  try {
    return spec_.get(table, platform::Json(key));
  } catch (const SpecError&) {
    return platform::Json();
  }
}

AchievementRecordsUses Game::achievementUses(const GameUses& uses) {
  fx::Effects& effects = uses.model.effects;
  return AchievementRecordsUses{
      .kept = kept_,
      .achievementRows = [this] { return specOrNull(kAchievementTable); },
      .dailyRows = [this] { return specOrNull(kDailyChallengeTable); },
      .today = [this] { return clock_.getTimeAsTable(); },
      .lapseLogin = [this] { server_.loggedIn(false); },
      .reportUnlock = reportTo(uses.achievements.gameNetwork),
      .showPopup =
          [this, &effects](const std::string& text, std::function<void()> done) {
            // The bounds are read anew for each pop-up, and the centre is the middle of both edges
            // because the left one need not be 0: from -20 to 340 it is 160.
            const platform::Bounds screen = runtime_.screenBounds();
            fx::bubbleTextPopup(effects, runtime_.stage(), (screen.xMin + screen.xMax) / 2,
                                screen.yMin + kUnlockPopupTop, text,
                                {.time1 = kUnlockPopupFadeMs,
                                 .time2 = kUnlockPopupFadeMs,
                                 .onComplete = std::move(done)});
          },
      .grantRewards = {},
      .showRewardTexts =
          [this, &effects](const std::vector<std::string>& texts) {
            auto queue = std::make_shared<std::vector<std::string>>(texts);
            auto next = std::make_shared<std::function<void(std::size_t)>>();
            *next = [this, &effects, queue, weak = std::weak_ptr(next)](std::size_t i) {
              if (i >= queue->size()) return;
              const platform::Bounds screen = runtime_.screenBounds();
              fx::bubbleTextPopup(effects, runtime_.stage(), (screen.xMin + screen.xMax) / 2,
                                  (screen.yMin + screen.yMax) / 2, (*queue)[i],
                                  {.time1 = kRewardTextFadeMs,
                                   .time2 = kRewardTextFadeMs,
                                   .offsetY1 = kRewardTextRise,
                                   .offsetY2 = kRewardTextDrift,
                                   .onComplete = [weak, i] {
                                     if (auto again = weak.lock()) (*again)(i + 1);
                                   }});
            };
            (*next)(0);
          },
      .skipAchievement = uses.achievements.skipAchievement};
}

HeldWeather Game::heldWeather() const {
  // One reading of the clock serves both the weather and the date, so the two cannot fall on
  // different sides of midnight.
  const std::int64_t now = clock_.getTime();
  const WeatherNow reading = local_.weather().getWeather(static_cast<double>(now)).weather;
  const CalendarTime date = clock_.getTimeAsTable(now);
  // The weather and the moon are set on every call. Wind and temperature are set only when the
  // reading has them, and otherwise keep what HeldWeather starts with.
  HeldWeather held{.weather = reading.rule,
                   .moon = getMoonPhase(date.year, date.month, date.day).rule};
  if (reading.wind) held.wind = reading.wind->rule;
  if (reading.temp) held.temperature = reading.temp->rule;
  return held;
}

// Members are built in the order the class declares them, whatever the order here, and some need
// an earlier one finished: gates_ and roster_ take player_.record(), networkOffer_ asks player_
// for its network kind at once, equipment_ takes roster_ and inventory_, and socialUses
// dereferences ownSocial_. Check those when moving a declaration. A lambda that captures this may
// name a later member, since it looks it up only when called.
Game::Game(GameUses uses)
    : runtime_(uses.navigation.runtime),
      audio_(uses.navigation.audio),
      analytics_(uses.navigation.analytics),
      ui_(uses.navigation.ui),
      ads_(uses.model.ads),
      clock_(uses.clock, uses.devClock, uses.devClockNow),
      app_(uses.model.clientVersion, uses.model.abTest),
      tasks_({.analytics = uses.navigation.analytics,
              .notifications = uses.model.notifications,
              .now = [&clock = uses.clock] { return clock.getTime(); },
              .showOverlay =
                  [this](const std::string& overlay, platform::Json params,
                         std::function<void()> onClosed) {
                    OverlayParamsRef record = makeOverlayParams(std::move(params));
                    // A task needs to know only that its overlay has closed, so the result is
                    // dropped. The handler is set before showOverlay, so that an overlay that ends
                    // at once still reports back.
                    record->onComplete = [onClosed = std::move(onClosed)](const OverlayResult&) {
                      onClosed();
                    };
                    showOverlay(overlay, record);
                  }}),
      settings_(uses.navigation.analytics),
      player_(std::move(uses.player), clock_),
      gates_(player_.record(), kept_, uses.model.gates),
      navigation_(*this, uses.navigation),
      screens_(navigation_, uses.screens),
      touch_({.runtime = uses.navigation.runtime,
              .effects = uses.model.effects,
              .random = uses.model.cosmetic}),
      tips_({.runtime = uses.navigation.runtime,
             .effects = uses.model.effects,
             .ui = uses.navigation.ui,
             .random = uses.model.cosmetic}),
      spec_(uses.server.spec),
      specUpdates_({.runtime = uses.navigation.runtime,
                    .spec = uses.server.spec,
                    .reloadLanguage =
                        [&spec = uses.server.spec] {
                          // The language stays the same; only its table is read again, so that
                          // texts changed by a data update come into use without a restart.
                          i18n::Texts& texts = i18n::texts();
                          const std::string code = texts.getLanguage();
                          i18n::useLanguage(texts, code, spec.get(spec::languageTable(code)));
                        }}),
      server_(serverUses(uses)),
      devWeather_(uses.geo.devWeather),
      devWeatherNow_(uses.geo.devWeatherNow),
      local_(localUses(uses)),
      tables_(uses.player.record.tables),
      characters_({.tables = uses.player.record.tables,
                   .skillTable = [&spec = uses.server.spec](int skillId) -> platform::Json {
                     try {
                       // The skill table is asked with the id as text, where specEntry passes a
                       // number: skill 12 is looked up as "12". An unknown skill gives null, as
                       // there.
                       return spec.get("skills", platform::Json(std::to_string(skillId)));
                     } catch (const SpecError&) {
                       return platform::Json();
                     }
                   },
                   .registry = uses.agents.skills,
                   .alert = [this](const std::string& text) { ui_.alert(text); },
                   .dev = uses.agents.devTeam,
                   .devNow = uses.agents.devTeamNow}),
      roster_({.player = player_.record(),
               .builder = characters_,
               .request = requestFunction(),
               .alert = [this](const std::string& text) { ui_.alert(L(text)); },
               .dev = uses.agents.devTeam,
               .devNow = uses.agents.devTeamNow}),
      inventory_({.player = player_.record(),
                  .tables = uses.player.record.tables,
                  .weather = uses.agents.weather ? uses.agents.weather
                                                 : [this] { return heldWeather(); }}),
      equipment_(roster_, inventory_),
      agency_({.player = player_.record(), .roster = roster_, .request = requestFunction()}),
      progress_(progressUses(uses)),
      missionSetup_({.missionFile = [this](const std::string& name) { return specOrNull(name); },
                     .localize = [](const std::string& key) { return L(key); },
                     .isCleared = [this](std::string_view sid) {
                       // missionSetup_ asks progress_ what is cleared, and progress_ asks
                       // missionSetup_ to complete its entries. Both go through lambdas, so
                       // neither needs the other to be built first.
                       return progress_.isMissionCleared(sid);
                     },
                     .weatherSpec = [this](const platform::Json& input) {
                       return getWeatherSpec(input);
                     },
                     .teamSync = [this] { return getTrainingTeamSync(agency_.getAgency()); },
                     .referenceTable = [this](std::string_view table) {
                       return specOrNull(table);
                     },
                     .devBuild = uses.missions.devBuild}),
      missionState_({.kept = kept_,
                     .save = [this] { save(); },
                     .currentTeam = [this] {
                       MissionTeam team;
                       // An empty slot is copied as an empty one, which keeps each agent's
                       // position: a team of one agent, a gap and another agent gives three
                       // entries with nothing in the second.
                       for (const TeamSlot& slot : roster_.getTeam())
                         team.push_back(slot ? std::optional(characterToBase(*slot)) : std::nullopt);
                       return team;
                     }}),
      rewards_({.player = player_.record(),
                .inventory = inventory_,
                .roster = roster_,
                .now = [this] { return clock_.getTime(); },
                .boostMinutes = [this] { return getBoostDuration(agency_.getAgency()); },
                .logDesign = [this](const std::string& event) { logAnalytics(event); },
                .storeMissionKey = [this](const std::string& key) {
                  progress_.storeMissionKey(key);
                },
                .request = requestFunction(),
                .alert = [this](const std::string& text, std::function<void()> onClosed) {
                  // The box answers with a bool, which is ignored here. onClosed may be empty and
                  // is tested, because calling it empty would throw; the other alert wrappers do
                  // the same.
                  ui_.alert(L(text), [onClosed = std::move(onClosed)](bool) {
                    if (onClosed) onClosed();
                  });
                },
                .devFakeRoulette = uses.missions.devFakeRoulette}),
      missionRequests_({.player = player_.record(),
                        .roster = roster_,
                        .inventory = inventory_,
                        .progress = progress_,
                        .request = requestFunction(),
                        .setup = [this](const platform::Json& entry, const MissionTeam& team,
                                        Random& rules) { return setupMission(entry, team, rules); },
                        .clearMissionState = [this] { clearMissionState(); },
                        .topLevelXp = [this]() -> std::optional<std::int64_t> {
                          // Without an XP table there is no limit to give, and nothing is returned
                          // in place of a 0 that would read as a real limit.
                          const data::XpTable* table = tables_.xp();
                          if (!table) return std::nullopt;
                          // The lower of the two tops is used, so a level beyond the table is
                          // never asked for: with a cap of 60 and a table that ends at 50, the
                          // answer is the XP for level 50.
                          return table->xpToReach(std::min(C::LEVELS::MAX, table->topLevel()));
                        }}),
      achievements_(achievementUses(uses)),
      challenge_({.records = achievements_,
                  .achievementRows = [this] { return specOrNull(kAchievementTable); },
                  .dailyRows = [this] { return specOrNull(kDailyChallengeTable); },
                  .tutorialMode = [this] { return isTutorialMode(); },
                  .weekday = [this] { return clock_.getTimeAsTable().weekday; }}),
      encounters_({.table = [this](std::string_view name) { return specOrNull(name); },
                   .localNow = [this] { return clock_.getTimeAsTable(); },
                   .agencyRank = [this] { return agency_.getAgencyRank(); },
                   .filterGraph = [this](const platform::Json& entries) {
                     return progress_.filterGraphEntries(entries);
                   },
                   .extend = [this](const platform::Json& entry) {
                     return missionSetup_.extendMissionData(entry);
                   },
                   .localize = [](const std::string& key) { return L(key); },
                   .random = uses.model.cosmetic}),
      networkOffer_({.network = uses.achievements.gameNetwork,
                     .kind = player_.networkKind(),
                     .confirm =
                         [this](const std::string& question, std::function<void(bool)> answer) {
                           ui_.confirm(ui::Message(question), std::move(answer));
                         },
                     .timers = runtime_.timers(),
                     .achievements = [this] { return achievements_.getAchievementAll(); },
                     .skipAchievement = uses.achievements.skipAchievement}),
      earnings_({.player = player_.record(),
                 .request = requestFunction(),
                 .now = [this] { return clock_.getTime(); },
                 .localTime = [this](std::int64_t ms) { return clock_.getTimeAsTable(ms); },
                 .earningsOpen = [this] { return isMissionCleared(C::MISSIONS::OPEN_EARNING); },
                 .agents = [this] { return roster_.getAllCharacters(); },
                 .levelOf = [this](const CharacterBase& base) {
                   // The level is read from the full character built out of the base, so earnings
                   // count the level that makeCharacter gives.
                   return roster_.makeCharacter(base).level;
                 },
                 .radarRank = [this] { return agency_.getAgency().radar; },
                 .table = [this](std::string_view name) { return specOrNull(name); }}),
      mailbox_({.kept = kept_,
                .now = [this] { return clock_.getTime(); },
                .newCount = [this] { return server_.newMessagesCount(); }}),
      allies_({.player = player_.record(),
               .now = [this] { return clock_.getTime(); },
               .request = requestFunction()}),
      ownSocial_(uses.social.social ? nullptr : std::make_unique<dorvex::NullSocial>()),
      socialAccount_(socialUses(uses)),
      client_(uses.server.client),
      linkInfo_(uses.social.info),
      linkHosts_(uses.social.hosts),
      store_(uses.store.store),
      storeAndroid_(uses.store.android),
      gameNetwork_(uses.achievements.gameNetwork),
      unconsumed_(kept_, uses.store.android),
      purchases_(purchaseUses(uses)),
      rewardVideo_(rewardVideoUses(uses)),
      rankings_({.request = requestFunction(),
                 .localDayOfYear = [this] { return clock_.getTimeAsTable().yearDay; },
                 .fetchAllies =
                     [this](std::function<void(const std::string&, const platform::Json&)> done) {
                       allies_.getServerAllies(std::move(done));
                     }}) {
  // localUses has run by now and filled ownUrls_ exactly when no opener was given, so urls_ is
  // never null here and is the same opener local_ uses.
  urls_ = uses.geo.urls ? uses.geo.urls : ownUrls_.get();
  // The tips are raised again before each frame, so that what a screen has added since does not
  // cover them.
  screens_.setBeforeFrame([this] { tips_.toFront(); });
  // Joined here and not in the initialisers, since player_ comes before challenge_ and the rule is
  // passed by its address. The login offer below waits for networkOffer_ in the same way.
  player_.tutorial().setAchievementRule(&challenge_);
  player_.setNetworkLoginOffer([this](std::function<void(const GameNetworkIds&)> done) {
    networkOffer_.offer(std::move(done));
  });
}

MissionProgressUses Game::progressUses(const GameUses& uses) {
  return MissionProgressUses{
      .player = player_.record(),
      .kept = kept_,
      .now = [this] { return clock_.getTime(); },
      .localWeekday = [this](std::int64_t ms) { return clock_.getTimeAsTable(ms).weekday; },
      .logDesign = [this](const std::string& event) { logAnalytics(event); },
      .save = [this] { save(); },
      .hasItems = [this](const std::vector<int>& ids) { return inventory_.hasItems(ids); },
      .ownsCharacter = [this](int charId) { return roster_.getCharacter(charId).has_value(); },
      .table = [this](std::string_view name) { return specOrNull(std::string(name)); },
      .request = requestFunction(),
      .extend =
          [this](const platform::Json& entry) {
            MissionResult done = missionSetup_.extendMissionData(entry);
            // The result is either the completed entry or the reason it could not be completed.
            // The reason is dropped here, because a list has to show the row in both cases.
            if (platform::Json* json = std::get_if<platform::Json>(&done)) return *json;
            // A catalogue row without a usable file still lists, judged on its own sid.
            platform::Json row = entry;
            // A row not yet cleared is marked new. The mark is set on a copy, so the catalogue's
            // own entry is left as it was.
            row["new"] = !progress_.isMissionCleared(sidText(entry.value("sid", platform::Json())));
            return row;
          },
      .devBuild = uses.missions.devBuild};
}

SocialAccountUses Game::socialUses(const GameUses& uses) {
  // May be null. Both developer flags at the end test it first and are then false.
  const BuildInfo* info = uses.social.info;
  // ownSocial_ is made exactly when the caller gives no social service, so one of the two is there
  // to dereference. It has to be built before this runs.
  return SocialAccountUses{
      .social = uses.social.social ? *uses.social.social : *ownSocial_,
      .request = requestFunction(),
      .alert = [this](const std::string& text, std::function<void()> onClosed) {
        // The text does not go through L() here, as it does in the alerts of roster_ and rewards_.
        ui_.alert(ui::Message(text), [onClosed = std::move(onClosed)](bool) {
          if (onClosed) onClosed();
        });
      },
      .confirm = [this](const std::string& text, std::function<void(bool)> answer) {
        ui_.confirm(ui::Message(text), std::move(answer));
      },
      .select = [this](const std::string& text, const std::vector<std::string>& options,
                       std::function<void(int)> answer) {
        ui_.select(ui::Message(text), options, std::move(answer));
      },
      .spinner = [this](bool shown) {
        if (shown) {
          ui_.showSpinner();
        } else {
          ui_.hideSpinner();
        }
      },
      .playerName = [this] { return getPlayerName(); },
      .defaultPlayerName = [this] { return getDefaultPlayerName(); },
      .setPlayerName = [this](const std::string& name, std::function<void(bool)> onComplete) {
        setPlayerName(name, std::move(onComplete));
      },
      .updatePlayer = [this](const platform::Json& data) { updatePlayer(data); },
      .save = [this] { save(); },
      .reboot = [this] { reboot(); },
      .devBuild = info && info->dev(),
      .devNoSocial = info && info->devOn("devNoSocial")};
}

void Game::shareMessage(ShareOptions options) {
  // Without the link information no message can be put together. The caller is told at once,
  // before this method returns, with false and an empty text.
  if (!linkInfo_) {
    if (options.onComplete) options.onComplete(false, "");
    return;
  }
  // The qualified name picks the free function; the bare name would find this method again.
  vostrel::shareMessage(
      linkUses(), linkHosts_,
      [this](const std::string& text, const std::vector<std::string>& choices,
             std::function<void(int)> answer) {
        ui_.select(ui::Message(L(text)), choices, std::move(answer));
      },
      std::move(options));
}

PurchasesUses Game::purchaseUses(const GameUses& uses) {
  // Taken out of uses for openRedirect, which runs long after the constructor's argument is gone.
  pelkora::Client& client = uses.server.client;
  return PurchasesUses{
      .player = player_.record(),
      .request = requestFunction(),
      .noAds = [this] { ads_.noAds(); },
      .addMissionKey =
          [this](const std::string& key, std::function<void(const std::string&)> done) {
            progress_.addMissionKey(key, std::move(done));
          },
      .addItem = [this](const platform::Json& item) { inventory_.addItem(item); },
      .openRedirect =
          [&client](const platform::Json& fields) { client.openURL(client.getRdServer(), fields); },
      .localize = [](const std::string& text) { return L(text); },
      .alert =
          [this](const std::string& text, std::function<void()> onClosed) {
            // purchases_ is given L as its localize hook, so the text is shown as it comes and is
            // not looked up a second time.
            ui_.alert(ui::Message(text), [onClosed = std::move(onClosed)](bool) {
              if (onClosed) onClosed();
            });
          },
      .choose = [this](const std::string& text, const std::vector<std::string>& options,
                       std::function<void(int)> onChoice) { choose(text, options, onChoice); },
      .storeName = uses.store.storeName,
      .receiptAsGiven = uses.store.android};
}

RewardVideoUses Game::rewardVideoUses(const GameUses& uses) {
  return RewardVideoUses{
      .ads = uses.model.ads,
      .request = requestFunction(),
      .grant = [this](platform::Json& rewards) { rewards_.getRewards(rewards); },
      .localize = [](const std::string& text) { return L(text); },
      .fill = [](const std::string& text, const platform::Json& values) { return L(text, values); },
      .alert =
          [this](const std::string& text, std::function<void()> onClosed) {
            ui_.alert(ui::Message(text), [onClosed = std::move(onClosed)](bool) {
              if (onClosed) onClosed();
            });
          },
      .choose = [this](const std::string& text, const std::vector<std::string>& options,
                       std::function<void(int)> onChoice) { choose(text, options, onChoice); }};
}

// The one select box behind the choices of purchases_ and rewardVideo_. Both have a localize hook
// of their own, so the text and the options are shown as given.
void Game::choose(const std::string& text, const std::vector<std::string>& options,
                  std::function<void(int)> onChoice) {
  ui_.select(ui::Message(text), options, std::move(onChoice));
}

// The store knows the game only through these functions. A transaction goes to redeem, and the
// purchase path answers through reply, which must therefore be passed on and not dropped.
// keepUnconsumed and dropUnconsumed add a transaction to the game's own list of unconsumed ones
// and take it off again.
dorvex::StoreSetup Game::storeSetup() {
  return dorvex::StoreSetup{
      .onTransaction = {},
      .redeem =
          [this](const dorvex::Transaction& t, dorvex::StoreSetup::Reply reply) {
            inAppPurchase(t, std::move(reply));
          },
      .keepUnconsumed = [this](const dorvex::Transaction& t) { addUnconsumedTransaction(t); },
      .dropUnconsumed = [this](const dorvex::Transaction& t) { resetUnconsumedTransaction(t); },
      .request =
          [this](const std::string& service, const std::string& action,
                 const platform::Json& payload, dorvex::StoreSetup::Reply reply) {
            requestServer(service, action, payload, std::move(reply));
          },
      .alert =
          [this](const std::string& text, std::function<void()> onClosed) {
            // Unlike the alert of purchases_, this one puts the text through L() itself, so the
            // store must hand over the text's key and not a finished text.
            ui_.alert(L(text), [onClosed = std::move(onClosed)](bool) {
              if (onClosed) onClosed();
            });
          },
      .reboot = [this] { reboot(); },
      .logDesign = [this](const std::string& event) { logAnalytics(event); },
      .logSale =
          [this](const std::string& productId, const std::string& currency, double price) {
            analytics_.logSales(productId, currency, price);
          }};
}

// To be called once the Game is fully built, since the set-up's functions reach many of its
// members. Without a store it does nothing.
void Game::initStore() {
  if (!store_) return;
  store_->init(storeSetup());
  // Comes after init, because the set-up has to be in place before a restored purchase can be
  // handed back through it. Other stores are not asked to restore here.
  if (storeAndroid_) store_->restore();
}

void Game::debugConsumePurchasedItemAll() {
  if (store_) store_->debugConsumePurchasedItemAll();
  // The game's own list is emptied along with the store's, or it would go on naming purchases that
  // have been consumed.
  if (storeAndroid_) unconsumed_.debugClearUnconsumedTransaction();
}

void Game::debugResetAllAchievements(std::function<void()> onComplete) {
  kept_.set(SaveField::Achievements, platform::Json::object());
  // The dirty record is emptied together with the main one, so that the two cannot disagree after
  // the reset.
  kept_.set(SaveField::DirtyAchievements, platform::Json::object());
  // With no game network the reset is already complete and onComplete runs before this method
  // returns. Otherwise it is handed to the network, so callers must not count on either timing.
  if (!gameNetwork_) {
    if (onComplete) onComplete();
    return;
  }
  gameNetwork_->resetAllAchievements(std::move(onComplete));
}

// Turns a SpecError into null, the value the table functions above promise for a missing table.
// Exceptions of other types are not caught.
platform::Json Game::specOrNull(std::string_view name) const {
  try {
    return spec_.get(name);
  } catch (const SpecError&) {
    return platform::Json();
  }
}

// The answer is the reason for a failure, and nothing means success, so a plain truth test on it
// reads the opposite way round. rules is taken by reference: what the set-up draws moves the
// caller's generator on.
std::optional<std::string> Game::setupMission(const platform::Json& entry, const MissionTeam& team,
                                              Random& rules, const MissionExtra& extra) {
  MissionResult state = missionSetup_.setupMission(entry, team, rules, extra);
  if (std::string* err = std::get_if<std::string>(&state)) return *err;
  // Reached only on success, so a set-up that fails leaves the earlier mission state in place.
  missionState_.setMissionState(std::move(std::get<platform::Json>(state)));
  return std::nullopt;
}

// Clears away what can be seen and heard. The model objects stay as they are, and no save is asked
// for here.
void Game::destroy() {
  navigation_.removeStillShot();
  screens_.stop();
  audio_.stopAllBGM();
}

// Only raises the system event. Nothing is gathered or written in this method itself, so a caller
// cannot learn from it whether the save worked.
void Game::save() { runtime_.events().dispatchSystem("applicationSave"); }

void Game::reboot() {
  // Done ahead of the event, so that the touch effect is gone by the time a handler starts the
  // game again.
  touch_.remove();
  runtime_.events().dispatchSystem("reboot");
}

std::optional<platform::Json> Game::prepareSaveState() const {
  // A new part with saved fields has to be added here and in restoreSaveState. Left out of this
  // list, its fields never reach the saved state; left out there, they are saved but not read
  // back.
  const std::array<const SaveStatePart*, 6> parts = {&app_,   &player_,   &kept_,
                                                     &tasks_, &settings_, &local_};
  // Gives either the whole state or one failure. A state with some fields missing is never
  // returned, so it cannot replace a complete one.
  auto gathered = gatherSaveState(parts);
  if (auto* state = std::get_if<platform::Json>(&gathered)) return std::move(*state);
  const SaveStateFailure& failure = std::get<SaveStateFailure>(gathered);
  platform::print("ERROR", "Game", "save state:", saveFieldName(failure.field), failure.reason);
  const SaveAlert alert = saveAlertOf(failure.field);
  // The player cannot go on without saving: once told, the application ends as on any
  // unhandled error, and the last stored state stays.
  ui_.alert(L(alert.text), [error = std::string(alert.error)](bool) {
    // Raised only when the alert is closed. Until then the game is still running, and
    // prepareSaveState has already returned nothing to its caller.
    platform::reportUnhandledError("Game", error);
  });
  return std::nullopt;
}

void Game::restoreSaveState(const platform::Json& state) {
  settings_.restore(state);
  player_.restore(state);
  // The version question is asked before app_ is restored below, so the answer cannot depend on
  // what app_ takes over from the state.
  kept_.restore(state, app_.fromOtherVersion(state));
  tasks_.restore(state);
  local_.restore(state);
  app_.restore(state);
  // player_ has already read the state, but only updatePlayer passes the achievements on. It comes
  // after kept_ is restored because achievements_ works on kept_, and a later restore could
  // overwrite the result. A state without a player object is treated as an empty one.
  const platform::Json& player = savedField(state, SaveField::Player);
  updatePlayer(player.is_object() ? player : platform::Json::object());
}

void Game::updatePlayer(const platform::Json& newData) {
  player_.updatePlayer(newData);
  // The achievements come from the record as it stands after the update and not from newData, so
  // an update that does not mention them still passes on those the record holds.
  const platform::Json& record = player_.record().player();
  const auto achievements = record.find("achievements");
  // A missing or malformed field leaves the achievements alone. An empty object is a valid value
  // and does go on to replaceFrom.
  if (achievements == record.end() || !achievements->is_object()) return;
  achievements_.replaceFrom(*achievements);
}

// The way back from updatePlayer: there the record fills achievements_, here achievements_ is
// written into the record. It sends no request and asks for no save.
void Game::commitAchievementsLocally() {
  player_.record().edit([this](platform::Json& record) { achievements_.commitInto(record); });
}

platform::Json Game::getWeatherSpec(const platform::Json& input) const {
  // Read once, so that the milliseconds and the calendar fields in the spec describe the same
  // moment. The calendar is the UTC one.
  const std::int64_t now = clock_.getTime();
  // When the function is set it is asked on every call, so switches changed during play take
  // effect with the next spec. Otherwise the values given at construction hold.
  const DevWeatherSwitches dev = devWeatherNow_ ? devWeatherNow_() : devWeather_;
  return buildWeatherSpec(input, {.nowMs = static_cast<double>(now),
                                  .utc = clock_.getUTCTimeAsTable(now),
                                  .weather = local_.weather(),
                                  .dev = dev});
}

bool Game::isIntroTutorialDone() const { return player_.tutorial().isSet(kIntroDone); }

bool Game::isShopMarketTutorialDone() const { return player_.tutorial().isSet(kShopMarketSeen); }

void Game::showAds(std::string_view sceneName) {
  if (isTutorialMode()) return;
  // yMax is the lower edge of the screen, as y grows downwards: the unlock pop-up is placed at
  // yMin plus 16 to sit near the top.
  ads_.showBanner(runtime_.screenBounds().yMax, sceneName);
}

}  // namespace vostrel
