// The rest of the catalogue: bookkeeping around a unit's turn, traits, kinds, damage affinities
// and doors. Apart from these rows they are markers, read where their rule stands.
#include <array>
#include <optional>

#include "battle/units/character.hpp"
#include "battle/units/status_catalogue.hpp"

namespace vostrel::battle {

namespace {

using Record = platform::Json;

// One damage kind's statuses. A row without a weakness is allowed, and addOtherStatuses passes
// over it.
struct AffinityRow {
  Status immune, resistant;
  std::optional<Status> weak;
};

// The kinds with all three statuses; Hot and Cold resistance stand alone.
constexpr std::array<AffinityRow, 9> kAffinityRows{{
    {Status::AcidImmune, Status::AcidResistant, Status::AcidWeak},
    {Status::ElectricImmune, Status::ElectricResistant, Status::ElectricWeak},
    {Status::ExtremesImmune, Status::ExtremesResistant, Status::ExtremesWeak},
    {Status::FireImmune, Status::FireResistant, Status::FireWeak},
    {Status::IceImmune, Status::IceResistant, Status::IceWeak},
    {Status::OrganicImmune, Status::OrganicResistant, Status::OrganicWeak},
    {Status::PoisonImmune, Status::PoisonResistant, Status::PoisonWeak},
    {Status::PsychicImmune, Status::PsychicResistant, Status::PsychicWeak},
    {Status::SonicImmune, Status::SonicResistant, Status::SonicWeak},
}};

// The weaknesses only a living body has.
bool organicWeakness(Status weak) {
  return weak == Status::ExtremesWeak || weak == Status::OrganicWeak || weak == Status::PoisonWeak;
}

// Takes one off the record's wait at each call. There is no floor, so 0 becomes -1, and a record
// without a numeric wait is left as it is.
void countEscapeWait(Character&, Record& record) {
  const auto it = record.find("wait");
  if (it != record.end() && it->is_number()) *it = it->get<double>() - 1;
}

}  // namespace

void addOtherStatuses(Catalogue& c) {
  using S = Status;
  // Gives a reference into the catalogue, indexed by the status's enum value, so the assignments
  // below change the entry itself.
  auto at = [&c](Status s) -> StatusDef& { return c[static_cast<std::size_t>(s)]; };

  at(S::ComboStun).noDupe = false;
  at(S::Moved).noDupe = false;
  at(S::Retire).mustNotBe = {S::Berserk, S::Charm};
  at(S::Escape).mustNotBe = {S::Berserk, S::Charm};
  at(S::Escape).updateRule = countEscapeWait;

  at(S::IgnoreObstacles).defaults = {{"name", "MindVision"}};
  at(S::Immortal).defaults = {{"wait", 3}, {"recoverAt", 0.2}};
  at(S::Riposte).defaults = {{"riposteDamageRatio", 1}};
  at(S::Unblockable).defaults = {{"piercing", 25}};

  // Links resistance and weakness as opposites in both directions. The lists are assigned, not
  // appended to, so whatever these fields held before is replaced.
  for (const AffinityRow& row : kAffinityRows) {
    if (!row.weak) continue;
    at(row.resistant).opposite = {*row.weak};
    StatusDef& weak = at(*row.weak);
    weak.opposite = {row.resistant};
    // The psychic weakness excludes two extra statuses, IronMind and Object, but does not ask for
    // an organic body.
    if (*row.weak == S::PsychicWeak) {
      weak.mustNotBe = {S::Immutable, S::IronMind, S::Object, S::PsychicImmune};
    } else if (organicWeakness(*row.weak)) {
      // PoisonWeak, for example, needs an organic body and excludes Immutable, Object and
      // PoisonImmune.
      weak.mustBeOrganic = true;
      weak.mustNotBe = {S::Immutable, S::Object, row.immune};
    } else {
      // The remaining kinds do not exclude Object: FireWeak is barred only by Immutable and
      // FireImmune, so this rule lets an object be weak to fire.
      weak.mustNotBe = {S::Immutable, row.immune};
    }
  }

  at(S::Activate).mustBe = {S::Object};
  at(S::Door).mustBe = {S::Object};
  at(S::Open).mustBe = {S::Object, S::Door};
}

}  // namespace vostrel::battle
