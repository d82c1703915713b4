// The hacktivists', bombers' and venomous beasts' attack skills: one row per skill and path,
// with what the firing leaves behind and when it completes.
#include <gtest/gtest.h>

#include <algorithm>

#include "monster_skill_bench.hpp"

namespace vostrel::testing {
namespace {

using namespace monster_bench;

using battle::Status;
using battle::UnitFlag;

// The map for the rows below: E is the firing monster, unit 1 in the expected strings, H is the
// hero it aims at, unit 2, and the dot is a free cell behind that hero. The free cell gives a push
// somewhere to go, as in the first Kick row, which expects "2 move".
const std::vector<std::string> kPair{"EH."};
const std::vector<std::string> kPairAtWall{"EH#"};

// A row gives a skill number, a map and an optional setup, then the expected records, statuses,
// summons, completion time and display calls. Several skills get a pair of rows, with and without
// the condition that stops them, so both branches are pinned: Toxin leaves 2:Poison on a plain
// target, but on a dizzy one just the 2:Dizzy that the setup gave.
TEST(MonsterSkillsI, HacktivistsBombersAndBeastsDoWhatTheirPathSays) {
  // Joined in where other rows spell out a colour, so the expected strings follow whatever sc
  // returns for fire.
  const std::string fire = sc("fire");
  // The status column shows what is on the units afterwards, including what the setup put there,
  // so a refused Poison Bite still lists 2:Poison. The bombers differ here: given Explosive, BANG!
  // still lists 1:Explosive, while BOOM! and the pushing KABOOM! list no status. An immovable
  // target costs Kick its move record and shifts completion from 0 to 1000.
  const std::vector<Case> cases{
      {"Kick pushes", 10010, kPair, {}, true, {"2 msg Kick purple", "2 move"}, {}, {}, 0, {}},
      {"Kick on an immovable target", 10010, kPair,
       [](Scene& s) { give(s.target, Status::Immovable); }, true, {}, {"2:Immovable"}, {}, 1000,
       {"displayMessage 1 Kick red", "pause 250", "displayMessage 2 Immovable red"}},
      {"Business Card on a slow target", 10850, kPair,
       [](Scene& s) { give(s.target, Status::Slow); }, false, {}, {"2:Slow"}, {}, 0, {}},
      {"Business Card feints", 10850, kPair, {}, true, {}, {"2:Slow"}, {}, 1000,
       {"displayBanner 1 Business\nCard yellowDark", "displayBanner 1 FEINT! " + sc("psychic")}},
      {"DDoS on a forgetful target", 10011, kPair,
       [](Scene& s) { give(s.target, Status::Amnesia); }, false, {}, {"2:Amnesia"}, {}, 0, {}},
      {"DDoS", 10011, kPair, {}, false, {}, {"2:Amnesia"}, {}, 0,
       {"displayBanner 1 DDoS\nAttack " + sc("psychic")}},
      {"Can't Stop Us", 10841, kPair, {}, false, {}, {"1:Escape"}, {}, 0,
       {"playSound playPhaseout"}},
      {"We Are Legion", 10842, kPair, {}, true, {}, {}, {"10010@1 team - at -"}, 0,
       {"displayMessage 1 We Are\nLegion yellow"}},
      {"We Are Legion a second time", 10842, kPair,
       [](Scene& s) { s.source.state().flags.insert(UnitFlag::DidLegion); }, false, {}, {}, {},
       0, {}},
      {"Expect Us on a bomb", 10851, kPair, [](Scene& s) { give(s.target, Status::Bomb); },
       false, {}, {"2:Bomb"}, {}, 0, {}},
      {"Expect Us", 10851, kPair, {}, true, {}, {"2:Bomb"}, {}, 0,
       {"playSound playSetBomb", "displayBanner 1 Expect\nUs " + fire}},
      {"11/05", 10013, kPair, {}, false, {"2 blast fire -"}, {}, {}, 0, {"playSound playFail"}},
      {"BOOM!", 10020, kPair, [](Scene& s) { give(s.source, Status::Explosive); }, true,
       {"1 blast fire 8", "1 ratio 1 fire"}, {}, {}, 0, {"displayBanner 1 BOOM! " + fire}},
      {"BANG! of a knocked-out bomber", 10021, kPair,
       [](Scene& s) { s.source.state().hp.red = 1000; }, false, {}, {}, {}, 0, {}},
      {"BANG!", 10021, kPair, [](Scene& s) { give(s.source, Status::Explosive); }, true,
       {"1 msg BANG! " + fire, "1 blast fire 5"}, {"1:Explosive"}, {}, 0, {}},
      {"KABOOM! pushes", 10030, kPair, [](Scene& s) { give(s.source, Status::Explosive); }, true,
       {"1 blast fire 10", "1 ratio 1 fire", "2 move"}, {}, {}, 500,
       {"displayMessage 1 KABOOM! " + fire}},
      {"KABOOM! at an immovable target", 10030, kPair,
       [](Scene& s) { give(s.target, Status::Immovable); }, true,
       {"1 blast fire 10", "1 ratio 1 fire"}, {"2:Immovable"}, {}, 500,
       {"displayMessage 2 Immovable red"}},
      {"Toxin on a dizzy target", 10040, kPair, [](Scene& s) { give(s.target, Status::Dizzy); },
       false, {}, {"2:Dizzy"}, {}, 0, {}},
      {"Toxin", 10040, kPair, {}, false, {}, {"2:Poison"}, {}, 0,
       {"displayMessage 1 Toxin " + sc("poison")}},
      {"Neuro Toxin on an intoxicated target", 10830, kPair,
       [](Scene& s) { give(s.target, Status::Intoxicate); }, false, {}, {"2:Intoxicate"}, {}, 0,
       {}},
      {"Neuro Toxin", 10830, kPair, {}, false, {}, {"2:Intoxicate", "2:Dizzy"}, {}, 0, {}},
      {"Iron Body", 10050, kPair, {}, false, {}, {"1:Delta(Iron Body)", "1:Delta()"}, {}, 0,
       {"displayBanner 1 Iron\nBody green", "displayMessage 1 ATTACK\n+50% green",
        "displayMessage 1 DEFENSE\n+50% green", "displayMessage 1 SPEED\n-50% red"}},
      {"Poison Bite on a poisoned target", 10060, kPair,
       [](Scene& s) { give(s.target, Status::Poison); }, false, {}, {"2:Poison"}, {}, 0, {}},
      {"Poison Bite", 10060, kPair, {}, false, {}, {"2:Poison"}, {}, 0, {"playSound playStab"}},
      {"Spit Fire", 10070, kPair, {}, true, {}, {"2:Burn"}, {}, 0,
       {"displayMessage 1 Spit Fire red", "displayProjectile 1>2 light red"}},
      {"Drain", 10080, kPair, {}, false, {"1 heal 15 serious"}, {"2:Bloody"}, {}, 200,
       {"playSound playBite", "tintOutline 2 red", "displayProjectile 2>1 light red",
        "restoreOutline 2"}},
      {"Lock Jaw", 10082, kPair, {}, false, {}, {"2:Hold"}, {}, 0,
       {"displayMessage 1 Lock\nJaw magenta"}},
  };
  // Rows do not build on each other. State that an earlier skill would have left is set by hand in
  // the setup, such as the DidLegion flag for a second We Are Legion, and a new row should do the
  // same.
  runCases(cases);
}

}  // namespace
}  // namespace vostrel::testing
