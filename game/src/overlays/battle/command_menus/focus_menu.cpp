/*
 * Fills the frame's slots for a hero acting on itself. canFocus() steers several of them together:
 * when it is false the brief shrinks to one line, and a skip button that asks first takes the
 * place of the frame's main button. The right-hand slot goes to the item bar. Skipping, focusing
 * and using an item all compete for the menu's one answer.
 */
#include "overlays/battle/command_menus/focus_menu.hpp"

#include <string>
#include <vector>

#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/command_menus/menu_brief.hpp"
#include "platform/display/image.hpp"

namespace vostrel::overlays {
namespace {

// The list stands at the right of the hero's portrait, centred on the banner.
constexpr double kRecoveryRightOfCentre = 60;
constexpr double kSkipSize = 80;
constexpr double kSkipAboveRow = 3;
constexpr double kSkipPressedScale = 0.9;
constexpr double kSkipPressMs = 150;
// Not moving this turn doubles the initiative bonus.
constexpr int kStillSpeedFactor = 2;

// Focus heals half of what an assist would, rounded up.
int focusHealing(int boostHealing) { return boostHealing / 2 + boostHealing % 2; }

std::vector<BriefLine> focusLines(const OverlayUnit& hero, const OverlayExtra& extra) {
  if (!hero.canFocus()) return {{L("CURRENT STATUS DOESN'T ALLOW FOCUS"), true}};
  // Picks both the wording and the figure of the speed line: with a boostSpeed of 5, a hero that
  // has moved is shown 5, one that stood still 2 x 5 = 10.
  const bool moved = extra.moveDistance > 0;
  // A boostHealing of 7 is shown as 7 / 2 + 7 % 2 = 3 + 1 = 4; the attack figure is shown as it
  // comes.
  return {
      {L("Self: Heal up to %(boostHealing)d hp of \"light wound\" damage",
         platform::Json{{"boostHealing", focusHealing(extra.boostHealing)}})},
      {L("Self: Focus Bonus, Attack +%(boostAttack)d% Up",
         platform::Json{{"boostAttack", extra.boostAttack}})},
      {moved ? L("Self: Initiative Bonus, Speed +%(speedFactor)d% Up",
                 platform::Json{{"speedFactor", extra.boostSpeed}})
             : L("Self: Initiative Bonus, Speed +%(speedFactor)d% Up (x2 not moving)",
                 platform::Json{{"speedFactor", kStillSpeedFactor * extra.boostSpeed}})}};
}

}  // namespace

void FocusMenu::buildContent() {
  buildBrief(*this, focusLines(hero(), extra()), hero().getFocusAbility());
  // An empty result builds no list at all, not even its heading.
  if (const auto needs = hero().needsFocus()) {
    buildRecoveryList(*this, "Focus to recover:",
                      {{needs->Bloody, "Bloody"},
                       {needs->Burn, "Burn"},
                       {needs->Dizzy, "Dizzy"},
                       {needs->Prone, "Prone"}},
                      kRecoveryRightOfCentre);
  }
}

MainAction FocusMenu::mainAction() const {
  // While the row is built the frame asks for this only after buildMainButton has returned false,
  // which here means that the hero can focus.
  return {.image = "focus-button", .enabled = hero().canFocus()};
}

bool FocusMenu::buildMainButton(platform::Group& row) {
  // Leaves the slot to the frame's button; skip_ then stays empty and skipButton() gives null.
  if (hero().canFocus()) return false;
  auto& skip =
      assets().newImageRect(row, assets::AssetClass::Icons, "skip-button", kSkipSize, kSkipSize);
  skip.y = -kSkipAboveRow;
  skip.setFillColor(hexColor(colors::orange));
  skip.blendMode = platform::BlendMode::Add;
  skip_ = platform::Ref<platform::DisplayObject>(skip);
  // Neither sets nor tests the commit flag: the one answer keeps it from answering twice.
  commit().add(ui().touchable(
      skip, ui::TouchableOptions{.onClick = [this](const platform::TouchEvent&) -> ui::TouchAnswer {
        askToSkip();
        return true;
      }}));
  return true;
}

void FocusMenu::askToSkip() {
  platform::DisplayObject* skip = skip_.get();
  // An item use claims the answer half a second before it is delivered; a touch on skip in that
  // time must not open a prompt.
  if (!skip || commit().answered()) return;
  // The button stays small while the prompt is open and grows back only when the player declines.
  tweenTo(*skip, {{platform::Property::XScale, kSkipPressedScale},
                  {platform::Property::YScale, kSkipPressedScale}},
          {.time = kSkipPressMs});
  ui().confirm(L("You cannot Focus at this time, you will skip your action"),
               [this, visit = watch()](bool ok) {
                 if (!visit.alive()) return;
                 if (!ok) {
                   // Fetched again through the ref, since the button may have been removed while
                   // the prompt was open.
                   if (platform::DisplayObject* button = skip_.get()) {
                     tweenTo(*button,
                             {{platform::Property::XScale, 1}, {platform::Property::YScale, 1}},
                             {.time = kSkipPressMs});
                   }
                   return;
                 }
                 // The answer may have been claimed while the prompt was open. answer() would
                 // refuse by itself, but the cue before it would still sound.
                 if (commit().answered()) return;
                 audio().play("playCorrect");
                 answer(true);
               });
}

bool FocusMenu::buildRightButton(platform::Group& row) {
  items_.buildButton(row);
  return true;
}

void FocusMenu::runTutorials() {
  Game* opener = game();
  // The game is tested first, so without one the once-only tutorial is not even asked for.
  if (!opener || !opener->doOnceTutorial("rules:focus:01")) return;
  tellStory(*this, hero().charId(), false,
            {"missionMenuFocus:30", "missionMenuFocus:40", "missionMenuFocus:50"});
}

}  // namespace vostrel::overlays
