// The attack menu's accept step and opening over a fake battle: the first attacks' tutorials in
// their order, the hand-off of the menu's own record to the mini-game (a stub that closes at once
// and keeps what it was handed), the trap that costs the turn, and the hints of the opening.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_menu_fixture.hpp"
#include "core/defines_core.hpp"
#include "core/defines_progress.hpp"
#include "fx/arrow.hpp"
#include "fx/story_bit.hpp"
#include "fx/tutorial_cards.hpp"
#include "overlays/battle/command_menus/attack_menu.hpp"
#include "platform/scenes/scene.hpp"
#include "util/patches_tags.hpp"

namespace vostrel::testing {
namespace {

using overlays::AttackMenu;
using platform::Json;
using platform::Point;

// Drives a real attack menu over a fake battle in simulated time and compares what appears on the
// stage with an expected sequence. The fixture registers the menu and a stub mini-game and sets up
// an enemy target and a hero with one skill; each test then sets its flags and forecasts before it
// opens the menu. walk() steps the clock, dismisses stories, cards and arrows as they come and
// returns them as labels. An accept that nothing stops ends in the stub, which adds the menu's
// record to the shared handed list and closes with kStubResult. Tests therefore check handed,
// completions and answers once settle() has run.
constexpr const char* kStubResult = R"({"stub": "minigameResults", "combo": 3})";

// "missionMinigame" until the real one comes: it keeps the record it was handed and answers at
// once with a fixed result.
class MinigameStub : public platform::Scene {
 public:
  // The list belongs to the fixture and is held by reference; it is written only in onCreate.
  explicit MinigameStub(std::vector<OverlayParamsRef>& handed) : handed_(handed) {}

 protected:
  void onCreate(const platform::SceneParams&) override {
    record_ = overlayParamsOf(*this);
    // Stored even when null, so handed.size() counts each creation of the scene, while onEnter
    // needs a record with a game before it answers.
    handed_.push_back(record_);
  }
  void onEnter(const platform::SceneParams&) override {
    if (record_ && record_->game) {
      // The result travels as an array of one element, which is why the tests look for
      // [kStubResult] in answers and not for the bare object.
      record_->game->fadeOverlay(
          OverlayResult{.values = Json::array({Json::parse(kStubResult)}), .context = {}});
    }
  }

 private:
  std::vector<OverlayParamsRef>& handed_;
  OverlayParamsRef record_;
};

// What a chain showed, in order: "story:<line>", "cards:<picture>" or "arrow:<text>".
struct Shown {
  std::string what;
  Point at{};  // an arrow's point, in content units
  // Filled in for arrows only: transparent means the shield's fill has alpha 0, mirrored that the
  // pointer's x scale is negative.
  bool transparent = false, mirrored = false;
};

// Depth-first search that tests the object itself before its children and takes children in index
// order, so the first match in that order wins. The pointer is borrowed from the stage and null
// when nothing matches.
template <class T>
T* findUnder(platform::DisplayObject& object) {
  if (auto* found = dynamic_cast<T*>(&object)) return found;
  if (auto* group = dynamic_cast<platform::Group*>(&object)) {
    for (std::size_t k = 0; k < group->numChildren(); ++k) {
      if (T* inner = findUnder<T>(group->child(k))) return inner;
    }
  }
  return nullptr;
}

// Names a card stack by the texture of card(2). A missing card, a missing tag or a texture outside
// the folder gives an empty string, so the label becomes a bare "cards:".
std::string cardPicture(const fx::TutorialCards& cards) {
  const CreationTag* tag = cards.card(2) ? creationTag(*cards.card(2)) : nullptr;
  if (!tag) return {};
  // "[IMAGERECT:assets/tutorial/minigameA.png ...]" -> "minigameA"
  constexpr std::string_view kFolder = "assets/tutorial/";
  const std::string& texture = tag->texture;
  const std::size_t from = texture.find(kFolder);
  if (from == std::string::npos) return {};
  const std::size_t start = from + kFolder.size();
  // For "assets/tutorial/minigameA.png" from is 0, start is 16 and the dot sits at 25, so nine
  // characters are taken: "minigameA". Without a dot, substr runs to the end of the string.
  return texture.substr(start, texture.find('.', start) - start);
}

// Drops the points and flags so that a whole chain can be compared in one EXPECT_EQ.
std::vector<std::string> labels(const std::vector<Shown>& shown) {
  std::vector<std::string> out;
  for (const Shown& one : shown) out.push_back(one.what);
  return out;
}

// key(100) is "menuMissionAttack:100". The tests compare it with the text on screen, so they rely
// on the key itself being displayed.
std::string key(int number) { return "menuMissionAttack:" + std::to_string(number); }

class AttackMenuFlow : public CommandMenuFixture {
 protected:
  AttackMenuFlow() {
    registerMenu<AttackMenu>(overlays::kAttackVariant);
    // A new stub is made for each opening of the mini-game, and all of them write to this
    // fixture's list.
    scenes.registerScene(std::string(overlays::kMinigameOverlay),
                         [this] { return std::make_unique<MinigameStub>(handed); });
    FakeOverlayUnit& enemy = targetUnit();
    enemy.answers.isEnemy = true;
    // The three answers are separate fields, so making the target an enemy means clearing the
    // other two as well.
    enemy.answers.isHero = enemy.answers.isPlayer = false;
    heroUnit().answers.charId = 7;
    // This one skill gives the menu its usable row; with canSkill set to false, lastUsableRow() is
    // null.
    heroUnit().answers.attackSkills = {{.id = 11, .name = "Slash", .rank = 1, .combo = {1, 4}}};
    game.setTutorial("rules:objects:02", true);
  }

  // The reference is good only while the menu lives: a hand-off or a cancel ends it, so places and
  // layout must be read before the press. It throws because gtest's fatal assertions work only in
  // functions that return void.
  AttackMenu& open() {
    openMenu(overlays::kAttackVariant);
    auto* shown = dynamic_cast<AttackMenu*>(&liveMenu());
    if (!shown) throw std::runtime_error("the attack menu is not on screen");
    return *shown;
  }
  // The same two flags serve the accept step's second and third tutorials and the choice of the
  // opening's first hint; with both done that hint stays away.
  void hintsSeen() { tutorialsSeen({"rules:attack:02", "rules:attack:03"}); }
  // With these six done, accept shows no tutorial and goes on to the trap check and the hand-off.
  // "rules:attack:07", the combo hint of the opening, is left as it was.
  void allAcceptTutorialsSeen() {
    tutorialsSeen({"rules:attack:01", "rules:attack:02", "rules:attack:03", "rules:attack:04",
                   "rules:attack:05", "rules:attack:06"});
  }
  // The game out of its tutorial mode: a menu is then built with isTutorial false.
  void tutorialMissionCleared() { game.updateMissionsProgress(std::string(C::MISSIONS::TUTORIAL_1), true, false); }
  // Only taps; the tests advance time with walk(), run() or settle() before they look at what
  // followed.
  void press(AttackMenu& shown) { tap(*shown.controls().mainButton()); }

  // Reads every story line, dismisses every card stack and arrow as they come, until nothing has
  // waited for a while; a touch that dismisses an arrow lands where no control lies.
  std::vector<Shown> walk(double limitMs = 60000) {
    std::vector<Shown> shown;
    int idleSteps = 0;
    // Ends after 30 idle steps in a row, 30 x 100 ms = 3 s, or silently at limitMs. A pause of 3 s
    // between two links of a chain would therefore cut the list short.
    for (double t = 0; t < limitMs && idleSteps < kQuietSteps; t += kStepMs) {
      run(kStepMs);
      bool waiting = false;
      if (fx::StoryGroup* story = findUnder<fx::StoryGroup>(rt.stage())) {
        waiting = true;
        // A different story group restarts the line count. Both members outlive the call, so a
        // story left open by one walk() is not counted from the start by the next.
        if (reading_.get() != story) {
          reading_ = platform::Ref<fx::StoryGroup>(*story);
          read_ = 0;
        }
        // A line counts once lineIndex() has passed read_ + 1: the first needs an index of 2, the
        // next an index of 3. This keeps later steps from recording the same line twice while the
        // story moves on.
        if (story->lineIndex() - 1 > read_ && story->lineText()) {
          shown.push_back({.what = "story:" + story->lineText()->text()});
          ++read_;
          story->tap();
        }
      }
      // A stack already closing is ignored, so it neither adds a label nor keeps the loop waiting.
      if (fx::TutorialCards* cards = findUnder<fx::TutorialCards>(rt.stage());
          cards && !cards->closing()) {
        waiting = true;
        // The step that first sees a stack records it; close() comes on a later step, at least 100
        // ms on.
        if (!handled(*cards)) {
          shown.push_back({.what = "cards:" + cardPicture(*cards)});
          handled_.emplace_back(*cards);
        } else {
          cards->close();
        }
      }
      if (fx::ArrowGroup* arrow = findUnder<fx::ArrowGroup>(rt.stage())) {
        // After this first sight an arrow below full alpha counts as idle, so its fade-in has to
        // finish within the 30 quiet steps.
        if (!handled(*arrow)) {
          waiting = true;
          handled_.emplace_back(*arrow);
          shown.push_back(arrowShown(*arrow));
        }
        // Touched once it has faded in, until it fades out: a shield still going may take the
        // first touch.
        if (arrow->alpha >= 1) {
          waiting = true;
          tapAt(neutralPoint());
        }
      }
      idleSteps = waiting ? 0 : idleSteps + 1;
    }
    return shown;
  }

  Shown arrowShown(fx::ArrowGroup& arrow) {
    Shown seen;
    const std::vector<std::string> words = textsUnder(arrow);
    seen.what = "arrow:" + (words.empty() ? std::string() : words.front());
    // Relies on the pointer being the arrow group's last child. Its x and y are in the group's own
    // coordinates, so the group converts them to content units.
    auto& pointer = arrow.child(arrow.numChildren() - 1);
    seen.at = arrow.localToContent({pointer.x, pointer.y});
    seen.transparent = arrow.shield().fillColor().a == 0;
    seen.mirrored = pointer.xScale < 0;
    return seen;
  }
  // Compares by identity, not by text: a second arrow with the same words is recorded anew, while
  // one still on the stage from an earlier walk() is not.
  bool handled(const platform::DisplayObject& object) const {
    for (const auto& ref : handled_) {
      if (ref.get() == &object) return true;
    }
    return false;
  }
  // The help strip's left end: nothing there reacts to a touch.
  Point neutralPoint() const {
    // y grows downwards, so this is 5 right of the left edge and 3 above the bottom.
    const platform::Bounds screen = rt.screenBounds();
    return {screen.xMin + 5, screen.yMax - 3};
  }
  static Point placeOf(const platform::DisplayObject* object) {
    // Null gives {0, 0}, which lets a test ask for the place of a row that may be missing and
    // ignore the result.
    return object ? object->localToContent({0, 0}) : Point{};
  }

  // Needs at least one hand-off and a non-null last record; back() on an empty vector is
  // undefined.
  const Json& lastHanded() const { return handed.back()->data; }

  static constexpr double kStepMs = 100;
  static constexpr int kQuietSteps = 30;
  std::vector<OverlayParamsRef> handed;  // the records the mini-game was opened with

 private:
  platform::Ref<fx::StoryGroup> reading_;
  int read_ = 0;
  std::vector<platform::Ref<platform::DisplayObject>> handled_;
};

class AttackMenuHints : public AttackMenuFlow {};

// The small tolerance absorbs rounding in the coordinate conversions.
void expectNear(Point got, Point want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-6) << what;
  EXPECT_NEAR(got.y, want.y, 1e-6) << what;
}

// --- the accept step

// What the n-th opening's attack shows before the hand-off, the arrows at the cover icon and the
// skill row only where the menu has them.
std::vector<std::string> expectedBranch(int opening, bool cover, bool row) {
  const auto story = [](int number) { return "story:" + key(number); };
  const auto arrow = [](int number) { return "arrow:" + key(number); };
  std::vector<std::string> want;
  switch (opening) {
    case 1: return {story(10), "cards:minigameA"};
    case 2: return {story(20), "cards:minigameD"};
    case 3: return {story(30), "cards:minigameB"};
    case 4: return {story(40), story(50), "cards:minigameC"};
    case 5:
      want = {story(250)};
      // The cover arrow shifts what follows: with it the blade arrow is at index 3, without it at
      // index 2.
      if (cover) want.push_back(arrow(251));
      for (const std::string& next : {story(260), arrow(270), story(290)}) want.push_back(next);
      return want;
    case 6:
      want = {story(60), story(70)};
      if (row) want.push_back(arrow(80));
      return want;
    // From the seventh opening on there is no tutorial left, so nothing is expected before the
    // hand-off.
    default: return {};
  }
}

TEST_F(AttackMenuFlow, TheTutorialsRunOnceEachInTheirOrderAndEachPlaysTheMiniGameAsATutorial) {
  // Needed for the seventh opening: in the game's tutorial mode its hand-off would still say
  // isTutorial true.
  tutorialMissionCleared();
  // Without a blade the fourth tutorial would not come, and the fifth and sixth would wait behind
  // it.
  targetUnit().answers.dangerRating = 1;  // one blade
  for (int opening = 1; opening <= 7; ++opening) {
    AttackMenu& shown = open();
    // Clears the opening's hints first, so that the labels collected after the press belong to the
    // accept step alone.
    walk();  // the opening's hints
    const bool cover = shown.attackLook().coverIcon() != nullptr;
    const bool row = shown.attackLook().lastUsableRow() != nullptr;
    press(shown);
    const std::vector<std::string> seen = labels(walk());
    settle();
    ASSERT_EQ(handed.size(), std::size_t(opening)) << "opening " << opening;
    EXPECT_EQ(lastHanded().value("isTutorial", false), opening <= 6) << "opening " << opening;
    // The counter runs on over the loop, so equality with opening means exactly one completion for
    // each hand-off.
    EXPECT_EQ(completions, opening);
    EXPECT_EQ(answers.back(), Json::array({Json::parse(kStubResult)}));

    EXPECT_EQ(seen, expectedBranch(opening, cover, row)) << "opening " << opening;
  }
  for (int branch = 1; branch <= 6; ++branch) {
    EXPECT_TRUE(game.isTutorialDone("rules:attack:0" + std::to_string(branch))) << branch;
  }
}

TEST_F(AttackMenuFlow, TheCoverAndBladeArrowsAreMirroredAtTheirPictures) {
  // Makes the fifth tutorial the next one. No danger rating is set here: the need for a blade
  // holds back the fourth, and the later ones only while the fourth is open.
  tutorialsSeen({"rules:attack:01", "rules:attack:02", "rules:attack:03", "rules:attack:04"});
  AttackMenu& shown = open();
  ASSERT_NE(shown.attackLook().coverIcon(), nullptr);
  // Read now: the menu goes with the hand-off.
  const Point cover = placeOf(shown.attackLook().coverIcon());
  const overlays::MenuLayout at = shown.layout();
  press(shown);
  const std::vector<Shown> seen = walk();
  // Fatal on a mismatch, because the checks below index seen[1] and seen[3].
  ASSERT_EQ(labels(seen), expectedBranch(5, true, false));
  expectNear(seen[1].at, {cover.x, cover.y + 10}, "the cover icon");
  expectNear(seen[3].at, {at.centre, at.bannerY - 90}, "the blade preview");
  for (const std::size_t k : {1u, 3u}) {
    EXPECT_TRUE(seen[k].mirrored) << k;
    EXPECT_FALSE(seen[k].transparent) << k;
  }
}

TEST_F(AttackMenuFlow, TheSkillArrowPointsBesideTheLastUsableRowAndIsLeftOutWithoutOne) {
  for (const bool usable : {true, false}) {
    SCOPED_TRACE(usable ? "a usable skill" : "no usable skill");
    allAcceptTutorialsSeen();
    // Reopened on each pass, since the first pass completes the sixth tutorial.
    game.setTutorial("rules:attack:06", false);
    heroUnit().answers.canSkill = usable;
    AttackMenu& shown = open();
    const platform::DisplayObject* shownRow = shown.attackLook().lastUsableRow();
    ASSERT_EQ(shownRow != nullptr, usable);
    const Point row = placeOf(shownRow);  // the menu goes with the hand-off
    press(shown);
    const std::vector<Shown> seen = walk();
    EXPECT_EQ(labels(seen), expectedBranch(6, false, usable));
    // The label check above is not fatal, so the size is tested again before seen[2] is read.
    if (usable && seen.size() == 3) {
      expectNear(seen[2].at, {row.x + 110, row.y - 15}, "the skill row");
      EXPECT_FALSE(seen[2].mirrored);
    }
    settle();
    EXPECT_EQ(lastHanded().at("isTutorial"), true) << "the story and the hand-off stay";
  }
  EXPECT_EQ(completions, 2);
}

TEST_F(AttackMenuFlow, WithoutBladesTheBladeTutorialAndTheTwoAfterItWait) {
  tutorialMissionCleared();
  // The fourth tutorial is next, but the target has no blade, so the menu goes straight to the
  // hand-off and leaves all three later flags unset.
  tutorialsSeen({"rules:attack:01", "rules:attack:02", "rules:attack:03"});
  AttackMenu& shown = open();
  walk();
  press(shown);
  EXPECT_TRUE(walk().empty());
  settle();
  ASSERT_EQ(handed.size(), 1u);
  // The default of true makes a missing key fail too.
  EXPECT_FALSE(lastHanded().value("isTutorial", true));
  for (const char* name : {"rules:attack:04", "rules:attack:05", "rules:attack:06"}) {
    EXPECT_FALSE(game.isTutorialDone(name)) << name;
  }
}

TEST_F(AttackMenuFlow, TheTutorialBranchesFadeTheAttackButtonBackToItsSize) {
  AttackMenu& shown = open();
  walk();
  platform::DisplayObject& button = *shown.controls().mainButton();
  press(shown);
  // Long enough for the button's fade, while the first tutorial's unread story still holds back
  // the hand-off; the button reference is therefore still good.
  run(600);
  EXPECT_DOUBLE_EQ(button.xScale, 1);
  EXPECT_DOUBLE_EQ(button.yScale, 1);
  EXPECT_DOUBLE_EQ(button.alpha, 0);
}

TEST_F(AttackMenuFlow, TheHandedOverRecordIsTheMenusOwnAndTheMiniGamesAnswerReachesTheOpener) {
  tutorialMissionCleared();
  allAcceptTutorialsSeen();
  mission.teamRecord = Json::array({Json{{"id", kMenuHero}, {"boost", C::BOOSTS::KINDS::DEFENSE}}});
  mission.boostsRecord = Json{{"cashTripler", true}};
  AttackMenu& shown = open();
  // Taken before the press, since shown must not be used after the hand-off.
  const OverlayParamsRef own = shown.overlayParams();
  press(shown);
  settle();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed.back(), own) << "the menu's own record, whole";
  const Json& record = lastHanded();
  EXPECT_EQ(record.at("character"), kMenuHero);
  EXPECT_EQ(record.at("target"), kMenuTarget);
  EXPECT_EQ(record.at("team"), mission.teamRecord);
  EXPECT_EQ(record.at("boosts"), mission.boostsRecord);
  EXPECT_EQ(record.at("overlayName"), overlays::kMinigameOverlay);
  EXPECT_EQ(record.value("_fromFade", false), true);
  EXPECT_EQ(record.at("isTutorial"), false);
  EXPECT_EQ(handed.back()->game, &game);
  // The opener's own completion went along: it ran once, with the mini-game's result.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(answers, (std::vector<Json>{Json::array({Json::parse(kStubResult)})}));
  // Three more seconds would bring out a late second completion.
  run(3000);
  EXPECT_EQ(completions, 1);
}

TEST_F(AttackMenuFlow, InTheGamesTutorialModeTheMiniGameIsATutorialEvenWithoutOne) {
  allAcceptTutorialsSeen();
  // The tutorial mission is not cleared in this test. The assertion pins that premise: with all
  // six tutorials done, only the game's mode can make the record a tutorial.
  ASSERT_TRUE(game.isTutorialMode());
  press(open());
  settle();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(lastHanded().at("isTutorial"), true);
}

struct TrapCase {
  const char* label;
  // Its hurts flag alone decides whether the warning dialog is expected before the accept goes on.
  battle::BoardDamageForecast plain;
  // Where set, this forecast decides whether the turn is lost. Left empty, the plain one is
  // enough, as the row with aTrapThatCostsTheTurn shows.
  std::optional<battle::BoardDamageForecast> forced;
  bool answersTrue;  // else the hand-off
};

class AttackMenuFlowTraps : public AttackMenuFlow, public ::testing::WithParamInterface<TrapCase> {};

TEST_P(AttackMenuFlowTraps, OnlyAForcedForecastThatCostsTheTurnAnswersTrueWithoutTheMiniGame) {
  const TrapCase& c = GetParam();
  tutorialMissionCleared();
  allAcceptTutorialsSeen();
  heroUnit().answers.boardDamage = c.plain;
  heroUnit().answers.forcedBoardDamage = c.forced;
  AttackMenu& shown = open();
  press(shown);
  run(500);
  if (c.plain.hurts) {
    ASSERT_TRUE(ui.dialogs().anyOpen());
    pressKey("enter");  // OK
  }
  settle();
  EXPECT_EQ(completions, 1);
  // A lost turn answers [true] and the stub is never created; otherwise the answer is the stub's
  // result.
  if (c.answersTrue) {
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(answers, (std::vector<Json>{Json::array({true})}));
  } else {
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(answers, (std::vector<Json>{Json::array({Json::parse(kStubResult)})}));
  }
}

// The label becomes part of the test's name, so it must be unique and free of spaces and
// punctuation. In damageOnly the dialog still opens, but OK leads to the mini-game because the
// turn is kept.
INSTANTIATE_TEST_SUITE_P(
    Forecasts, AttackMenuFlowTraps,
    ::testing::Values(
        TrapCase{"noTrap", {}, std::nullopt, false},
        TrapCase{"aTrapThatCostsTheTurn", {.hurts = true, .losesTurn = true}, std::nullopt, true},
        TrapCase{"damageOnly", {.hurts = true}, std::nullopt, false},
        TrapCase{"onlyTheForcedForecastCostsTheTurn", {.hurts = true},
                 battle::BoardDamageForecast{.hurts = true, .losesTurn = true}, true}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(AttackMenuFlow, AfterTheBoardDamageWarningsOkTheTutorialStillRunsAndSkipsTheTrapCheck) {
  // The same forecast answers [true] in the trap rows, where all tutorials are done. Here the
  // first one is still due, so it runs and the mini-game follows.
  heroUnit().answers.boardDamage = {.hurts = true, .losesTurn = true};
  AttackMenu& shown = open();
  walk();
  press(shown);
  run(500);
  ASSERT_TRUE(ui.dialogs().anyOpen());
  pressKey("enter");  // OK
  EXPECT_EQ(labels(walk()),
            (std::vector<std::string>{"story:" + key(10), "cards:minigameA"}));
  settle();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(lastHanded().at("isTutorial"), true);
  EXPECT_EQ(completions, 1);
}

TEST_F(AttackMenuFlow, AMenuClosedDuringItsTutorialShowsNoMoreAndHandsNothingOver) {
  AttackMenu& shown = open();
  walk();
  press(shown);
  // Stops inside the first story, before its cards, which the next assertion confirms.
  run(1500);
  ASSERT_NE(findUnder<fx::StoryGroup>(rt.stage()), nullptr);
  shown.doCancel();
  // The story already on screen may still be read to its end, so story labels are allowed, but a
  // card stack or an arrow would mean the chain had gone on.
  const std::vector<Shown> after = walk();
  settle();
  for (const Shown& seen : after) EXPECT_TRUE(seen.what.starts_with("story:")) << seen.what;
  EXPECT_TRUE(handed.empty());
  EXPECT_EQ(answers, (std::vector<Json>{Json::array({false})}));
  EXPECT_EQ(completions, 1);
}

TEST_F(AttackMenuFlow, WithoutTheStoriesTapMarkerTheTutorialGoesOnWithoutItsStory) {
  // Registered again under the same name so that open() builds this menu, which has no kit. The
  // chain then starts at the cards instead of story 10.
  registerMenu(std::string(overlays::kAttackVariant.name), [](overlays::CommandMenuUses uses) {
    uses.kit = nullptr;
    return std::make_unique<AttackMenu>(std::move(uses));
  });
  AttackMenu& shown = open();
  walk();
  press(shown);
  EXPECT_EQ(labels(walk()), (std::vector<std::string>{"cards:minigameA"}));
  settle();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(completions, 1);
}

// --- the opening

struct HintCase {
  const char* label;
  // Tutorials marked done before the menu opens.
  std::vector<const char*> seen;
  // Turns the target from an enemy into an object.
  bool object;
  bool atCancel;  // else at the attack
};

class AttackMenuHintRows : public AttackMenuHints, public ::testing::WithParamInterface<HintCase> {};

TEST_P(AttackMenuHintRows, TheFirstRowThatHoldsPointsAtItsButtonWithoutDimming) {
  const HintCase& c = GetParam();
  for (const char* name : c.seen) game.setTutorial(name, true);
  if (c.object) {
    targetUnit().answers.isObject = true;
    targetUnit().answers.isEnemy = false;
  }
  AttackMenu& shown = open();
  const std::vector<Shown> seen = walk();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].what, "arrow:" + key(c.atCancel ? 110 : 100));
  // A hint leaves the menu open, so its buttons can still be read after walk().
  const Point button = placeOf(c.atCancel ? shown.controls().cancelButton()
                                          : shown.controls().mainButton());
  expectNear(seen[0].at, {button.x, button.y - 25}, c.label);
  EXPECT_TRUE(seen[0].transparent);
  EXPECT_FALSE(seen[0].mirrored);
  EXPECT_TRUE(answers.empty()) << "a hint commits nothing";
}

// With neither flag set, an object points at cancel (110) and an enemy at the attack (100). With
// only 02 done the two swap. With only 03 done an object still points at cancel.
INSTANTIATE_TEST_SUITE_P(
    Flags, AttackMenuHintRows,
    ::testing::Values(HintCase{"secondSeenEnemy", {"rules:attack:02"}, false, true},
                      HintCase{"secondSeenObject", {"rules:attack:02"}, true, false},
                      HintCase{"noneSeenObject", {}, true, true},
                      HintCase{"noneSeenEnemy", {}, false, false},
                      HintCase{"thirdSeenOnlyObject", {"rules:attack:03"}, true, true}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(AttackMenuHints, BothSeenAndNoComboNoHint) {
  hintsSeen();
  // One below the count that brings the counter's story, so the seventh flag must stay unset.
  targetUnit().answers.comboCount = 2;
  open();
  EXPECT_TRUE(walk().empty());
  EXPECT_FALSE(game.isTutorialDone("rules:attack:07"));
}

TEST_F(AttackMenuHints, AComboOfThreeTellsOfTheCounterOnceAndPointsAtIt) {
  hintsSeen();
  targetUnit().answers.comboCount = 3;
  AttackMenu& shown = open();
  const std::vector<Shown> seen = walk();
  // The arrow's height is taken from this row, 120 above it, so without a row only the story is
  // expected.
  const auto* row = shown.attackLook().lastUsableRow();
  std::vector<std::string> want{"story:" + key(300)};
  if (row) want.push_back("arrow:" + key(310));
  EXPECT_EQ(labels(seen), want);
  if (row) {
    const double right = rt.screenBounds().xMax;
    expectNear(seen[1].at, {right - 100, placeOf(row).y - 120}, "the counter's arrow");
    EXPECT_TRUE(seen[1].transparent);
    EXPECT_TRUE(seen[1].mirrored);
  }
  EXPECT_TRUE(game.isTutorialDone("rules:attack:07"));
  // The second opening has the same combo of three; only the flag set by the first keeps the story
  // away.
  shown.doCancel();
  settle();
  open();
  EXPECT_TRUE(walk().empty()) << "once only";
}

TEST_F(AttackMenuHints, WithoutAUsableSkillTheCountersStoryStaysAndItsArrowIsLeftOut) {
  hintsSeen();
  heroUnit().answers.canSkill = false;
  // Four works as three does, so the hint is tied to a minimum and not to one exact count.
  targetUnit().answers.comboCount = 4;
  AttackMenu& shown = open();
  ASSERT_EQ(shown.attackLook().lastUsableRow(), nullptr);
  EXPECT_EQ(labels(walk()), (std::vector<std::string>{"story:" + key(300)}));
}

TEST_F(AttackMenuHints, TheInteractionsHintWaitsForAstridsFirstMissionAndComesOnce) {
  hintsSeen();
  targetUnit().answers.isObject = true;
  targetUnit().answers.isEnemy = false;
  // An opening before the mission is done must not use up the hint; the flag is checked once this
  // menu has gone.
  open().doCancel();
  settle();
  EXPECT_FALSE(game.isTutorialDone("mission:interactions:01"));

  game.updateMissionsProgress(std::string(C::MISSIONS::ASTRID_1), true, false);
  AttackMenu& shown = open();
  const std::vector<Shown> seen = walk();
  ASSERT_EQ(labels(seen), (std::vector<std::string>{"arrow:" + key(320)}));
  const Point button = placeOf(shown.controls().interactionButton());
  expectNear(seen[0].at, {button.x, button.y + 10}, "the interaction button");
  EXPECT_FALSE(seen[0].transparent);
  shown.doCancel();
  settle();

  open();
  EXPECT_TRUE(walk().empty()) << "once only";
}

TEST_F(AttackMenuHints, AnEnemyTargetGetsNoInteractionsHint) {
  hintsSeen();
  // The mission is done here, so it is the target's kind that keeps the hint away.
  game.updateMissionsProgress(std::string(C::MISSIONS::ASTRID_1), true, false);
  open();
  EXPECT_TRUE(walk().empty());
  EXPECT_FALSE(game.isTutorialDone("mission:interactions:01"));
}

TEST_F(AttackMenuHints, TheBossChainRunsUnderItsShieldInItsOrder) {
  hintsSeen();
  targetUnit().answers.isBoss = true;
  mission.teamRecord = Json::array({Json{{"id", kMenuHero}, {"boost", C::BOOSTS::KINDS::SPEED}}});
  heroUnit().answers.boost = C::BOOSTS::KINDS::ATTACK;
  AttackMenu& shown = open();
  // The shield is up as soon as the menu opens, before the first story, and is checked again after
  // the chain.
  EXPECT_TRUE(ui.isShowShield("agency:rankup:01"));
  const std::vector<Shown> seen = walk();
  EXPECT_EQ(labels(seen), (std::vector<std::string>{
                              "story:" + key(120), "arrow:" + key(130), "arrow:" + key(140),
                              "arrow:" + key(150), "arrow:" + key(160), "story:" + key(170),
                              "story:" + key(180), "cards:minigameD", "story:" + key(230)}));
  ASSERT_EQ(seen.size(), 9u);
  overlays::FrameLook& look = shown.look();
  const Point leader = placeOf(look.leaderBoostIcon());
  const Point agent = placeOf(look.agentBoostIcon());
  // The panel's top-left corner: 20 right of the screen's left edge, 85 above the banner.
  const Point panel = shown.view().localToContent(
      {shown.layout().left + 20, shown.layout().bannerY - 85});
  // Only y is taken from the strip; the arrow's x comes from the middle of the screen.
  const Point strip = shown.view().localToContent({0, look.supportStripCentre()});
  const double centre = rt.screenBounds().xMin + rt.screenBounds().width() / 2;
  expectNear(seen[1].at, {leader.x, leader.y + 10}, "the leader's boost");
  expectNear(seen[2].at, {agent.x, agent.y + 10}, "the agent's boost");
  expectNear(seen[3].at, {centre, strip.y + 15}, "the support strip");
  expectNear(seen[4].at, {panel.x - 20, panel.y + 10}, "the total-boost panel");
  // Indexes 1 to 4 are the chain's four arrows; the entries around them are stories and a card
  // stack.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(seen[std::size_t(k)].mirrored) << k;
    EXPECT_FALSE(seen[std::size_t(k)].transparent) << k;
  }
  // Time for the shield to go once the last story has been read.
  run(1000);
  EXPECT_FALSE(ui.isShowShield("agency:rankup:01"));
  EXPECT_TRUE(answers.empty());

  shown.doCancel();
  settle();
  // The target is still a boss, so a second chain is held back by what the first one recorded.
  open();
  EXPECT_TRUE(walk().empty()) << "once only";
}

TEST_F(AttackMenuHints, AMenuCancelledAtTheFirstHintShowsNoLaterOne) {
  // An object with the first hint due and the interactions hint after it.
  targetUnit().answers.isObject = true;
  targetUnit().answers.isEnemy = false;
  game.updateMissionsProgress(std::string(C::MISSIONS::ASTRID_1), true, false);
  AttackMenu& shown = open();
  auto* arrow = findUnder<fx::ArrowGroup>(shown.view());
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(textUnder(*arrow, key(110)), nullptr);
  run(300);
  tap(*shown.controls().cancelButton());  // the arrow goes, and the cancel button takes it
  run(100);
  // Read 100 ms after the tap, while the arrow is still fading; the pointer is not used after the
  // next run.
  EXPECT_LT(arrow->alpha, 1) << "dismissed";
  run(600);
  EXPECT_TRUE(walk().empty());
  settle();
  EXPECT_EQ(answers, (std::vector<Json>{Json::array({false})}));
  EXPECT_EQ(completions, 1);
  // The flag is set when the hint is shown, not when it falls due, so cancelling early does not
  // lose it.
  EXPECT_FALSE(game.isTutorialDone("mission:interactions:01")) << "left for another opening";
}

}  // namespace
}  // namespace vostrel::testing
