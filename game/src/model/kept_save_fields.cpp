/*
 * Holds one JSON value per save field in an array indexed by the field's number. restore fills the
 * places listed in kFields, get reads them and set replaces them; the places of other fields stay
 * null.
 */
#include "model/kept_save_fields.hpp"

#include <algorithm>
#include <string>

namespace vostrel {
namespace {

// Lives as long as the program, so get and unsentProgress can return a reference to it when they
// have no value.
const platform::Json kAbsent;

std::size_t slot(SaveField field) { return static_cast<std::size_t>(field); }

// What a field starts as when the stored record lacks it: the maps and lists start empty, the
// rest (the battle and the tape) absent.
platform::Json emptyValue(SaveField field) {
  switch (field) {
    case SaveField::Achievements:
    case SaveField::DirtyAchievements:
    case SaveField::DailyChallenges:
    case SaveField::DirtyDailyChallenges:
    case SaveField::DirtyProgress:
    case SaveField::DirtyUnconsumed:
      return platform::Json::object();
    case SaveField::Messages:
      return platform::Json::array();
    default:
      return platform::Json();
  }
}

}  // namespace

bool KeptSaveFields::ownsField(SaveField field) const {
  return std::ranges::find(kFields, field) != kFields.end();
}

void KeptSaveFields::restore(const platform::Json& state, bool dropMission) {
  for (const SaveField field : kFields) {
    const platform::Json& saved = savedField(state, field);
    // A stored null counts as missing, so an owner of a map field finds {} instead.
    values_[slot(field)] = saved.is_null() ? emptyValue(field) : saved;
  }
  // Must follow the loop, which has just put the saved battle back.
  if (dropMission) values_[slot(SaveField::MissionState)] = nullptr;
}

const platform::Json& KeptSaveFields::get(SaveField field) const {
  return ownsField(field) ? values_[slot(field)] : kAbsent;
}

void KeptSaveFields::set(SaveField field, platform::Json value) {
  if (ownsField(field)) values_[slot(field)] = std::move(value);
}

const platform::Json& KeptSaveFields::unsentProgress(std::string_view sid) const {
  const platform::Json& progress = values_[slot(SaveField::DirtyProgress)];
  // restore accepts values of any shape, so the key is looked up only in an object.
  if (!progress.is_object()) return kAbsent;
  const auto it = progress.find(std::string(sid));
  return it == progress.end() ? kAbsent : *it;
}

}  // namespace vostrel
