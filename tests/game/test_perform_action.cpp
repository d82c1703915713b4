// The player's commands: which menu a touch opens and the action record each answer becomes,
// with menus that answer as scripted.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/view/command_flow.hpp"
#include "grid_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::MenuAnswer;
using platform::Json;

// The defaults describe an enemy in reach that can be attacked, and a hero who can focus. A case
// changes just the flags it is about, so a new flag should default to the open state as well.
struct Situation : battle::CommandSituation {
  bool free = true, ally = false, zoc = true, range = true, sight = true, trapped = false;
  bool focus = true, assist = true, attack = true;
  bool freeCommandsAllowed() const override { return free; }
  bool isAlly(const GridUnit&) const override { return ally; }
  bool withinZoc(const GridUnit&) const override { return zoc; }
  bool withinRange(const GridUnit&) const override { return range; }
  bool hasLineOfSight(const GridUnit&) const override { return sight; }
  bool losesTurnToBoard() const override { return trapped; }
  bool canFocus() const override { return focus; }
  bool canAssist(const GridUnit&) const override { return assist; }
  bool canAttack(const GridUnit&) const override { return attack; }
};

// Answers from inside open, so performAction has run to its end when it returns, and the tests
// need no loop. With no answer set, the menu stays open and the command remains pending.
struct ScriptedMenus : battle::CommandMenus {
  std::optional<MenuAnswer> answer;  // nothing: the menu stays open
  std::vector<std::string> opened;
  void click() override { opened.push_back("click"); }
  void open(std::string_view overlay, const GridUnit& target,
            std::function<void(const MenuAnswer&)> onAnswer) override {
    // Logged before the answer is given, so the order of entries is the order in which things were
    // opened.
    opened.push_back(std::string(overlay) + " " + std::to_string(target.getId()));
    if (answer) onAnswer(*answer);
  }
  void tooFar(const GridUnit& target, std::string_view text, std::function<void()> onClosed) override {
    opened.push_back("tooltip " + std::to_string(target.getId()) + " " + std::string(text));
    // Closes the tooltip at once; the command's answer hangs on this callback.
    onClosed();
  }
};

// Member order matters: the units are built with the grid and the log, so both must be declared
// before them. The ids 1 and 2 are the source and target numbers in the expected records.
struct Rig {
  std::unique_ptr<GridModel> grid = createGrid(9, 5, {});
  FrontLog fronts;
  FakeUnit hero{*grid, fronts, 1, {}};
  FakeUnit other{*grid, fronts, 2, {.team = Team::ENEMY}};
  Rig() {
    hero.stand(3, 3);
    other.stand(4, 3);
  }
};

// calls is counted rather than kept as a flag, so that an answer given twice is caught too.
struct Answer {
  int calls = 0;
  std::optional<Cell> move;
  Json info;
};

TEST(PerformActionTable, EachTouchAndAnswerGivesItsRecord) {
  enum Target { None, Self, Other };
  struct Case {
    const char* name;
    Target target;
    // Runs on a fresh Situation and alters it for this case.
    std::function<void(Situation&)> situation;
    // Three forms of answer occur: true confirms, false backs out, and an object carries an item,
    // an interaction or the mini-game's results.
    std::optional<MenuAnswer> answer;
    const char* menu;  // the first thing opened after the click
    Json expected;
    // Whether a cell comes with the record. The cases that end in none, or in an empty record,
    // expect no cell.
    bool moves;
  };
  // The rows also fix which rule wins. An itemId is taken before the focus check, and an
  // interaction before the attack check. On a forced trap both true and a score turn into a skip,
  // yet backing out still gives none. A skip names the hero as its own target, so source and
  // target are both 1.
  const Case cases[] = {
      {"no target skips", None, [](Situation&) {}, {}, "", {{"action", "skip"}, {"source", 1}, {"target", 1}}, true},
      {"before the tutorial step the hero does nothing", Self, [](Situation& s) { s.free = false; }, true, "",
       Json{}, false},
      {"before the tutorial step attacks stay open", Other, [](Situation& s) { s.free = false; }, Json::object(),
       "missionMenuAttack 2", {{"action", "attack"}, {"source", 1}, {"target", 2}, {"results", Json::object()}}, true},
      {"focus", Self, [](Situation&) {}, true, "missionMenuFocus 1", {{"action", "focus"}, {"source", 1}, {"target", 1}}, true},
      {"focus backed out", Self, [](Situation&) {}, false, "missionMenuFocus 1", {{"action", "none"}}, false},
      {"an item even when focus is closed", Self, [](Situation& s) { s.focus = false; },
       Json{{"itemId", 12}, {"target", 2}}, "missionMenuFocus 1",
       {{"action", "item"}, {"source", 1}, {"itemId", 12}, {"target", 2}}, true},
      {"no focus possible skips", Self, [](Situation& s) { s.focus = false; }, true, "missionMenuFocus 1",
       {{"action", "skip"}, {"source", 1}, {"target", 1}}, true},
      {"an ally outside the zone gets the tooltip", Other, [](Situation& s) { s.ally = true; s.zoc = false; }, true,
       "tooltip 2 Too far to interact", {{"action", "none"}}, false},
      {"assist", Other, [](Situation& s) { s.ally = true; }, true, "missionMenuAssist 2",
       {{"action", "assist"}, {"source", 1}, {"target", 2}}, true},
      {"an interaction from the assist menu", Other, [](Situation& s) { s.ally = true; },
       Json{{"interaction", "PUSH"}}, "missionMenuAssist 2",
       {{"action", "interact"}, {"source", 1}, {"target", 2}, {"results", {{"interaction", "PUSH"}}}}, true},
      {"an enemy behind cover", Other, [](Situation& s) { s.sight = false; }, Json::object(),
       "tooltip 2 Too far to interact", {{"action", "none"}}, false},
      {"an enemy out of range", Other, [](Situation& s) { s.range = false; }, Json::object(),
       "tooltip 2 Too far to interact", {{"action", "none"}}, false},
      {"a forced trap skips whatever is picked", Other, [](Situation& s) { s.trapped = true; },
       Json{{"score", 3}}, "missionMenuAttack 2", {{"action", "skip"}, {"source", 1}, {"target", 1}}, true},
      {"the attack menu's true on a trap skips", Other, [](Situation& s) { s.trapped = true; }, true,
       "missionMenuAttack 2", {{"action", "skip"}, {"source", 1}, {"target", 1}}, true},
      {"an interaction from the attack menu", Other, [](Situation&) {}, Json{{"interaction", 8}},
       "missionMenuAttack 2", {{"action", "interact"}, {"source", 1}, {"target", 2}, {"results", {{"interaction", 8}}}},
       true},
      {"an interaction even when no attack is possible", Other, [](Situation& s) { s.attack = false; },
       Json{{"interaction", 3}}, "missionMenuAttack 2",
       {{"action", "interact"}, {"source", 1}, {"target", 2}, {"results", {{"interaction", 3}}}}, true},
      {"cancelling on a trap leaves the turn open", Other, [](Situation& s) { s.trapped = true; }, false,
       "missionMenuAttack 2", {{"action", "none"}, {"target", 2}}, false},
      {"the attack carries the mini-game's results", Other, [](Situation&) {}, Json{{"score", 3}},
       "missionMenuAttack 2", {{"action", "attack"}, {"source", 1}, {"target", 2}, {"results", {{"score", 3}}}}, true},
      {"no attack possible", Other, [](Situation& s) { s.attack = false; }, Json{{"score", 3}},
       "missionMenuAttack 2", {{"action", "none"}, {"target", 2}}, false},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so no unit state carries over from the one before.
    Rig rig;
    Situation situation;
    c.situation(situation);
    ScriptedMenus menus;
    menus.answer = c.answer;
    Answer got;
    // Picked here and not stored in the table, because the units exist only once this case's rig
    // does.
    const GridUnit* target = c.target == None ? nullptr : c.target == Self ? &rig.hero : &rig.other;
    battle::performAction(rig.hero, target, situation, menus, [&](std::optional<Cell> move, const Json& info) {
      ++got.calls;
      got.move = move;
      got.info = info;
    });
    // One answer is due in each case, also when nothing was done. ASSERT stops here, since without
    // an answer the checks below would compare empty values.
    ASSERT_EQ(got.calls, 1) << c.name;
    EXPECT_EQ(got.info, c.expected) << c.name << ": " << got.info.dump();
    EXPECT_EQ(got.move.has_value(), c.moves) << c.name;
    if (c.moves) {
      // The hero stands at (3,3) and does not walk in these cases, so the cell's column is 3.
      EXPECT_EQ(got.move->x, 3) << c.name;
    }
    // Entry 0 is the click, so the menu or tooltip is entry 1. With nothing opened after the
    // click, the empty string matches the rows that expect no menu.
    const std::string first = menus.opened.size() > 1 ? menus.opened[1] : "";
    EXPECT_EQ(first, c.menu) << c.name;
  }
}

TEST(PerformAction, AnOpenMenuHoldsTheAnswer) {
  Rig rig;
  Situation situation;
  ScriptedMenus menus;  // never answers
  int calls = 0;
  battle::performAction(rig.hero, &rig.other, situation, menus,
                        [&](std::optional<Cell>, const Json&) { ++calls; });
  // The callback must stay uncalled while the menu is open. An early answer would end the command
  // before the player chose.
  EXPECT_EQ(calls, 0);
  // Shows that the flow did reach the menu, so the missing answer is not due to an early return.
  EXPECT_EQ(menus.opened, (std::vector<std::string>{"click", "missionMenuAttack 2"}));
}

// Menus that also record the view's steps; `after` waits until the test runs it.
struct StagedMenus : ScriptedMenus {
  // A list of its own, as these entries include the camera, aim and shield steps and leave the
  // unit's id off the menu names. The click goes here and not into opened.
  std::vector<std::string> steps;
  std::vector<std::function<void()>> waiting;
  void click() override { steps.push_back("click"); }
  void open(std::string_view overlay, const GridUnit& target,
            std::function<void(const MenuAnswer&)> onAnswer) override {
    steps.push_back(std::string(overlay));
    // The step is logged first because the base call may answer right away, and the steps that
    // follow from the answer have to come after the menu's name.
    ScriptedMenus::open(overlay, target, std::move(onAnswer));
  }
  void begin() override { steps.push_back("begin"); }
  // Keeps the callback instead of running it, so a test can look at the state during the wait.
  // ScriptedMenus does not override this, and the table test still gets its none within the call.
  void after(double ms, std::function<void()> then) override {
    steps.push_back("after " + std::to_string(static_cast<int>(ms)));
    waiting.push_back(std::move(then));
  }
  void hideShield() override { steps.push_back("hideShield"); }
  void aim(const GridUnit& t) override { steps.push_back("aim " + std::to_string(t.getId())); }
  void unaim(const GridUnit& t) override { steps.push_back("unaim " + std::to_string(t.getId())); }
  void zoomOut(std::function<void()> then) override {
    steps.push_back("zoomOut");
    // Zooms finish at once; the flow opens its menu from this callback, so dropping it would stop
    // the command here.
    then();
  }
  void zoomOn(const GridUnit& u, std::function<void()> then) override {
    steps.push_back("zoomOn " + std::to_string(u.getId()));
    then();
  }
};

TEST(PerformActionView, TheAimTheZoomChoiceAndTheHeldNone) {
  struct Case {
    const char* name;
    int targetRow;
    MenuAnswer answer;
    std::vector<std::string> steps;
    bool none;
  };
  // The hero stands in row 3. Targets in rows 3 and 4 are at most one row away and get the close
  // zoom, while row 5 is two away and gets zoomOut. The target is unaimed once the menu has
  // answered, and only then does a none bring the camera back to unit 1 and start the wait of 200.
  const Case cases[] = {
      {"an attack in the same row zooms on the target", 3, Json{{"score", 1}},
       {"begin", "click", "aim 2", "zoomOn 2", "missionMenuAttack", "unaim 2"}, false},
      {"one row away still zooms on the target", 4, Json{{"score", 1}},
       {"begin", "click", "aim 2", "zoomOn 2", "missionMenuAttack", "unaim 2"}, false},
      {"two rows away shows the whole field", 5, Json{{"score", 1}},
       {"begin", "click", "aim 2", "zoomOut", "missionMenuAttack", "unaim 2"}, false},
      {"backing out zooms back on the hero and waits with the shield up", 3, false,
       {"begin", "click", "aim 2", "zoomOn 2", "missionMenuAttack", "unaim 2", "zoomOn 1", "after 200",
        "hideShield"},
       true},
  };
  for (const Case& c : cases) {
    Rig rig;
    // Moved before the command starts, because the distance in rows decides the zoom.
    rig.other.stand(4, c.targetRow);
    Situation situation;
    StagedMenus menus;
    menus.answer = c.answer;
    Answer got;
    battle::performAction(rig.hero, &rig.other, situation, menus, [&](std::optional<Cell>, const Json& info) {
      ++got.calls;
      got.info = info;
    });
    if (c.none) {
      EXPECT_EQ(got.calls, 0) << c.name;  // held until the wait is over
      ASSERT_EQ(menus.waiting.size(), 1u) << c.name;
      // Ends the wait by hand: the shield is hidden and the held none is delivered, which brings
      // the count to 1.
      menus.waiting.front()();
    }
    EXPECT_EQ(got.calls, 1) << c.name;
    // Compared after the wait has been run, as hideShield is logged by the callback and would be
    // absent before it.
    EXPECT_EQ(menus.steps, c.steps) << c.name;
    EXPECT_EQ(got.info.value("action", ""), c.none ? "none" : "attack") << c.name;
  }
}

// The wait belongs to the none record, not to one menu: it must come after backing out of focus
// and after the tooltip for an ally outside the zone, but not after a confirmed focus.
TEST(PerformActionView, EveryNoneWaitsAndOtherAnswersDoNot) {
  struct Case {
    bool self;
    bool zoc;
    MenuAnswer answer;
    bool waits;
  };
  // In order: focus backed out, focus confirmed, and an ally too far away. The last has true as
  // its answer, but no menu opens to use it.
  const Case cases[] = {{true, true, false, true}, {true, true, true, false}, {false, false, true, true}};
  for (const Case& c : cases) {
    Rig rig;
    Situation situation;
    // A target other than the hero is made an ally, which leads the third case to the zone check.
    situation.ally = !c.self;
    situation.zoc = c.zoc;
    StagedMenus menus;
    menus.answer = c.answer;
    int calls = 0;
    battle::performAction(rig.hero, c.self ? &rig.hero : &rig.other, situation, menus,
                          [&](std::optional<Cell>, const Json&) { ++calls; });
    // The stored callbacks are not run here, so a waiting answer shows as no call and one entry in
    // waiting.
    EXPECT_EQ(calls, c.waits ? 0 : 1);
    EXPECT_EQ(menus.waiting.size(), c.waits ? 1u : 0u);
  }
}

}  // namespace
}  // namespace vostrel::testing
