/*
 * Keeps the achievement and daily challenge records in two pairs of saved maps: all records, and
 * those changed but unsent. Changes to a record go through write(), which updates both maps of a
 * pair, and reads go through record(), which creates a missing record on the way. Unlocking marks
 * the record and queues a text that playUnlockFx() shows one at a time; ungained() then lists what
 * is unlocked but not yet rewarded. commitInto() and replaceFrom() merge the unsent maps with the
 * player record and the server's copy.
 */
#include "model/achievement_records.hpp"

#include <utility>
#include <vector>

#include "core/defines.hpp"
#include "core/i18n.hpp"
#include "util/util_format.hpp"
#include "util/xstring.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr const char* kUnlocked = "unlocked";
constexpr const char* kReward = "reward";
constexpr const char* kCount = "count";
constexpr const char* kTime = "time";
constexpr std::string_view kUnlockAchievementText = "Unlock Achievement";
constexpr std::string_view kUnlockChallengeText = "Unlock Challenge";
constexpr std::string_view kAchievementRewardMsg =
    "Here is your reward, %(reward)s, for completing the \"%(achievementName)s\" achievement.";
constexpr std::string_view kChallengeRewardMsg =
    "Here is your reward, %(reward)s, for completing the \"%(challengeName)s\" daily challenge.";

Json defaultRecord() { return Json{{kUnlocked, false}, {kReward, false}, {kCount, 0}}; }

Json objectOr(const Json& value) { return value.is_object() ? value : Json::object(); }

// Only a real boolean true counts; a missing key or a value of another type reads as false.
bool flag(const Json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_boolean() && it->get<bool>();
}

std::int64_t countOf(const Json& record) {
  const auto it = record.find(kCount);
  return it != record.end() && it->is_number() ? it->get<std::int64_t>() : 0;
}

// An achievement record, as opposed to the logged-in wish kept beside them.
bool isRecord(const Json& value) { return value.is_object(); }

// Replaces whole entries and does not merge their fields: laying {count: 2} over {unlocked: true,
// count: 1} leaves only {count: 2}. The unsent maps must therefore hold complete records.
void layOver(Json& records, const Json& changes) {
  if (!changes.is_object()) return;
  for (const auto& [id, value] : changes.items()) records[id] = value;
}

}  // namespace

AchievementRecords::AchievementRecords(AchievementRecordsUses uses) : uses_(std::move(uses)) {}

// Ids are text in the records but numbers in the master tables, so the text is converted first and
// "7" finds the row whose id is 7. The result is null for an id that is not a number, a missing
// table or no matching row; callers test it with is_object().
Json AchievementRecords::rowOf(const std::function<Json()>& rows, const std::string& id) const {
  const std::optional<double> number = xstring::toNumber(id);
  if (!number || !rows) return Json();
  const Json table = rows();
  if (!table.is_array()) return Json();
  for (const Json& row : table) {
    if (!row.is_object()) continue;
    const auto rowId = row.find("id");
    if (rowId != row.end() && rowId->is_number() && rowId->get<double>() == *number) return row;
  }
  return Json();
}

// The stamp put on daily challenge records; getDailyChallenge() later compares its yday and year
// with the current day.
Json AchievementRecords::timeTable() const {
  const pelkora::CalendarTime now = uses_.today ? uses_.today() : pelkora::CalendarTime{};
  return Json{{"year", now.year},       {"month", now.month},  {"day", now.day},
              {"hour", now.hour},       {"min", now.minute},   {"sec", now.second},
              {"wday", now.weekday},    {"yday", now.yearDay}, {"isdst", now.isDst}};
}

// Reading has a side effect: an id without a record gets a default one, written to the unsent map
// as well, which is why the getters built on this are not const. Only daily challenges get a time
// stamp here.
Json AchievementRecords::record(SaveField records, SaveField unsent, const std::string& id) {
  const Json& map = uses_.kept.get(records);
  if (map.is_object()) {
    const auto it = map.find(id);
    if (it != map.end() && isRecord(*it)) return *it;
  }
  write(records, unsent, id, Json(), records == SaveField::DailyChallenges);
  // write() has just stored the id, so this lookup finds it.
  return uses_.kept.get(records)[id];
}

// The one place where a record changes. An object in `data` is laid over the existing record field
// by field, so {count: 4} on {unlocked: true, reward: false, count: 3} changes only the count.
// Null data starts again from the default record, as does an id that has no record yet.
void AchievementRecords::write(SaveField records, SaveField unsent, const std::string& id,
                               const Json& data, bool stamp) {
  Json map = objectOr(uses_.kept.get(records));
  const auto it = map.find(id);
  Json value = it == map.end() || !isRecord(*it) || data.is_null() ? defaultRecord() : *it;
  if (data.is_object()) {
    for (const auto& [key, field] : data.items()) value[key] = field;
  }
  if (stamp) value[kTime] = timeTable();
  map[id] = value;
  uses_.kept.set(records, std::move(map));
  // The unsent map receives the complete merged record and not just the changed fields, because
  // layOver() later replaces entries whole.
  Json changed = objectOr(uses_.kept.get(unsent));
  changed[id] = std::move(value);
  uses_.kept.set(unsent, std::move(changed));
}

// --- achievements ---

Json AchievementRecords::getAchievementMasterById(const std::string& id) const {
  return rowOf(uses_.achievementRows, id);
}

const Json& AchievementRecords::getAchievementAll() const {
  return uses_.kept.get(SaveField::Achievements);
}

Json AchievementRecords::getAchievement(const std::string& id) {
  return record(SaveField::Achievements, SaveField::DirtyAchievements, id);
}

void AchievementRecords::setAchievement(const std::string& id, const Json& data) {
  write(SaveField::Achievements, SaveField::DirtyAchievements, id, data, false);
}

std::int64_t AchievementRecords::getAchievementCount(const std::string& id) {
  return countOf(getAchievement(id));
}

// The limit applies to the sum: 8 plus 5 with a max of 10 stores and returns 10. With
// skipAchievement set, nothing is read or written and the result is 0.
std::int64_t AchievementRecords::addAchievementCount(const std::string& id, std::int64_t amount,
                                                     std::optional<std::int64_t> max) {
  if (uses_.skipAchievement) return 0;
  std::int64_t count = getAchievementCount(id) + amount;
  if (max && count > *max) count = *max;
  setAchievement(id, Json{{kCount, count}});
  return count;
}

void AchievementRecords::setAchievementCount(const std::string& id, std::int64_t amount) {
  if (uses_.skipAchievement) return;
  setAchievement(id, Json{{kCount, amount}});
}

bool AchievementRecords::isAchievementUnlocked(const std::string& id) {
  return flag(getAchievement(id), kUnlocked);
}

void AchievementRecords::unlockAchievement(const std::string& id) {
  if (uses_.skipAchievement) return;
  // The text is queued only for an unlock the network will not show itself: an earlier
  // unlock's text would otherwise pop up with some later one.
  if (isAchievementUnlocked(id)) return;
  // The record is marked before the unlock is reported, so a second call made while the answer is
  // pending stops at the check above.
  setAchievement(id, Json{{kUnlocked, true}});
  if (uses_.lapseLogin) uses_.lapseLogin();
  std::string text = L(kUnlockAchievementText) + ":" + getAchievementTitleText(id);
  // Runs with the network's answer, whenever that comes, and uses `this`, so this object must
  // still exist then. The title is looked up beforehand and travels with the callback.
  const auto onAnswer = [this, text = std::move(text)](bool reported) {
    if (reported) return;
    popups_.push_back(text);
    playUnlockFx();
  };
  const std::optional<double> number = xstring::toNumber(id);
  // Without a reporter, or with an id that is not a number, the unlock counts as not reported and
  // the game shows its own text.
  if (!uses_.reportUnlock || !number) {
    onAnswer(false);
    return;
  }
  uses_.reportUnlock(static_cast<int>(*number), onAnswer);
}

std::string AchievementRecords::getAchievementTitleText(const std::string& id) const {
  return L("AchievementName:" + id);
}

// --- daily challenges ---

Json AchievementRecords::getChallengesMasterById(int type, const std::string& id) const {
  // Only the daily type has a master table here; other types give null.
  if (type != C::CHALLENGE::TYPES::DAILY) return Json();
  return rowOf(uses_.dailyRows, id);
}

// Adds a day check to the plain lookup: a record stamped on another day is written anew through
// setDailyChallenge() before it is returned. Stamped on day 100 and read on day 101, it is
// replaced.
Json AchievementRecords::getDailyChallenge(const std::string& id) {
  const Json& map = uses_.kept.get(SaveField::DailyChallenges);
  if (map.is_object()) {
    const auto it = map.find(id);
    if (it != map.end() && isRecord(*it)) {
      const auto time = it->find(kTime);
      // Without a time table there is no day to compare, so the record is returned as it stands.
      if (time == it->end() || !time->is_object()) return *it;
      const pelkora::CalendarTime now = uses_.today ? uses_.today() : pelkora::CalendarTime{};
      // The year too: a record from the same day of an earlier year is not today's.
      const bool sameDay = time->value("yday", Json()) == Json(now.yearDay) &&
                           time->value("year", Json()) == Json(now.year);
      if (sameDay) return *it;
      setDailyChallenge(id);
      return uses_.kept.get(SaveField::DailyChallenges)[id];
    }
  }
  return record(SaveField::DailyChallenges, SaveField::DirtyDailyChallenges, id);
}

// Each write stamps the current time, so a record belongs to the day it was last written.
void AchievementRecords::setDailyChallenge(const std::string& id, const Json& data) {
  write(SaveField::DailyChallenges, SaveField::DirtyDailyChallenges, id, data, true);
}

std::int64_t AchievementRecords::getDailyChallengeCount(const std::string& id) {
  return countOf(getDailyChallenge(id));
}

std::int64_t AchievementRecords::addDailyChallengeCount(const std::string& id,
                                                        std::int64_t amount,
                                                        std::optional<std::int64_t> max) {
  if (uses_.skipAchievement) return 0;
  // The count is read through getDailyChallenge(), so the day check comes before the amount is
  // added.
  std::int64_t count = getDailyChallengeCount(id) + amount;
  if (max && count > *max) count = *max;
  setDailyChallenge(id, Json{{kCount, count}});
  return count;
}

bool AchievementRecords::isDailyChallengeUnlocked(const std::string& id) {
  return flag(getDailyChallenge(id), kUnlocked);
}

// Unlike an achievement, a daily challenge is not reported to the network, so its text is queued
// at once.
void AchievementRecords::unlockDailyChallenge(const std::string& id) {
  if (uses_.skipAchievement) return;
  if (isDailyChallengeUnlocked(id)) return;
  popups_.push_back(L(kUnlockChallengeText) + ":" + getDailyChallengeTitleText(id));
  setDailyChallenge(id, Json{{kUnlocked, true}});
  if (uses_.lapseLogin) uses_.lapseLogin();
  playUnlockFx();
}

std::string AchievementRecords::getDailyChallengeTitleText(const std::string& id) const {
  return L("DailyChallengeName:" + id);
}

// --- rewards ---

std::string AchievementRecords::getRewardMessageCore(const Json& reward) const {
  // The first usable kind wins, in the order cash, item, entryBoost. A cash value that is not a
  // number falls through to the item, but an item with an unusable id ends the search with an
  // empty text.
  if (!reward.is_object()) return {};
  if (const auto cash = reward.find("cash"); cash != reward.end() && cash->is_number()) {
    return util::formatCash(cash->get<double>());
  }
  if (const auto item = reward.find("item"); item != reward.end()) {
    // An item is either an object with an id or the bare id itself; {"id": 12} and 12 both look up
    // "itemName:12".
    const Json& itemId = item->is_object() ? item->value("id", Json()) : *item;
    if (itemId.is_number_integer()) return L("itemName:" + std::to_string(itemId.get<std::int64_t>()));
    if (itemId.is_string()) return L("itemName:" + itemId.get<std::string>());
    return {};
  }
  if (reward.contains("entryBoost")) return "boost";
  return {};
}

std::string AchievementRecords::getAchievementRewardText(const Json& rewards) const {
  std::string text = L("AchievementReward");
  // Only the first reward is looked at, and only its cash is added; otherwise the text is the bare
  // heading.
  if (!rewards.is_array() || rewards.empty() || !rewards[0].is_object()) return text;
  const auto cash = rewards[0].find("cash");
  if (cash == rewards[0].end() || !cash->is_number()) return text;
  return text + util::formatCash(cash->get<double>());
}

std::string AchievementRecords::getDailyChallengeRewardText(const Json& rewards) const {
  const Json first = rewards.is_array() && !rewards.empty() ? rewards[0] : Json();
  return L("DailyChallengeReward") + getRewardMessageCore(first);
}

// Lists the records that are unlocked but not rewarded, each with its rewards and a finished
// message. Unsent records come first, and an id found there is not looked up among all the
// records: if the unsent one is already rewarded, an older unrewarded copy does not bring it back.
Json AchievementRecords::ungained(SaveField records, SaveField unsent, bool daily) const {
  Json list = Json::array();
  Json listed = Json::object();
  const auto consider = [&](const std::string& id, const Json& value) {
    // The logged-in wish shares these maps and is a plain boolean, so isRecord() keeps it out of
    // the list.
    if (!isRecord(value) || !flag(value, kUnlocked) || flag(value, kReward)) return;
    if (listed.contains(id)) return;
    const Json row = daily ? getChallengesMasterById(C::CHALLENGE::TYPES::DAILY, id)
                           : getAchievementMasterById(id);
    // A record whose id has no master row has no rewards to describe and is left out.
    if (!row.is_object()) return;
    const Json rewards = row.value("rewards", Json::array());
    const std::string core =
        getRewardMessageCore(rewards.is_array() && !rewards.empty() ? rewards[0] : Json());
    const std::string msg =
        daily ? L(kChallengeRewardMsg,
                  Json{{"reward", core}, {"challengeName", getDailyChallengeTitleText(id)}})
              : L(kAchievementRewardMsg,
                  Json{{"reward", core}, {"achievementName", getAchievementTitleText(id)}});
    // getAchievementRewards() reads `id` and `rewards` back from these entries, so the two must
    // keep the same shape.
    list.push_back(Json{{"id", id}, {"rewards", rewards}, {"msg", msg}});
    listed[id] = true;
  };
  const Json& changed = uses_.kept.get(unsent);
  if (changed.is_object()) {
    for (const auto& [id, value] : changed.items()) consider(id, value);
  }
  const Json& all = uses_.kept.get(records);
  if (all.is_object()) {
    for (const auto& [id, value] : all.items()) {
      if (changed.is_object() && changed.contains(id)) continue;
      consider(id, value);
    }
  }
  return list;
}

Json AchievementRecords::getUngainedAchivementRewards() const {
  return ungained(SaveField::Achievements, SaveField::DirtyAchievements, false);
}

Json AchievementRecords::getUngainedDailyChallengeRewards() const {
  return ungained(SaveField::DailyChallenges, SaveField::DirtyDailyChallenges, true);
}

// Takes entries shaped like those of ungained(). Each one is granted and then marked as rewarded,
// which keeps it out of later lists; the texts are shown together at the end. Entries without a
// text id are passed over and not counted in the result.
int AchievementRecords::getAchievementRewards(const Json& list) {
  if (uses_.skipAchievement || !list.is_array() || list.empty()) return 0;
  std::vector<std::string> texts;
  int granted = 0;
  for (const Json& entry : list) {
    if (!entry.is_object() || !entry.value("id", Json()).is_string()) continue;
    const std::string id = entry["id"].get<std::string>();
    const Json rewards = entry.value("rewards", Json::array());
    if (uses_.grantRewards) uses_.grantRewards(rewards);
    setAchievement(id, Json{{kReward, true}});
    texts.push_back(getAchievementTitleText(id) + " " + getAchievementRewardText(rewards));
    ++granted;
  }
  if (uses_.showRewardTexts) uses_.showRewardTexts(texts);
  return granted;
}

// --- the player record and the game network ---

void AchievementRecords::commitInto(Json& player) {
  if (!player.is_object()) return;
  const auto stats = player.find("stats");
  // A player record without a stats object is left untouched, and so are the saved maps.
  if (stats == player.end() || !stats->is_object()) return;
  Json& achievements = player["achievements"];
  if (!achievements.is_object()) achievements = Json::object();
  layOver(achievements, uses_.kept.get(SaveField::DirtyAchievements));
  // In the player record the daily challenges sit inside the achievements under their own key,
  // while the save keeps them in a separate field.
  Json& daily = achievements[std::string(kDailyChallengesKey)];
  if (!daily.is_object()) daily = Json::object();
  layOver(daily, uses_.kept.get(SaveField::DirtyDailyChallenges));
  // The key is erased from a copy, so the player record keeps its nested daily challenges while
  // the saved achievements do without them.
  Json own = achievements;
  own.erase(std::string(kDailyChallengesKey));
  uses_.kept.set(SaveField::Achievements, std::move(own));
  uses_.kept.set(SaveField::DailyChallenges, daily);
}

void AchievementRecords::replaceFrom(const Json& serverAchievements) {
  if (!serverAchievements.is_object()) return;
  Json own = serverAchievements;
  own.erase(std::string(kDailyChallengesKey));
  // The unsent records go on top of the server's, so local changes the server has not received
  // survive the replacement.
  layOver(own, uses_.kept.get(SaveField::DirtyAchievements));
  uses_.kept.set(SaveField::Achievements, std::move(own));
  const auto daily = serverAchievements.find(kDailyChallengesKey);
  // With no daily key from the server, the saved daily challenges stay as they are; a value there
  // that is not an object counts as empty.
  if (daily == serverAchievements.end()) return;
  Json days = objectOr(*daily);
  layOver(days, uses_.kept.get(SaveField::DirtyDailyChallenges));
  uses_.kept.set(SaveField::DailyChallenges, std::move(days));
}

void AchievementRecords::setGameNetworkLoggedIn(bool loggedIn) {
  const std::string key(kGameNetworkLoggedInKey);
  // The wish goes into the unsent map too, so commitInto() and replaceFrom() carry it along with
  // the changed records.
  for (const SaveField field : {SaveField::Achievements, SaveField::DirtyAchievements}) {
    Json map = objectOr(uses_.kept.get(field));
    map[key] = loggedIn;
    uses_.kept.set(field, std::move(map));
  }
}

bool AchievementRecords::gameNetworkLoggedInWish() const {
  const std::string key(kGameNetworkLoggedInKey);
  for (const SaveField field : {SaveField::Achievements, SaveField::DirtyAchievements}) {
    const Json& map = uses_.kept.get(field);
    // The first map that has the key decides, and any value other than true reads as false.
    if (map.is_object() && map.contains(key)) return map[key] == true;
  }
  return false;
}

void AchievementRecords::playUnlockFx() {
  // busy_ allows one popup at a time: a call made while one is up just returns, and the text waits
  // in the queue until that popup's callback comes back here.
  if (popups_.empty() || busy_) return;
  busy_ = true;
  std::string text = std::move(popups_.front());
  popups_.pop_front();
  // With nothing to show popups, this text is dropped and the call repeats until the queue is
  // empty.
  if (!uses_.showPopup) {
    busy_ = false;
    playUnlockFx();
    return;
  }
  // busy_ is already set and the text already off the queue, so the callback may run even before
  // showPopup returns.
  uses_.showPopup(text, [this] {
    busy_ = false;
    playUnlockFx();
  });
}

}  // namespace vostrel
