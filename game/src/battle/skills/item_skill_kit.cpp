/*
 * Turns an item's input into table values, wraps item functions as skill entries and runs status
 * changes in sequence. inputValue relies on itemInput for a row from 1 to 3 and falls back to 0
 * when the table cannot supply it. registerItem binds the presenter into the stored entry, so an
 * item function receives it with each call. The chained helpers pass an index along from callback
 * to callback and call done after the last status.
 */
#include "battle/skills/item_skill_kit.hpp"

#include <algorithm>
#include <memory>

#include "platform/log.hpp"
#include "util/util_tables.hpp"

namespace vostrel::battle::skills {

namespace {

constexpr int kFirstInput = 1, kLastInput = 3;
constexpr double kExplosiveLethal = 60;

}  // namespace

// An input of 5 becomes row 3 and one of 0 becomes row 1, both with a warning. An input that is
// not a number counts as 0 and so also lands on row 1.
int itemInput(const Effect& effect) {
  const int given = effect.input.is_number() ? effect.input.get<int>() : 0;
  const int row = std::clamp(given, kFirstInput, kLastInput);
  if (row != given || !effect.input.is_number()) {
    platform::log("WARN", "Skill:" + std::to_string(effect.id) + " input " + effect.input.dump() +
                              " outside 1-3, using " + std::to_string(row));
  }
  return row;
}

// Rows count from 1 and the array from 0, so input 3 reads index 2 and needs at least three
// elements. A missing, short or non-numeric table logs an error and yields 0, which callers then
// use as an ordinary range, damage or count.
double inputValue(const Effect& effect, std::string_view table) {
  const int row = itemInput(effect);
  const auto it = effect.fields.find(std::string(table));
  if (it == effect.fields.end() || !it->is_array() || it->size() < static_cast<std::size_t>(row) ||
      !(*it)[row - 1].is_number()) {
    platform::log("ERROR", "Skill:" + std::to_string(effect.id) + " has no " + std::string(table) +
                               " value for input " + std::to_string(row));
    return 0;
  }
  return (*it)[row - 1].get<double>();
}

namespace item {

SkillSpec itemSpec(int target) { return SkillSpec::plain(target); }

void registerItem(SkillTable& table, const ItemSkillServices& services, int id,
                  const SkillSpec& spec, ItemApply apply) {
  // The entry keeps a pointer to the presenter itself, so the services struct may go away after
  // registration but the presenter must outlive the table.
  UnitPresenter* presenter = &services.presenter;
  util::registerOnce(table, id,
                     SkillEntry{spec.toJson(), [presenter, apply = std::move(apply)](
                                                   SkillCall& call, Completion done) {
                                  apply(*presenter, call, std::move(done));
                                }});
}

namespace {

// Handles the status at index `at` and continues from its completion. The shared list stays alive
// between steps, while the unit is a bare pointer and must outlast the chain. An empty list calls
// done at once.
void removeFrom(Character* unit, std::shared_ptr<const std::vector<Status>> statuses,
                std::size_t at, Completion done) {
  if (at >= statuses->size()) return done();
  unit->remove((*statuses)[at],
               [unit, statuses, at, done] { removeFrom(unit, statuses, at + 1, done); });
}

void makeFrom(Character* unit, std::shared_ptr<const std::vector<Status>> statuses,
              std::shared_ptr<const platform::Json> options, std::size_t at, Completion done) {
  if (at >= statuses->size()) return done();
  // The reported change is ignored, so the chain moves on whether or not the status took hold.
  unit->make((*statuses)[at], *options,
             [unit, statuses, options, at, done](const std::optional<StatusChange>&) {
               makeFrom(unit, statuses, options, at + 1, done);
             });
}

}  // namespace

void removeEach(Character& unit, std::vector<Status> statuses, Completion done) {
  removeFrom(&unit, std::make_shared<const std::vector<Status>>(std::move(statuses)), 0,
             std::move(done));
}

void makeEach(Character& unit, std::vector<Status> statuses, const platform::Json& options,
              Completion done) {
  makeFrom(&unit, std::make_shared<const std::vector<Status>>(std::move(statuses)),
           std::make_shared<const platform::Json>(options), 0, std::move(done));
}

void say(UnitPresenter& presenter, const Character& unit, std::string text, std::string color,
         Completion next) {
  presenter.displayMessage(unit.getId(), {std::move(text), std::move(color)}, std::move(next));
}

DamageEntry explosiveOn(Character& target, double damage) {
  DamageEntry entry;
  entry.target = &target;
  entry.damage = damage;
  entry.explosive = true;
  entry.piercing = 0;
  entry.lethal = kExplosiveLethal;
  return entry;
}

}  // namespace item
}  // namespace vostrel::battle::skills
