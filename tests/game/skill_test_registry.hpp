/*
 * Tests fill the map through add, and code holding the base interface reads it back through find,
 * which answers null for an id that was never added.
 */
#pragma once
// A skill registry of hand-written test skills, keyed by id.
#include <map>

#include "battle/units/skill_registry.hpp"

namespace vostrel::testing {

class TestSkillRegistry : public battle::SkillRegistry {
 public:
  const battle::SkillEntry* find(int id) const override {
    const auto it = entries.find(id);
    return it != entries.end() ? &it->second : nullptr;
  }
  // Adding an id again overwrites its entry in place, so pointers from find stay valid.
  battle::SkillEntry& add(int id, platform::Json spec, decltype(battle::SkillEntry::apply) apply) {
    battle::SkillEntry& e = entries[id];
    e.spec = std::move(spec);
    e.apply = std::move(apply);
    return e;
  }
  std::map<int, battle::SkillEntry> entries;
};

}  // namespace vostrel::testing
