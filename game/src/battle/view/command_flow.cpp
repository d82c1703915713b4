/*
 * Turns a touch into one action record. The unit touched picks the branch: nobody, the hero, an
 * ally or an enemy. The branch opens a menu, and its answer ends in act, which reports the hero's
 * cell with the record, or in none, which keeps the turn open. The rules are asked when the answer
 * arrives, through references held by the closures, so the hero, the target and the situation may
 * be read after performAction has returned.
 */
#include "battle/view/command_flow.hpp"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace vostrel::battle {
namespace {

using platform::Json;

Json record(std::string_view action, const GridUnit& source, const GridUnit& target) {
  return Json{{"action", std::string(action)}, {"source", source.getId()}, {"target", target.getId()}};
}

// An empty record is no backing out: {} counts as a choice and goes on to the rules.
bool backsOut(const MenuAnswer& answer) {
  return answer.is_null() || (answer.is_boolean() && !answer.get<bool>());
}

bool isInteraction(const MenuAnswer& answer) {
  return answer.is_object() && answer.contains("interaction");
}

}  // namespace

void performAction(const GridUnit& hero, const GridUnit* target, const CommandSituation& situation,
                   CommandMenus& menus, vostrel::ActionDone done) {
  const std::optional<Cell> here = hero.getCell();
  menus.begin();
  // Shared because the menu closures copy act and none, and each copy must reach the same
  // callback.
  auto answer = std::make_shared<vostrel::ActionDone>(std::move(done));
  auto act = [answer, here](Json info) { (*answer)(here, info); };
  // The turn stays open: the shield comes down a moment later, then the controller hears it.
  CommandMenus* view = &menus;
  auto none = [answer, view](const GridUnit* on) {
    Json info{{"action", "none"}};
    if (on) info["target"] = on->getId();
    view->after(kNoneAnswerMs, [answer, view, info] {
      view->hideShield();
      (*answer)(std::nullopt, info);
    });
  };
  const bool free = situation.freeCommandsAllowed();

  if (!target) return act(record("skip", hero, hero));

  if (target == &hero && free) {
    menus.click();
    menus.open(kFocusMenu, hero, [&hero, &situation, act, none](const MenuAnswer& a) {
      // Backing out is tested first, so it does not cost the turn; the trap comes next, so it
      // overrides an item or a focus.
      if (backsOut(a)) return none(nullptr);
      if (situation.losesTurnToBoard()) return act(record("skip", hero, hero));
      if (a.is_object() && a.contains("itemId")) {
        Json info{{"action", "item"}, {"source", hero.getId()}, {"itemId", a["itemId"]}};
        if (a.contains("target")) info["target"] = a["target"];
        return act(info);
      }
      if (situation.canFocus()) return act(record("focus", hero, hero));
      act(record("skip", hero, hero));
    });
    return;
  }

  // The hero counts as its own ally: while free commands are locked, a touch on it or on an ally
  // matches no menu and ends in the empty record.
  const bool ally = target == &hero || situation.isAlly(*target);
  if (ally && target != &hero && free) {
    menus.click();
    if (!situation.withinZoc(*target)) {
      return menus.tooFar(*target, kTooFarText, [none] { none(nullptr); });
    }
    menus.open(kAssistMenu, *target, [&hero, target, &situation, act, none](const MenuAnswer& a) {
      if (backsOut(a)) return none(target);
      if (situation.losesTurnToBoard()) return act(record("skip", hero, hero));
      if (isInteraction(a)) {
        Json info = record("interact", hero, *target);
        info["results"] = a;
        return act(info);
      }
      if (situation.canAssist(*target)) return act(record("assist", hero, *target));
      none(target);
    });
    return;
  }

  if (!ally) {
    menus.click();
    if (!situation.withinRange(*target) || !situation.hasLineOfSight(*target)) {
      return menus.tooFar(*target, kTooFarText, [none] { none(nullptr); });
    }
    // Built first and passed to the zoom, so the menu opens when the zoom calls back.
    auto openMenu = [&hero, target, &situation, view, act, none] {
      view->open(kAttackMenu, *target, [&hero, target, &situation, view, act, none](const MenuAnswer& a) {
        view->unaim(*target);
        auto backToHero = [&hero, view, none, target] {
          view->zoomOn(hero, [none, target] { none(target); });
        };
        if (backsOut(a)) return backToHero();
        if (situation.losesTurnToBoard()) return act(record("skip", hero, hero));
        Json info = record(isInteraction(a) ? "interact" : "attack", hero, *target);
        if (isInteraction(a)) {
          info["results"] = a;
          return act(info);
        }
        if (!situation.canAttack(*target)) return backToHero();
        // A plain true has no results of its own and is sent as {}.
        info["results"] = a.is_object() ? a : Json::object();
        act(info);
      });
    };
    menus.aim(*target);
    const auto heroCell = hero.getCell();
    const auto targetCell = target->getCell();
    // A hero in row 2 and an enemy in row 4 are 2 apart and zoom out; an enemy in row 3 is zoomed
    // on, as is one when a cell is missing.
    const bool farRows = heroCell && targetCell && std::abs(heroCell->y - targetCell->y) >= kZoomOutRows;
    if (farRows) {
      menus.zoomOut(openMenu);
    } else {
      menus.zoomOn(*target, openMenu);
    }
    return;
  }

  (*answer)(std::nullopt, Json{});
}

}  // namespace vostrel::battle
