#pragma once
// The constant groups of the battle: unit AI, board effects, damage, skill effects, roles,
// skill ids, statuses and drops. The data only names these members, so their values are ours;
// what the game relies on is that members of one group are distinct, plus the orders and
// gaps noted at each group. Shipped data carries the values, so they never change.
#include <string_view>

#include "core/defines_lookup.hpp"
#include "platform/json.hpp"

namespace vostrel::C {

namespace AI {
// Actions the unit AI chooses among.
namespace ACTION {
inline constexpr int ATTACK = 1;
inline constexpr int FOCUS = 2;
inline constexpr int ASSIST = 3;
inline constexpr int ESCAPE = 4;
inline constexpr int SKIP = 5;
}  // namespace ACTION

// The battle controller's action name of an AI action; escaping is a move and nothing more,
// so it runs as "skip".
inline constexpr std::array<detail::Entry<int, std::string_view>, 5> kNames{{
    {ACTION::ATTACK, "attack"},
    {ACTION::FOCUS, "focus"},
    {ACTION::ASSIST, "assist"},
    {ACTION::ESCAPE, "skip"},
    {ACTION::SKIP, "skip"},
}};
constexpr std::string_view NAMES(int action) { return detail::lookup(kNames, action); }

namespace TARGET_TYPE {
inline constexpr int KO = 1;
inline constexpr int SMALL_HP = 2;
inline constexpr int LARGE_HP = 3;
inline constexpr int OBJECT = 4;
inline constexpr int HATE = 5;
inline constexpr int AMBUSH = 6;
inline constexpr int MOVE = 7;
}  // namespace TARGET_TYPE

// AI profiles: the keys of the game data's "ai" table.
namespace TYPES {
inline constexpr int VARMINT = 1;
inline constexpr int OPPORTUNIST = 2;
inline constexpr int SUICIDE = 3;
inline constexpr int CHALLENGER = 4;
inline constexpr int ASSISTANT = 5;
inline constexpr int AMBUSH = 6;
inline constexpr int BERSERK = 7;
inline constexpr int ELITE = 8;
inline constexpr int HITANDAWAY = 9;
inline constexpr int LONGRANGEMOVE = 10;
inline constexpr int LONGRANGESTAY = 11;
inline constexpr int MOTION = 12;
inline constexpr int PANIC = 13;
}  // namespace TYPES
}  // namespace AI

// What an analysis of an enemy has revealed.
namespace ANALYZED {
inline constexpr int STATS = 1;
}  // namespace ANALYZED

// Kinds of effect tokens on the board.
namespace BOARD_EFFECTS::KINDS {
inline constexpr int BOOST = 1;
inline constexpr int GLOW = 2;
inline constexpr int TRAP = 3;
inline constexpr int RUBBLE = 4;
inline constexpr int HOLE = 5;
inline constexpr int WALL = 6;
inline constexpr int SMOKE = 7;
inline constexpr int FIRE = 8;
inline constexpr int TRIGGER = 9;
inline constexpr int DECO = 10;
inline constexpr int WATER = 11;
}  // namespace BOARD_EFFECTS::KINDS

namespace DAMAGE {
// Damage kinds are texts in the data. A heal of kind SERIOUS also heals serious wounds.
namespace KINDS {
inline constexpr std::string_view NORMAL = "normal";
inline constexpr std::string_view SERIOUS = "serious";
inline constexpr std::string_view ACID = "acid";
inline constexpr std::string_view FIRE = "fire";
inline constexpr std::string_view ICE = "ice";
inline constexpr std::string_view SONIC = "sonic";
inline constexpr std::string_view ELECTRIC = "electric";
inline constexpr std::string_view ORGANIC = "organic";
inline constexpr std::string_view PSYCHIC = "psychic";
}  // namespace KINDS

// The palette name of a damage kind, asked either with a kind's value ("fire") or with a
// member name ("FIRE", and "HEAL" and "OBJECT", which are no kinds).
std::string_view COLORS(std::string_view kindOrName);
}  // namespace DAMAGE

// Named drops of beaten units: a mission reward record, or a list of weighted ones.
namespace DROPS::VIDEO {
// A secret microfilm of grade A.
const platform::Json& A_RANK();
}  // namespace DROPS::VIDEO

// Conditions, filters, reaches and target shapes of skill effects.
namespace EFFECTS {
namespace CONDITIONS {
inline constexpr int NONE = 0;
inline constexpr int WEAK = 1;
inline constexpr int HEALTHY = 2;
inline constexpr int NOT_HEALTHY = 3;
inline constexpr int WOUNDED = 4;
inline constexpr int MAXED = 5;
inline constexpr int FLANKED = 6;
inline constexpr int NOT_FLANKED = 7;
inline constexpr int MOVED = 8;
inline constexpr int NOT_MOVED = 9;
inline constexpr int OUT_OF_COMBAT = 10;
inline constexpr int BROKEN_MIND = 11;
inline constexpr int NOT_BROKEN_MIND = 12;
inline constexpr int HIDDEN = 13;
inline constexpr int NOT_HIDDEN = 14;
inline constexpr int FLATFOOTED = 15;
inline constexpr int NOT_FLATFOOTED = 16;
inline constexpr int DECAYING = 17;
inline constexpr int NOT_DECAYING = 18;
inline constexpr int NEED_ASSIST = 19;
inline constexpr int NEED_FOCUS = 20;
inline constexpr int NOT_PRONE = 21;
inline constexpr int ATTACK = 22;
inline constexpr int FOCUS = 23;
inline constexpr int ASSIST = 24;
}  // namespace CONDITIONS

namespace FILTER {
inline constexpr int NONE = 0;
inline constexpr int ALLY = 1;
inline constexpr int NOT_ALLY = 2;
inline constexpr int ENEMY = 3;
inline constexpr int OBJECT = 4;
inline constexpr int NOT_OBJECT = 5;
}  // namespace FILTER

namespace REACH {
inline constexpr int ANY = 0;
inline constexpr int ZOC = 1;
inline constexpr int NOT_ZOC = 2;
inline constexpr int MELEE = 3;
inline constexpr int NOT_MELEE = 4;
}  // namespace REACH

namespace TARGET {
inline constexpr int SELF = 1;
inline constexpr int TARGET = 2;
inline constexpr int ZOC = 3;
inline constexpr int SPLASH = 4;
inline constexpr int MELEE = 5;
inline constexpr int SUPPORT = 6;
inline constexpr int RANGE = 7;
inline constexpr int LINE = 8;
inline constexpr int ALL = 9;
inline constexpr int FACING = 10;
inline constexpr int CIRCLE = 11;
inline constexpr int CONE = 12;
}  // namespace TARGET
}  // namespace EFFECTS

// Character roles; a role's value gives its text key through TEXT.
namespace ROLES {
inline constexpr int NONE = 0;
inline constexpr int CHAMPION = 1;
inline constexpr int MANIPULATOR = 2;
inline constexpr int HUNTER = 3;
inline constexpr int PROTECTOR = 4;
inline constexpr std::array<detail::Entry<int, std::string_view>, 5> kText{{
    {NONE, "None"},
    {CHAMPION, "Champion"},
    {MANIPULATOR, "Manipulator"},
    {HUNTER, "Hunter"},
    {PROTECTOR, "Protector"},
}};
constexpr std::string_view TEXT(int role) { return detail::lookup(kText, role); }
}  // namespace ROLES

// Skill ids are a family base plus an offset. The skill code classifies an id by the bases
// below and above it, so:
// - the universal actions lie below DEFAULT (FOCUS + 11090 and ASSIST + 11090 are a monster's
//   pair and stay below it too);
// - DEFAULT < LEADER < TACTICAL::FOCUS < TACTICAL::ASSIST < TACTICAL::MOVE < ATTACK < MONSTER
//   < ITEM, each a multiple of 100000 but MONSTER, so that no offset (up to 20230 above
//   DEFAULT) reaches the next base and a hero attack is named by its id mod 100000;
// - MONSTER is the boundary inside the attack family: hero attacks are ATTACK + a hero id
//   (up to 112), monster attacks ATTACK + a monster's character id (10010 and up);
// - REACTIVE sits with the tactical abilities and GEAR above ITEM, so neither is staged by
//   default and neither counts as a V-Skill or an interaction.
namespace SKILLS {
inline constexpr int FOCUS = 1;
inline constexpr int ASSIST = 2;
inline constexpr int PUSH = 3;
inline constexpr int RUSH = 4;
inline constexpr int PULL = 5;
inline constexpr int DRAG = 6;
inline constexpr int SWAP = 7;
inline constexpr int SWING = 8;
inline constexpr int USE = 9;

inline constexpr int DEFAULT = 100000;
inline constexpr int LEADER = 200000;
namespace TACTICAL {
inline constexpr int FOCUS = 300000;
inline constexpr int ASSIST = 400000;
inline constexpr int MOVE = 500000;
inline constexpr int REACTIVE = 600000;
}  // namespace TACTICAL
inline constexpr int ATTACK = 700000;
inline constexpr int MONSTER = ATTACK + 10000;
inline constexpr int ITEM = 800000;
inline constexpr int GEAR = 900000;
}  // namespace SKILLS

// Status effects that smoke tokens carry as their sub-kind.
namespace STATUS {
inline constexpr int CONFUSE = 1;
inline constexpr int DIZZY = 2;
inline constexpr int INTOXICATE = 3;
inline constexpr int POISON = 4;
}  // namespace STATUS

}  // namespace vostrel::C
