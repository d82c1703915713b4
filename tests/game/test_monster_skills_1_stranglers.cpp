// The Mictlan pack's, stranglers', phantoms', saboteurs' and wind devils' attack skills: one
// row per skill and path.
#include <gtest/gtest.h>

#include "monster_skill_bench.hpp"

namespace vostrel::testing {
namespace {

using namespace monster_bench;

using battle::ActionMark;
using battle::Status;

// The monster E stands at the left edge with nothing behind it, so this map also serves the row
// where Coyotl Feast cannot drag its target and expects "2 lunge" without "move".
const std::vector<std::string> kPair{"EH."};
const std::vector<std::string> kRoomBehind{".EH."};  // the source can step back, the target swing
// The heroes are units 2 and 3, to the right of the monster and below it. Area skills such as
// Coatl Glory must list both.
const std::vector<std::string> kTwo{"EH", "H."};       // two targets in the source's zone

// Gives the team constant as the number the summon strings carry, so the rows keep matching if its
// value changes.
std::string enemyTeam() { return std::to_string(C::TEAM::ENEMY); }

// Each row fires one skill on one path, and neighbouring rows often differ in a single condition.
// Some conditions stop a skill and others unlock it: Sonic Gust does nothing to a held target,
// while Tequila Sunrise needs an undead one and HACK! an artificial one. Others switch the effect,
// so Tequila Shot makes a plain target dizzy and adds Intoxicate to one that is dizzy already.
TEST(MonsterSkillsI, PackStranglersPhantomsAndSaboteursDoWhatTheirPathSays) {
  // Shared by the electric skills and by the TORNADO banner, whose hit is nevertheless recorded as
  // sonic; the display colour and the damage element are separate expectations.
  const std::string electric = sc("electric");
  // Watch who holds whom in the Choke row. The target starts with a Hold from source 99, a unit
  // that is not on the map, and the row still expects Hold on both units 1 and 2, so a hold by
  // someone else does not stop Choke. Coyotl Feast shows what the map decides: with a free cell
  // behind the monster the lunge includes a move, at the edge it does not, and the heal of 30 and
  // the completion at 600 are the same in both.
  const std::vector<Case> cases{
      {"Tequila Shot", 10751, kPair, {}, false, {}, {"2:Dizzy"}, {}, 0, {"playSound playLiquid"}},
      {"Tequila Shot on a dizzy target", 10751, kPair,
       [](Scene& s) { give(s.target, Status::Dizzy); }, false, {}, {"2:Dizzy", "2:Intoxicate"},
       {}, 0, {}},
      {"Tequila Sunrise on the living", 10752, kPair, {}, false, {}, {}, {}, 0, {}},
      {"Tequila Sunrise on the undead", 10752, kPair,
       [](Scene& s) { give(s.target, Status::Undead); }, false, {"2 ratio 0.2 -"},
       {"2:Undead", "2:Sunstruck"}, {}, 0, {}},
      {"See You in Mictlan on the cursed", 11292, kPair,
       [](Scene& s) { give(s.target, Status::Curse); }, false, {}, {"2:Curse"}, {}, 0, {}},
      {"See You in Mictlan", 11292, kPair, {}, false, {}, {"2:Curse"}, {}, 0,
       {"displayMessage 1 See You in\nMictlan purpleDark", "displayEffect 2 67 purpleDark"}},
      {"Coyotl Feast drags", 11301, kRoomBehind, {}, false, {"2 lunge move", "1 heal 30 serious"},
       {}, {}, 600, {"playSound playBite", "displayEffect 2 51 red"}},
      {"Coyotl Feast at the edge", 11301, kPair, {}, false, {"2 lunge", "1 heal 30 serious"}, {},
       {}, 600, {"displayMessage 2 Immovable red"}},
      {"the flanked pause", 11302, kPair, {}, false, {}, {}, {}, 0, {}},
      {"Coatl Glory", 11310, kTwo, {}, true, {},
       {"2:Dizzy", "2:Blind", "3:Dizzy", "3:Blind"}, {}, 600,
       {"playSound playAliceLeader", "fadeInOut red 100 100", "fadeInOut pink 100 100"}},
      {"Choke", 10160, kPair,
       [](Scene& s) { give(s.target, Status::Hold, {{"duration", false}, {"sourceId", 99}}); },
       false, {}, {"1:Hold", "2:Hold"}, {}, 0, {"playSound playSqueeze1"}},
      {"Sonic Gust on a held target", 10161, kPair,
       [](Scene& s) { give(s.target, Status::Hold); }, false, {}, {"2:Hold"}, {}, 0, {}},
      {"Sonic Gust pushes", 10161, kPair, {}, false, {"2 move"}, {}, {}, 0,
       {"playSound playWind1"}},
      {"Sonic Gust on an immovable target", 10161, kPair,
       [](Scene& s) { give(s.target, Status::Immovable); }, false, {}, {"2:Immovable"}, {}, 1000,
       {"displayMessage 2 Immovable red"}},
      {"Electro Choke", 10170, kPair, {}, false, {}, {"1:Hold", "2:Hold"}, {}, 0,
       {"playSound playElectric2", "displayEffect 1 27 " + electric,
        "displayEffect 1 31 " + electric}},
      {"ELECTRIC DISCHARGE", 10172, kTwo, {}, true, {"2 hit 11 electric", "3 hit 11 electric"},
       {}, {}, 500, {"displayBanner 1 ELECTRIC\nDISCHARGE " + electric, "displayEffect 1 3 " +
       electric}},
      {"ELECTRIC DISCHARGE by chance", 10822, kPair, {}, true, {"2 hit 11 electric"}, {}, {},
       500, {}},
      {"Phase Out", 10190, kPair, {}, false, {}, {"1:Escape"}, {}, 0, {"playSound playPhaseout"}},
      {"Phase In while escaping", 10191, kPair, [](Scene& s) { give(s.source, Status::Escape); },
       false, {}, {"1:Escape"}, {}, 0, {}},
      {"Phase In", 10191, kPair, {}, false, {}, {}, {"10010@1 team " + enemyTeam() + " at -"}, 0,
       {"playSound playPhasein", "displayMessage 1 Phase In yellow"}},
      {"Dream on a sleeper", 10212, kPair, [](Scene& s) { give(s.target, Status::Sleep); }, false,
       {}, {"2:Sleep"}, {}, 0, {}},
      {"Dream", 10212, kPair, {}, true, {}, {"2:Sleep"}, {}, 0, {"displayBanner 1 Dream yellow"}},
      {"JAM! without technology", 10220, kPair, {}, false, {}, {}, {}, 0, {}},
      {"JAM! on a jammed target", 10220, kPair,
       [](Scene& s) {
         // Both statuses are needed. Without UsesTechnology the skill would already stop for the
         // reason tested in the row above, and the NoAttack path would go untested.
         give(s.target, Status::UsesTechnology);
         give(s.target, Status::NoAttack);
       },
       false, {}, {"2:UsesTechnology", "2:NoAttack"}, {}, 0, {}},
      {"JAM!", 10220, kPair, [](Scene& s) { give(s.target, Status::UsesTechnology); }, false, {},
       {"2:UsesTechnology", "2:NoAttack"}, {}, 0, {"displayBanner 2 JAM! cyan"}},
      {"HACK! on the organic", 10221, kPair, {}, false, {}, {}, {}, 0, {}},
      {"HACK!", 10221, kPair, [](Scene& s) { give(s.target, Status::Artificial); }, false, {},
       {"2:Artificial", "2:Dizzy"}, {}, 0, {"displayBanner 2 HACK! cyan"}},
      {"Sabotage", 10232, kPair, {}, false, {}, {"2:Bomb"}, {}, 0, {"playSound playSetBomb"}},
      {"Sabotage on a bomb", 10232, kPair, [](Scene& s) { give(s.target, Status::Bomb); }, false,
       {}, {"2:Bomb"}, {}, 0, {"displayBanner 1 Sabotage redDark"}},
      {"Deep Wounds", 10240, kPair, {}, false, {}, {"2:Delta(DeepWound)"}, {}, 600,
       {"displayBanner 2 Deep\nWounds " + sc("normal"), "playSound playBladeBallet",
        "displayMessage 2 MOVE\n-1 red"}},
      {"TORNADO after Deep Wounds", 10241, kPair,
       [](Scene& s) { s.bench.results.skillMarks.insert(ActionMark::DeepWounds); }, false, {}, {},
       {}, 0, {}},
      {"TORNADO swings", 10241, kRoomBehind, {}, true, {"2 move", "2 hit 11 sonic"}, {}, {}, 500,
       {"displayBanner 1 TORNADO " + electric, "playSound playWind1"}},
  };
  // Marks from earlier skills are put in by the setups: the TORNADO row that expects nothing
  // inserts DeepWounds into skillMarks itself instead of firing Deep Wounds first. The order of
  // the rows therefore carries no meaning, but a change to which mark a skill leaves must be
  // carried over to these setups by hand.
  runCases(cases);
}

}  // namespace
}  // namespace vostrel::testing
