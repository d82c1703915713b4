/*
 * Walks one fixed table of fields, asks the parts of the game for each value and builds a JSON
 * object keyed by field name. The table supplies both the gathering order and the names, and a
 * compile-time check ties it to the enum, so a field's number doubles as its index. Reading back
 * uses the same names as writing, so renaming an entry makes values stored under the old key read
 * as absent.
 */
#include "model/save_state.hpp"

#include "platform/log.hpp"

namespace vostrel {
namespace {

using platform::Json;

struct FieldEntry {
  SaveField field;
  std::string_view name;
};

constexpr std::array<FieldEntry, kSaveFieldCount> kFields = {{
    {SaveField::ClientVersion, "clientVersion"},
    {SaveField::Player, "player"},
    {SaveField::MissionState, "missionState"},
    {SaveField::AbSettings, "abSettings"},
    {SaveField::Settings, "settings"},
    {SaveField::Tutorial, "tutorial"},
    {SaveField::DirtyTutorial, "dirtyTutorial"},
    {SaveField::Achievements, "achievements"},
    {SaveField::DirtyAchievements, "dirtyAchievements"},
    {SaveField::DailyChallenges, "dailyChallenges"},
    {SaveField::DirtyDailyChallenges, "dirtyDailyChallenges"},
    {SaveField::DirtyProgress, "dirtyProgress"},
    {SaveField::DirtyUnconsumed, "dirtyUnconsumed"},
    {SaveField::Notifications, "notifications"},
    {SaveField::Tasks, "tasks"},
    {SaveField::Geo, "geo"},
    {SaveField::Weather, "weather"},
    {SaveField::WeatherTimeStamp, "weatherTimeStamp"},
    {SaveField::Messages, "messages"},
    {SaveField::News, "news"},
    {SaveField::NewsTopLast, "newsTopLast"},
    {SaveField::FoundTape, "foundTape"},
    {SaveField::DownloadComplete, "downloadComplete"},
}};

constexpr std::array<SaveField, kSaveFieldCount> fieldOrder() {
  std::array<SaveField, kSaveFieldCount> order{};
  for (std::size_t i = 0; i < kFields.size(); ++i) order[i] = kFields[i].field;
  return order;
}
constexpr std::array<SaveField, kSaveFieldCount> kOrder = fieldOrder();

// saveFieldName looks a field up by its number.
constexpr bool numberedInOrder() {
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    if (static_cast<std::size_t>(kFields[i].field) != i) return false;
  }
  return true;
}
// Stops the build when the table and the enum fall out of step. A forgotten row is caught too:
// with 22 rows the last entry would be zero-filled, and its field number 0 would not match index
// 22.
static_assert(numberedInOrder());

// Without these two the saved game would not be the one played.
bool isEssential(SaveField field) {
  return field == SaveField::Player || field == SaveField::MissionState;
}

// The first owner in the span wins, and null entries are skipped.
const SaveStatePart* ownerOf(std::span<const SaveStatePart* const> parts, SaveField field) {
  for (const SaveStatePart* part : parts) {
    if (part && part->ownsField(field)) return part;
  }
  return nullptr;
}

}  // namespace

std::span<const SaveField, kSaveFieldCount> saveFields() { return kOrder; }

std::string_view saveFieldName(SaveField field) {
  return kFields[static_cast<std::size_t>(field)].name;
}

std::variant<Json, SaveStateFailure> gatherSaveState(std::span<const SaveStatePart* const> parts) {
  Json state = Json::object();
  for (const SaveField field : kOrder) {
    const SaveStatePart* owner = ownerOf(parts, field);
    if (!owner) continue;
    Json value = owner->saveField(field);
    // As a plain-data copy has it: false at the top of a field is no value.
    if (value.is_null() || value == false) continue;
    if (const auto reason = platform::unencodableReason(value)) {
      // Returning here drops everything gathered so far, so no partial record reaches the caller.
      if (isEssential(field)) return SaveStateFailure{field, *reason};
      platform::print("ERROR", "Game", "save state: left out", saveFieldName(field), *reason);
      continue;
    }
    state[std::string(saveFieldName(field))] = std::move(value);
  }
  return state;
}

// The reference points into the given record or at a shared static null, so the record must
// outlive it. A record that is not an object reads as having no fields.
const Json& savedField(const Json& state, SaveField field) {
  static const Json kAbsent;
  if (!state.is_object()) return kAbsent;
  const auto it = state.find(std::string(saveFieldName(field)));
  return it == state.end() ? kAbsent : *it;
}

}  // namespace vostrel
