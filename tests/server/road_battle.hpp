#pragma once
// A battle of the road fought by taps and drags only, as a player fights it: the looks that wait
// for a tap, a turn planner for the waiting hero (a step into reach, then a tap on the weakest
// enemy; a focus out of reach), the attack mini-game's stroke (the skills' combos first, then
// every sphere the blades leave a way to), the counter game's timed tap and the duel after a
// perfect block. Each committed turn is printed with the units' health.
//
// For the play-through tests (server_tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/control/mission_scene.hpp"
#include "battle/view/mission_info_card.hpp"
#include "core/grid_geometry.hpp"
#include "fx/arrow.hpp"
#include "fx/story_bit.hpp"
#include "fx/tutorial_cards.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"
#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "overlays/battle/minigame/path_hits.hpp"
#include "play_through_rig.hpp"
#include "platform/display/image.hpp"
#include "scenes/mission/mission.hpp"
#include "support/screen_mark.hpp"
#include "support/screen_rig.hpp"
#include "support/screen_text.hpp"

namespace vostrel::app::testing {

class RoadBattle : public ::testing::Test {
 protected:
  using Json = platform::Json;

  static constexpr double kAfterAnswerMs = 200;  // the look a tap dismissed makes way
  static constexpr double kStrokeStep = 8;       // the finger's move between two frames
  static constexpr double kBladeClearance = 15;  // the blades drift while the stroke is made
  static constexpr int kCounterFrameLimit = 600;  // the marker crosses the rail in a few seconds
  static constexpr double kDialogSettleMs = 1000;  // a dialog's window opens over a moment
  static constexpr double kBattleLimitMs = 1800000;  // a whole battle, the monsters' turns too

  std::shared_ptr<battle::MissionScene> battle() {
    return std::dynamic_pointer_cast<battle::MissionScene>(run->game().getCurrentMission());
  }
  // A look of the battle that waits for a tap: its information card, a story bit, tutorial
  // cards or an arrow.
  bool battleLookWaits() {
    if (ScreenRig::named(run->runtime.stage(), battle::kMissionInfoShield)) return true;
    return holdsWaitingLook(run->runtime.stage());
  }
  // Overlays put their story bits and arrows into their own layers, so the whole shown tree
  // is searched.
  static bool holdsWaitingLook(const platform::DisplayObject& shown) { return waitingLookIn(shown); }
  static const platform::DisplayObject* waitingLookIn(const platform::DisplayObject& shown) {
    if (!shown.isVisible) return nullptr;
    if (dynamic_cast<const fx::StoryGroup*>(&shown) ||
        dynamic_cast<const fx::TutorialCards*>(&shown) ||
        dynamic_cast<const fx::ArrowGroup*>(&shown)) {
      return &shown;
    }
    const auto* group = dynamic_cast<const platform::Group*>(&shown);
    if (!group) return nullptr;
    for (std::size_t k = 0; k < group->numChildren(); ++k) {
      if (const platform::DisplayObject* found = waitingLookIn(group->child(k))) return found;
    }
    return nullptr;
  }
  // Where an arrow points: its pointer's place, which a forced arrow wants touched.
  static std::optional<platform::Point> arrowPoint(const fx::ArrowGroup& arrow) {
    for (std::size_t k = 0; k < arrow.numChildren(); ++k) {
      if (const auto* pointer = dynamic_cast<const platform::Image*>(&arrow.child(k))) {
        return arrow.localToContent({pointer->x, pointer->y});
      }
    }
    return std::nullopt;
  }
  // One tap on a look that waits for it: an arrow at its point (the control there may take the
  // tap too, as the player's finger reaches it), any other beside everything. Whether one waited.
  bool tapAWaitingLook() {
    const platform::DisplayObject* look = waitingLookIn(run->runtime.stage());
    if (!look) return false;
    if (look->alpha <= 0) return true;  // fading away: taps are swallowed meanwhile
    if (const auto* arrow = dynamic_cast<const fx::ArrowGroup*>(look)) {
      if (const std::optional<platform::Point> at = arrowPoint(*arrow)) {
        run->tap(*at);
        return true;
      }
    }
    run->tap(besideEverything());
    return true;
  }
  // The bottom-left corner of the screen: no control lies there, so a tap only moves a look on.
  platform::Point besideEverything() {
    const platform::Bounds screen = run->runtime.screenBounds();
    return {screen.xMin + 5, screen.yMax - 3};
  }

  // --- the battle by taps
  overlays::CommandMenuFrame* commandMenu() {
    return dynamic_cast<overlays::CommandMenuFrame*>(run->root.scenes().overlay());
  }
  overlays::MinigameOverlay* minigame() {
    return dynamic_cast<overlays::MinigameOverlay*>(run->root.scenes().overlay());
  }
  overlays::CounterGameOverlay* counterGame() {
    return dynamic_cast<overlays::CounterGameOverlay*>(run->root.scenes().overlay());
  }
  std::optional<platform::Point> cellOnScreen(Cell cell) {
    const auto* screen =
        dynamic_cast<const scenes::MissionScreen*>(run->root.scenes().currentScene());
    if (!screen || !screen->display() || !screen->display()->gridView()) return std::nullopt;
    return screen->display()->gridView()->cellCentre(cell.x, cell.y);
  }
  bool heroWaits() {
    const auto shown = battle();
    return shown && shown->isReady() && shown->waitingHero() && shown->grid() &&
           shown->grid()->interactive() && run->overlayName().empty() && run->root.scenes().idle();
  }
  // The cell the waiting hero stands on now: where the player stepped it to this turn, else
  // its own.
  std::optional<Cell> standing(battle::Character& hero) {
    if (turn_.turn == turnOf(hero) && turn_.steppedTo) return turn_.steppedTo;
    return hero.getCell();
  }
  // A turn told apart by its hero and the length of the play log before it.
  std::pair<int, std::size_t> turnOf(battle::Character& hero) {
    return {hero.getId(), battle()->turnState().playLog.size()};
  }
  struct TurnTaps {
    std::pair<int, std::size_t> turn{};
    bool stepped = false;  // the one step of the turn was tapped
    std::optional<Cell> steppedTo;
    bool focusTried = false;
  };
  TurnTaps turn_;
  static bool strikesFrom(battle::Character& hero, Cell from, battle::Character& unit) {
    return hero.withinRangeFrom(from, &unit, std::nullopt, false).within &&
           hero.getCombatExtra(&unit, from).lineofSight.value_or(false);
  }
  static int stepsBetween(Cell a, Cell b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }
  // A hero's turn as a player plans it. The weakest enemy in reach of where the hero stands is
  // struck; else the hero takes one step onto an open cell of the lit move area: the nearest
  // that reaches an enemy, else the nearest to the enemies; after the step, an enemy in reach
  // is struck, else an object (which ends the turn), else the hero focuses.
  struct HeroPlan {
    std::optional<Cell> step;
    battle::Character* target = nullptr;
  };
  HeroPlan planTurn(battle::Character& hero) {
    const std::optional<Cell> here = standing(hero);
    if (!here) return {};
    std::vector<battle::Character*> enemies, objects;
    for (battle::Character* unit : battle()->getTokens()) {
      if (unit == &hero || unit->isHero() || unit->getHp() <= 0 || !unit->getCell()) continue;
      (unit->isEnemy() ? enemies : objects).push_back(unit);
    }
    const auto weakestFrom = [&](Cell from) {
      battle::Character* weakest = nullptr;
      for (battle::Character* enemy : enemies) {
        if (strikesFrom(hero, from, *enemy) && (!weakest || enemy->getHp() < weakest->getHp())) {
          weakest = enemy;
        }
      }
      return weakest;
    };
    if (battle::Character* enemy = weakestFrom(*here)) return {std::nullopt, enemy};
    if (turn_.turn != turnOf(hero)) turn_ = TurnTaps{.turn = turnOf(hero), .steppedTo = std::nullopt};
    // One step a turn: a tap that moved nothing is not tried again.
    if (!turn_.stepped) {
      turn_.stepped = true;
      const auto distanceToEnemies = [&](Cell from) {
        int nearest = std::numeric_limits<int>::max();
        for (battle::Character* enemy : enemies) {
          nearest = std::min(nearest, stepsBetween(from, *enemy->getCell()));
        }
        return nearest;
      };
      std::optional<Cell> reaching, nearer;
      const vostrel::GridModel& grid = *battle()->grid();
      for (int i = 0; i < grid.width(); ++i) {
        for (int j = 0; j < grid.height(); ++j) {
          const vostrel::GridCell* cell = grid.getArea(i, j);
          if (!cell || !cell->look.touchable || cell->character) continue;
          const Cell from{i, j};
          if (weakestFrom(from) &&
              (!reaching || stepsBetween(*here, from) < stepsBetween(*here, *reaching))) {
            reaching = from;
          }
          if (distanceToEnemies(from) < distanceToEnemies(nearer.value_or(*here))) nearer = from;
        }
      }
      turn_.steppedTo = reaching ? reaching : nearer;
      if (turn_.steppedTo) return {turn_.steppedTo, nullptr};
    }
    // Out of reach: the hero focuses (a tap on itself), keeping the cover it stands behind;
    // an object is struck only when the focus menu does not open.
    if (!turn_.focusTried) {
      turn_.focusTried = true;
      return {std::nullopt, &hero};
    }
    for (battle::Character* object : objects) {
      if (strikesFrom(hero, *here, *object)) return {std::nullopt, object};
    }
    return {};
  }
  // Each committed turn as the play log holds it, and the units' health after it.
  void reportTurns() {
    const auto shown = battle();
    if (!shown) return;
    const Json& log = shown->turnState().playLog;
    for (; reported_ < log.size(); ++reported_) {
      const Json entry = log[reported_].size() > 1 ? log[reported_][1] : Json();
      std::cout << "[ road ] turn " << reported_ << ": " << entry.dump().substr(0, 160) << "\n  hp";
      for (battle::Character* unit : shown->getTokens()) {
        if (unit->getCell()) std::cout << " " << unit->getId() << ":" << unit->getHp();
      }
      std::cout << "\n";
    }
  }
  std::size_t reported_ = 0;
  // The battle's state in a line, for a step that never came.
  std::string battleState() {
    const auto shown = battle();
    if (!shown) return "no battle";
    std::ostringstream line;
    const battle::Character* acting = shown->currentCharacter();
    const battle::Character* waiting = shown->waitingHero();
    line << "last step \"" << shown->turnLoop().lastStep() << "\", acting "
         << (acting ? acting->getId() : 0) << ", waiting " << (waiting ? waiting->getId() : 0)
         << ", grid " << (shown->grid() && shown->grid()->interactive() ? "interactive" : "closed")
         << ", tasks " << shown->countGameTasks() << (shown->canProcessTasks() ? "" : " held")
         << ", overlay \"" << run->overlayName() << "\", scenes "
         << (run->root.scenes().idle() ? "idle" : "busy") << (run->dialogOpen() ? ", a dialog" : "")
         << ", ended "
         << shown->turnLoop().ended();
    return line.str();
  }

  // The player's stroke, read off the field as a player reads it: first each usable skill's
  // combo, its kinds in order from the nearest sphere of each, on lines that keep clear of the
  // blades and cross no other sphere (one between breaks the combo); then on to the nearest
  // sphere not yet crossed, of the kind the finger is on while one is left, as long as the
  // way keeps clear of every blade. The finger moves in short steps so that each sphere on the
  // way is felt.
  static std::vector<platform::Point> strokeOverTheField(const overlays::MinigamePlay& play) {
    const auto& spheres = play.spheres();
    const overlays::FieldBlades& blades = play.blades();
    const auto clearOfBlades = [&](overlays::FieldPoint a, overlays::FieldPoint b) {
      for (std::size_t k = 0; k < blades.size(); ++k) {
        if (distanceToSegment(blades.place(k), a, b) < blades.radius(k) + kBladeClearance) {
          return false;
        }
      }
      return true;
    };
    std::vector<bool> crossed(spheres.size(), false);
    const auto crossesAnother = [&](std::size_t from, std::size_t to) {
      for (std::size_t k = 0; k < spheres.size(); ++k) {
        if (k == from || k == to || crossed[k]) continue;
        if (distanceToSegment(spheres[k].at, spheres[from].at, spheres[to].at) <
            overlays::kSphereRadius + kBladeClearance) {
          return true;
        }
      }
      return false;
    };
    std::vector<std::size_t> order;
    // The nearest sphere not crossed yet that `accepts`, reached from the last one on a clear
    // line; any sphere of the kind to start with.
    const auto nearest = [&](const std::function<bool(std::size_t)>& accepts) {
      std::optional<std::size_t> next;
      for (std::size_t k = 0; k < spheres.size(); ++k) {
        if (crossed[k] || !accepts(k)) continue;
        if (!order.empty() && !clearOfBlades(spheres[order.back()].at, spheres[k].at)) continue;
        const auto distance = [&](std::size_t n) {
          return order.empty() ? 0.0
                               : overlays::squaredDistance(spheres[order.back()].at, spheres[n].at);
        };
        if (!next || distance(k) < distance(*next)) next = k;
      }
      return next;
    };
    const auto take = [&](std::size_t k) {
      crossed[k] = true;
      order.push_back(k);
    };
    const overlays::SkillCombos& combos = play.skillCombos();
    for (std::size_t slot = 0; slot < combos.size(); ++slot) {
      const overlays::SkillComboTracker* row = combos.tracker(slot);
      if (!row || row->done()) continue;
      for (const int kind : row->combo()) {
        const std::optional<std::size_t> next = nearest([&](std::size_t k) {
          return spheres[k].spec.id == kind && (order.empty() || !crossesAnother(order.back(), k));
        });
        if (!next) break;
        take(*next);
      }
    }
    if (order.empty()) {
      // No combo to follow: a run of one kind scores more with each sphere, so the stroke
      // starts on the commonest kind.
      const auto countOf = [&](int kind) {
        return std::ranges::count_if(spheres,
                                     [kind](const auto& sphere) { return sphere.spec.id == kind; });
      };
      std::size_t first = 0;
      for (std::size_t k = 0; k < spheres.size(); ++k) {
        if (countOf(spheres[k].spec.id) > countOf(spheres[first].spec.id)) first = k;
      }
      if (!spheres.empty()) take(first);
    }
    for (;;) {
      const int kind = spheres[order.back()].spec.id;
      std::optional<std::size_t> next = nearest([&](std::size_t k) { return spheres[k].spec.id == kind; });
      if (!next) next = nearest([](std::size_t) { return true; });
      if (!next) break;
      take(*next);
    }
    std::vector<platform::Point> stroke;
    if (order.empty()) return stroke;
    stroke.push_back({spheres[order[0]].at.x, spheres[order[0]].at.y});
    for (std::size_t n = 1; n < order.size(); ++n) {
      const overlays::FieldPoint from = spheres[order[n - 1]].at, to = spheres[order[n]].at;
      const double length = std::sqrt(overlays::squaredDistance(from, to));
      const int steps = std::max(1, static_cast<int>(std::ceil(length / kStrokeStep)));
      for (int k = 1; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        stroke.push_back({from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)});
      }
    }
    if (stroke.size() == 1) stroke.push_back({stroke[0].x + kStrokeStep, stroke[0].y});
    return stroke;
  }
  static double distanceToSegment(overlays::FieldPoint p, overlays::FieldPoint a,
                                  overlays::FieldPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t =
        length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
    return std::sqrt(overlays::squaredDistance(p, {a.x + t * dx, a.y + t * dy}));
  }

  // The counter game's tap, timed as a player times it: once the marker on the rail is as near
  // the icon as it gets within a frame.
  void tapWhenTheMarkerMeetsTheIcon(overlays::CounterGameOverlay& counter) {
    const double icon = counter.play()->mode() == overlays::CounterMode::Defence
                            ? overlays::kDefenceIconX
                            : overlays::kAttackIconX;
    const auto markerX = [&]() -> std::optional<double> {
      const platform::Image* marker = counterGame() == &counter ? counter.rail().marker() : nullptr;
      if (!marker) return std::nullopt;
      return marker->contentBounds().centre().x;
    };
    std::optional<double> last = markerX();
    for (int frame = 0; frame < kCounterFrameLimit && last; ++frame) {
      run->runtime.stepFrames();
      const std::optional<double> now = markerX();
      if (!now) return;
      const double travel = std::abs(*now - *last);
      if (std::abs(*now - icon) <= travel / 2 + 1) {
        const platform::Point centre = run->runtime.screenBounds().centre();
        run->tap(centre);
        return;
      }
      last = now;
    }
  }
  // One thing the battle waits on, answered by a tap or a drag; false when nothing waited.
  bool answerTheBattle() {
    if (run->dialogOpen() && run->shows("OK")) {
      std::cout << "[ road ] a dialog in the battle: "
                << screen_text_detail::quotedList(run->shownTexts()) << "\n";
      run->run(kDialogSettleMs);
      return run->answerDialog("OK");
    }
    if (battleLookWaits()) {
      run->tap(besideEverything());
      return true;
    }
    if (overlays::MinigameOverlay* field = minigame();
        field && field->play() && field->play()->playing()) {
      run->drag(strokeOverTheField(*field->play()));
      return true;
    }
    if (overlays::CounterGameOverlay* counter = counterGame();
        counter && counter->duel().started() && !counter->duel().over()) {
      // The duel after a perfect block: the player taps as fast as the frames let it.
      run->tap(run->runtime.screenBounds().centre());
      return true;
    }
    if (overlays::CounterGameOverlay* counter = counterGame();
        counter && counter->play() && counter->play()->armed() &&
        !vostrel::testing::isMarkedScreen(counter)) {
      vostrel::testing::markScreen(counter);  // one timed tap a game
      tapWhenTheMarkerMeetsTheIcon(*counter);
      if (counterGame() == counter && counter->play()) {
        std::cout << "[ road ] counter game: " << counter->play()->record().toJson().dump() << "\n";
      }
      return true;
    }
    if (overlays::CommandMenuFrame* menu = commandMenu(); menu && run->root.scenes().idle()) {
      if (platform::DisplayObject* accept = menu->controls().mainButton()) {
        run->tap(*accept);
        return true;
      }
    }
    if (heroWaits()) {
      battle::Character& hero = *battle()->waitingHero();
      const HeroPlan plan = planTurn(hero);
      const std::optional<Cell> tapped =
          plan.step ? plan.step : plan.target ? plan.target->getCell() : standing(hero);
      const std::optional<platform::Point> at = tapped ? cellOnScreen(*tapped) : std::nullopt;
      if (!at) return false;
      std::cout << "[ road ] hero " << hero.getId() << (plan.step ? " steps to (" : " taps (")
                << tapped->x << "," << tapped->y << ")"
                << (plan.target && !plan.step ? " to strike " + std::to_string(plan.target->getId())
                                              : std::string())
                << "\n";
      run->tap(*at);
      return true;
    }
    return false;
  }

  RoadServer server;
  TemporaryDataRoot data;
  platform::Folders folders = platform::Folders::underRoot(data.path(), VOSTREL_DATA_DIR);
  std::unique_ptr<RoadRun> run = std::make_unique<RoadRun>(folders, server);
};

}  // namespace vostrel::app::testing
