/*
 * Runs the button that switches a hero to the next alter form: a tap asks for confirmation, a yes
 * sends the request, and a stored reply rebuilds the sheet. The icon turns from the tap until the
 * player declines or the server replies. The busy flag is raised at the tap and lowered only when
 * the player declines; after a yes, both outcomes lead to a rebuild instead. Callbacks test the
 * sheet's timer owner before they use this object.
 */
#include "overlays/character/sheet_alter.hpp"

#include <algorithm>
#include <cmath>

#include "core/i18n.hpp"
#include "overlays/agency/agency_alerts.hpp"
#include "overlays/character/sheet_context.hpp"
#include "platform/runtime.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kIcon = "retry";
constexpr double kFullTurn = 360;

}  // namespace

// Steps through the forms in a circle. With {3, 5, 8}, 3 leads to 5 and 8 wraps to 3; a current
// form not in the list also gives 3. Fewer than two forms leave nothing to switch to.
std::optional<int> nextAlterForm(const std::vector<int>& forms, int current) {
  if (forms.size() < 2) return std::nullopt;
  const auto at = std::ranges::find(forms, current);
  if (at == forms.end() || std::next(at) == forms.end()) return forms.front();
  return *std::next(at);
}

SheetAlterButton::SheetAlterButton(SheetContext& sheet, platform::Group& into, platform::Point at,
                                   int nextForm)
    : sheet_(sheet), nextForm_(nextForm) {
  auto& button = sheet.overlay.context().assets.newImageRect(into, assets::AssetClass::Icons, kIcon,
                                                             kSize, kSize);
  button.x = at.x;
  button.y = at.y;
  button_ = button;
  // Captured beside the raw this pointer, so a touch arriving after the owner has ended does not
  // reach tapped().
  const platform::Watch alive = sheet.timerOwner;
  touch_ = ui::touchable(sheet.overlay.context().ui.services(), button,
                         [this, alive](const platform::TouchEvent&) {
                           if (alive.alive()) tapped();
                           return ui::TouchAnswer(true);
                         });
}

void SheetAlterButton::tapped() {
  // Drops further taps while the question is open or the request is under way.
  if (busy_) return;
  busy_ = true;
  startTurning();
  const platform::Watch alive = sheet_.timerOwner;
  sheet_.overlay.context().ui.confirm(L(kAskKey, Json{{"name", sheet_.hero.name}}),
                                      [this, alive](bool ok) {
                                        if (alive.alive()) answered(ok);
                                      });
}

void SheetAlterButton::answered(bool ok) {
  if (!ok) {
    // The turn must end before the rotation is read, or it would go on changing the angle that the
    // way back starts from.
    stopTurning();
    if (platform::Image* button = button_.get()) {
      // Back to upright the short way from wherever the turn stands.
      button->rotation = std::fmod(button->rotation, kFullTurn);
      // At 90 the icon turns back to 0, at 270 it goes on to 360. The completion step then sets 0,
      // so both ways end on the same value.
      const double upright = button->rotation > kFullTurn / 2 ? kFullTurn : 0;
      sheet_.overlay.runtime().tweens().to(
          *button, {{platform::Property::Rotation, upright}},
          {.time = kUprightMs,
           .onComplete = [](platform::DisplayObject& turned) { turned.rotation = 0; }});
    }
    // Lowered while the icon may still be turning upright, so a new tap can come before that
    // movement ends.
    busy_ = false;
    return;
  }
  const platform::Watch alive = sheet_.timerOwner;
  sheet_.overlay.game().requestServer(
      kService, kAction, Json{{"charId", sheet_.hero.charId}, {"alterId", nextForm_}},
      [this, alive](const std::string& err, const Json& result) {
        if (alive.alive()) replied(err, result);
      });
}

void SheetAlterButton::replied(const std::string& err, const Json& result) {
  const auto character = result.is_object() ? result.find("character") : result.end();
  // A record the roster refuses (a base field missing) is a failure like any other.
  const bool stored = err.empty() && result.is_object() && character != result.end() &&
                      !sheet_.overlay.game().updateCharacter(*character).has_value();
  // The turning stops on success and failure alike, but busy_ stays raised, so this button takes
  // no more taps before the rebuild.
  stopTurning();
  if (stored) {
    sheet_.rebuild();
    return;
  }
  const platform::Watch alive = sheet_.timerOwner;
  alertFailure(sheet_.overlay.context().ui, FailedRequest::Hero, result, [this, alive] {
    if (alive.alive()) sheet_.rebuild();
  });
}

void SheetAlterButton::startTurning() {
  platform::Image* button = button_.get();
  if (!button) return;
  // Keeps the angle from growing with each start: 405 becomes 45, and the turn then runs from 45
  // to 405, which look the same.
  button->rotation = std::fmod(button->rotation, kFullTurn);
  platform::Tweens& tweens = sheet_.overlay.runtime().tweens();
  // The way back to upright after a declined question may still be running, and two tweens would
  // then drive the same rotation.
  tweens.cancel(*button);
  turn_ = tweens.to(*button, {{platform::Property::Rotation, button->rotation + kFullTurn}},
                    {.time = kTurnMs, .iterations = 0});
}

void SheetAlterButton::stopTurning() {
  // An empty handle means no turn was started or it has been stopped already, so calling this
  // again does nothing.
  if (turn_.empty()) return;
  sheet_.overlay.runtime().tweens().cancel(turn_);
  turn_ = {};
}

}  // namespace vostrel::overlays
