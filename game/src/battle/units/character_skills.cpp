// The unit's skills and abilities: its attack skills, its leader skill, its tactical, innate
// and gear abilities, as the pipeline, the menus and the AI take them.
#include "battle/units/character.hpp"

namespace vostrel::battle {

namespace {

constexpr int kHeroAttackSkills = 3;
constexpr int kAttackSkills = 5;

// An id must be a number above 0, so an entry with id 0 or a text id counts as an empty slot.
bool namesSkill(const platform::Json& t) {
  if (!t.is_object() || t.empty()) return false;
  const auto id = t.find("id");
  return id != t.end() && id->is_number() && id->get<double>() > 0;
}

}  // namespace

// The pointers lead into s_.skillInfo, so they hold only while that JSON stays unchanged. Slots
// are the keys "1" to "3" for a hero and "1" to "5" otherwise, and isHero goes by the current
// team, lent or not. Missing slots are skipped: with only "1" and "3" filled, the second entry is
// slot 3.
std::vector<const platform::Json*> Character::getAttackSkills() const {
  std::vector<const platform::Json*> out;
  if (!canSkill() || !s_.skillInfo.is_object()) return out;
  const int count = isHero() ? kHeroAttackSkills : kAttackSkills;
  for (int n = 1; n <= count; ++n) {
    const auto it = s_.skillInfo.find(std::to_string(n));
    if (it != s_.skillInfo.end()) out.push_back(&*it);
  }
  return out;
}

std::optional<platform::Json> Character::abilityIn(std::string_view slot) const {
  if (!canSkill() || !s_.skillInfo.is_object()) return std::nullopt;
  const auto it = s_.skillInfo.find(slot);
  if (it == s_.skillInfo.end() || !namesSkill(*it)) return std::nullopt;
  return *it;
}

std::optional<platform::Json> Character::getLeaderSkill() const { return abilityIn("leader"); }
std::optional<platform::Json> Character::getAssistAbility() const {
  return abilityIn("assistAbility");
}
std::optional<platform::Json> Character::getFocusAbility() const {
  return abilityIn("focusAbility");
}
std::optional<platform::Json> Character::getMoveAbility() const { return abilityIn("moveAbility"); }
std::optional<platform::Json> Character::getReactiveAbility() const {
  return abilityIn("reactiveAbility");
}

// Unlike abilityIn, this asks neither canSkill nor for a valid id, and gives an empty object
// rather than nullopt when nothing is stored.
platform::Json Character::getDefaultAbility() const {
  if (!s_.skillInfo.is_object()) return platform::Json::object();
  const auto it = s_.skillInfo.find("defaultAbility");
  return it != s_.skillInfo.end() ? *it : platform::Json::object();
}

std::vector<platform::Json> Character::getGearAbility() const {
  std::vector<platform::Json> out;
  // Clamped before the cast, because a negative count such as -1 would turn into a huge unsigned
  // number and open every slot.
  const std::size_t usable = static_cast<std::size_t>(std::max(0, s_.openSlots));
  for (std::size_t slot = 0; slot < usable && slot < s_.items.size(); ++slot) {
    const UnitItem& item = s_.items[slot];
    if (item.id == 0) continue;
    const auto ability = item.fields.find("defaultAbility");
    if (ability == item.fields.end() || !namesSkill(*ability)) continue;
    platform::Json ref{{"id", (*ability)["id"]}};
    // A missing input is written as null, so the key is present in each reference.
    ref["input"] = ability->contains("input") ? (*ability)["input"] : platform::Json();
    out.push_back(std::move(ref));
  }
  return out;
}

}  // namespace vostrel::battle
