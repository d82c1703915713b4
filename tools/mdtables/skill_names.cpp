/*
 * Maps the names the texts use for game constants to the constants themselves, one table for each
 * group. Each public function passes its group's table to the shared find, and a name the group
 * lacks gives nothing. The values come from the game's own definitions, so a changed number there
 * needs no edit here, but a new or renamed member does. The tables are constexpr and nothing
 * changes at run time.
 */
#include "skill_names.hpp"

#include <array>
#include <utility>

#include "core/defines.hpp"

namespace mdtables::names {
namespace {

namespace C = vostrel::C;
namespace T = C::EFFECTS::TARGET;
namespace F = C::EFFECTS::FILTER;
namespace R = C::EFFECTS::REACH;
namespace Cond = C::EFFECTS::CONDITIONS;
namespace DK = C::DAMAGE::KINDS;
namespace IK = C::ITEMS::KINDS;
namespace H = C::CHARACTERS::HEROES;

// Compares names exactly, including case, from first entry to last. The result is an optional
// because a constant may be zero: callers must ask has_value(), not test the number, to learn
// whether a name is known.
template <class Value, std::size_t N>
std::optional<Value> find(const std::array<std::pair<std::string_view, Value>, N>& table,
                          std::string_view name) {
  for (const auto& [key, value] : table)
    if (key == name) return value;
  return std::nullopt;
}

// The count is part of the type and must grow with the list. Too many entries do not compile, but
// a count set too high leaves entries with an empty key, and an empty name would then match one.
constexpr std::array<std::pair<std::string_view, int>, 12> kTargets{{
    {"SELF", T::SELF}, {"TARGET", T::TARGET}, {"ZOC", T::ZOC}, {"SPLASH", T::SPLASH},
    {"MELEE", T::MELEE}, {"SUPPORT", T::SUPPORT}, {"RANGE", T::RANGE}, {"LINE", T::LINE},
    {"ALL", T::ALL}, {"FACING", T::FACING}, {"CIRCLE", T::CIRCLE}, {"CONE", T::CONE},
}};

constexpr std::array<std::pair<std::string_view, int>, 6> kFilters{{
    {"NONE", F::NONE}, {"ALLY", F::ALLY}, {"NOT_ALLY", F::NOT_ALLY}, {"ENEMY", F::ENEMY},
    {"OBJECT", F::OBJECT}, {"NOT_OBJECT", F::NOT_OBJECT},
}};

// ZOC and MELEE are in the target table too. A name means something only within its group, so the
// tables cannot be merged into one.
constexpr std::array<std::pair<std::string_view, int>, 5> kReaches{{
    {"ANY", R::ANY}, {"ZOC", R::ZOC}, {"NOT_ZOC", R::NOT_ZOC}, {"MELEE", R::MELEE},
    {"NOT_MELEE", R::NOT_MELEE},
}};

// skill_cells checks the "self" field of a row against this list, so a condition absent here makes
// the whole other-spec cell unreadable.
constexpr std::array<std::pair<std::string_view, int>, 25> kConditions{{
    {"NONE", Cond::NONE},
    {"WEAK", Cond::WEAK},
    {"HEALTHY", Cond::HEALTHY},
    {"NOT_HEALTHY", Cond::NOT_HEALTHY},
    {"WOUNDED", Cond::WOUNDED},
    {"MAXED", Cond::MAXED},
    {"FLANKED", Cond::FLANKED},
    {"NOT_FLANKED", Cond::NOT_FLANKED},
    {"MOVED", Cond::MOVED},
    {"NOT_MOVED", Cond::NOT_MOVED},
    {"OUT_OF_COMBAT", Cond::OUT_OF_COMBAT},
    {"BROKEN_MIND", Cond::BROKEN_MIND},
    {"NOT_BROKEN_MIND", Cond::NOT_BROKEN_MIND},
    {"HIDDEN", Cond::HIDDEN},
    {"NOT_HIDDEN", Cond::NOT_HIDDEN},
    {"FLATFOOTED", Cond::FLATFOOTED},
    {"NOT_FLATFOOTED", Cond::NOT_FLATFOOTED},
    {"DECAYING", Cond::DECAYING},
    {"NOT_DECAYING", Cond::NOT_DECAYING},
    {"NEED_ASSIST", Cond::NEED_ASSIST},
    {"NEED_FOCUS", Cond::NEED_FOCUS},
    {"NOT_PRONE", Cond::NOT_PRONE},
    {"ATTACK", Cond::ATTACK},
    {"FOCUS", Cond::FOCUS},
    {"ASSIST", Cond::ASSIST},
}};

// The one group whose constants are text and not numbers, which is why find is a template over the
// value type.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kDamageKinds{{
    {"NORMAL", DK::NORMAL}, {"SERIOUS", DK::SERIOUS}, {"ACID", DK::ACID},
    {"FIRE", DK::FIRE}, {"ICE", DK::ICE}, {"SONIC", DK::SONIC},
    {"ELECTRIC", DK::ELECTRIC}, {"ORGANIC", DK::ORGANIC}, {"PSYCHIC", DK::PSYCHIC},
}};

// Holds the nine hero names next to the ordinary kinds. They are constants of the item group,
// looked up apart from those of the same name in kHeroes, so a new hero may need an entry in both.
constexpr std::array<std::pair<std::string_view, int>, 28> kItemKinds{{
    {"NONE", IK::NONE},       {"MISC", IK::MISC},       {"HEAD", IK::HEAD},
    {"FACE", IK::FACE},       {"NECK", IK::NECK},       {"BODY", IK::BODY},
    {"ARMS", IK::ARMS},       {"LEGS", IK::LEGS},       {"BELT", IK::BELT},
    {"FEET", IK::FEET},       {"DRUG", IK::DRUG},       {"SPECIAL", IK::SPECIAL},
    {"GUNS", IK::GUNS},       {"BLADE", IK::BLADE},     {"MIND", IK::MIND},
    {"GADGET", IK::GADGET},   {"CHARM", IK::CHARM},     {"BULLETS", IK::BULLETS},
    {"FACILITY", IK::FACILITY}, {"GOICCI", IK::GOICCI}, {"ADAM", IK::ADAM},
    {"ASTRID", IK::ASTRID},   {"FUMA", IK::FUMA},       {"ALICE", IK::ALICE},
    {"NIKITA", IK::NIKITA},   {"LAZARUS", IK::LAZARUS}, {"KUKU", IK::KUKU},
    {"REI", IK::REI},
}};

constexpr std::array<std::pair<std::string_view, int>, 9> kHeroes{{
    {"GOICCI", H::GOICCI}, {"ADAM", H::ADAM}, {"ASTRID", H::ASTRID},
    {"FUMA", H::FUMA}, {"ALICE", H::ALICE}, {"NIKITA", H::NIKITA},
    {"LAZARUS", H::LAZARUS}, {"KUKU", H::KUKU}, {"REI", H::REI},
}};

}  // namespace

std::optional<int> effectTarget(std::string_view name) { return find(kTargets, name); }
std::optional<int> effectFilter(std::string_view name) { return find(kFilters, name); }
std::optional<int> effectReach(std::string_view name) { return find(kReaches, name); }
std::optional<int> condition(std::string_view name) { return find(kConditions, name); }
// Returns a view, not a copy. It stays valid after the call, because a constexpr table can only
// point at text in static storage.
std::optional<std::string_view> damageKind(std::string_view name) {
  return find(kDamageKinds, name);
}
std::optional<int> itemKind(std::string_view name) { return find(kItemKinds, name); }
std::optional<int> hero(std::string_view name) { return find(kHeroes, name); }

}  // namespace mdtables::names
