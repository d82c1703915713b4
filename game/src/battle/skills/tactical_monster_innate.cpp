#include "battle/skills/tactical_monster_innate.hpp"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "battle/skills/skill_spec.hpp"
#include "battle/units/character.hpp"
#include "battle/units/skill_ids.hpp"
#include "platform/log.hpp"
#include "util/util_tables.hpp"

namespace vostrel::battle::skills::monster {

namespace {

using platform::Json;
using KindApply = decltype(SkillEntry::apply);

// One entry's rows, resolved once when the table is built.
struct InnateChain {
  std::vector<InnateRow> rows;  // the entry's own row first, the root of its chain last
  KindApply kindApply;          // the root's unit-kind entry, when it starts from one
};

Json optionsOf(InnateOptions options) {
  if (options == InnateOptions::Plain) return Json::object();
  return {{"inherent", true}, {"duration", false}};
}

// Every status is offered without waiting: a refusal (a duplicate on a later run, the
// opposite trait breaking) is the unit's own business and must not hold the refresh up.
void makeStatuses(Character& unit, const InnateRow& row) {
  for (const InnateStatus& s : row.statuses) unit.make(s.status, optionsOf(s.options));
}

void logRun(const SkillCall& call) {
  const auto name = call.effect.fields.find("name");
  const std::string shown = name != call.effect.fields.end() && name->is_string()
                                ? name->get<std::string>()
                                : std::to_string(call.effect.id);
  platform::print("INFO", "Skill:", shown, "sourceId", call.source.getId());
}

void runChain(const std::shared_ptr<const InnateChain>& chain, SkillCall& call,
              Completion done) {
  for (const InnateRow& row : chain->rows) {
    if (row.logsRun) logRun(call);
  }
  Character* unit = &call.source;
  Completion makeRows = [chain, unit, done] {
    for (auto row = chain->rows.rbegin(); row != chain->rows.rend(); ++row) {
      makeStatuses(*unit, *row);
    }
    done();
  };
  if (chain->kindApply) return chain->kindApply(call, makeRows);
  makeRows();
}

std::string nameOf(const InnateRow& row) {
  return "Innate ability of monster " + std::to_string(row.monster);
}

InnateChain resolve(const InnateRow& row, const std::map<int, const InnateRow*>& byMonster,
                    const SkillTable& kindEntries) {
  InnateChain chain;
  for (const InnateRow* at = &row;;) {
    if (chain.rows.size() > byMonster.size()) {
      throw std::invalid_argument(nameOf(row) + ": its base chain loops");
    }
    chain.rows.push_back(*at);
    if (at->base == kNoInnateBase) break;
    if (const auto next = byMonster.find(at->base); next != byMonster.end()) {
      at = next->second;
      continue;
    }
    const auto kind = kindEntries.find(skill_ids::innate(at->base));
    if (kind == kindEntries.end() || !kind->second.apply) {
      throw std::invalid_argument(nameOf(row) + ": base " + std::to_string(at->base) +
                                  " is neither a monster row nor a unit kind");
    }
    chain.kindApply = kind->second.apply;
    break;
  }
  return chain;
}

}  // namespace

SkillTable innateSkills(std::span<const InnateRow> rows, const SkillTable& kindEntries) {
  std::map<int, const InnateRow*> byMonster;
  // A monster listed twice is caught by the registration below.
  for (const InnateRow& row : rows) byMonster.emplace(row.monster, &row);
  const Json spec = SkillSpec::plain(C::EFFECTS::TARGET::SELF).toJson();
  SkillTable table;
  for (const InnateRow& row : rows) {
    auto chain = std::make_shared<const InnateChain>(resolve(row, byMonster, kindEntries));
    util::registerOnce(table, skill_ids::innate(row.monster),
                       SkillEntry{spec, [chain](SkillCall& call, Completion done) {
                                    runChain(chain, call, std::move(done));
                                  }});
  }
  return table;
}

}  // namespace vostrel::battle::skills::monster

namespace vostrel::battle::skills {

SkillTable monsterInnateSkills(const SkillTable& kindEntries) {
  return monster::innateSkills(monster::innateRows(), kindEntries);
}

}  // namespace vostrel::battle::skills
