#pragma once
// The missions a player may play: the per-mission progress records (unsent ones first), the
// mission keys, the event windows, the one rule that opens a mission entry (the dependency
// graph) and the two mission lists, the story arcs with their open missions and the arcs the
// mission shop still sells.
//
// Progress record (progress.m of the player record, by sid): c successes, p perfect
// successes, f failures, i the first success's time (set: cleared), s the latest failure
// before it, l the latest play; times on the game clock, in ms.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/kept_save_fields.hpp"
#include "model/player_record.hpp"
#include "model/server_request.hpp"
#include "platform/json.hpp"

namespace vostrel {

struct MissionProgressUses {
  PlayerRecord& player;
  KeptSaveFields& kept;  // the unsent progress records live in its dirtyProgress field
  std::function<std::int64_t()> now;                    // the game clock, ms
  std::function<int(std::int64_t ms)> localWeekday;     // 1 = Sunday ... 7 = Saturday
  std::function<void(const std::string& event)> logDesign;
  std::function<void()> save;
  std::function<bool(const std::vector<int>& itemIds)> hasItems;
  std::function<bool(int charId)> ownsCharacter;
  // A game-data table (events, arcs, missions, missionShop); null when missing.
  std::function<platform::Json(std::string_view table)> table;
  ServerRequest request;
  // Completes an arc's mission entry for the list; without it the entry gets only `new`.
  std::function<platform::Json(const platform::Json& entry)> extend{};
  bool devBuild = false;  // arcs marked isDev show
};

class MissionProgress {
 public:
  using Done = std::function<void(const std::string& err)>;

  explicit MissionProgress(MissionProgressUses uses) : uses_(std::move(uses)) {}

  // Records one finished play and saves the game.
  void updateMissionsProgress(std::string_view sid, bool successful, bool perfect);
  // The unsent record when there is one, else the stored one; null when neither.
  platform::Json getProgress(std::string_view sid) const;
  std::optional<std::int64_t> getMissionLastTime(std::string_view sid) const;
  bool isMissionCleared(std::string_view sid) const;

  // True when the mission may be played as far as its cool-down goes.
  bool isMissionCooldown(const platform::Json& entry) const;
  // False when the entry's `days` closes today's local weekday.
  bool isDayOk(const platform::Json& entry) const;

  // The events open at that time (ms, default now), in table order.
  platform::Json getEvents(std::optional<std::int64_t> ms = std::nullopt) const;
  bool isEventOpen(const platform::Json& event, std::optional<std::int64_t> ms = std::nullopt) const;
  bool isMissionTimeframeOk(const platform::Json& entry,
                            std::optional<std::int64_t> ms = std::nullopt) const;

  bool hasMissionKey(std::string_view key) const;
  // A held key completes at once; else the server grants it ("user" "unlockKey").
  void addMissionKey(const std::string& key, Done onComplete);
  // Stores a key granted some other way (a reward, a purchase).
  void storeMissionKey(const std::string& key);

  bool fulfillsDependencyGraph(const platform::Json& entry) const;
  platform::Json filterGraphEntries(const platform::Json& entries) const;
  platform::Json getArcMissionList() const;
  platform::Json getSalesArcList() const;

 private:
  std::int64_t time(std::optional<std::int64_t> ms) const { return ms ? *ms : uses_.now(); }

  MissionProgressUses uses_;
};

// The sid of a mission entry as text (sids come as numbers too); "" without one.
std::string sidText(const platform::Json& sid);

}  // namespace vostrel
