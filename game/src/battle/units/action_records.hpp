#pragma once
// The records of one action: skill references, the attack mini-game's result, the action the
// player's flow or the AI hands the controller, and the fields a unit's prepare operation
// returns for the controller to merge into the action's results.
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/json.hpp"

namespace vostrel::battle {

class Character;

struct SkillRef {
  int id = 0;
  std::optional<int> rank;
  std::optional<int> streak;
  platform::Json input;  // null when the skill takes none
  bool applied = false;
  // A copy of one of the unit's skill templates brings its other fields (name, values, ...).
  platform::Json fields = platform::Json::object();

  static SkillRef of(int id) {
    SkillRef r;
    r.id = id;
    return r;
  }
  bool operator==(const SkillRef&) const = default;
  // An id of 0 with nothing else names no skill: the pipeline passes over it.
  bool empty() const { return id == 0 && fields.empty(); }
};

struct MinigameResults {
  bool isMiss = false;
  bool isTimesUp = false;
  bool isExcellent = false;
  int remainTime = 0;  // ms
  int teamSync = 0;
  std::map<int, int> touchResults;  // boost kind 1..4 -> bonus
  int touchScore = 0;
  std::vector<SkillRef> skillComboUsed;  // in order of use
};

// What an assist or attack menu answers when an interaction was chosen.
struct InteractResults {
  int interaction = 0;  // C::SKILLS::PUSH ... USE
};

struct ActionInfo {
  std::string action;  // "skip", "focus", "assist", "attack", "interact", "item", "none", ...
  Character* source = nullptr;
  Character* target = nullptr;
  std::variant<std::monostate, MinigameResults, InteractResults> results;
  std::optional<int> itemId;
  std::optional<SkillRef> skill;
  bool ai = false;
  std::optional<int> speedK, attackK, defenseK;
  std::optional<int> bonusBoost;
  // Set when the play log took the action: the ids it logged. An action is logged once.
  struct LoggedIds {
    int source = 0;
    std::optional<int> target;
  };
  std::optional<LoggedIds> logged;
};

// The fields a prepare operation sets; the controller copies the present ones over the
// action's results (a given effectsList replaces the one there).
struct ActionPatch {
  std::optional<std::vector<SkillRef>> effectsList;
  std::optional<bool> isMiss;
  std::optional<int> attackBonus, healBonus, speedBonus, defenseBonus;
  std::optional<int> teamSync;
  std::optional<platform::Json> item;
};

}  // namespace vostrel::battle
