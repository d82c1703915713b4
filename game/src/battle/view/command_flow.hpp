#pragma once
// The player's commands on a hero's turn: which command menu a touch opens, and the action
// record its answer becomes. The menus, zooms and tooltips are behind CommandMenus; what the
// hero can do is asked of CommandSituation, so the decisions run without a display.
#include <functional>
#include <string_view>

#include "battle/rules/grid_unit.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

inline constexpr std::string_view kFocusMenu = "missionMenuFocus";
inline constexpr std::string_view kAssistMenu = "missionMenuAssist";
inline constexpr std::string_view kAttackMenu = "missionMenuAttack";
inline constexpr std::string_view kTooFarText = "Too far to interact";
inline constexpr std::string_view kFreeCommandsStep = "rules:attack:03";

// What the flow asks about the acting hero and the unit touched.
class CommandSituation {
 public:
  virtual ~CommandSituation() = default;
  virtual bool freeCommandsAllowed() const = 0;  // the tutorial step is behind the player
  virtual bool isAlly(const GridUnit& target) const = 0;
  virtual bool withinZoc(const GridUnit& target) const = 0;
  virtual bool withinRange(const GridUnit& target) const = 0;
  virtual bool hasLineOfSight(const GridUnit& target) const = 0;  // the combat extras' sight
  // Standing on the present cell costs the hero its turn (a trap, seen or not).
  virtual bool losesTurnToBoard() const = 0;
  virtual bool canFocus() const = 0;
  virtual bool canAssist(const GridUnit& target) const = 0;
  virtual bool canAttack(const GridUnit& target) const = 0;
};

// A menu's answer: false or null backs out, true confirms, a record carries the choice
// ({"itemId", "target"} from the focus menu, {"interaction"} or the mini-game's results).
using MenuAnswer = platform::Json;

class CommandMenus {
 public:
  virtual ~CommandMenus() = default;
  virtual void click() = 0;
  virtual void open(std::string_view overlay, const GridUnit& target,
                    std::function<void(const MenuAnswer&)> onAnswer) = 0;
  // Zooms on the target, shows its tooltip with the text, zooms back once it is closed.
  virtual void tooFar(const GridUnit& target, std::string_view text,
                      std::function<void()> onClosed) = 0;

  // The view around the menus; menus that draw nothing may keep these, which act at once.
  // The side menu zooms in and the scene's shield goes up.
  virtual void begin() {}
  // `then` after `ms` on the battle's clock.
  virtual void after(double /*ms*/, std::function<void()> then) { then(); }
  virtual void hideShield() {}
  // The enemy's attack marker gives way to the aim icon, and comes back once the menu answers.
  virtual void aim(const GridUnit& /*target*/) {}
  virtual void unaim(const GridUnit& /*target*/) {}
  virtual void zoomOut(std::function<void()> then) { then(); }
  virtual void zoomOn(const GridUnit& /*unit*/, std::function<void()> then) { then(); }
};

// A "none" answer reaches the controller this long after the menu, with the shield down.
inline constexpr double kNoneAnswerMs = 200;
// Hero and target this many rows apart: the view shows the whole field for the attack menu.
inline constexpr int kZoomOutRows = 2;

// Answers once with the move (the hero's cell; nothing for "none") and the action record, whose
// units are written as their ids. An empty record when nothing applies. The hero, the target
// and the situation must outlive the menus' answers.
void performAction(const GridUnit& hero, const GridUnit* target, const CommandSituation& situation,
                   CommandMenus& menus, vostrel::ActionDone done);

}  // namespace vostrel::battle
