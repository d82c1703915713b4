#pragma once
// The constant groups of teams, missions, stories, boosts, danger grades, items, battle
// weather and heroes. Game data and save files carry these values as they are, so a value,
// once shipped, never changes.
//
// Lookup lists are functions named as the data names them (TEAM::NAMES(13)); lists counted
// from 1 or from 0 take the index the data uses. A code a list lacks raises
// "Non-existing property (code) on read-only table".
#include <optional>
#include <string_view>

#include "core/defines_lookup.hpp"

namespace vostrel::C {

// The allegiance of a unit. HERO2 is the other player's heroes in player-against-player
// battles.
namespace TEAM {
inline constexpr int NEUTRAL = 0;
inline constexpr int CIVILIAN = 1;
inline constexpr int PLAYER = 10;
inline constexpr int HERO = 11;
inline constexpr int FRIENDLY = 12;
inline constexpr int HERO2 = 13;
inline constexpr int ENEMY = 20;
inline constexpr int CRYPTID = 21;
inline constexpr int EVIL = 22;
inline constexpr int WILD = 23;
inline constexpr int UNDEAD = 24;
inline constexpr int ANON = 25;
inline constexpr int ILLUMINATI = 26;
inline constexpr int PARAMILITARY = 27;
inline constexpr int NINJA = 28;
inline constexpr int FUMA = 29;
inline constexpr int PROXY = 98;
inline constexpr int WAVE = 99;

inline constexpr std::array<detail::Entry<int, std::string_view>, 18> kNames{{
    {NEUTRAL, "NEUTRAL"}, {CIVILIAN, "CIVILIAN"}, {PLAYER, "PLAYER"},
    {HERO, "HERO"},       {FRIENDLY, "FRIENDLY"}, {HERO2, "HERO2"},
    {ENEMY, "ENEMY"},     {CRYPTID, "CRYPTID"},   {EVIL, "EVIL"},
    {WILD, "WILD"},       {UNDEAD, "UNDEAD"},     {ANON, "ANON"},
    {ILLUMINATI, "ILLUMINATI"}, {PARAMILITARY, "PARAMILITARY"}, {NINJA, "NINJA"},
    {FUMA, "FUMA"},       {PROXY, "PROXY"},       {WAVE, "WAVE"},
}};
// The member name of a team code (the battle status panel shows it after "TYPE: ").
constexpr std::string_view NAMES(int team) { return detail::lookup(kNames, team); }
// The team of a name in any letter case ("hero" is HERO), or nothing.
std::optional<int> byName(std::string_view name);
}  // namespace TEAM

// Start-area kinds of a mission.
namespace START {
inline constexpr std::string_view SIDE = "side";
inline constexpr std::string_view CENTER = "center";
inline constexpr std::string_view CORNER = "corner";
}  // namespace START

namespace ARC_KINDS {
inline constexpr std::string_view NORMAL = "normal";
inline constexpr std::string_view SPECIAL = "special";
}  // namespace ARC_KINDS

// Objective kinds of a mission.
namespace MISSION {
inline constexpr int NORMAL = 1;
inline constexpr int SURVIVAL = 2;
inline constexpr int RUSH = 3;
inline constexpr int PUZZLE = 4;
}  // namespace MISSION

// The moments at which a mission's story runs.
namespace STORY {
inline constexpr std::string_view START = "start";
inline constexpr std::string_view COMPLETE = "complete";
inline constexpr std::string_view PERFECT = "perfect";
inline constexpr std::string_view FAILURE = "failure";
}  // namespace STORY

namespace BOOSTS {
namespace KINDS {
inline constexpr int NONE = 0;
inline constexpr int ATTACK = 1;
inline constexpr int DEFENSE = 2;
inline constexpr int HEALTH = 3;
inline constexpr int SPEED = 4;
inline constexpr int MAX = 4;  // the highest of the four stat boosts
inline constexpr int BAD = 5;
inline constexpr int BLIND = 6;
inline constexpr int POISON = 7;
}  // namespace KINDS

// By kind from 1: icon ids are "boost-" and the name.
inline constexpr std::array<std::string_view, 7> kNames{"attack", "defense", "health", "speed",
                                                        "bad",    "blind",   "poison"};
constexpr std::string_view NAMES(int kind) { return detail::at(kNames, kind, 1); }
// Palette names by kind from 0.
inline constexpr std::array<std::string_view, 8> kColor{
    "grey", "red", "blue", "pink", "yellowDark", "purplePanel", "purplePanel", "purplePanel"};
constexpr std::string_view COLOR(int kind) { return detail::at(kColor, kind, 0); }
inline constexpr std::array<std::string_view, 5> kColorCodes{"grey", "boostRed", "boostBlue",
                                                             "boostPink", "boostYellow"};
constexpr std::string_view COLORCODES(int kind) { return detail::at(kColorCodes, kind, 0); }
}  // namespace BOOSTS

// The danger grades 0 to 6 of missions and encounters.
namespace ALERT_LEVEL {
inline constexpr std::array<std::string_view, 7> kText{"C", "C", "B", "A", "S", "X", "XX"};
constexpr std::string_view TEXT(int level) { return detail::at(kText, level, 0); }
inline constexpr std::array<std::string_view, 7> kColor{"cyan",  "cyan",    "green",  "orange",
                                                        "red",   "magenta", "magenta"};
constexpr std::string_view COLOR(int level) { return detail::at(kColor, level, 0); }
}  // namespace ALERT_LEVEL

namespace ITEMS {
// Slot kinds; the hero kinds are 10000 plus the hero's character id.
namespace KINDS {
inline constexpr int NONE = 0;
inline constexpr int MISC = 1;
inline constexpr int HEAD = 2;
inline constexpr int FACE = 3;
inline constexpr int NECK = 4;
inline constexpr int BODY = 5;
inline constexpr int ARMS = 6;
inline constexpr int LEGS = 7;
inline constexpr int BELT = 8;
inline constexpr int FEET = 9;
inline constexpr int DRUG = 10;
inline constexpr int SPECIAL = 11;
inline constexpr int GUNS = 11;
inline constexpr int BLADE = 12;
inline constexpr int MIND = 13;
inline constexpr int GADGET = 14;
inline constexpr int CHARM = 15;
inline constexpr int BULLETS = 16;
inline constexpr int FACILITY = 99;
inline constexpr int GOICCI = 10010;
inline constexpr int ADAM = 10020;
inline constexpr int ASTRID = 10030;
inline constexpr int FUMA = 10040;
inline constexpr int ALICE = 10050;
inline constexpr int NIKITA = 10060;
inline constexpr int LAZARUS = 10070;
inline constexpr int KUKU = 10080;
inline constexpr int REI = 10110;

// The slot's text key; the hero kinds have none.
inline constexpr std::array<detail::Entry<int, std::string_view>, 18> kText{{
    {NONE, "none"},   {MISC, "misc"},     {HEAD, "head"},     {FACE, "face"},
    {NECK, "neck"},   {BODY, "body"},     {ARMS, "arms"},     {LEGS, "legs"},
    {BELT, "belt"},   {FEET, "feet"},     {DRUG, "drug"},     {GUNS, "guns"},
    {BLADE, "blade"}, {MIND, "mind"},     {GADGET, "gadget"}, {CHARM, "magic"},
    {BULLETS, "bullets"}, {FACILITY, "facility"},
}};
constexpr std::string_view TEXT(int kind) { return detail::lookup(kText, kind); }
}  // namespace KINDS

namespace RARITY {
inline constexpr int NORMAL = 1;
inline constexpr int FINE = 2;
inline constexpr int SUPERIOR = 3;
inline constexpr int FLAWLESS = 3;
inline constexpr int MASTER = 4;
inline constexpr int EPIC = 5;
inline constexpr int LEGENDARY = 6;

// By rarity from 1.
inline constexpr std::array<std::string_view, 6> kText{"normal", "fine", "superior",
                                                       "master", "epic", "legendary"};
constexpr std::string_view TEXT(int rarity) { return detail::at(kText, rarity, 1); }
inline constexpr std::array<std::string_view, 6> kColor{"white",  "yellow",    "yellowDark",
                                                        "orange", "orangeRed", "purple"};
constexpr std::string_view COLOR(int rarity) { return detail::at(kColor, rarity, 1); }
// Seven entries for six rarities, as shipped; nothing reads it.
inline constexpr std::array<int, 7> BUY{1, 2, 3, 5, 10, 15, 30};
}  // namespace RARITY
}  // namespace ITEMS

// Weather, light and time codes of a battle. All are positive: a condition written as the
// negated code means the opposite, and the environment pseudo-items of the item table have
// the negated codes as ids (-100 is calm wind). CLOUDY, DARK and REALWEATHER are ours; the
// rest are fixed by the data.
namespace ENVIRONMENT {
inline constexpr int CALM = 100;
inline constexpr int WINDY = 101;
inline constexpr int STRONG = 102;
inline constexpr int STORM = 103;
inline constexpr int FOG = 104;
inline constexpr int CLEAR = 200;
inline constexpr int RAIN = 201;
inline constexpr int SNOW = 202;
inline constexpr int INTERIOR = 203;
inline constexpr int CLOUDY = 204;
inline constexpr int DAY = 300;
inline constexpr int NIGHT = 301;
inline constexpr int NEWMOON = 400;
inline constexpr int FULLMOON = 401;
inline constexpr int OTHERMOON = 402;
inline constexpr int FREEZING = 500;
inline constexpr int COLD = 501;
inline constexpr int ROOMTEMP = 502;
inline constexpr int WARM = 503;
inline constexpr int HOT = 504;
inline constexpr int DARK = 600;         // the value of a battle weather's `dark`
inline constexpr int REALWEATHER = 900;  // differs from every condition code
}  // namespace ENVIRONMENT

namespace CHARACTERS {
// The heroes' character ids (their base forms; a hero's alternate forms are its id + 1 to 9).
namespace HEROES {
inline constexpr int GOICCI = 10;
inline constexpr int ADAM = 20;
inline constexpr int ASTRID = 30;
inline constexpr int FUMA = 40;
inline constexpr int ALICE = 50;
inline constexpr int NIKITA = 60;
inline constexpr int LAZARUS = 70;
inline constexpr int KUKU = 80;
inline constexpr int REI = 110;
// Every hero in one list, for the debug menu's walk over them.
inline constexpr std::array<int, 9> ALL{GOICCI, ADAM, ASTRID, FUMA, ALICE,
                                        NIKITA, LAZARUS, KUKU, REI};
}  // namespace HEROES

// Unit kinds. They are offsets of the innate abilities (SKILLS::DEFAULT + kind), so they stay
// clear of 0 (an empty slot) and of the character ids whose innate abilities share that base:
// the heroes, their alternate forms (hero id + 1 to 9) and the monsters and objects far above.
// DOOR's 15 lies among GOICCI's form ids yet names none of his forms (11 and 12), so it is free;
// a form 15 could have no innate of its own. The generic unit-kind template k of
// the characters table is kind k, and the text table names 5 Object, 6 Explosive and
// 7 Immovable, so those kinds take those numbers.
namespace KINDS {
inline constexpr int HUMAN = 1;
inline constexpr int UNDEAD = 2;
inline constexpr int ARTIFICIAL = 3;
inline constexpr int SOFTCOVER = 4;
inline constexpr int OBJECT = 5;
inline constexpr int EXPLOSIVE = 6;
inline constexpr int IMMOVABLE = 7;
inline constexpr int EXPLOSIVE_IMMOVABLE = 8;
inline constexpr int SOFTCOVER_IMMOVABLE = 9;
inline constexpr int DOOR = 15;
inline constexpr std::array<int, 10> ALL{HUMAN,     UNDEAD,    ARTIFICIAL, SOFTCOVER,
                                         OBJECT,    EXPLOSIVE, IMMOVABLE,  EXPLOSIVE_IMMOVABLE,
                                         SOFTCOVER_IMMOVABLE, DOOR};
}  // namespace KINDS
}  // namespace CHARACTERS

}  // namespace vostrel::C
