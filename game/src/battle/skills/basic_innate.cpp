// The innate abilities of unit kinds and of the objects with a fixed drop. They are applied
// whenever the battle refreshes a unit, so they rely on a status refusing to be given twice;
// only Sunstruck, which may be given again, is tested here.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/skills/basic_skills.hpp"
#include "battle/units/character.hpp"
#include "battle/units/skill_ids.hpp"
#include "platform/log.hpp"
#include "util/util_tables.hpp"

namespace vostrel::battle::skills {

namespace {

namespace K = C::CHARACTERS::KINDS;
namespace Boost = C::BOOSTS::KINDS;
using platform::Json;

// Applied to attack and defence alike, so each drops by a fifth: 50 counts as 40.
constexpr double kSunstruckFactor = 0.8;

// A kind entry: the entries of other kinds it runs first, then its own statuses.
struct KindRecipe {
  int kind;
  // Run in list order, and each may have a `first` list of its own, so a kind can build on another
  // at any depth.
  std::vector<int> first;
  std::vector<Status> statuses;
};

// The list is static because runKind's callbacks keep references into it. EXPLOSIVE_IMMOVABLE
// reaches OBJECT twice, through EXPLOSIVE and through IMMOVABLE, so the object statuses are
// offered a second time and must be refused then.
const std::vector<KindRecipe>& recipes() {
  static const std::vector<KindRecipe> kRecipes{
      {K::HUMAN, {}, {Status::Human}},
      {K::UNDEAD,
       {},
       {Status::Undead, Status::Inorganic, Status::OrganicResistant, Status::NightVision}},
      {K::ARTIFICIAL,
       {},
       {Status::Artificial, Status::Inorganic, Status::OrganicResistant,
        Status::ExtremesResistant}},
      {K::OBJECT, {}, {Status::Inorganic, Status::Object, Status::ExtremesResistant}},
      {K::EXPLOSIVE, {K::OBJECT}, {Status::Explosive}},
      {K::IMMOVABLE, {K::OBJECT}, {Status::Immovable}},
      {K::SOFTCOVER, {K::OBJECT}, {Status::Passable}},
      {K::EXPLOSIVE_IMMOVABLE, {K::EXPLOSIVE, K::IMMOVABLE}, {}},
      {K::SOFTCOVER_IMMOVABLE, {K::SOFTCOVER, K::IMMOVABLE}, {}},
      {K::DOOR, {K::IMMOVABLE}, {Status::Door}},
  };
  return kRecipes;
}

// A kind without a recipe is a programming error and throws; kinds named in a `first` list need a
// recipe as well.
const KindRecipe& recipeOf(int kind) {
  for (const KindRecipe& r : recipes()) {
    if (r.kind == kind) return r;
  }
  throw std::logic_error("no innate recipe for kind " + std::to_string(kind));
}

Json inherent() { return {{"inherent", true}, {"duration", false}}; }

// The undead burn in daylight: once, shown with its start message.
void sunstrike(Character& unit, Completion done) {
  // In the shade or when already sunstruck, the chain still has to go on, so `done` is called
  // directly.
  if (!unit.weather().sunlit || unit.is(Status::Sunstruck)) return done();
  unit.make(Status::Sunstruck,
            {{"attackFactor", kSunstruckFactor},
             {"defenseFactor", kSunstruckFactor},
             {"duration", false}},
            [done](const std::optional<StatusChange>&) { done(); });
}

// Declared ahead because runFirst and runKind call each other.
void runKind(int kind, Character& unit, const Effect& effect, Completion done);

// The entries of `kinds` from `at` on, one after the other, then `done`.
void runFirst(const std::vector<int>& kinds, std::size_t at, Character& unit, const Effect& effect,
              Completion done) {
  // Ends the recursion; a kind with an empty `first` list comes straight here.
  if (at >= kinds.size()) return done();
  Character* held = &unit;
  const Effect* shared = &effect;
  // The next kind starts from the completion of this one, which keeps the order even if a kind
  // finishes later. `kinds` is held by reference, and the unit and effect by address, so all three
  // must live until the chain ends.
  runKind(kinds[at], unit, effect,
          [&kinds, at, held, shared, done] { runFirst(kinds, at + 1, *held, *shared, done); });
}

// Logs the effect's name if it is a string, otherwise its id, followed by the unit's id.
void logComposite(const Character& unit, const Effect& effect) {
  const auto name = effect.fields.find("name");
  const std::string shown = name != effect.fields.end() && name->is_string()
                                ? name->get<std::string>()
                                : std::to_string(effect.id);
  platform::log("INFO", "Skill:" + shown + " " + std::to_string(unit.getId()));
}

// Gives the statuses of the kinds it builds on before its own. For DOOR, IMMOVABLE runs first and
// itself runs OBJECT, so the unit receives Inorganic, Object, ExtremesResistant, Immovable and
// then Door.
void runKind(int kind, Character& unit, const Effect& effect, Completion done) {
  const KindRecipe& recipe = recipeOf(kind);
  if (!recipe.first.empty()) logComposite(unit, effect);
  Character* held = &unit;
  runFirst(recipe.first, 0, unit, effect, [&recipe, held, done] {
    for (Status status : recipe.statuses) held->make(status, inherent());
    // For the undead, completion passes to sunstrike, which may first wait for the start of
    // Sunstruck.
    if (recipe.kind == K::UNDEAD) return sunstrike(*held, done);
    done();
  });
}

struct DropRow {
  int objectId;
  Json drop;
};

// Pairs each object id with its drop by position in kDropObjectIds, so reordering that array
// changes which object drops what. The rows are static because the registered skills point into
// them.
const std::vector<DropRow>& dropRows() {
  static const std::vector<DropRow> kDrops{
      {kDropObjectIds[0], {{"poison", true}}},
      {kDropObjectIds[1], {{"toxic", true}}},
      {kDropObjectIds[2], {{"confuse", true}}},
      {kDropObjectIds[3], {{"boost", Boost::ATTACK}}},
      {kDropObjectIds[4], {{"boost", Boost::DEFENSE}}},
      {kDropObjectIds[5], {{"boost", Boost::SPEED}}},
      {kDropObjectIds[6], {{"boost", Boost::HEALTH}}},
  };
  return kDrops;
}

}  // namespace

// Registers one entry per recipe and one per drop object, all with the same self-targeted spec.
// registerOnce guards the ids, so a drop object may not share an innate id with a kind.
void addInnateAbilities(SkillTable& table, const BasicSkillServices&) {
  const Json spec = SkillSpec::plain(C::EFFECTS::TARGET::SELF).toJson();
  for (const KindRecipe& recipe : recipes()) {
    const int kind = recipe.kind;
    util::registerOnce(table, skill_ids::innate(kind),
                       SkillEntry{spec, [kind](SkillCall& call, Completion done) {
                                    runKind(kind, call.source, call.effect, std::move(done));
                                  }});
  }
  for (const DropRow& row : dropRows()) {
    const Json* drop = &row.drop;
    util::registerOnce(table, skill_ids::innate(row.objectId),
                       SkillEntry{spec, [drop](SkillCall& call, Completion done) {
                                    Character* unit = &call.source;
                                    // A drop object is first made an ordinary OBJECT, and its drop
                                    // is written when that has completed.
                                    runKind(K::OBJECT, *unit, call.effect, [unit, drop, done] {
                                      // Replaces whatever drop the mission token named.
                                      unit->state().spec.rest["drop"] = *drop;
                                      done();
                                    });
                                  }});
  }
}

}  // namespace vostrel::battle::skills
