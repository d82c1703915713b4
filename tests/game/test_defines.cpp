// The constant groups, the palette and the colour functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/defines.hpp"

namespace vostrel {
namespace {

// Runs `fn` and answers the read-only table's error text, or "" when nothing was raised.
template <class Fn>
std::string raised(Fn&& fn) {
  // The call is kept inside the try so that only an out_of_range is turned into text. An exception
  // of another type passes through to the test framework and fails the test that made the call.
  try {
    fn();
  } catch (const std::out_of_range& e) {
    // The text is copied into the returned string, because the pointer from what() is only good
    // while the exception object lives.
    return e.what();
  }
  // An empty answer means the call came back normally. Callers therefore compare with "" to
  // require a successful lookup, and with a full message to require a failed one.
  return "";
}

// Pins numbers and texts that must not drift, so changing a constant here means changing its row
// too. Some rows share a value on purpose: SPEED and MAX are both 4, SPECIAL and GUNS both 11,
// SUPERIOR and FLAWLESS both 3. The hero item kinds are 10000 plus the hero's own number, so
// GOICCI is 10 and 10010, and REI is 110 and 10110. A renumbered hero needs both rows to move
// together.
TEST(Constants, FixedValues) {
  struct Case {
    const char* name;
    // Held as long so that constants from every group fit one table and compare with the same type
    // as the expected number.
    long value;
    long expected;
  } cases[] = {
      {"TEAM.NEUTRAL", C::TEAM::NEUTRAL, 0},
      {"TEAM.CIVILIAN", C::TEAM::CIVILIAN, 1},
      {"TEAM.PLAYER", C::TEAM::PLAYER, 10},
      {"TEAM.HERO", C::TEAM::HERO, 11},
      {"TEAM.FRIENDLY", C::TEAM::FRIENDLY, 12},
      {"TEAM.HERO2", C::TEAM::HERO2, 13},
      {"TEAM.ENEMY", C::TEAM::ENEMY, 20},
      {"TEAM.CRYPTID", C::TEAM::CRYPTID, 21},
      {"TEAM.EVIL", C::TEAM::EVIL, 22},
      {"TEAM.WILD", C::TEAM::WILD, 23},
      {"TEAM.UNDEAD", C::TEAM::UNDEAD, 24},
      {"TEAM.ANON", C::TEAM::ANON, 25},
      {"TEAM.ILLUMINATI", C::TEAM::ILLUMINATI, 26},
      {"TEAM.PARAMILITARY", C::TEAM::PARAMILITARY, 27},
      {"TEAM.NINJA", C::TEAM::NINJA, 28},
      {"TEAM.FUMA", C::TEAM::FUMA, 29},
      {"TEAM.PROXY", C::TEAM::PROXY, 98},
      {"TEAM.WAVE", C::TEAM::WAVE, 99},
      {"MISSION.NORMAL", C::MISSION::NORMAL, 1},
      {"MISSION.SURVIVAL", C::MISSION::SURVIVAL, 2},
      {"MISSION.RUSH", C::MISSION::RUSH, 3},
      {"MISSION.PUZZLE", C::MISSION::PUZZLE, 4},
      {"BOOSTS.KINDS.NONE", C::BOOSTS::KINDS::NONE, 0},
      {"BOOSTS.KINDS.ATTACK", C::BOOSTS::KINDS::ATTACK, 1},
      {"BOOSTS.KINDS.DEFENSE", C::BOOSTS::KINDS::DEFENSE, 2},
      {"BOOSTS.KINDS.HEALTH", C::BOOSTS::KINDS::HEALTH, 3},
      {"BOOSTS.KINDS.SPEED", C::BOOSTS::KINDS::SPEED, 4},
      {"BOOSTS.KINDS.MAX", C::BOOSTS::KINDS::MAX, 4},
      {"BOOSTS.KINDS.BAD", C::BOOSTS::KINDS::BAD, 5},
      {"BOOSTS.KINDS.BLIND", C::BOOSTS::KINDS::BLIND, 6},
      {"BOOSTS.KINDS.POISON", C::BOOSTS::KINDS::POISON, 7},
      {"ITEMS.KINDS.NONE", C::ITEMS::KINDS::NONE, 0},
      {"ITEMS.KINDS.MISC", C::ITEMS::KINDS::MISC, 1},
      {"ITEMS.KINDS.HEAD", C::ITEMS::KINDS::HEAD, 2},
      {"ITEMS.KINDS.FACE", C::ITEMS::KINDS::FACE, 3},
      {"ITEMS.KINDS.NECK", C::ITEMS::KINDS::NECK, 4},
      {"ITEMS.KINDS.BODY", C::ITEMS::KINDS::BODY, 5},
      {"ITEMS.KINDS.ARMS", C::ITEMS::KINDS::ARMS, 6},
      {"ITEMS.KINDS.LEGS", C::ITEMS::KINDS::LEGS, 7},
      {"ITEMS.KINDS.BELT", C::ITEMS::KINDS::BELT, 8},
      {"ITEMS.KINDS.FEET", C::ITEMS::KINDS::FEET, 9},
      {"ITEMS.KINDS.DRUG", C::ITEMS::KINDS::DRUG, 10},
      {"ITEMS.KINDS.SPECIAL", C::ITEMS::KINDS::SPECIAL, 11},
      {"ITEMS.KINDS.GUNS", C::ITEMS::KINDS::GUNS, 11},
      {"ITEMS.KINDS.BLADE", C::ITEMS::KINDS::BLADE, 12},
      {"ITEMS.KINDS.MIND", C::ITEMS::KINDS::MIND, 13},
      {"ITEMS.KINDS.GADGET", C::ITEMS::KINDS::GADGET, 14},
      {"ITEMS.KINDS.CHARM", C::ITEMS::KINDS::CHARM, 15},
      {"ITEMS.KINDS.BULLETS", C::ITEMS::KINDS::BULLETS, 16},
      {"ITEMS.KINDS.FACILITY", C::ITEMS::KINDS::FACILITY, 99},
      {"ITEMS.KINDS.GOICCI", C::ITEMS::KINDS::GOICCI, 10010},
      {"ITEMS.KINDS.ADAM", C::ITEMS::KINDS::ADAM, 10020},
      {"ITEMS.KINDS.ASTRID", C::ITEMS::KINDS::ASTRID, 10030},
      {"ITEMS.KINDS.FUMA", C::ITEMS::KINDS::FUMA, 10040},
      {"ITEMS.KINDS.ALICE", C::ITEMS::KINDS::ALICE, 10050},
      {"ITEMS.KINDS.NIKITA", C::ITEMS::KINDS::NIKITA, 10060},
      {"ITEMS.KINDS.LAZARUS", C::ITEMS::KINDS::LAZARUS, 10070},
      {"ITEMS.KINDS.KUKU", C::ITEMS::KINDS::KUKU, 10080},
      {"ITEMS.KINDS.REI", C::ITEMS::KINDS::REI, 10110},
      {"ITEMS.RARITY.NORMAL", C::ITEMS::RARITY::NORMAL, 1},
      {"ITEMS.RARITY.FINE", C::ITEMS::RARITY::FINE, 2},
      {"ITEMS.RARITY.SUPERIOR", C::ITEMS::RARITY::SUPERIOR, 3},
      {"ITEMS.RARITY.FLAWLESS", C::ITEMS::RARITY::FLAWLESS, 3},
      {"ITEMS.RARITY.MASTER", C::ITEMS::RARITY::MASTER, 4},
      {"ITEMS.RARITY.EPIC", C::ITEMS::RARITY::EPIC, 5},
      {"ITEMS.RARITY.LEGENDARY", C::ITEMS::RARITY::LEGENDARY, 6},
      {"ENVIRONMENT.CALM", C::ENVIRONMENT::CALM, 100},
      {"ENVIRONMENT.WINDY", C::ENVIRONMENT::WINDY, 101},
      {"ENVIRONMENT.STRONG", C::ENVIRONMENT::STRONG, 102},
      {"ENVIRONMENT.STORM", C::ENVIRONMENT::STORM, 103},
      {"ENVIRONMENT.FOG", C::ENVIRONMENT::FOG, 104},
      {"ENVIRONMENT.CLEAR", C::ENVIRONMENT::CLEAR, 200},
      {"ENVIRONMENT.RAIN", C::ENVIRONMENT::RAIN, 201},
      {"ENVIRONMENT.SNOW", C::ENVIRONMENT::SNOW, 202},
      {"ENVIRONMENT.INTERIOR", C::ENVIRONMENT::INTERIOR, 203},
      {"ENVIRONMENT.DAY", C::ENVIRONMENT::DAY, 300},
      {"ENVIRONMENT.NIGHT", C::ENVIRONMENT::NIGHT, 301},
      {"ENVIRONMENT.NEWMOON", C::ENVIRONMENT::NEWMOON, 400},
      {"ENVIRONMENT.FULLMOON", C::ENVIRONMENT::FULLMOON, 401},
      {"ENVIRONMENT.OTHERMOON", C::ENVIRONMENT::OTHERMOON, 402},
      {"ENVIRONMENT.FREEZING", C::ENVIRONMENT::FREEZING, 500},
      {"ENVIRONMENT.COLD", C::ENVIRONMENT::COLD, 501},
      {"ENVIRONMENT.ROOMTEMP", C::ENVIRONMENT::ROOMTEMP, 502},
      {"ENVIRONMENT.WARM", C::ENVIRONMENT::WARM, 503},
      {"ENVIRONMENT.HOT", C::ENVIRONMENT::HOT, 504},
      {"CHARACTERS.HEROES.GOICCI", C::CHARACTERS::HEROES::GOICCI, 10},
      {"CHARACTERS.HEROES.ADAM", C::CHARACTERS::HEROES::ADAM, 20},
      {"CHARACTERS.HEROES.ASTRID", C::CHARACTERS::HEROES::ASTRID, 30},
      {"CHARACTERS.HEROES.FUMA", C::CHARACTERS::HEROES::FUMA, 40},
      {"CHARACTERS.HEROES.ALICE", C::CHARACTERS::HEROES::ALICE, 50},
      {"CHARACTERS.HEROES.NIKITA", C::CHARACTERS::HEROES::NIKITA, 60},
      {"CHARACTERS.HEROES.LAZARUS", C::CHARACTERS::HEROES::LAZARUS, 70},
      {"CHARACTERS.HEROES.KUKU", C::CHARACTERS::HEROES::KUKU, 80},
      {"CHARACTERS.HEROES.REI", C::CHARACTERS::HEROES::REI, 110},
      // The generic templates 1 to 9 are named by their kind: 5 Object, 6 Explosive, ...
      {"CHARACTERS.KINDS.HUMAN", C::CHARACTERS::KINDS::HUMAN, 1},
      {"CHARACTERS.KINDS.UNDEAD", C::CHARACTERS::KINDS::UNDEAD, 2},
      {"CHARACTERS.KINDS.ARTIFICIAL", C::CHARACTERS::KINDS::ARTIFICIAL, 3},
      {"CHARACTERS.KINDS.SOFTCOVER", C::CHARACTERS::KINDS::SOFTCOVER, 4},
      {"CHARACTERS.KINDS.OBJECT", C::CHARACTERS::KINDS::OBJECT, 5},
      {"CHARACTERS.KINDS.EXPLOSIVE", C::CHARACTERS::KINDS::EXPLOSIVE, 6},
      {"CHARACTERS.KINDS.IMMOVABLE", C::CHARACTERS::KINDS::IMMOVABLE, 7},
  };
  // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run lists every wrong
  // constant. The streamed name is what tells the rows apart, since they all fail on this same
  // line.
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;

  struct TextCase {
    const char* name;
    // A string_view on one side makes the later comparison go by characters. Two plain char
    // pointers would be compared by address.
    std::string_view value;
    const char* expected;
  } texts[] = {
      {"START.SIDE", C::START::SIDE, "side"},
      {"START.CENTER", C::START::CENTER, "center"},
      {"START.CORNER", C::START::CORNER, "corner"},
      {"ARC_KINDS.NORMAL", C::ARC_KINDS::NORMAL, "normal"},
      {"ARC_KINDS.SPECIAL", C::ARC_KINDS::SPECIAL, "special"},
      {"STORY.START", C::STORY::START, "start"},
      {"STORY.COMPLETE", C::STORY::COMPLETE, "complete"},
      {"STORY.PERFECT", C::STORY::PERFECT, "perfect"},
      {"STORY.FAILURE", C::STORY::FAILURE, "failure"},
  };
  for (const TextCase& c : texts) EXPECT_EQ(c.value, c.expected) << c.name;
  // The range is copied into a vector so that length, order and values are all compared at once.
  // The parentheses round the expected vector are needed because the preprocessor would otherwise
  // split the braced list at its commas.
  EXPECT_EQ(std::vector<int>(C::ITEMS::RARITY::BUY.begin(), C::ITEMS::RARITY::BUY.end()),
            (std::vector<int>{1, 2, 3, 5, 10, 15, 30}));
}

// Reads the tables that turn a code into a name or colour, and for teams also the way back from
// name to code. The cases concentrate on the ends of each table, on codes shared by two constants
// and on tables that start at different indexes.
TEST(Constants, LookupLists) {
  // Every team code has its name, HERO2 and WAVE included, and names find their codes.
  const std::vector<std::pair<int, const char*>> teams = {
      {0, "NEUTRAL"},  {1, "CIVILIAN"}, {10, "PLAYER"},     {11, "HERO"},
      {12, "FRIENDLY"}, {13, "HERO2"},  {20, "ENEMY"},      {21, "CRYPTID"},
      {22, "EVIL"},    {23, "WILD"},    {24, "UNDEAD"},     {25, "ANON"},
      {26, "ILLUMINATI"}, {27, "PARAMILITARY"}, {28, "NINJA"}, {29, "FUMA"},
      {98, "PROXY"},   {99, "WAVE"}};
  // Team codes have gaps (13 to 20, 29 to 98), so the pairs are listed one by one instead of being
  // counted through; a code inside a gap would raise.
  for (const auto& [code, name] : teams) {
    EXPECT_EQ(C::TEAM::NAMES(code), name);
    // byName answers an optional, and an empty one equals no code. That matters for NEUTRAL, whose
    // code is 0: a name that was not found cannot pass for it.
    EXPECT_EQ(C::TEAM::byName(name), code);
  }
  // The lower-case spelling must find the same code, 27, as "PARAMILITARY" did in the loop.
  EXPECT_EQ(C::TEAM::byName("paramilitary"), C::TEAM::PARAMILITARY);
  // An unknown name gives an empty optional here, while an unknown code given to NAMES raises.
  // Callers have to handle the two directions differently.
  EXPECT_EQ(C::TEAM::byName("pirate"), std::nullopt);

  struct Case {
    const char* what;
    // Only a view is kept, so the text an accessor answers has to outlive the call, up to the
    // comparison after the table is built.
    std::string_view value;
    const char* expected;
  } cases[] = {
      // NAMES counts from 1 and COLOR from 0, so kind 1 is "attack" and "red".
      {"BOOSTS.NAMES[1]", C::BOOSTS::NAMES(1), "attack"},
      {"BOOSTS.NAMES[7]", C::BOOSTS::NAMES(7), "poison"},
      {"BOOSTS.COLOR[0]", C::BOOSTS::COLOR(0), "grey"},
      {"BOOSTS.COLOR[1]", C::BOOSTS::COLOR(C::BOOSTS::KINDS::ATTACK), "red"},
      {"BOOSTS.COLOR[4]", C::BOOSTS::COLOR(C::BOOSTS::KINDS::MAX), "yellowDark"},
      {"BOOSTS.COLOR[7]", C::BOOSTS::COLOR(7), "purplePanel"},
      {"BOOSTS.COLORCODES[4]", C::BOOSTS::COLORCODES(4), "boostYellow"},
      {"ALERT_LEVEL.TEXT[0]", C::ALERT_LEVEL::TEXT(0), "C"},
      {"ALERT_LEVEL.TEXT[2]", C::ALERT_LEVEL::TEXT(2), "B"},
      {"ALERT_LEVEL.TEXT[6]", C::ALERT_LEVEL::TEXT(6), "XX"},
      {"ALERT_LEVEL.COLOR[3]", C::ALERT_LEVEL::COLOR(3), "orange"},
      {"ALERT_LEVEL.COLOR[6]", C::ALERT_LEVEL::COLOR(6), "magenta"},
      // GUNS equals SPECIAL and FLAWLESS equals SUPERIOR: one entry for each pair.
      {"ITEMS.KINDS.TEXT[11]", C::ITEMS::KINDS::TEXT(C::ITEMS::KINDS::SPECIAL), "guns"},
      {"ITEMS.KINDS.TEXT[15]", C::ITEMS::KINDS::TEXT(C::ITEMS::KINDS::CHARM), "magic"},
      {"ITEMS.KINDS.TEXT[99]", C::ITEMS::KINDS::TEXT(99), "facility"},
      {"ITEMS.RARITY.TEXT[3]", C::ITEMS::RARITY::TEXT(C::ITEMS::RARITY::FLAWLESS), "superior"},
      {"ITEMS.RARITY.TEXT[6]", C::ITEMS::RARITY::TEXT(6), "legendary"},
      {"ITEMS.RARITY.COLOR[1]", C::ITEMS::RARITY::COLOR(1), "white"},
      {"ITEMS.RARITY.COLOR[6]", C::ITEMS::RARITY::COLOR(6), "purple"},
  };
  // The lookups have already run by now, while the array was being filled. A missing entry would
  // therefore raise before this loop and end the test without comparing any row.
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
}

// Checks that a missing key raises instead of giving a default, and that the message quotes the
// key as it was asked for: 10110 for a number, mauve for a text. Keys just outside a table are
// used where there is an edge, such as 0 for boost names and 7 for rarities.
TEST(Constants, MissingEntriesRaise) {
  struct Case {
    const char* what;
    // Each lookup is stored as a function, not as a result, so that it raises inside raised() and
    // not while the table is being built. std::function gives the differently typed lambdas one
    // common type.
    std::function<void()> read;
    const char* error;
  } cases[] = {
      {"a hero kind has no slot text", [] { C::ITEMS::KINDS::TEXT(C::ITEMS::KINDS::REI); },
       "Non-existing property (10110) on read-only table"},
      {"boost names begin at 1", [] { C::BOOSTS::NAMES(0); },
       "Non-existing property (0) on read-only table"},
      {"six rarities", [] { C::ITEMS::RARITY::TEXT(7); },
       "Non-existing property (7) on read-only table"},
      {"an unknown team", [] { C::TEAM::NAMES(14); },
       "Non-existing property (14) on read-only table"},
      {"an unknown colour", [] { colors::get("mauve"); },
       "Non-existing property (mauve) on read-only table"},
      {"an unknown damage kind", [] { C::DAMAGE::COLORS("wet"); },
       "Non-existing property (wet) on read-only table"},
      {"an unknown AI action", [] { C::AI::NAMES(0); },
       "Non-existing property (0) on read-only table"},
  };
  // No expected text is empty, so a lookup that quietly succeeds gives "" and fails here as well.
  for (const Case& c : cases) EXPECT_EQ(raised(c.read), c.error) << c.what;
}

// The values that are ours keep the relations the rest of the game relies on.
TEST(Constants, OurValuesKeepTheirRules) {
  // A set drops repeats, so the sizes match only when no value occurs twice: {5, 5, 7} gives a set
  // of 2 against a list of 3. Taking a vector by value lets callers pass a braced list directly.
  const auto distinct = [](std::vector<long> values) {
    return std::set<long>(values.begin(), values.end()).size() == values.size();
  };
  namespace E = C::ENVIRONMENT;
  // CLOUDY, DARK and REALWEATHER have no row in FixedValues. Their numbers may change as long as
  // they stay unique in this list and within the range below.
  const std::vector<long> weather = {E::CALM,     E::WINDY,     E::STRONG,   E::STORM,   E::FOG,
                                     E::CLEAR,    E::RAIN,      E::SNOW,     E::INTERIOR, E::CLOUDY,
                                     E::DAY,      E::NIGHT,     E::NEWMOON,  E::FULLMOON,
                                     E::OTHERMOON, E::FREEZING, E::COLD,     E::ROOMTEMP, E::WARM,
                                     E::HOT,      E::DARK,      E::REALWEATHER};
  EXPECT_TRUE(distinct(weather));
  // Codes run from 1 to 999, so 0 is never a weather code.
  for (long code : weather) EXPECT_TRUE(code > 0 && code < 1000) << code;

  namespace S = C::SKILLS;
  // MONSTER is in this ordering but not in the two lists of families further down, because it
  // marks a point inside the range of ATTACK and does not start a range of its own.
  const std::vector<long> bases = {S::DEFAULT, S::LEADER, S::TACTICAL::FOCUS, S::TACTICAL::ASSIST,
                                   S::TACTICAL::MOVE, S::ATTACK, S::MONSTER, S::ITEM};
  EXPECT_TRUE(std::is_sorted(bases.begin(), bases.end()));
  EXPECT_TRUE(distinct({S::DEFAULT, S::LEADER, S::TACTICAL::FOCUS, S::TACTICAL::ASSIST,
                        S::TACTICAL::MOVE, S::TACTICAL::REACTIVE, S::ATTACK, S::ITEM, S::GEAR}));
  // With the last five digits at zero, an attack's offset can be read straight from its id: the
  // remainder of ATTACK + 112 by 100000 is 112.
  EXPECT_EQ(S::ATTACK % 100000, 0);
  // Families that own ids stay clear of one another by more than the largest offset.
  const std::vector<long> families = {S::DEFAULT,         S::LEADER,          S::TACTICAL::FOCUS,
                                      S::TACTICAL::ASSIST, S::TACTICAL::MOVE, S::TACTICAL::REACTIVE,
                                      S::ATTACK,          S::ITEM,            S::GEAR};
  // Starts at 1 because each base is compared with the one before it. The difference has to be
  // positive, so the list must be written in ascending order and a new family goes in at its
  // numeric place.
  for (std::size_t i = 1; i < families.size(); ++i) {
    // The comparison is strict because a gap of exactly 20230 would put the last offset of one
    // family on the base of the next.
    EXPECT_GT(families[i] - families[i - 1], 20230) << families[i];
  }
  // Hero attacks (up to +112) fall below MONSTER, monster attacks (+10010 on) above it.
  EXPECT_LT(S::ATTACK + C::CHARACTERS::HEROES::REI + 2, S::MONSTER);
  // Together with the line above, this leaves MONSTER strictly between ATTACK + 112 and ATTACK +
  // 10010, so comparing an attack id with MONSTER tells the two groups apart.
  EXPECT_LT(S::MONSTER, S::ATTACK + 10010);
  // Not staged, no V-Skill: reactive abilities sit among the tactical ones, gear above items.
  EXPECT_TRUE(S::TACTICAL::MOVE < S::TACTICAL::REACTIVE && S::TACTICAL::REACTIVE < S::ATTACK);
  EXPECT_GT(S::GEAR, S::ITEM);
  // Universal actions, also as the bases of the monster pair at +11090, lie below DEFAULT.
  const std::vector<long> actions = {S::FOCUS, S::ASSIST, S::PUSH,  S::RUSH, S::PULL,
                                     S::DRAG,  S::SWAP,   S::SWING, S::USE};
  EXPECT_TRUE(distinct(actions));
  // The shifted id is tested, not the plain one, so an action numbered 5 would need DEFAULT to be
  // above 11095. The unshifted ids are then below DEFAULT too.
  for (long id : actions) EXPECT_LT(id + 11090, S::DEFAULT) << id;

  // Unit kinds are innate-ability offsets that share DEFAULT with the heroes' own.
  std::set<long> heroOffsets;
  // Each hero takes three offsets, for example 10, 12 and 13 for GOICCI and 110, 112 and 113 for
  // REI. These are the numbers a unit kind must avoid.
  for (int hero : C::CHARACTERS::HEROES::ALL) heroOffsets.insert({hero, hero + 2, hero + 3});
  for (int kind : C::CHARACTERS::KINDS::ALL) {
    EXPECT_TRUE(kind > 0 && kind < 100) << kind;
    // The kinds 1 to 7 lie under the lowest hero offset, 10. A new kind numbered 12 would be
    // caught here, since DEFAULT + 12 would then belong to both that kind and GOICCI.
    EXPECT_FALSE(heroOffsets.contains(kind)) << kind;
  }
  // The braces build a vector of long from the iterator pair, since iterators cannot be read as
  // numbers themselves.
  EXPECT_TRUE(distinct({C::CHARACTERS::KINDS::ALL.begin(), C::CHARACTERS::KINDS::ALL.end()}));

  // The AI's actions name actions the battle controller runs.
  const std::set<std::string_view> runs = {"attack", "focus", "assist", "interact", "item", "skip"};
  for (int action : {C::AI::ACTION::ATTACK, C::AI::ACTION::FOCUS, C::AI::ACTION::ASSIST,
                     C::AI::ACTION::ESCAPE, C::AI::ACTION::SKIP}) {
    // The set has no "escape", so ESCAPE has to map to one of the six words that are there. An
    // action numbered 0 would raise instead, as MissingEntriesRaise requires that entry to be
    // absent.
    EXPECT_TRUE(runs.contains(C::AI::NAMES(action))) << action;
  }
  EXPECT_LE(C::AGENCY::MAX, 100);  // the shipped agencyRank table's length
  EXPECT_GT(C::AGENCY::LOCKS::LOUNGE, 3);  // a new agency (three sections at rank 1) is below
}

TEST(Palette, ValuesAndNames) {
  // The table below has 27 different names, so the size and the lookups together cover the whole
  // palette. A colour added to it fails here until the count is raised, and should get its own row
  // then.
  EXPECT_EQ(colors::kPalette.size(), 27u);
  struct Case {
    const char* name;
    // Colours are 24-bit numbers with red in the high byte, then green, then blue: red is 255 *
    // 65536 = 16711680, green 255 * 256 = 65280, and orange adds 170 * 256 to red, giving
    // 16755200.
    std::uint32_t value;
  } cases[] = {
      {"black", 0},          {"grey", 9474192},      {"greyMid", 3158064},
      {"greyDark", 131586},  {"white", 16777215},    {"yellow", 16777096},
      {"yellowDark", 16776960}, {"orange", 16755200}, {"orangeRed", 16733440},
      {"red", 16711680},     {"redDark", 11141120},  {"green", 65280},
      {"greenGlow", 7140914}, {"greenSick", 5199394}, {"blue", 255},
      {"pink", 16740303},    {"cyan", 65535},        {"purple", 14680288},
      {"purpleWhite", 15769840}, {"magenta", 14483677}, {"purpleLight", 10913724},
      {"purplePanel", 4259947}, {"purpleDark", 9909652}, {"boostRed", 12684923},
      {"boostBlue", 6790329}, {"boostPink", 14527949}, {"boostYellow", 14210178},
  };
  for (const Case& c : cases) EXPECT_EQ(colors::get(c.name), c.value) << c.name;

  // Every colour name a constant group holds is a palette entry.
  std::vector<std::string_view> names;
  // The bounds of these four loops follow each table's own first and last index. The reads are not
  // wrapped in raised(), so a table that lost an entry ends the test here. Names that turn up more
  // than once do no harm.
  for (int k = 0; k <= 7; ++k) names.push_back(C::BOOSTS::COLOR(k));
  // Stops at 4, the value of BOOSTS.KINDS.MAX, while COLOR above goes on through the kinds 5 to 7.
  for (int k = 0; k <= 4; ++k) names.push_back(C::BOOSTS::COLORCODES(k));
  for (int k = 0; k <= 6; ++k) names.push_back(C::ALERT_LEVEL::COLOR(k));
  for (int k = 1; k <= 6; ++k) names.push_back(C::ITEMS::RARITY::COLOR(k));
  namespace K = C::DAMAGE::KINDS;
  // A loop over a braced list needs all its elements to have one type, so a constant added here
  // must be declared like the others.
  for (std::string_view key : {K::NORMAL, K::SERIOUS, K::ACID, K::FIRE, K::ICE, K::SONIC,
                               K::ELECTRIC, K::ORGANIC, K::PSYCHIC}) {
    names.push_back(C::DAMAGE::COLORS(key));
  }
  // Damage colours are also looked up by upper-case names. HEAL and OBJECT appear only in this
  // list, so their colours would go unchecked without it.
  for (std::string_view key : {"ACID", "ELECTRIC", "FIRE", "HEAL", "ICE", "NORMAL", "OBJECT",
                               "ORGANIC", "PSYCHIC", "SONIC"}) {
    names.push_back(C::DAMAGE::COLORS(key));
  }
  // The lookup runs at once inside raised(), so capturing the loop variable by reference is fine.
  // For a name missing from the palette, the failure shows the error text in place of "".
  for (std::string_view name : names) EXPECT_EQ(raised([&] { colors::get(name); }), "") << name;
  // Both ways of naming a damage kind must lead to the same colour; the loops above only show that
  // each leads to some palette entry.
  EXPECT_EQ(C::DAMAGE::COLORS(C::DAMAGE::KINDS::FIRE), C::DAMAGE::COLORS("FIRE"));
}

}  // namespace
}  // namespace vostrel
