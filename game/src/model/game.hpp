#pragma once
// The Game object: the one model every screen receives. It is made of parts, each built with
// what it uses, and answers for them under the names the screens call:
//   - navigation: scenes, overlays, pause and the still shot (nav/navigation.hpp);
//   - the screen in front: frames, seconds, pause, resume and keys (nav/screen_router.hpp);
//   - the player: the record, its account, the tutorial flags and the news
//     (model/player_model.hpp), and the features missions open (model/feature_gates.hpp);
//   - the player's settings (model/user_settings.hpp) and the game clock (model/game_clock.hpp);
//   - the save state (model/save_state.hpp): each part writes and restores its own fields, and
//     fields whose owners are not built yet are kept as restored (model/kept_save_fields.hpp);
//   - the screen-touch sparkle and the loading tips;
//   - the agents: records built from bases (model/characters.hpp), the roster and the teams
//     (model/roster.hpp); the items: the inventory (model/inventory.hpp), the equip rules
//     (model/equipment.hpp) and crafting (model/crafting.hpp); the agency (model/agency.hpp);
//   - the missions: progress, keys and the unlock graph (model/mission_progress.hpp), set-up
//     (model/mission_setup.hpp) and the battle's state (model/mission_state.hpp); the rewards
//     and the entry boosts (model/rewards.hpp); the earnings and the login bonus
//     (model/earnings.hpp); the map's encounters at nearby places
//     (model/encounters.hpp, model/place_groups.hpp);
//   - the store: purchases and the follow, share and market rewards (model/purchases.hpp), the
//     transactions kept until consumed (model/unconsumed_transactions.hpp), the rewarded video
//     (model/reward_video.hpp), the rankings and the switched-off invasions (model/rankings.hpp).
// A later part joins the same way: its own files and tests,
// a record of what it uses in GameUses, a member here, and the forwarding of the methods
// screens call on the Game.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/ab_test.hpp"
#include "core/random.hpp"
#include "data/character_record.hpp"
#include "data/spec_master.hpp"
#include "fx/effects.hpp"
#include "model/achievement_records.hpp"
#include "model/agency.hpp"
#include "model/challenge.hpp"
#include "model/app_save_fields.hpp"
#include "model/characters.hpp"
#include "model/crafting.hpp"
#include "model/earnings.hpp"
#include "model/encounters.hpp"
#include "model/equipment.hpp"
#include "model/inventory.hpp"
#include "model/item_abilities.hpp"
#include "model/roster.hpp"
#include "model/held_weather.hpp"
#include "model/feature_gates.hpp"
#include "model/game_clock.hpp"
#include "model/kept_save_fields.hpp"
#include "model/loading_tips.hpp"
#include "model/local_conditions.hpp"
#include "model/mailbox.hpp"
#include "model/allies.hpp"
#include "model/share_message.hpp"
#include "model/social_account.hpp"
#include "model/social_links.hpp"
#include "model/startup_download.hpp"
#include "model/mission_progress.hpp"
#include "model/mission_requests.hpp"
#include "model/mission_scene.hpp"
#include "model/mission_setup.hpp"
#include "model/mission_state.hpp"
#include "model/network_login_offer.hpp"
#include "model/place_groups.hpp"
#include "model/rewards.hpp"
#include "model/player_model.hpp"
#include "model/purchases.hpp"
#include "model/rankings.hpp"
#include "model/reward_video.hpp"
#include "model/screen_touch.hpp"
#include "model/server_session.hpp"
#include "model/spec_updates.hpp"
#include "model/task_queue.hpp"
#include "model/unconsumed_transactions.hpp"
#include "model/user_settings.hpp"
#include "model/weather_spec.hpp"
#include "nav/navigation.hpp"
#include "nav/overlay_params.hpp"
#include "nav/screen_router.hpp"
#include "platform/device/location.hpp"
#include "platform/device/map_view.hpp"
#include "platform/device/notifications.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/events.hpp"
#include "platform/json.hpp"
#include "platform/scenes/scene.hpp"
#include "platform/timer.hpp"
#include "services/ads.hpp"
#include "services/game_network.hpp"
#include "services/social.hpp"
#include "services/server_client/client.hpp"
#include "services/server_client/synctime.hpp"
#include "services/store.hpp"

namespace vostrel {

using nav::SceneOptions;

// What the Game's own small parts use: the save state's versions and A/B values, the sparkle
// and the tips, the banner ads and the developer switches of the feature gates.
struct GameModelUses {
  double clientVersion;  // the build's, written into every save state
  AbTest& abTest;        // lives with the process; the save state keeps its settings
  fx::Effects& effects;  // the sparkle's sheet and the tips' banner
  Random& cosmetic;      // the sparkle's turn, the general tip, encounter dangers
  dorvex::Ads& ads;
  platform::device::NotificationService& notifications;  // the reminders
  FeatureGateOptions gates{};
};

// The game server and the stored game data whose hashes the login sends.
struct GameServerUses {
  pelkora::Client& client;
  SpecMaster& spec;
  bool forceSpecDownload = false;  // developer builds: every table is sent again
  DevServerSwitches dev{};         // developer builds: fake game-network ids, local rewards
  // What the login sends of unlocked achievements' rewards, and grants of them; without the
  // achievement records the lists go empty.
  AchievementRewardHooks rewards{};
};

// The device's position, map and maps links, and the developer's weather. A service left out
// is the desktop stand-in, made by the Game itself (its receiver sits at the default place).
struct GameGeoUses {
  platform::device::LocationService* location = nullptr;
  platform::device::MapViews* mapViews = nullptr;
  platform::device::UrlOpener* urls = nullptr;
  bool simulator = false;  // developer builds: the fixed position and address
  std::optional<platform::device::GeoPoint> devPosition{};
  MapsAddresses maps{};
  bool ios = false;
  DevWeatherSwitches devWeather{};  // all off outside developer builds
  std::function<DevWeatherSwitches()> devWeatherNow{};  // asked at each use; none: devWeather
};

// What the agents, items and the agency read besides the player record and the game data.
struct AgentUses {
  WeatherSource weather{};                  // environment items count while their weather holds
  const SkillRegistry* skills = nullptr;    // the skills' static specs, once registered
  DevTeamOptions devTeam{};                 // empty outside developer builds
  std::function<DevTeamOptions()> devTeamNow{};  // asked at each use; none: devTeam
};

// Developer switches of the missions and rewards; all off outside developer builds.
struct MissionUses {
  bool devBuild = false;         // arcs for developers show, debug test missions keep their flag
  bool devFakeRoulette = false;  // the setting devFakeLoginBonus: the roulette grants nothing
};

// The achievement bookkeeping's switches and the game network it reports unlocks to.
struct GameAchievementUses {
  bool skipAchievement = false;  // the build setting: unlocks and counts change nothing
  // The game network unlocks are reported to; none: unlocks show the game's own pop-up.
  dorvex::GN* gameNetwork = nullptr;
};

// The social network, the build info the links read, and the web hosts they open. A service
// left out is a null one; without a build info no link opens and no share is sent.
struct GameSocialUses {
  dorvex::Social* social = nullptr;
  const BuildInfo* info = nullptr;
  LinkHosts hosts{};
};

// The device's store, which initStore opens with the game's redemption of its transactions.
struct GameStoreUses {
  dorvex::Store* store = nullptr;  // none: initStore opens nothing
  // Google Play and Amazon: receipts go as given, transactions are kept until consumed, and
  // opening the store asks it to deliver again what it holds.
  bool android = false;
  std::string storeName = "desktop";  // the receipts' target
};

// What the Game's parts are built from, part by part. Nothing of it is kept as such: each part
// keeps what it was given.
struct GameUses {
  nav::NavigationUses navigation;
  nav::ScreenRouterUses screens;
  PlayerModelUses player;
  const pelkora::SyncClock& clock;  // the server-synchronised clock the game clock reads
  GameModelUses model;
  GameServerUses server;
  DevClockOptions devClock{};  // empty outside developer builds
  std::function<DevClockOptions()> devClockNow{};  // asked at each reading; none: devClock
  GameGeoUses geo{};
  AgentUses agents{};
  MissionUses missions{};
  GameAchievementUses achievements{};
  GameSocialUses social{};
  GameStoreUses store{};
};

class Game {
 public:
  explicit Game(GameUses uses);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // --- lifecycle ---
  // Takes the game down ahead of a reboot, the object itself kept until no screen can reach
  // it: the still shot goes, the frame and key listeners and the one-second timer end, and
  // all music stops.
  void destroy();
  // Each raises the "system" event "pause" / "unpause" only when it changes the state.
  void pause() { navigation_.pause(); }
  void unpause() { navigation_.unpause(); }
  bool isPaused() const { return navigation_.isPaused(); }
  // Raises "applicationSave": the application stores the save state.
  void save();
  // Takes the sparkle's layer away and raises "reboot": the application starts again.
  void reboot();
  // Opens the device's store for this game (the title and the home menu, after each login); on
  // Android it then asks the store for the purchases it still holds.
  void initStore();
  dorvex::Store* store() const { return store_; }

  // --- the save state ---
  // The record to store; nothing when the player record or the mission state does not copy,
  // after an alert that ends the application once it is closed.
  std::optional<platform::Json> prepareSaveState() const;
  // Takes every field of a stored record ({} on a first start): the settings, the tutorial
  // flags, the news and the kept fields, the download version, then the player record (whose
  // tutorial flags and achievements win over the separate ones), then the A/B settings. A
  // battle saved by another client version is dropped.
  void restoreSaveState(const platform::Json& state);
  // Nothing until a download completed or a state was restored: the game is not saved before.
  const std::optional<double>& downloadComplete() const { return app_.downloadComplete(); }
  void setDownloadComplete(double version) { app_.setDownloadComplete(version); }
  // The fields whose owners are not built yet, as restored.
  const KeptSaveFields& keptSaveFields() const { return kept_; }
  void didSeeNews() { player_.news().didSeeNews(); }
  bool needSeeNews() const { return player_.news().needSeeNews(); }

  // --- the screen in front ---
  void listen() { screens_.listen(); }
  void enterFrame(const platform::FrameEvent& event) { screens_.enterFrame(event); }
  // Due reminders become tasks first, so the screen's second can handle them.
  void onSecond(const platform::TimerEvent& event) {
    tasks_.queueDueNotifications();
    screens_.onSecond(event);
  }
  void onPause() { screens_.onPause(); }
  void onUnpause(const std::string& eventType = "unpause") { screens_.onUnpause(eventType); }
  platform::Scene* getCurrentOverlay() const { return navigation_.getCurrentOverlay(); }
  double fps() const { return screens_.fps(); }

  // --- the screen-touch sparkle ---
  void activateScreenTouchEffect() { touch_.activate(); }
  platform::Group* touchGroup() const { return touch_.touchGroup(); }
  // Set by screens that want touches without the sparkle while they run.
  void setToucherOff(bool off) { touch_.toucherOff = off; }
  bool toucherOff() const { return touch_.toucherOff; }

  // --- settings, analytics, A/B values ---
  platform::Json getSetting(std::string_view setting, platform::Json fallback = true) {
    return settings_.getSetting(setting, std::move(fallback));
  }
  void setSetting(std::string_view setting, platform::Json value) {
    settings_.setSetting(setting, std::move(value));
  }
  void setAnalyticsArea(std::string sid) { analytics_.setArea(std::move(sid)); }
  void logAnalytics(std::string_view message, platform::Json params = platform::Json::object()) {
    analytics_.logEvent(dorvex::AnalyticsCategory::Design, message, std::move(params));
  }
  void updateABSettings(const platform::Json& newSettings) { app_.updateABSettings(newSettings); }

  // --- the player ---
  void setPlayer(platform::Json player) { player_.record().setPlayer(std::move(player)); }
  const platform::Json& player() const { return player_.record().player(); }
  platform::Json getPlayerCopy() const { return player_.record().getPlayerCopy(); }
  // Merges new server data into the record; the tutorial flags, achievements and daily
  // challenges the record holds become the game's.
  void updatePlayer(const platform::Json& newData);
  std::int64_t getCash() const { return player_.record().getCash(); }
  std::int64_t setCash(std::int64_t amount) { return player_.record().setCash(amount); }
  std::int64_t addCash(std::int64_t amount) { return player_.record().addCash(amount); }
  std::int64_t removeCash(std::int64_t amount) { return player_.record().removeCash(amount); }
  bool isNoAds() const { return player_.record().isNoAds(); }
  platform::Json getAgency() const { return player_.record().getAgency(); }
  std::optional<int> getSectionRank(std::string_view section) const {
    return player_.record().getSectionRank(section);
  }
  std::optional<std::int64_t> getAgencyRankCost(int rank) const {
    return player_.record().getAgencyRankCost(rank);
  }
  std::pair<std::int64_t, std::string> getPlayerId() const {
    return player_.record().getPlayerId();
  }
  std::string getIPCountry() const { return player_.record().getIPCountry(); }
  std::string getProfileUrl(std::optional<std::int64_t> charId = std::nullopt) const {
    return player_.record().getProfileUrl(charId);
  }
  std::string getDefaultPlayerName() const { return player_.getDefaultPlayerName(); }
  std::string getPlayerName() const { return player_.getPlayerName(); }
  std::optional<std::string> getPlayerGameNetworkId(
      std::optional<std::string_view> provider = std::nullopt) const {
    return player_.getPlayerGameNetworkId(provider);
  }
  void setPlayerGameNetworkId(std::string id,
                              std::optional<std::string_view> provider = std::nullopt) {
    player_.setPlayerGameNetworkId(std::move(id), provider);
  }
  void syncGameNetworkAccount(const std::function<void(const GameNetworkIds&)>& onComplete) {
    player_.syncGameNetworkAccount(onComplete);
  }
  const std::string& getNewsTicker() const { return player_.news().getNewsTicker(); }
  CharacterRecord makeCharacter(int charId) const { return player_.record().makeCharacter(charId); }

  // --- agents and teams ---
  std::optional<CharacterBase> getCharacter(int charId) const { return roster_.getCharacter(charId); }
  std::map<int, CharacterBase> getAllCharacters() const { return roster_.getAllCharacters(); }
  int getRosterSize() const { return roster_.getRosterSize(); }
  void updateCharacter(const CharacterBase& base) { roster_.updateCharacter(base); }
  void updateCharacter(const CharacterRecord& record) { roster_.updateCharacter(record); }
  // A base handed back whole (a server reply); the missing field is answered, nothing stored.
  std::optional<std::string> updateCharacter(const platform::Json& info) {
    return roster_.updateCharacter(info);
  }
  CharacterRecord makeCharacter(const CharacterBase& base) const {
    return roster_.makeCharacter(base);
  }
  CharacterRecord getCharacterTemplate(int charId) const {
    return characters_.getCharacterTemplate(charId);
  }
  SkillTemplate getSkillTemplate(int skillId,
                                 const SkillTemplate& parent = platform::Json::object()) const {
    return characters_.getSkillTemplate(skillId, parent);
  }
  LevelInfo getLevel(std::optional<std::int64_t> xp) const { return characters_.getLevel(xp); }
  // Entries of the server-supplied tables; null when the table or the entry is missing.
  platform::Json getAISpec(int aiId) { return specEntry("ai", aiId); }
  platform::Json getSkillCashCost(int rank) { return specEntry("skillCashCost", rank); }
  platform::Json getTurfPointForDanger(int danger) { return specEntry("turfPoints", danger); }
  std::vector<TeamSlot> getTeam(std::optional<std::vector<int>> ids = std::nullopt) const {
    return roster_.getTeam(std::move(ids));
  }
  std::vector<TeamSlot> getGhostTeam(std::optional<std::vector<int>> ids = std::nullopt) const {
    return roster_.getGhostTeam(std::move(ids));
  }
  void setTeam(const std::vector<int>& ids) { roster_.setTeam(ids); }
  void setGhostTeam(const std::vector<int>& ids) { roster_.setGhostTeam(ids); }
  void setTeamMember(int charId, std::size_t position) { roster_.setTeamMember(charId, position); }
  void unlockSkill(int charId, std::size_t index, Roster::UnlockDone onComplete) {
    roster_.unlockSkill(charId, index, std::move(onComplete));
  }

  // --- items ---
  std::optional<ItemRecord> getItemTemplate(int itemId) const {
    return inventory_.getItemTemplate(itemId);
  }
  std::optional<ItemRecord> makeItem(const InventoryEntry& entry) const {
    return inventory_.makeItem(entry);
  }
  std::vector<ItemRecord> getItems(std::optional<int> itemId = std::nullopt) const {
    return inventory_.getItems(itemId);
  }
  void addItem(const platform::Json& item) { inventory_.addItem(item); }
  bool removeItem(const InventoryEntry& item) { return inventory_.removeItem(item); }
  bool updateItem(const InventoryEntry& item, std::optional<int> newCharId) {
    return inventory_.updateItem(item, newCharId);
  }
  int getShedSlotsUsed() const { return inventory_.getShedSlotsUsed(); }
  bool isInventoryFull() const {
    return inventory_.isInventoryFull(getShedSlots(agency_.getAgency()));
  }
  ItemCount getItemCount(int itemId) const { return inventory_.getItemCount(itemId); }
  bool hasItems(const std::vector<int>& itemIds) const { return inventory_.hasItems(itemIds); }
  bool removeItemList(const ItemCounts& counts) { return inventory_.removeItemList(counts); }
  ItemCounts filterNonconsumableItems(ItemCounts counts) const {
    return inventory_.filterNonconsumableItems(std::move(counts));
  }
  bool canEquip(int charId, const ItemRecord& item) const {
    return equipment_.canEquip(charId, item);
  }
  bool equipItem(const InventoryEntry& item, int charId) {
    return equipment_.equipItem(item, charId);
  }
  void unequipItem(const InventoryEntry& item) { equipment_.unequipItem(item); }
  void unequipItemList(const std::set<int>& itemIds) { equipment_.unequipItemList(itemIds); }
  Requirement canBuyItem(const ItemRecord& item) const {
    return vostrel::canBuyItem(item, agency_.getAgencyRank());
  }
  Requirement canCraftItem(const ItemRecord& item) const {
    return vostrel::canCraftItem(item, agency_.getAgency().garage);
  }
  std::vector<ItemRecord> getCraftUpTree(const ItemRecord& item) const {
    return vostrel::getCraftUpTree(tables_.items(), item);
  }
  // Runs the item's abilities that have this trigger; answers how many did.
  int applyItemAbilities(std::string_view trigger, const ItemRecord& item,
                         platform::Json& character, platform::Json& target,
                         const platform::Json& action) const {
    return vostrel::applyItemAbilities(trigger, item, character, target, action);
  }

  // --- the agency ---
  AgencyRecord getAgencyRecord() const { return agency_.getAgency(); }
  int getAgencyRank(const std::optional<AgencyRecord>& other = std::nullopt) const {
    return agency_.getAgencyRank(other);
  }
  void performAgencyRankUp(std::string_view section, Agency::Done onComplete) {
    agency_.performAgencyRankUp(section, std::move(onComplete));
  }
  void relocateAgency(const platform::Json& position, Agency::Done onComplete) {
    agency_.relocateAgency(position, std::move(onComplete));
  }
  platform::Json getAgencyLocation() const { return agency_.getAgencyLocation(); }
  void setAgencyHead(int charId) { agency_.setAgencyHead(charId); }
  std::optional<CharacterBase> getAgencyHead() const { return agency_.getAgencyHead(); }
  // Set at the H.Q.'s first opening in a run; a reboot's new Game starts without it.
  bool topAgencyCheckOncePerSession() const { return topAgencyCheckOncePerSession_; }
  void setTopAgencyCheckOncePerSession() { topAgencyCheckOncePerSession_ = true; }

  // --- mission progress, keys and the unlock graph ---
  void updateMissionsProgress(std::string_view sid, bool successful, bool perfect) {
    progress_.updateMissionsProgress(sid, successful, perfect);
  }
  std::optional<std::int64_t> getMissionLastTime(std::string_view sid) const {
    return progress_.getMissionLastTime(sid);
  }
  bool isMissionCooldown(const platform::Json& entry) const {
    return progress_.isMissionCooldown(entry);
  }
  bool isDayOk(const platform::Json& entry) const { return progress_.isDayOk(entry); }
  platform::Json getEvents(std::optional<std::int64_t> ms = std::nullopt) const {
    return progress_.getEvents(ms);
  }
  bool isEventOpen(const platform::Json& event, std::optional<std::int64_t> ms = std::nullopt) const {
    return progress_.isEventOpen(event, ms);
  }
  bool isMissionTimeframeOk(const platform::Json& entry,
                            std::optional<std::int64_t> ms = std::nullopt) const {
    return progress_.isMissionTimeframeOk(entry, ms);
  }
  bool hasMissionKey(std::string_view key) const { return progress_.hasMissionKey(key); }
  void addMissionKey(const std::string& key, MissionProgress::Done onComplete) {
    progress_.addMissionKey(key, std::move(onComplete));
  }
  bool fulfillsDependencyGraph(const platform::Json& entry) const {
    return progress_.fulfillsDependencyGraph(entry);
  }
  platform::Json filterGraphEntries(const platform::Json& entries) const {
    return progress_.filterGraphEntries(entries);
  }
  platform::Json getArcMissionList() const { return progress_.getArcMissionList(); }
  platform::Json getSalesArcList() const { return progress_.getSalesArcList(); }

  // --- mission set-up and the battle's state ---
  // The errors are the caller's to report: a mission without a file, or one failing the checks.
  MissionResult extendMissionData(const platform::Json& entry) const {
    return missionSetup_.extendMissionData(entry);
  }
  // Stores the state built with draws from the rules stream; an error stores nothing.
  std::optional<std::string> setupMission(const platform::Json& entry, const MissionTeam& team,
                                          Random& rules, const MissionExtra& extra = {});
  void setMissionState(platform::Json state, const std::optional<MissionTeam>& team = std::nullopt) {
    missionState_.setMissionState(std::move(state), team);
  }
  const platform::Json& getMissionState() const { return missionState_.getMissionState(); }
  void clearMissionState() { missionState_.clearMissionState(); }
  void commitMissionRewards(const platform::Json& rewards) {
    missionState_.commitMissionRewards(rewards);
  }
  platform::Json getMissionRewards() const { return missionState_.getMissionRewards(); }
  void setCurrentMission(const std::shared_ptr<MissionScene>& scene) {
    missionState_.setCurrentMission(scene);
  }
  std::shared_ptr<MissionScene> getCurrentMission() const {
    return missionState_.getCurrentMission();
  }
  void setFoundSecretTape(platform::Json reward) {
    missionState_.setFoundSecretTape(std::move(reward));
  }
  const platform::Json& getFoundSecretTape() const { return missionState_.getFoundSecretTape(); }

  // --- the missions' exchanges with the server ---
  void startMission(const MissionStart& start, Random& rules, MissionRequests::Done onComplete) {
    missionRequests_.startMission(start, rules, std::move(onComplete));
  }
  void endMission(const MissionEnd& end, MissionRequests::EndDone onComplete) {
    missionRequests_.endMission(end, std::move(onComplete));
  }
  void retryMission(const std::string& missionId, std::int64_t price, const platform::Json& danger,
                    MissionRequests::Done onComplete) {
    missionRequests_.retryMission(missionId, price, danger, std::move(onComplete));
  }
  void updateGhostTeam(const std::vector<int>& ghostTeam, MissionRequests::Done onComplete) {
    missionRequests_.updateGhostTeam(ghostTeam, std::move(onComplete));
  }

  // --- rewards, coupons and boosts ---
  void getRewards(platform::Json& rewards) { rewards_.getRewards(rewards); }
  void tradeInCoupon(const std::string& coupon, Rewards::Reply onComplete) {
    rewards_.tradeInCoupon(coupon, std::move(onComplete));
  }
  std::int64_t timeUntilNextRoulette() const { return rewards_.timeUntilNextRoulette(); }
  void setNextRewardTime(std::int64_t time) { rewards_.setNextRewardTime(time); }
  void collectBonusRouletteReward(const platform::Json& playInfo, Rewards::Reply onComplete) {
    rewards_.collectBonusRouletteReward(playInfo, std::move(onComplete));
  }
  std::map<std::string, std::int64_t> getBoosts() const { return rewards_.getBoosts(); }
  std::int64_t getBoost(int kind) const { return rewards_.getBoost(kind); }
  void activateBoost(int kind, std::int64_t duration) { rewards_.activateBoost(kind, duration); }
  void buyBoost(int kind, std::int64_t cost, Rewards::BoostDone onComplete) {
    rewards_.buyBoost(kind, cost, std::move(onComplete));
  }

  // --- earnings and the login bonus ---
  double calculateCharacterEarnings(const CharacterBase& base) const {
    return earnings_.calculateCharacterEarnings(base);
  }
  std::int64_t calculateTotalEarnings() const { return earnings_.calculateTotalEarnings(); }
  EarningsDue checkEarnings() const { return earnings_.checkEarnings(); }
  void collectEarnings(std::int64_t earnings, const DayStamp& stamp, Earnings::Done onComplete) {
    earnings_.collectEarnings(earnings, stamp, std::move(onComplete));
  }
  std::optional<platform::Json> getLoginBonus() const { return earnings_.getLoginBonus(); }
  platform::Json getLoginBonusTable() const { return earnings_.getLoginBonusTable(); }
  LoginBonusDue checkLoginBonus() const { return earnings_.checkLoginBonus(); }
  void collectLoginBonus(const platform::Json& bonus, int streak, const DayStamp& stamp,
                         Earnings::Done onComplete) {
    earnings_.collectLoginBonus(bonus, streak, stamp, std::move(onComplete));
  }

  // --- mail and allies ---
  platform::Json getMessages() const { return mailbox_.getMessages(); }
  void appendMessages(const platform::Json& messages) { mailbox_.appendMessages(messages); }
  void removeMessage(const platform::Json& message) { mailbox_.removeMessage(message); }
  void updateMessage(const platform::Json& stored, const platform::Json& changed) {
    mailbox_.updateMessage(stored, changed);
  }
  bool hasNewMessages() const { return mailbox_.hasNewMessages(); }
  void addAlly(const platform::Json& ally) { allies_.addAlly(ally); }
  void removeAlly(const platform::Json& ally) { allies_.removeAlly(ally); }
  bool isAlly(std::int64_t otherId) const { return allies_.isAlly(otherId); }
  int countAllies() const { return allies_.countAllies(); }
  std::int64_t allyRegisteredTime(std::int64_t otherId) const {
    return allies_.allyRegisteredTime(otherId);
  }
  void getServerAllies(Allies::AlliesDone onComplete) {
    allies_.getServerAllies(std::move(onComplete));
  }
  void getOtherPlayer(std::int64_t otherId, Allies::ProfileDone onComplete) {
    allies_.getOtherPlayer(otherId, std::move(onComplete));
  }

  // --- the social network, outside links and sharing ---
  bool isFacebookBound() const { return socialAccount_.isFacebookBound(); }
  void logoutFromFacebook() { socialAccount_.logoutFromFacebook(); }
  void loginToFacebook(std::function<void(bool ok)> onComplete) {
    socialAccount_.loginToFacebook(std::move(onComplete));
  }
  void syncFacebook(const platform::Json& profile, ServerCompletion onComplete) {
    socialAccount_.syncFacebook(profile, std::move(onComplete));
  }
  void switchAccount(const platform::Json& request, std::function<void()> onComplete) {
    socialAccount_.switchAccount(request, std::move(onComplete));
  }
  void openTopBanner(std::int64_t now) {
    if (linkInfo_) vostrel::openTopBanner(linkUses(), now);
  }
  void openDorvexTop(const std::optional<std::string>& section = std::nullopt) {
    if (linkInfo_) vostrel::openDorvexTop(linkUses(), section);
  }
  void openSupport(const std::optional<std::string>& section = std::nullopt) {
    if (linkInfo_) vostrel::openSupport(linkUses(), section);
  }
  void openEventsPage(const std::string& section = "") {
    if (linkInfo_) vostrel::openEventsPage(linkUses(), section);
  }
  void openWiki(const std::string& search, const std::string& tag) {
    if (linkInfo_) vostrel::openWiki(linkUses(), linkHosts_, search, tag);
  }
  void openWebSite(const std::string& address, const std::string& tag) {
    if (linkInfo_) vostrel::openWebSite(linkUses(), address, tag);
  }
  void openAppStore() {
    if (linkInfo_) vostrel::openAppStore(linkUses());
  }
  void openFacebook(const std::optional<std::string>& pageId = std::nullopt) {
    if (linkInfo_) vostrel::openFacebook(linkUses(), linkHosts_, pageId);
  }
  void openTwitterUser(const std::optional<std::string>& handle = std::nullopt) {
    if (linkInfo_) vostrel::openTwitterUser(linkUses(), linkHosts_, handle);
  }
  // Without a build info: not sent.
  void shareMessage(ShareOptions options);
  // The game server's image lists; "" without a build info.
  std::string getImageSpecUrl() const {
    return linkInfo_ ? vostrel::getImageSpecUrl(linkInfo_->api) : std::string();
  }

  // --- purchases, follow, share and market rewards ---
  void inAppPurchase(const dorvex::Transaction& transaction, Purchases::Reply onComplete) {
    purchases_.inAppPurchase(transaction, std::move(onComplete));
  }
  void addMissionKeyFromPurchaseResult(const platform::Json& result) {
    purchases_.addMissionKeyFromPurchaseResult(result);
  }
  void didBuyStarterPack() { purchases_.didBuyStarterPack(); }
  void didBuyCashTripler() { purchases_.didBuyCashTripler(); }
  bool boughtStarterPack() const { return purchases_.boughtStarterPack(); }
  bool boughtCashTripler() const { return purchases_.boughtCashTripler(); }
  bool isFollowTwitter() const { return purchases_.isFollowTwitter(); }
  bool isFollowFacebook() const { return purchases_.isFollowFacebook(); }
  void shopFollowTwitter(Purchases::Done onComplete) {
    purchases_.shopFollowTwitter(std::move(onComplete));
  }
  void shopFollowFacebook(Purchases::Done onComplete) {
    purchases_.shopFollowFacebook(std::move(onComplete));
  }
  void sharePurchase(const std::string& tag, Purchases::Done onComplete) {
    purchases_.sharePurchase(tag, std::move(onComplete));
  }
  void marketView(const platform::Json& shopId, Purchases::Reply onComplete) {
    purchases_.marketView(shopId, std::move(onComplete));
  }
  void shopMarketPurchase(const platform::Json& listing, const platform::Json& item,
                          Purchases::Done onComplete) {
    purchases_.shopMarketPurchase(listing, item, std::move(onComplete));
  }

  // --- store transactions kept until consumed ---
  void addUnconsumedTransaction(const dorvex::Transaction& t) {
    unconsumed_.addUnconsumedTransaction(t);
  }
  void resetUnconsumedTransaction(const dorvex::Transaction& t) {
    unconsumed_.resetUnconsumedTransaction(t);
  }
  void debugClearUnconsumedTransaction() { unconsumed_.debugClearUnconsumedTransaction(); }
  // The developer's: the store consumes every product; on Android the kept records go too.
  void debugConsumePurchasedItemAll();

  // --- rankings and invasions (switched off) ---
  void addScore(double time, double points, Rankings::Reply onComplete) {
    rankings_.addScore(time, points, std::move(onComplete));
  }
  void getTodaysRanking(Rankings::Reply onComplete) {
    rankings_.getTodaysRanking(std::move(onComplete));
  }
  void getLastRanking(Rankings::Reply onComplete) {
    rankings_.getLastRanking(std::move(onComplete));
  }
  void collectRankingRewards(Rankings::Reply onComplete) {
    rankings_.collectRankingRewards(std::move(onComplete));
  }
  bool hasInvasion(int allyId) const { return rankings_.hasInvasion(allyId); }
  int getInvasionCount() const { return rankings_.getInvasionCount(); }
  void handledInvasion(int allyId, const std::function<void()>& onComplete) {
    rankings_.handledInvasion(allyId, onComplete);
  }
  void getInvasionList(Rankings::Reply callback) { rankings_.getInvasionList(std::move(callback)); }

  // The developer's: the achievement records and their unsent copies emptied, then the game
  // network's achievements reset; onComplete once that is done.
  void debugResetAllAchievements(std::function<void()> onComplete);

  // --- encounters at nearby places ---
  // The place's shop, outbreak or nothing this local hour; stores the place's `placeSeed`.
  std::optional<platform::Json> getLocationStatus(platform::Json& place) {
    return encounters_.getLocationStatus(place);
  }
  std::optional<platform::Json> getLocationShops(const platform::Json& place) const {
    return encounters_.getLocationShops(place);
  }
  std::optional<platform::Json> getLocationOutbreaks(const platform::Json& place) {
    return encounters_.getLocationOutbreaks(place);
  }
  std::vector<std::string> getLocationGroups(std::string_view type) const {
    return vostrel::getLocationGroups(specOrNull(kLocationGroupTable), type);
  }
  LocationInfo getLocationInfo(const platform::Json& place) const {
    return vostrel::getLocationInfo(specOrNull(kLocationGroupTable), place);
  }
  std::optional<std::string> getPvPStage(const platform::Json& data) const {
    return encounters_.getPvPStage(data);
  }

  // --- tutorials and feature gates ---
  void setTutorialAchievementRule(TutorialAchievementRule* rule) {
    player_.tutorial().setAchievementRule(rule);
  }
  bool getTutorial(std::string_view name, bool fallback = true) {
    return player_.tutorial().getTutorial(name, fallback);
  }
  void setTutorial(std::string_view name, bool value) {
    player_.tutorial().setTutorial(name, value);
  }
  bool needsTutorial(std::string_view name) { return player_.tutorial().needsTutorial(name); }
  bool doOnceTutorial(const std::string& name) { return player_.tutorial().doOnceTutorial(name); }
  // The flag is set, read without storing anything.
  bool isTutorialDone(std::string_view name) const { return player_.tutorial().isSet(name); }
  bool isIntroTutorialDone() const;
  bool isShopMarketTutorialDone() const;
  void commitTutorialsLocally() { player_.commitTutorialsLocally(); }
  bool isMissionCleared(std::string_view sid) const { return gates_.isMissionCleared(sid); }
  bool isTutorialMode() const { return gates_.isTutorialMode(); }
  bool canUseVRadar() const { return gates_.canUseVRadar(); }
  bool canUseShop() const { return gates_.canUseShop(); }
  bool canUseShed() const { return gates_.canUseShed(); }

  // --- time ---
  std::int64_t getTime() const { return clock_.getTime(); }
  CalendarTime getTimeAsTable(std::optional<std::int64_t> ms = std::nullopt) const {
    return clock_.getTimeAsTable(ms);
  }
  CalendarTime getUTCTimeAsTable(std::optional<std::int64_t> ms = std::nullopt) const {
    return clock_.getUTCTimeAsTable(ms);
  }

  // --- navigation ---
  platform::Scene* getCurrentScene() const { return navigation_.getCurrentScene(); }
  platform::Group* getCurrentView() const { return navigation_.getCurrentView(); }
  void gotoScene(const std::string& sceneName, SceneOptions options = {}) {
    navigation_.gotoScene(sceneName, std::move(options));
  }
  void showOverlay(const std::string& overlayName, OverlayOpener opener = {}, double time = 0) {
    navigation_.showOverlay(overlayName, std::move(opener), time);
  }
  void revealOverlay(const std::string& overlayName, OverlayOpener opener = {},
                     double time = nav::Navigation::kRevealMs) {
    navigation_.revealOverlay(overlayName, std::move(opener), time);
  }
  void hideOverlay(OverlayResult result = {}) { navigation_.hideOverlay(std::move(result)); }
  void fadeOverlay(OverlayResult result = {}) { navigation_.fadeOverlay(std::move(result)); }
  void changeOverlay(const std::string& overlayName, OverlayParamsRef data = nullptr) {
    navigation_.changeOverlay(overlayName, std::move(data));
  }
  void crossFadeOverlay(const std::string& overlayName, OverlayParamsRef data = nullptr) {
    navigation_.crossFadeOverlay(overlayName, std::move(data));
  }

  // --- the still shot ---
  platform::Group& prepareStillShot(double time = 0) { return navigation_.prepareStillShot(time); }
  void clearStillShot(std::function<void()> onComplete) {
    navigation_.clearStillShot(std::move(onComplete));
  }
  void refreshStillShot() { navigation_.refreshStillShot(); }
  platform::Group* stillShot() const { return navigation_.stillShot(); }

  // --- the game server ---
  // The reply's result goes to onComplete; the screen stays shielded meanwhile.
  void requestServer(const std::string& service, const std::string& action,
                     const platform::Json& payload = platform::Json::object(),
                     ServerCompletion onComplete = {}) {
    server_.requestServer(service, action, payload, std::move(onComplete));
  }
  void createAccount(LoginCompletion onComplete = {}) {
    server_.createAccount(std::move(onComplete));
  }
  void loginAccount(LoginCompletion onComplete = {}) {
    server_.loginAccount(std::move(onComplete));
  }
  bool loggedIn(bool flag) { return server_.loggedIn(flag); }
  bool loggedIn() const { return server_.loggedIn(); }
  void sync(const platform::Json& serverData, bool isLoggedIn, std::function<void()> onComplete) {
    server_.sync(serverData, isLoggedIn, std::move(onComplete));
  }
  int newMessagesCount() const { return server_.newMessagesCount(); }
  void setPlayerName(const std::string& name, std::function<void(bool ok)> onComplete = {}) {
    server_.setPlayerName(name, std::move(onComplete));
  }

  // --- game data ---
  // The shipped tables as the game data gives them (a table the server sent replaces one).
  data::GameTables& tables() { return tables_; }
  // A copy of the table, or of its entry under `key`. Raises SpecError.
  platform::Json getSpecs(std::string_view name) { return spec_.get(name); }
  platform::Json getSpecs(std::string_view name, const platform::Json& key) {
    return spec_.get(name, key);
  }
  void updateSpecs(const platform::Json& newSpecs, std::function<void()> onComplete) {
    specUpdates_.updateSpecs(newSpecs, std::move(onComplete));
  }
  std::string specUpdateBubbleText() const { return specUpdates_.bubbleText(); }

  // --- tasks and reminders ---
  int countTasks() const { return tasks_.countTasks(); }
  void addTask(platform::Json task) { tasks_.addTask(std::move(task)); }
  void processTasks(std::function<void()> onComplete) {
    tasks_.processTasks(std::move(onComplete));
  }
  void scheduleNotification(const std::string& key, const std::string& message, double offset,
                            std::optional<platform::Json> data = std::nullopt) {
    tasks_.scheduleNotification(key, message, offset, std::move(data));
  }
  void cancelAllNotifications() { tasks_.cancelAllNotifications(); }
  void onUrl(const std::string& api, const std::string& data, TaskQueue::Done done) {
    tasks_.onUrl(api, data, std::move(done));
  }
  void onNotification(const platform::Json& event, TaskQueue::Done done) {
    tasks_.onNotification(event, std::move(done));
  }
  const TaskQueue& taskQueue() const { return tasks_; }

  // --- position, map and local weather ---
  void updateGeoPosition(const std::optional<GeoPosition>& position, GeoCompletion onComplete) {
    local_.updateGeoPosition(position, std::move(onComplete));
  }
  platform::Group& showMap(double x, double y, double width, double height, GeoSearch search,
                           GeoCompletion onComplete) {
    return local_.showMap(x, y, width, height, search, std::move(onComplete));
  }
  void hideMap() { local_.hideMap(); }
  GeoPosition getLastGeoPosition() const { return local_.getLastGeoPosition(); }
  // The server's forecast for the place, asked at most once per local hour and place.
  void updateWeather(const std::optional<GeoPosition>& position, WeatherCompletion onComplete) {
    local_.updateWeather(position, std::move(onComplete));
  }
  platform::Json getFullWeatherReport() const { return local_.getFullWeatherReport(); }
  void openMapApp(const std::optional<std::string>& area, double lat = 0, double lon = 0) {
    local_.openMapApp(area, lat, lon);
  }
  GPS& gps() { return local_.gps(); }
  const Weather& weather() const { return local_.weather(); }
  // The battle weather for a mission's weather input (null: real weather at the report's
  // place), on the game clock.
  platform::Json getWeatherSpec(const platform::Json& input = platform::Json()) const;

  // --- achievements and daily challenges ---
  AchievementRecords& achievements() { return achievements_; }
  Challenge& challenge() { return challenge_; }
  platform::Json getAchievement(const std::string& id) { return achievements_.getAchievement(id); }
  void setAchievement(const std::string& id, const platform::Json& data = platform::Json()) {
    achievements_.setAchievement(id, data);
  }
  std::int64_t getAchievementCount(const std::string& id) {
    return achievements_.getAchievementCount(id);
  }
  std::int64_t addAchievementCount(const std::string& id, std::int64_t amount,
                                   std::optional<std::int64_t> max = std::nullopt) {
    return achievements_.addAchievementCount(id, amount, max);
  }
  bool isAchievementUnlocked(const std::string& id) {
    return achievements_.isAchievementUnlocked(id);
  }
  void unlockAchievement(const std::string& id) { achievements_.unlockAchievement(id); }
  platform::Json getDailyChallenge(const std::string& id) {
    return achievements_.getDailyChallenge(id);
  }
  std::int64_t getDailyChallengeCount(const std::string& id) {
    return achievements_.getDailyChallengeCount(id);
  }
  bool isDailyChallengeUnlocked(const std::string& id) {
    return achievements_.isDailyChallengeUnlocked(id);
  }
  void unlockDailyChallenge(const std::string& id) { achievements_.unlockDailyChallenge(id); }
  platform::Json getUngainedAchivementRewards() const {
    return achievements_.getUngainedAchivementRewards();
  }
  platform::Json getUngainedDailyChallengeRewards() const {
    return achievements_.getUngainedDailyChallengeRewards();
  }
  void setGameNetworkLoggedIn(bool flag) { achievements_.setGameNetworkLoggedIn(flag); }
  // The platform's game network (none where it has none) and the kind its ids are of.
  dorvex::GN* gameNetwork() const { return gameNetwork_; }
  GameNetworkKind gameNetworkKind() const { return player_.networkKind(); }
  // The unsent records written into the player record, so that a save holds them.
  void commitAchievementsLocally();
  // A row of the "dailyChallenges" rows is open today.
  bool isChallengeOpened(const platform::Json& row) const { return challenge_.isChallengeOpened(row); }

  // --- tips and ads ---
  // `mission`: the mission entry being loaded; its "hint" names the tip.
  void showTips(const platform::Json& mission = platform::Json::object()) {
    tips_.showTips(mission);
  }
  void hideTips() { tips_.hideTips(); }
  platform::Group* tipsGroup() const { return tips_.tipsGroup(); }
  // The banner at the screen's bottom edge, for the scene of that name ("top",
  // "startMission", "missionResult"); none in tutorial mode.
  void showAds(std::string_view sceneName);
  void hideAds() { ads_.hide(); }
  // The banner at the screen's bottom edge for a screen of its own ("roulette"), in tutorial
  // mode too.
  dorvex::BannerResult showBanner(std::string_view location) {
    return ads_.showBanner(runtime_.screenBounds().yMax, location);
  }
  // Whether ads still show: the shops warn that a purchase ends them.
  bool isAds() const { return ads_.isAds(); }
  // The secret tape's video for its reward (model/reward_video.hpp).
  void showRewardVideo(const platform::Json& reward, RewardVideo::Done onComplete) {
    rewardVideo_.showRewardVideo(reward, std::move(onComplete));
  }

 private:
  static constexpr std::string_view kLocationGroupTable = "locations";

  ServerSessionUses serverUses(const GameUses& uses);
  LocalConditionsUses localUses(const GameUses& uses);
  ServerRequest requestFunction();
  // The weather rules holding at the player's place now, for the environment items.
  HeldWeather heldWeather() const;
  platform::Json specEntry(std::string_view table, int key);
  // A game-data table or mission file; null when it is missing.
  platform::Json specOrNull(std::string_view name) const;
  MissionProgressUses progressUses(const GameUses& uses);
  SocialAccountUses socialUses(const GameUses& uses);
  OutsideLinkUses linkUses() {
    return {.ui = ui_, .analytics = analytics_, .client = client_, .urls = *urls_, .info = *linkInfo_};
  }
  AchievementRecordsUses achievementUses(const GameUses& uses);
  PurchasesUses purchaseUses(const GameUses& uses);
  RewardVideoUses rewardVideoUses(const GameUses& uses);
  dorvex::StoreSetup storeSetup();
  void choose(const std::string& text, const std::vector<std::string>& options,
              std::function<void(int)> onChoice);

  platform::Runtime& runtime_;
  dorvex::Audio& audio_;
  dorvex::Analytics& analytics_;
  ui::Ui& ui_;
  dorvex::Ads& ads_;
  GameClock clock_;
  AppSaveFields app_;
  KeptSaveFields kept_;
  TaskQueue tasks_;
  UserSettings settings_;
  PlayerModel player_;
  FeatureGates gates_;
  nav::Navigation navigation_;
  nav::ScreenRouter screens_;  // reads the navigation, so it goes first
  ScreenTouchEffect touch_;
  LoadingTips tips_;
  SpecMaster& spec_;
  SpecUpdates specUpdates_;
  ServerSession server_;
  // Stand-ins for the device services a caller left out.
  std::unique_ptr<platform::device::DesktopLocation> ownLocation_;
  std::unique_ptr<platform::device::DesktopMapViews> ownMapViews_;
  std::unique_ptr<platform::device::DesktopUrlOpener> ownUrls_;
  DevWeatherSwitches devWeather_;
  std::function<DevWeatherSwitches()> devWeatherNow_;
  LocalConditions local_;
  data::GameTables& tables_;
  CharacterBuilder characters_;
  Roster roster_;
  Inventory inventory_;
  Equipment equipment_;
  Agency agency_;
  MissionProgress progress_;
  MissionSetup missionSetup_;
  MissionStateHolder missionState_;
  Rewards rewards_;
  MissionRequests missionRequests_;
  AchievementRecords achievements_;
  Challenge challenge_;
  Encounters encounters_;
  NetworkLoginOffer networkOffer_;  // the login question before a new account
  Earnings earnings_;  // the earnings and the login bonus
  Mailbox mailbox_;
  Allies allies_;
  std::unique_ptr<dorvex::NullSocial> ownSocial_;  // when the caller gave no social network
  SocialAccount socialAccount_;
  pelkora::Client& client_;
  const BuildInfo* linkInfo_;  // none: the links do nothing
  LinkHosts linkHosts_;
  platform::device::UrlOpener* urls_ = nullptr;  // the geo part's opener, set once it is made
  dorvex::Store* store_;
  bool storeAndroid_;
  bool topAgencyCheckOncePerSession_ = false;
  dorvex::GN* gameNetwork_;
  UnconsumedTransactions unconsumed_;
  Purchases purchases_;
  RewardVideo rewardVideo_;
  Rankings rankings_;
};

}  // namespace vostrel
