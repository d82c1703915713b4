// The combo a unit takes between its own turns, and its broken shields.
#include <algorithm>

#include "battle/units/character.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {

namespace {

constexpr double kComboStep = 0.05;    // each hit takes this off defence and speed
constexpr double kComboFloor = 0.5;    // from the tenth hit on
constexpr int kComboStunTurns = 1;

int numberAt(const platform::Json& record, std::string_view key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_number() ? it->get<int>() : 0;
}

}  // namespace

int Character::comboCount() const { return numberAt(s_.comboData, "count"); }

int Character::addComboCount() {
  const int count = comboCount() + 1;
  s_.comboData["count"] = count;
  return count;
}

void Character::clearCombo() {
  remove(Status::ComboStun);
  s_.comboData = platform::Json{{"count", 0}};
  platform::print("INFO", s_.charId, "reset combo");
}

void Character::applyCombo(int boost) {
  platform::Json& combo = s_.comboData;
  const int turn = s_.battleStats.totalActions;
  const auto was = combo.find("turn");
  // One boost per value of the unit's action count: later hits before its next action add none.
  if (was == combo.end() || !was->is_number() || was->get<int>() != turn) {
    combo["turn"] = turn;
    int n = 1;
    while (combo.contains(std::to_string(n))) ++n;
    combo[std::to_string(n)] = boost;
  }
  const int count = addComboCount();
  const double factor = std::max(kComboFloor, 1 - count * kComboStep);
  platform::print("INFO", "applyCombo", s_.charId, getDefense().number(), getSpeed().number());
  make(Status::ComboStun,
       {{"defenseFactor", factor}, {"speedFactor", factor}, {"duration", kComboStunTurns}});
  platform::print("INFO", "applyCombo", s_.charId, getDefense().number(), getSpeed().number());
}

void Character::breakShield(Completion done) {
  const int count = numberAt(getData(Status::BrokenShields) ? *getData(Status::BrokenShields)
                                                           : platform::Json::object(),
                             "count") +
                    1;
  make(Status::BrokenShields, {{"count", count}},
       [done](const std::optional<StatusChange>&) { done(); });
}

}  // namespace vostrel::battle
