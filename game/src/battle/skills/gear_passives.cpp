// The passives of worn gear: each clears its wearer of the cold or the heat and gives it
// resistances. They run at every refresh of the wearer, so they lean on a status refusing to
// be given twice; the weakness goes first, as a resistance is refused while it stands.
#include <vector>

#include "battle/skills/item_skill_kit.hpp"
#include "battle/units/skill_ids.hpp"

namespace vostrel::battle::skills {

namespace {

using namespace item;

struct GearRow {
  int itemId;
  std::vector<Status> removes;
  std::vector<Status> makes;
};

const std::vector<GearRow>& gearRows() {
  static const std::vector<GearRow> kRows{
      {7100, {Status::Cold}, {Status::ColdResistant}},
      {7110, {Status::Cold, Status::IceWeak}, {Status::ColdResistant, Status::IceResistant}},
      {8500, {Status::Burn, Status::Hot}, {Status::HotResistant}},
      {8510,
       {Status::Burn, Status::Hot, Status::FireWeak},
       {Status::HotResistant, Status::FireResistant}},
  };
  return kRows;
}

void wear(const GearRow& row, Character& wearer, Completion done) {
  Character* held = &wearer;
  removeEach(wearer, row.removes, [&row, held, done] {
    makeEach(*held, row.makes, {{"inherent", true}, {"duration", false}}, done);
  });
}

}  // namespace

void addGearPassives(SkillTable& table, const ItemSkillServices& services) {
  for (const GearRow& row : gearRows()) {
    const GearRow* held = &row;
    registerItem(table, services, skill_ids::gear(row.itemId), itemSpec(),
                 [held](UnitPresenter&, SkillCall& call, Completion done) {
                   wear(*held, call.source, std::move(done));
                 });
  }
}

}  // namespace vostrel::battle::skills
