/*
 * Fills the assist menu's text, sets its main button and picks at most one tutorial per run. The
 * hero's side decides whether an assist is possible and which ability is named, while the target's
 * side decides which statuses are listed and which story is told.
 */
#include "overlays/battle/command_menus/assist_menu.hpp"

#include <string>
#include <vector>

#include "core/i18n.hpp"
#include "overlays/battle/command_menus/menu_brief.hpp"

namespace vostrel::overlays {
namespace {

// The list stands beside the ally's portrait, at the banner's right.
constexpr double kRecoveryRightOfCentre = 145;

}  // namespace

void AssistMenu::buildContent() {
  std::vector<BriefLine> lines;
  // mainAction() asks the same question, so the promised effects and an enabled button go
  // together.
  if (hero().canAssist()) {
    lines.push_back({L("Ally: Heal up to %(boostHealing)d hp of \"light wound\" damage",
                       platform::Json{{"boostHealing", extra().boostHealing}})});
    // The team's synchro rises only when two heroes work together.
    if (hero().isHero() && target().isHero()) {
      lines.push_back({L("Team: Boost Team's Synchro by %(assistTeamSync)d%",
                         platform::Json{{"assistTeamSync", extra().assistTeamSync}})});
    }
  } else {
    lines.push_back({L("CURRENT STATUS DOESN'T ALLOW ASSIST"), true});
  }
  buildBrief(*this, lines, hero().getAssistAbility());
  // Asked of the ally alone, so the recovery list appears even when the hero cannot assist.
  if (const auto needs = target().needsAssist()) {
    buildRecoveryList(*this, "Assist to recover:",
                      {{needs->Bloody, "Bloody"},
                       {needs->Burn, "Burn"},
                       {needs->Hold, "Hold"},
                       {needs->Sleep, "Sleep"}},
                      kRecoveryRightOfCentre);
  }
}

MainAction AssistMenu::mainAction() const {
  return {.image = "assist-button", .enabled = hero().canAssist()};
}

void AssistMenu::runTutorials() {
  Game* opener = game();
  if (!opener) return;
  OverlayUnit& ally = target();
  const auto withArrow = [this](std::string key) {
    // The inner lambda copies the key because it runs after withArrow has returned; a reference
    // would dangle.
    return [this, key] { pointAtTargetHp(*this, key); };
  };
  // The ally's state is tested before doOnceTutorial, so a tutorial is not requested for an ally
  // it doesn't fit. If this one was already told, a wounded ally can still get the next, and any
  // ally the general one.
  if (ally.needsAssist() && opener->doOnceTutorial("rules:assist:03")) {
    tellStory(*this, ally.charId(), true, {"missionMenuAssist:30", "missionMenuAssist:40"},
              withArrow("missionMenuAssist:50"));
  } else if (ally.isWounded() && opener->doOnceTutorial("rules:assist:02")) {
    tellStory(*this, ally.charId(), true, {"missionMenuAssist:60", "missionMenuAssist:70"},
              withArrow("missionMenuAssist:80"));
  } else if (opener->doOnceTutorial("rules:assist:01")) {
    tellStory(*this, ally.charId(), true,
              {"missionMenuAssist:120", "missionMenuAssist:130", "missionMenuAssist:140"});
  }
}

}  // namespace vostrel::overlays
