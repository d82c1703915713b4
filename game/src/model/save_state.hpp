#pragma once
// The save state: the one record in which everything that must outlive the process is
// gathered, stored by the application under "saveState" and read back at the next start.
//
// Its 23 fields are gathered in a fixed order, each from the part of the game that owns it.
// A value "copies" when JSON gives it back as it is (platform::unencodableReason): the player
// record and the mission state must, or nothing is saved at all, since a state without them
// would restore a different game; any other field that does not copy is left out alone, and
// its owner starts empty from it.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/json.hpp"

namespace vostrel {

// In the order they are gathered.
enum class SaveField {
  ClientVersion,
  Player,
  MissionState,
  AbSettings,
  Settings,
  Tutorial,
  DirtyTutorial,
  Achievements,
  DirtyAchievements,
  DailyChallenges,
  DirtyDailyChallenges,
  DirtyProgress,
  DirtyUnconsumed,
  Notifications,
  Tasks,
  Geo,
  Weather,
  WeatherTimeStamp,
  Messages,
  News,
  NewsTopLast,
  FoundTape,
  DownloadComplete,
};

inline constexpr std::size_t kSaveFieldCount = 23;

// Every field, in gathering order.
std::span<const SaveField, kSaveFieldCount> saveFields();
// The field's key in the record ("clientVersion", "dirtyTutorial", ...).
std::string_view saveFieldName(SaveField field);

// A part of the game that writes some fields into the save state and restores them from it.
class SaveStatePart {
 public:
  virtual ~SaveStatePart() = default;
  // Whether this part writes the field.
  virtual bool ownsField(SaveField field) const = 0;
  // The field's value; null for none (the field is then absent).
  virtual platform::Json saveField(SaveField field) const = 0;
};

// Why nothing was gathered: the player record or the mission state does not copy.
struct SaveStateFailure {
  SaveField field;
  std::string reason;
};

// The record, each field asked of the first part that owns it, in order. A field no part owns,
// or whose value is null or false, is absent. "ERROR" is logged for each field left out.
std::variant<platform::Json, SaveStateFailure> gatherSaveState(
    std::span<const SaveStatePart* const> parts);

// The field's value in a stored record; null when it is absent.
const platform::Json& savedField(const platform::Json& state, SaveField field);

}  // namespace vostrel
