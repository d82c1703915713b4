/*
 * Decides what the player may play from the game-data tables, the player record and the unsent
 * progress records. A finished play goes into the kept dirtyProgress field, where getProgress
 * looks first, so cleared marks and cool-downs count before the player record has them. One test
 * joins items, key, previous mission, cool-down and weekday, and both the arc list and the general
 * entry filter rest on it. Event windows are a separate test that callers make themselves.
 */
#include "model/mission_progress.hpp"

#include "util/util_tables.hpp"

namespace vostrel {
namespace {

using platform::Json;

bool isSet(const Json& value) { return !value.is_null() && value != false; }

// A number field; nothing when absent or not a number.
std::optional<double> numberOf(const Json& record, std::string_view key) {
  const Json& value = util::member(record, key);
  if (!value.is_number()) return std::nullopt;
  return value.get<double>();
}

// A missing or non-numeric count reads as 0, so its first increment gives 1.
std::int64_t countOf(const Json& record, std::string_view key) {
  const auto value = numberOf(record, key);
  return value ? static_cast<std::int64_t>(*value) : 0;
}

constexpr std::int64_t kMsPerSecond = 1000;
constexpr int kWeekdays = 7;
constexpr int kHeroIdFactor = 10;  // a shop arc's hero is character id x 10
constexpr const char* kKeyRefused = "key refused";  // the server holds no such key for the player

}  // namespace

// Brings ids to one form for comparison and lookup: "7", 7 and 7.0 all give "7". A fraction is cut
// off.
std::string sidText(const Json& sid) {
  if (sid.is_string()) return sid.get<std::string>();
  if (sid.is_number_integer()) return std::to_string(sid.get<std::int64_t>());
  if (sid.is_number()) return std::to_string(static_cast<std::int64_t>(sid.get<double>()));
  return "";
}

Json MissionProgress::getProgress(std::string_view sid) const {
  // An unsent record hides the stored one whole; the two are not merged. This works because
  // updateMissionsProgress starts from the record returned here, so an unsent record already
  // carries the earlier counts.
  const Json& unsent = uses_.kept.unsentProgress(sid);
  if (!unsent.is_null()) return unsent;
  return util::member(util::member(util::member(uses_.player.player(), "progress"), "m"), sid);
}

std::optional<std::int64_t> MissionProgress::getMissionLastTime(std::string_view sid) const {
  const auto last = numberOf(getProgress(sid), "l");
  if (!last) return std::nullopt;
  return static_cast<std::int64_t>(*last);
}

bool MissionProgress::isMissionCleared(std::string_view sid) const {
  return isSet(util::member(getProgress(sid), "i"));
}

void MissionProgress::updateMissionsProgress(std::string_view sidIn, bool successful, bool perfect) {
  const std::string sid(sidIn);
  const std::int64_t t = uses_.now();
  // Read before the record changes, since it decides between first success and replay, and between
  // "stuck" and "fail". Two failures followed by a success leave c 1, p 0, f 0 and no s, because
  // each attempt before the first success starts from zeros. Once cleared, c 2 and p 1 become c 3
  // and p 2 after a perfect replay, and i stays.
  const bool cleared = isMissionCleared(sid);
  Json record = getProgress(sid);
  // Before the first success a record tells only of the latest attempt.
  if (!cleared || !record.is_object()) record = Json{{"c", 0}, {"p", 0}, {"f", 0}};
  const std::string prefix = "mission:" + sid;
  if (successful) {
    record["c"] = countOf(record, "c") + 1;
    if (!cleared) {
      uses_.logDesign(prefix + ":first");
      record["i"] = t;
    } else {
      uses_.logDesign(prefix + ":replay");
    }
    if (perfect) {
      record["p"] = countOf(record, "p") + 1;
      uses_.logDesign(prefix + ":perfect");
    }
  } else {
    record["f"] = countOf(record, "f") + 1;
    if (!cleared) {
      uses_.logDesign(prefix + ":stuck");
      record["s"] = t;
    } else {
      uses_.logDesign(prefix + ":fail");
    }
  }
  // Set on success and failure alike, so a lost play also restarts the mission's cool-down.
  record["l"] = t;
  // Only this sid's entry in the map is replaced, so unsent records of other missions stay. The
  // map is set back before the save is asked for.
  Json dirty = uses_.kept.get(SaveField::DirtyProgress);
  if (!dirty.is_object()) dirty = Json::object();
  dirty[sid] = std::move(record);
  uses_.kept.set(SaveField::DirtyProgress, std::move(dirty));
  uses_.save();
}

// True means the cool-down is over, or that there is none to wait for: never played, or no numeric
// coolDown. With l at 10000 and coolDown 5000 it is false at 14999 and true from 15000 on.
bool MissionProgress::isMissionCooldown(const Json& entry) const {
  const auto last = getMissionLastTime(sidText(util::member(entry, "sid")));
  const auto coolDown = numberOf(entry, "coolDown");
  if (!last || !coolDown) return true;
  return !(static_cast<double>(uses_.now()) < static_cast<double>(*last) + *coolDown);
}

// The list starts with Sunday, so [0, 1, 1, 1, 1, 1, 1] closes Sundays only. Just a numeric 0
// closes a day; a missing or empty list, or one too short to reach today, leaves it open.
bool MissionProgress::isDayOk(const Json& entry) const {
  const Json& days = util::member(entry, "days");
  if (!days.is_array() || days.empty()) return true;
  const int weekday = uses_.localWeekday(uses_.now());  // 1 = Sunday
  if (weekday < 1 || weekday > kWeekdays) return true;
  const auto index = static_cast<std::size_t>(weekday - 1);
  if (index >= days.size()) return true;
  return !(days[index].is_number() && days[index].get<double>() == 0);
}

bool MissionProgress::isEventOpen(const Json& event, std::optional<std::int64_t> ms) const {
  // The tables give start and stop in seconds while the clock runs in ms. The division keeps
  // fractions and both ends are inclusive: with stop 100 the event is open at 100000 ms and closed
  // at 100001 ms. A missing bound leaves that side unlimited.
  const double seconds = static_cast<double>(time(ms)) / kMsPerSecond;
  const auto start = numberOf(event, "start");
  const auto stop = numberOf(event, "stop");
  if (start && seconds < *start) return false;
  if (stop && seconds > *stop) return false;
  return true;
}

Json MissionProgress::getEvents(std::optional<std::int64_t> ms) const {
  Json open = Json::array();
  const Json events = uses_.table("events");
  if (!events.is_array() && !events.is_object()) return open;
  for (const Json& event : events)
    if (isEventOpen(event, ms)) open.push_back(event);
  return open;
}

// An entry without an eventId has no window and passes. One whose event is not in the table fails,
// just as when the event is closed.
bool MissionProgress::isMissionTimeframeOk(const Json& entry, std::optional<std::int64_t> ms) const {
  const Json& eventId = util::member(entry, "eventId");
  if (!isSet(eventId)) return true;
  const std::string wanted = sidText(eventId);
  for (const Json& event : getEvents(ms))
    if (sidText(util::member(event, "sid")) == wanted) return true;
  return false;
}

bool MissionProgress::hasMissionKey(std::string_view key) const {
  const Json& keys = util::member(util::member(uses_.player.player(), "progress"), "keys");
  return isSet(util::member(keys, key));
}

void MissionProgress::storeMissionKey(const std::string& key) {
  // Storing a key that is already held writes the same 1 again, so repeated grants do no harm.
  uses_.player.edit([&](Json& record) { record["progress"]["keys"][key] = 1; });
}

// For a held key onComplete runs before this method returns, with no request sent; otherwise it
// runs from the reply, which uses this object, so the object has to live until then.
void MissionProgress::addMissionKey(const std::string& key, Done onComplete) {
  if (hasMissionKey(key)) {
    if (onComplete) onComplete("");
    return;
  }
  uses_.request("user", "unlockKey", Json{{"key", key}},
                [this, key, onComplete = std::move(onComplete)](const std::string& sent,
                                                                const Json& result) {
                  // The server answers a key it does not hold for the player without a
                  // result: that is a refusal, not a key to keep.
                  const std::string err =
                      !sent.empty() ? sent : (result.is_null() ? kKeyRefused : "");
                  if (err.empty()) {
                    uses_.logDesign("keys:add:" + key);
                    // Stored before onComplete runs, so the callback already finds the key held.
                    storeMissionKey(key);
                  }
                  if (onComplete) onComplete(err);
                });
}

// A condition the entry does not state counts as met, and all stated ones must hold. A key or
// coolDown of 0 states none. The entry's eventId is not looked at here; isMissionTimeframeOk
// covers it.
bool MissionProgress::fulfillsDependencyGraph(const Json& e) const {
  const Json& itemIds = util::member(e, "requiredItemIds");
  if (itemIds.is_array() && !itemIds.empty()) {
    std::vector<int> ids;
    for (const Json& id : itemIds)
      if (id.is_number()) ids.push_back(id.get<int>());
    if (!uses_.hasItems(ids)) return false;
  }
  const auto key = numberOf(e, "key");
  if (key && *key > 0 && !hasMissionKey(sidText(util::member(e, "key")))) return false;
  const std::string prev = sidText(util::member(e, "prevMission"));
  if (!prev.empty() && !isMissionCleared(prev)) return false;
  const auto coolDown = numberOf(e, "coolDown");
  if (coolDown && *coolDown > 0 && !isMissionCooldown(e)) return false;
  if (!isDayOk(e)) return false;
  return true;
}

Json MissionProgress::filterGraphEntries(const Json& entries) const {
  Json open = Json::array();
  if (!entries.is_array()) return open;
  for (const Json& entry : entries)
    if (fulfillsDependencyGraph(entry)) open.push_back(entry);
  return open;
}

// Gives copies of the arcs with `missions` and `hasNew` added. An arc is left out when its key is
// not held or when none of its missions is open.
Json MissionProgress::getArcMissionList() const {
  Json list = Json::array();
  const Json arcs = uses_.table("arcs");
  const Json missions = uses_.table("missions");
  if (!arcs.is_array()) return list;
  for (const Json& arc : arcs) {
    if (!uses_.devBuild && isSet(util::member(arc, "isDev"))) continue;
    const Json& arcKey = util::member(arc, "key");
    if (isSet(arcKey) && !hasMissionKey(sidText(arcKey))) continue;
    Json out = arc;
    out["hasNew"] = false;
    out["missions"] = Json::array();
    if (missions.is_array()) {
      // Walks the table backwards, so missions from later rows come first within their arc.
      for (auto it = missions.rbegin(); it != missions.rend(); ++it) {
        if (util::member(*it, "arc") != util::member(arc, "id") || !fulfillsDependencyGraph(*it)) continue;
        Json entry;
        if (uses_.extend) {
          entry = uses_.extend(*it);
        } else {
          entry = *it;
          const std::string lastSid = sidText(util::member(*it, "lastSid"));
          // With sid 12 and lastSid 14 the entry stays new until 14 is cleared, even when 12
          // already is. Without a lastSid its own sid decides.
          entry["new"] = !isMissionCleared(lastSid.empty() ? sidText(util::member(*it, "sid")) : lastSid);
        }
        if (isSet(util::member(entry, "new"))) out["hasNew"] = true;
        out["missions"].push_back(std::move(entry));
      }
    }
    if (!out["missions"].empty()) list.push_back(std::move(out));
  }
  return list;
}

Json MissionProgress::getSalesArcList() const {
  Json list = Json::array();
  const Json shop = uses_.table("missionShop");
  if (!shop.is_array()) return list;
  for (const Json& entry : shop) {
    if (!isSet(util::member(entry, "isReleased"))) continue;
    const auto id = numberOf(entry, "id");
    if (!id) continue;
    // Arc 12 is no longer for sale once the player owns hero 120 or holds the key "12".
    const auto arcId = static_cast<int>(*id);
    if (uses_.ownsCharacter(arcId * kHeroIdFactor)) continue;
    if (hasMissionKey(std::to_string(arcId))) continue;
    list.push_back(entry);
  }
  return list;
}

}  // namespace vostrel
