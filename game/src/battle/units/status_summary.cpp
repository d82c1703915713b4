// The status panel's summary of a unit's statuses.
#include <algorithm>
#include <array>

#include "battle/units/character.hpp"
#include "util/xstring.hpp"

namespace vostrel::battle {

namespace {

using Record = StatusMap::Record;

// Bookkeeping the panel does not show; the kinds are shown apart.
constexpr std::array<Status, 19> kHidden{
    Status::Human,         Status::Undead,   Status::Artificial,  Status::Object,
    Status::Illusion,      Status::AttackBonus, Status::Assisted, Status::NoAssist,
    Status::Focused,       Status::ComboStun, Status::BrokenShields, Status::Revived,
    Status::Moved,         Status::Retire,   Status::Escape,      Status::ExtraDamage,
    Status::Door,          Status::Open,     Status::Activate};

std::optional<std::string> textField(const Record& record, std::string_view key) {
  const auto it = record.find(key);
  if (it == record.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// The turns left, or true for a status without a count.
platform::Json turnsLeft(const Record& record) {
  const auto it = record.find("duration");
  if (it == record.end() || !it->is_number()) return true;
  return *it;
}

bool isInherent(const Record& record) {
  const auto it = record.find("inherent");
  return it != record.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

StatusInfo Character::getStatusEffectsInfo() const {
  StatusInfo info;
  info.kind = {is(Status::Human), is(Status::Undead), is(Status::Artificial)};
  s_.statusEffects.forEach([&](StatusKey key, const Record& record) {
    if (std::find(kHidden.begin(), kHidden.end(), key.status) != kHidden.end()) return;
    if (key.status == Status::Delta) {
      if (const auto name = textField(record, "name")) info.temp[*name] = turnsLeft(record);
      return;
    }
    const std::string shown =
        xstring::splitCamelCase(textField(record, "name").value_or(key.name()));
    // A name with no word in it ("KO") would show as a blank line.
    if (shown.empty()) return;
    if (isInherent(record)) {
      info.inherent[shown] = true;
    } else if (shown == "Delay") {
      const auto effects = record.find("effects");
      if (effects == record.end() || !effects->is_array()) return;
      for (const Record& entry : *effects) {
        if (!entry.is_object()) continue;
        for (const auto& item : entry.items()) {
          info.temp["Delay " + xstring::splitCamelCase(item.key())] = turnsLeft(record);
        }
      }
    } else {
      info.temp[shown] = turnsLeft(record);
    }
  });
  return info;
}

}  // namespace vostrel::battle
