#pragma once
// Firing the entries of the basic family on a drawn board: the family table, and one call of
// an entry's apply with its spec as the effect.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/skills/basic_skills.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {

struct BasicSkillBench {
  explicit BasicSkillBench(const std::vector<std::string>& rows) : world(rows) {}

  // Runs the entry with `target` as the action's target; returns how often it completed once
  // the display settled.
  int fire(int id, Character& source, Character* target) {
    platform::Json record = table.at(id).spec;
    record["id"] = id;
    record["name"] = "skill " + std::to_string(id);
    battle::Effect effect = battle::Effect::fromRecord(record);
    std::vector<Character*> list;
    if (target) list.push_back(target);
    int completions = 0;
    battle::SkillCall call{source, target, list, effect, results};
    table.at(id).apply(call, [&completions] { ++completions; });
    world.settle();
    return completions;
  }

  bool shown(const std::string& line) const {
    const auto& calls = world.presenter.calls;
    return std::find(calls.begin(), calls.end(), line) != calls.end();
  }
  // The presenter's lines that start with `word`, in order.
  std::vector<std::string> linesOf(const std::string& word) const {
    std::vector<std::string> out;
    for (const std::string& line : world.presenter.calls) {
      if (line.rfind(word + " ", 0) == 0) out.push_back(line);
    }
    return out;
  }

  UnitWorld world;
  battle::skills::SkillTable table = battle::skills::basicSkills({world.presenter});
  battle::ActionResults results;
};

}  // namespace vostrel::testing
