#pragma once
// What the item files share: the entries' spec, their registration, the chained status
// removals and the explosive entry the grenades append.
#include <functional>
#include <string>
#include <vector>

#include "battle/skills/item_skills.hpp"

namespace vostrel::battle::skills::item {

// Every item entry's spec: target TARGET (or SELF), every filter open, conditions NONE.
SkillSpec itemSpec(int target = C::EFFECTS::TARGET::TARGET);
// The per-input tables of the grenades and smoke.
inline constexpr SkillSpec::InputTable kRangeTable{2, 3, 4};
inline constexpr SkillSpec::InputTable kDamageTable{100, 150, 200};
inline constexpr SkillSpec::InputTable kSmokeTable{2, 4, 8};
inline constexpr SkillSpec::InputTable kWaveTable{1, 2, 3};

using ItemApply = std::function<void(UnitPresenter& presenter, SkillCall& call, Completion done)>;
// Registers the entry once, its apply drawing through the services' presenter.
void registerItem(SkillTable& table, const ItemSkillServices& services, int id,
                  const SkillSpec& spec, ItemApply apply);

// Removes the statuses one after the other, each once the previous removal is done; those the
// unit lacks are passed over.
void removeEach(Character& unit, std::vector<Status> statuses, Completion done);
// Makes the statuses one after the other with the same options; refusals are passed over.
void makeEach(Character& unit, std::vector<Status> statuses, const platform::Json& options,
              Completion done);

// A message floated over the unit; `next` once it has gone.
void say(UnitPresenter& presenter, const Character& unit, std::string text, std::string color,
         Completion next);

// The entry that makes `target` explode at the chosen cell with the item's damage.
DamageEntry explosiveOn(Character& target, double damage);

inline constexpr const char* kGreen = "green";
inline constexpr const char* kRed = "red";
inline constexpr const char* kOrange = "orange";

}  // namespace vostrel::battle::skills::item
