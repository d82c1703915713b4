// The heroes' innate abilities: one row per hero form, walked by one apply. A row may first
// run a unit kind's innate ability, then makes its traits, which the unit refuses once present
// (the battle re-applies them whenever it refreshes the unit).
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "battle/skills/skill_spec.hpp"
#include "battle/skills/tactical_hero.hpp"
#include "battle/units/character.hpp"
#include "battle/units/skill_ids.hpp"
#include "util/util_tables.hpp"

namespace vostrel::battle::skills {

namespace {

namespace H = C::CHARACTERS::HEROES;
namespace K = C::CHARACTERS::KINDS;
namespace Kind = C::DAMAGE::KINDS;
using platform::Json;

constexpr int kSecondForm = 2;

enum class InnateOption {
  // Night vision is lost again while the hero is blind.
  BlindLosesNightVision,
};

struct InnateRow {
  int heroForm;                        // the character id: a hero id, + 2 for a second form
  std::optional<int> firstKind;        // the unit kind's innate ability run first
  std::vector<Status> statuses;        // inherent, never wearing out
  std::optional<std::string_view> damageKind;
  std::set<InnateOption> options;
};

const std::vector<InnateRow>& innateRows() {
  static const std::vector<InnateRow> kRows{
      {H::GOICCI, {}, {Status::IgnoreObstacles, Status::UsesOccult}, Kind::PSYCHIC, {}},
      {H::GOICCI + kSecondForm,
       {},
       {Status::IgnoreObstacles, Status::UsesOccult, Status::ColdResistant},
       Kind::PSYCHIC,
       {}},
      {H::ADAM, K::HUMAN, {Status::UsesTechnology}, {}, {}},
      {H::ADAM + kSecondForm,
       K::HUMAN,
       {Status::NightVision, Status::UsesTechnology, Status::ColdResistant},
       {},
       {InnateOption::BlindLosesNightVision}},
      {H::ASTRID, K::HUMAN, {Status::Brawler}, {}, {}},
      {H::ALICE, K::HUMAN, {Status::Dancer, Status::Evading, Status::UsesOccult}, {}, {}},
      {H::NIKITA, K::HUMAN, {Status::UsesTechnology}, Kind::ELECTRIC, {}},
      {H::LAZARUS, K::HUMAN, {Status::Immortal, Status::Brawler, Status::UsesOccult}, {}, {}},
      {H::KUKU, {}, {Status::Brawler, Status::Strong, Status::ExtremesWeak}, {}, {}},
      {H::REI, K::ARTIFICIAL, {Status::Flying, Status::UsesTechnology}, {}, {}},
  };
  return kRows;
}

Json inherent() { return {{"inherent", true}, {"duration", false}}; }

void applyRow(const InnateRow& row, Character& hero, Completion done) {
  for (Status status : row.statuses) hero.make(status, inherent());
  if (row.damageKind) hero.state().stats["damageKind"] = std::string(*row.damageKind);
  if (row.options.contains(InnateOption::BlindLosesNightVision) && hero.is(Status::Blind) &&
      hero.is(Status::NightVision)) {
    return hero.remove(Status::NightVision, std::move(done));
  }
  done();
}

}  // namespace

void addHeroInnateAbilities(SkillTable& table, const SkillTable& kinds) {
  const Json spec = SkillSpec::plain(C::EFFECTS::TARGET::SELF).toJson();
  for (const InnateRow& row : innateRows()) {
    const InnateRow* held = &row;
    std::optional<SkillEntry> first;
    if (row.firstKind) first = kinds.at(skill_ids::innate(*row.firstKind));
    util::registerOnce(
        table, skill_ids::innate(row.heroForm),
        SkillEntry{spec, [held, first](SkillCall& call, Completion done) {
                     Character* hero = &call.source;
                     if (!first) return applyRow(*held, *hero, std::move(done));
                     first->apply(call, [held, hero, done = std::move(done)]() mutable {
                       applyRow(*held, *hero, std::move(done));
                     });
                   }});
  }
  // Kouta's innate ability is the human one itself.
  util::registerOnce(table, skill_ids::innate(H::FUMA), kinds.at(skill_ids::innate(K::HUMAN)));
}

}  // namespace vostrel::battle::skills
