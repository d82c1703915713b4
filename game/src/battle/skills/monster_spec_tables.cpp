// The static specs of the monster attack skills, a table per monster set. Columns: offset,
// main text, target, filter, reach, damage kind, rate, modulus, self condition, weather the
// battle must not have, staged, the darkness it must have (skills of dark battles only), the
// ratio table and whether any weather will do (the seasonal table).
#include "battle/skills/monster_skill_kit.hpp"
#include "core/defines_core.hpp"

namespace vostrel::battle::skills::monster {
namespace {

namespace T = C::EFFECTS::TARGET;
namespace F = C::EFFECTS::FILTER;
namespace R = C::EFFECTS::REACH;
namespace Cond = C::EFFECTS::CONDITIONS;
namespace K = C::DAMAGE::KINDS;
constexpr double kAlways = SpecRow::kAlways;
constexpr int kNone = Cond::NONE;
constexpr bool kStaged = true, kPlain = false;

// Hacktivists, bombers and the venomous, fire-spitting and blood-draining beasts.
constexpr SpecRow kHackerBomberBeast[] = {
    {10010, "Kick", T::TARGET, F::NONE, R::MELEE, "", 0.25, 0, kNone, 0, kPlain},
    {10850, "Business\nCard", T::TARGET, F::NONE, R::MELEE, "", kAlways, 0, kNone, 0, kPlain},
    {10011, "DDoS\nAttack", T::TARGET, F::NOT_OBJECT, R::MELEE, K::PSYCHIC, 0.33, 0, kNone, 0,
     kStaged},
    {10841, "Can't Stop Us", T::TARGET, F::NONE, R::MELEE, K::PSYCHIC, 0.25, 0, Cond::WOUNDED, 0,
     kPlain},
    {10842, "We Are\nLegion", T::TARGET, F::NONE, R::MELEE, K::PSYCHIC, 0.25, 0, Cond::WOUNDED,
     0, kStaged},
    // Above 1: never fails its draw.
    {10851, "Expect\nUs", T::TARGET, F::NONE, R::MELEE, K::PSYCHIC, 10.33, 0, kNone, 0, kStaged},
    {10013, "11/05", T::TARGET, F::NONE, R::MELEE, K::FIRE, kAlways, 3, kNone, 0, kStaged},
    {10020, "BOOM!", T::ZOC, F::NONE, R::MELEE, K::FIRE, kAlways, 0, Cond::WOUNDED, 0, kStaged},
    {10021, "BANG!", T::ZOC, F::NONE, R::MELEE, K::FIRE, 0.5, 0, kNone, 0, kPlain},
    {10030, "KABOOM!", T::ZOC, F::NONE, R::MELEE, K::FIRE, kAlways, 0, Cond::WOUNDED, 0, kStaged},
    {10040, "Toxin", T::TARGET, F::NOT_OBJECT, R::MELEE, "", 0.5, 0, kNone, 0, kPlain},
    {10830, "Neuro Toxin", T::TARGET, F::NOT_OBJECT, R::MELEE, "", kAlways, 0, kNone, 0, kPlain},
    {10050, "Iron\nBody", T::SELF, F::NONE, R::ANY, "", kAlways, 0, kNone, 0, kPlain},
    {10060, "Poison\nBite", T::TARGET, F::NOT_OBJECT, R::MELEE, "", kAlways, 0, kNone, 0, kPlain},
    {10070, "Spit Fire", T::TARGET, F::NONE, R::ANY, "", kAlways, 0, kNone, C::ENVIRONMENT::RAIN,
     kPlain},
    {10080, "Drain", T::TARGET, F::NOT_OBJECT, R::MELEE, "", kAlways, 0, kNone, 0, kPlain},
    {10082, "Lock\nJaw", T::TARGET, F::NOT_OBJECT, R::MELEE, "", 0.5, 0, kNone, 0, kPlain},
};

// The tequila and Mictlan group, stranglers and shockers, phantoms, the dream-bringer, gadget
// saboteurs and wind devils. Lock Jaw's second id is an alias, not a row.
constexpr SpecRow kPackStranglerPhantom[] = {
    {10751, "Tequila Shot", T::TARGET, F::NOT_OBJECT, R::MELEE, "", kAlways, 0, kNone, 0, kPlain},
    {10752, "Tequila Sunrise", T::TARGET, F::NOT_OBJECT, R::ANY, "", kAlways, 0, kNone, 0,
     kPlain},
    {11292, "See You in\nMictlan", T::TARGET, F::NOT_OBJECT, R::MELEE, "", 0.5, 0, kNone, 0,
     kStaged},
    {11301, "Coyotl\nFeast!", T::TARGET, F::NOT_OBJECT, R::MELEE, "", kAlways, 0, kNone, 0,
     kStaged},
    {11302, "", T::ZOC, F::NOT_ALLY, R::MELEE, "", kAlways, 0, Cond::FLANKED, 0, kStaged},
    {11310, "Coatl\nGlory", T::ZOC, F::NOT_ALLY, R::MELEE, "", kAlways, 0, Cond::FLANKED, 0,
     kStaged},
    {10160, "Choke", T::TARGET, F::NOT_OBJECT, R::MELEE, "", 0.33, 0, kNone, 0, kPlain},
    {10161, "Sonic Gust", T::TARGET, F::NOT_ALLY, R::MELEE, "", 0.5, 0, kNone, 0, kPlain},
    {10170, "Electro\nChoke", T::TARGET, F::NOT_OBJECT, R::MELEE, "", 0.33, 0, kNone, 0, kPlain},
    {10172, "ELECTRIC\nDISCHARGE", T::ZOC, F::NOT_ALLY, R::MELEE, "", kAlways, 2, kNone, 0,
     kStaged},
    {10822, "ELECTRIC\nDISCHARGE", T::ZOC, F::NOT_ALLY, R::MELEE, "", 0.5, 0, kNone, 0, kStaged},
    {10190, "Phase Out", T::SELF, F::NONE, R::ANY, "", 0.2, 0, kNone, 0, kPlain},
    {10191, "Phase In", T::SELF, F::NONE, R::ANY, "", 0.3, 0, kNone, 0, kPlain},
    {10212, "Dream", T::TARGET, F::NOT_OBJECT, R::MELEE, "", 0.25, 0, kNone, 0, kStaged},
    {10220, "JAM!", T::TARGET, F::NOT_OBJECT, R::MELEE, "", 0.5, 0, kNone, 0, kStaged},
    {10221, "HACK!", T::TARGET, F::NOT_OBJECT, R::MELEE, "", kAlways, 0, kNone, 0, kStaged},
    {10232, "Sabotage", T::TARGET, F::NONE, R::MELEE, "", kAlways, 0, kNone, 0, kStaged},
    {10240, "Deep\nWounds", T::TARGET, F::NOT_OBJECT, R::MELEE, "", 0.5, 0, kNone, 0, kPlain},
    {10241, "TORNADO", T::ZOC, F::NOT_ALLY, R::MELEE, "", kAlways, 0, kNone, 0, kStaged},
};

// Spore-throwers and screamers, the cacao creatures and their bomb, the curse-bringer, the
// knife whirler, infesting vermin, the mutant, pincers, stingers, the butcher and the
// strength thief.
constexpr SpecRow kScreamerSwarmThief[] = {
    {10250, "Root Beer", T::TARGET, F::NOT_OBJECT, R::MELEE, "", kAlways, 0, kNone, 0, kPlain},
    {10251, "Scream", T::TARGET, F::NOT_OBJECT, R::ANY, "", kAlways, 0, kNone, 0, kStaged},
    {10260, "Hell Spores", T::ZOC, F::NOT_ALLY, R::MELEE, "", kAlways, 0, kNone, 0, kStaged},
    {10261, "Hell Scream", T::SPLASH, F::NOT_ALLY, R::ANY, "", kAlways, 0, kNone, 0, kStaged},
    {11340, "Cacao Bliss", T::TARGET, F::NOT_OBJECT, R::MELEE, "", kAlways, 0, kNone, 0, kPlain},
    {11341, "Cacao\nLaunch!", T::TARGET, F::NOT_ALLY, R::ANY, "", kAlways, 0, kNone, 0, kStaged},
    {11350, "Cacao Blast!", T::ZOC, F::NOT_ALLY, R::ANY, "", kAlways, 0, kNone, 0, kStaged},
    {11351, "", T::ZOC, F::NOT_ALLY, R::ANY, "", kAlways, 0, kNone, 0, kStaged},
    {10301, "", T::TARGET, F::NOT_OBJECT, R::ANY, "", 0.5, 0, kNone, 0, kStaged},
    {10310, "Knives", T::ZOC, F::NOT_ALLY, R::MELEE, "", kAlways, 0, kNone, 0, kStaged},
    {10320, "Infest", T::TARGET, F::NONE, R::ANY, "", 0.1, 0, kNone, 0, kStaged},
    {10321, "Infest", T::TARGET, F::NONE, R::ANY, "", 0.15, 0, kNone, 0, kStaged},
    {10342, "Mutant\nPower", T::TARGET, F::NONE, R::ANY, "", 0.25, 0, kNone, 0, kStaged},
    {10350, "Pinser", T::TARGET, F::NONE, R::MELEE, "", 0.5, 0, kNone, 0, kPlain},
    {10351, "Stinger", T::TARGET, F::NOT_OBJECT, R::MELEE, "", 0.5, 0, kNone, 0, kStaged},
    {10360, "Feast!", T::TARGET, F::NONE, R::MELEE, "", kAlways, 0, kNone, 0, kStaged},
    {10361, "Cleaver", T::TARGET, F::NONE, R::MELEE, "", 0.5, 0, kNone, 0, kPlain},
    {10370, "Red Hot Pinser", T::TARGET, F::ENEMY, R::MELEE, "", 0.5, 0, kNone, 0, kStaged},
    {10371, "Butch\nStinger", T::TARGET, F::ENEMY, R::MELEE, "", 0.5, 0, kNone, 0, kStaged},
    {10380, "Steal\nStrength", T::TARGET, F::NOT_OBJECT, R::ANY, "", kAlways, 0, kNone, 0,
     kPlain},
};

// Spiders and their bites, the body slam and the nets, the undead, the strength thief's
// darkness, the baying hound and the acid-spitting burrower.
constexpr SpecRow kSpiderUndeadCreature[] = {
    {10381, "Darkness", T::TARGET, F::NOT_OBJECT, R::ANY, "", 0.5, 0, kNone, 0, kStaged,
     C::ENVIRONMENT::DARK},
    {10450, "Web", T::TARGET, F::NOT_OBJECT, R::ANY, "", kAlways, 0, kNone, 0, kPlain},
    {10451, "Paralyze Bite", T::TARGET, F::NOT_OBJECT, R::MELEE, "", kAlways, 0, kNone, 0,
     kPlain},
    {10461, "Poison Bite", T::TARGET, F::NOT_OBJECT, R::MELEE, "", kAlways, 0, kNone, 0, kPlain},
    {10471, "Frost Bite", T::RANGE, F::NOT_OBJECT, R::MELEE, K::ICE, kAlways, 0, kNone, 0,
     kPlain},
    {10480, "Body Slam", T::TARGET, F::NOT_ALLY, R::MELEE, "", 0.5, 0, kNone, 0, kStaged},
    {10490, "Bug\nNet", T::TARGET, F::NOT_ALLY, R::ANY, "", 0.5, 0, kNone, 0, kStaged},
    {10500, "Barbed\nNet", T::TARGET, F::NOT_ALLY, R::ANY, "", 0.5, 0, kNone, 0, kStaged},
    {10521, "Brains!", T::TARGET, F::NOT_OBJECT, R::MELEE, "", kAlways, 0, kNone, 0, kStaged},
    {10530, "Spear!", T::TARGET, F::ENEMY, R::MELEE, "", 0.5, 0, kNone, 0, kStaged},
    {10540, "Chain Saw!", T::TARGET, F::ENEMY, R::MELEE, "", kAlways, 0, kNone, 0, kStaged},
    {10550, "Pounce!", T::TARGET, F::NOT_ALLY, R::MELEE, "", 0.5, 0, kNone, 0, kPlain},
    {10552, "Hell's\nBaying", T::TARGET, F::ENEMY, R::MELEE, "", 0.33, 0, kNone, 0, kStaged},
    {10650, "Acid!", T::TARGET, F::NOT_ALLY, R::ANY, K::ACID, kAlways, 0, kNone, 0, kPlain},
    {10652, "Burrow", T::TARGET, F::NOT_ALLY, R::MELEE, "", kAlways, 0, kNone, 0, kStaged},
};

// The draining flier, the fire-breather, the ninja clan with chain-sickle, chains and
// shuriken, the paramilitary marksmen and grenadiers, and the agent with handcuffs.
constexpr double kShurikenRatios[] = {0.7, 0.6, 0.5, 0.4, 0.3};
constexpr int kDark = C::ENVIRONMENT::DARK;
constexpr SpecRow kFlierNinjaSoldier[] = {
    {10800, "Drain", T::TARGET, F::NOT_OBJECT, R::ANY, "", kAlways, 0, kNone, 0, kStaged},
    {10811, "Flames", T::TARGET, F::NOT_ALLY, R::MELEE, "", 0.5, 0, kNone, 0, kStaged},
    {10802, "Fly By", T::TARGET, F::NOT_ALLY, R::ANY, "", 0.5, 0, Cond::NOT_PRONE, 0, kStaged},
    {10740, "Kusari\nGama", T::TARGET, F::NOT_ALLY, R::NOT_ZOC, "", kAlways, 0, kNone, 0,
     kStaged},
    {10741, "Enchain", T::TARGET, F::NOT_OBJECT, R::MELEE, "", 0.5, 0, kNone, 0, kStaged},
    {10790, "Slash\n& Run", T::TARGET, F::NOT_ALLY, R::ANY, "", 0.5, 0, Cond::NOT_PRONE, 0,
     kStaged},
    {10792, "FUMA\nSHURIKEN", T::TARGET, F::ENEMY, R::ANY, "", 0.5, 0, kNone, 0, kStaged, 0,
     kShurikenRatios},
    {10780, "Sniper", T::TARGET, F::NOT_ALLY, R::ANY, "", kAlways, 0, Cond::NOT_FLANKED, 0,
     kStaged},
    {10860, "SHARP\nSHOOTER", T::TARGET, F::NOT_ALLY, R::ANY, "", 0.5, 0, kNone, 0, kStaged},
    {10781, "Flash\nGrenade", T::SPLASH, F::NOT_ALLY, R::ANY, "", 0.3, 0, kNone, 0, kStaged,
     kDark},
    {10861, "Tear\nGas", T::SPLASH, F::NOT_ALLY, R::ANY, "", 0.3, 0, kNone, 0, kStaged},
    {10782, "Frag\nGrenade", T::SPLASH, F::NOT_ALLY, R::ANY, "", 0.3, 0, kNone, 0, kStaged},
    {10952, "Ice\nGrenade", T::SPLASH, F::NOT_ALLY, R::ANY, "", 0.3, 0, kNone, 0, kStaged},
    {11100, "Cuffs", T::TARGET, F::NOT_OBJECT, R::MELEE, "", 0.25, 0, kNone, 0, kStaged},
    {11101, "", T::TARGET, F::NOT_OBJECT, R::MELEE, "", 0.25, 0, kNone, 0, kStaged},
};

// The seasonal event monsters: the winter-holiday presents, bombs in secret, garlands, bells,
// mistletoe, eggnog and ice; the ice-cream monster and the sweethearts' chocolate monster.
// Their empty environment records let them fire in any weather.
constexpr bool kAnyWeather = true;
constexpr SpecRow kSeasonal[] = {
    {10900, "GARLAND's\nCURSE", T::ALL, F::ENEMY, R::ZOC, K::ICE, 0.9, 0, kNone, 0, kStaged},
    {10901, "DARK\nSHUB", T::ZOC, F::NOT_ALLY, R::MELEE, "", 0.3, 0, kNone, 0, kStaged},
    {10881, "MISSILE\nTOE", T::TARGET, F::NOT_OBJECT, R::NOT_ZOC, "", 0.4, 0, kNone, 0, kStaged},
    {10880, "SECRET\nSANTA", T::ZOC, F::ENEMY, R::ZOC, "", 0.4, 0, kNone, 0, kPlain},
    {10890, "EGG\nNOGGIN", T::TARGET, F::ENEMY, R::MELEE, "", 0.4, 0, kNone, 0, kStaged},
    {10891, "NAUGHTY\nNICE", T::TARGET, F::ENEMY, R::MELEE, "", 0.4, 0, kNone, 0, kStaged},
    {10920, "SLAY\nBELLS", T::SPLASH, F::ENEMY, R::ANY, "", 0.4, 0, kNone, 0, kStaged},
    {10911, "UNDER\nTHE\nMISTLETOE", T::TARGET, F::ENEMY, R::MELEE, "", 0.3, 0, kNone, 0,
     kStaged},
    {10910, "SECRET\nSANTA", T::ZOC, F::ENEMY, R::ZOC, "", 0.4, 0, kNone, 0, kPlain},
    {10912, "ICE\nBLAST", T::ZOC, F::NOT_ALLY, R::MELEE, "", kAlways, 2, kNone, 0, kStaged},
    {10960, "Ice-cream\nScoop", T::TARGET, F::NONE, R::ANY, "", 0.3, 0, kNone, 0, kPlain, 0, {},
     kAnyWeather},
    {11280, "Sweet Heart", T::TARGET, F::NONE, R::ANY, "", 0.2, 0, kNone, 0, kPlain, 0, {},
     kAnyWeather},
    {11282, "Choco Fondue", T::TARGET, F::NONE, R::MELEE, "", kAlways, 0, kNone, 0, kPlain, 0,
     {}, kAnyWeather},
    {10961, "Multiply", T::TARGET, F::NONE, R::ANY, "", 0.1, 0, Cond::NOT_HEALTHY, 0, kStaged},
    {11281, "Multiply", T::TARGET, F::NONE, R::ANY, "", 0.1, 0, Cond::NOT_HEALTHY, 0, kStaged},
    {10962, "Frozen\nDeluxe", T::TARGET, F::ENEMY, R::ANY, "", 0.2, 0, kNone, 0, kStaged, 0, {},
     kAnyWeather},
};

}  // namespace

std::span<const SpecRow> hackerBomberBeastSpecs() { return kHackerBomberBeast; }
std::span<const SpecRow> packStranglerPhantomSpecs() { return kPackStranglerPhantom; }
std::span<const SpecRow> screamerSwarmThiefSpecs() { return kScreamerSwarmThief; }
std::span<const SpecRow> spiderUndeadCreatureSpecs() { return kSpiderUndeadCreature; }
std::span<const SpecRow> flierNinjaSoldierSpecs() { return kFlierNinjaSoldier; }
std::span<const SpecRow> seasonalSpecs() { return kSeasonal; }

}  // namespace vostrel::battle::skills::monster
