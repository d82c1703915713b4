// The screamers', cacao creatures', swarms', mutants', pincers' and the strength thief's
// attack skills: one row per skill and path.
#include <gtest/gtest.h>

#include "monster_skill_bench.hpp"

namespace vostrel::testing {
namespace {

using namespace monster_bench;

using battle::ActionMark;
using battle::Status;
using battle::UnitFlag;

// One hero beside the monster and a free cell beyond, but none behind the monster, so a drag has
// no room.
const std::vector<std::string> kPair{"EH."};
// The free cell on the left lets the monster step back and pull its target along, which the
// dragging Feast! row needs.
const std::vector<std::string> kRoomBehind{".EH."};
// Both heroes are next to the monster, one to the right and one below, for skills that reach
// everyone around it.
const std::vector<std::string> kTwo{"EH", "H."};
const std::vector<std::string> kSplash{"EH.", ".H."};  // the second hero stands by the target
// No cell is free here, so Infest has nowhere to put a newcomer and the row expects no summon.
const std::vector<std::string> kWalledIn{"EH", "##"};
// Free cells next to the monster give Infest the room that the walled map denies it.
const std::vector<std::string> kRoomAround{"EH.", "..."};

// Builds the team part of the expected summon strings from the constant, so no row repeats its
// number.
std::string enemyTeam() { return std::to_string(C::TEAM::ENEMY); }

// Source id 1 is the firing monster itself, so Feast! finds a target in its own grip. The hold
// that the Pinser row sets up comes from 99 instead, someone else.
void holdByOne(Scene& s) { give(s.target, Status::Hold, {{"duration", false}, {"sourceId", 1}}); }

// Rows pair a skill's working path with the paths that stop it, whether that is a status on the
// target, a flag on the monster, a mark in the results or a lack of room. Mutant Power shows two
// of these: it does nothing once the monster is Mutagenic, nor after a Summon mark.
TEST(MonsterSkillsI, ScreamersSwarmsPincersAndTheThiefDoWhatTheirPathSays) {
  const std::string sonic = sc("sonic");
  // Numbers worth tracing: Feast! expects a hit of 16.5, one and a half times the 11 of the other
  // hits, whether or not the drag succeeds; at the edge only the move is lost and the Immovable
  // message appears. Cacao Launch expects its summon at 2,1, the target's own cell counted from
  // one: second column, first row. Steal Strength lists the tint before the projectile and the
  // restored outline after it, and completes at 200.
  const std::vector<Case> cases{
      {"Root Beer on a dizzy target", 10250, kPair,
       [](Scene& s) { give(s.target, Status::Dizzy); }, false, {}, {"2:Dizzy"}, {}, 0, {}},
      {"Root Beer", 10250, kPair, {}, true, {}, {"2:Dizzy"}, {}, 0,
       {"displayMessage 1 Root Beer green"}},
      {"Scream", 10251, kPair, {}, true, {"2 hit 11 sonic"}, {}, {}, 0,
       {"playSkillEffect 2 47 " + sonic + " x1"}},
      {"Hell Spores", 10260, kTwo, {}, true, {}, {"2:Dizzy", "3:Dizzy"}, {}, 0, {}},
      {"Hell Scream", 10261, kSplash, {}, true, {"2 hit 11 sonic", "3 hit 11 sonic"}, {}, {}, 700,
       {"displayBanner 1 Hell Scream " + sonic, "pause 100", "pause 700"}},
      {"Cacao Bliss", 11340, kPair, {}, false, {}, {"2:Intoxicate"}, {}, 0, {}},
      {"Cacao Launch", 11341, kPair, {}, false, {}, {},
       {"11350@10 team " + enemyTeam() + " at 2,1"}, 0,
       {"displayMessage 1 Cacao\nLaunch! orange", "lobIcon 1>2 cacao"}},
      {"Cacao Blast", 11350, kTwo, {}, true, {"1 ratio 1 -", "2 hit 11 -", "3 hit 11 -"},
       {"2:Confuse", "3:Confuse"}, {}, 500, {"playSkillEffect 1 47 orange x1"}},
      {"the bomb's pause", 11351, kPair, {}, false, {}, {}, {}, 0, {}},
      {"the curse on the cursed", 10301, kPair, [](Scene& s) { give(s.target, Status::Curse); },
       false, {}, {"2:Curse"}, {}, 0, {}},
      {"the curse", 10301, kPair, {}, false, {}, {"2:Curse"}, {}, 0,
       {"displayEffect 2 67 " + sc("penalty")}},
      {"Knives", 10310, kTwo, {}, true, {"2 hit 11 -", "3 hit 11 -"}, {}, {}, 500,
       {"displayBanner 1 Knives red", "displayEffect 1 14 " + sc("normal") + " 95.000000"}},
      {"Infest walled in", 10320, kWalledIn, {}, false, {}, {}, {}, 0, {}},
      {"Infest once infested", 10321, kPair,
       [](Scene& s) { s.source.state().flags.insert(UnitFlag::Summon); }, false, {}, {}, {}, 0,
       {}},
      {"Infest", 10321, kRoomAround, {}, true, {}, {}, {"10010@1 team " + enemyTeam() + " at -"}, 0,
       {"playSound playSqueel1", "displayBanner 1 Infest green"}},
      {"Mutant Power", 10342, kPair, {}, false, {"1 heal 1000 serious"},
       {"1:Delta(MutantPower)"}, {}, 0,
       {"playSound playMagicStutter", "growToken 1 x1.5 after 500 over 1000",
        "displayMessage 1 ATTACK\n+100% green", "displayMessage 1 HP\n+100% green"}},
      {"Mutant Power once mutated", 10342, kPair,
       [](Scene& s) { s.source.state().flags.insert(UnitFlag::Mutagenic); }, false, {}, {}, {},
       0, {}},
      {"Mutant Power after an infest", 10342, kPair,
       [](Scene& s) { s.bench.results.skillMarks.insert(ActionMark::Summon); }, false, {}, {},
       {}, 0, {}},
      {"Pinser", 10350, kPair,
       [](Scene& s) { give(s.target, Status::Hold, {{"duration", false}, {"sourceId", 99}}); },
       false, {}, {"2:Hold"}, {}, 0, {"displayMessage 1 Pinser " + sc("normal")}},
      {"Stinger on the poisoned", 10351, kPair, [](Scene& s) { give(s.target, Status::Poison); },
       false, {}, {"2:Poison"}, {}, 0, {}},
      {"Stinger", 10351, kPair, {}, true, {}, {"2:Poison"}, {}, 0, {}},
      {"Feast! on a free target", 10360, kPair, {}, false, {}, {}, {}, 0, {}},
      {"Feast! drags", 10360, kRoomBehind, holdByOne, true, {"2 lunge move", "2 hit 16.5 -"},
       {"2:Hold"}, {}, 600, {"displayBanner 1 Feast! red", "displayEffect 2 51 red"}},
      {"Feast! at the edge", 10360, kPair, holdByOne, true, {"2 lunge", "2 hit 16.5 -"},
       {"2:Hold"}, {}, 600, {"displayMessage 2 Immovable red"}},
      {"Cleaver after a feast", 10361, kPair,
       [](Scene& s) { s.bench.results.skillMarks.insert(ActionMark::Feast); }, false, {}, {}, {},
       0, {}},
      {"Cleaver", 10361, kPair, {}, false, {}, {"2:Hold", "2:Bloody"}, {}, 0,
       {"displayMessage 1 Cleaver red"}},
      {"Red Hot Pinser", 10370, kPair, {}, true, {"2 hit 11 fire"}, {"2:Hold"}, {}, 0,
       {"displayMessage 1 Red Hot Pinser orangeRed"}},
      {"Butch Stinger", 10371, kPair, {}, true, {}, {"2:Burn", "2:Hot"}, {}, 0,
       {"displayBanner 1 Butch\nStinger orangeRed"}},
      {"Steal Strength", 10380, kPair, {}, false, {}, {"1:Delta(Strong)", "2:Delta(Weak)"}, {},
       200,
       {"displayMessage 2 Steal\nStrength green", "tintOutline 2 red",
        "displayProjectile 2>1 light black", "restoreOutline 2",
        "displayMessage 1 ATTACK\n+20% green", "displayMessage 2 ATTACK\n-20% red"}},
  };
  // Cleaver after a feast does not depend on the Feast! rows above; its setup inserts the Feast
  // mark directly. Keep new rows self-contained in the same way, so they can be moved or removed
  // freely.
  runCases(cases);
}

}  // namespace
}  // namespace vostrel::testing
