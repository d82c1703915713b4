/*
 * Takes a code from one text field through a confirmation, a trade-in and an alert, then makes the
 * field ready for the next one. onCreate builds the field with handOver as its callback; from
 * there a long enough code passes to the confirmation, to tradeIn and, once the alert closes, to
 * reshow. The field stays hidden from the question until the player declines or that alert closes.
 * The dialogs and the server answer later, so their callbacks carry a watch and test it before
 * they touch the overlay.
 */
#include "overlays/settings/secret_code_overlay.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "fx/arrow.hpp"
#include "overlays/settings/game_settings_overlay.hpp"
#include "overlays/settings/settings_rules.hpp"
#include "platform/display/text.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr double kFieldWidth = 260, kFieldHeight = 39, kFieldSize = 25;
constexpr double kFieldLeftOfCentre = 40;
constexpr double kFieldBelowTop = 85;   // from the window's top edge
constexpr double kFollowBelowTop = 165;
constexpr double kArrowBelowFollow = 50;  // the arrow's point, below the follow row
constexpr double kFollowSize = 16;
constexpr double kBirdOffset = 175, kBirdSize = 32;
constexpr double kBackdropWidth = 300, kBackdropHeight = 150, kBackdropAlpha = 0.1;

}  // namespace

SecretCodeOverlay::SecretCodeOverlay(SecretCodeUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

void SecretCodeOverlay::onCreate(const platform::SceneParams&) {
  // Both are cleared before the early return below, so a screen without a params record has
  // neither field nor row; onEnter and cleanUp test for that.
  entry_.reset();
  follow_.reset();
  buildFrame({.title = L(kTitle)});
  const OverlayParamsRef& record = overlayParams();
  if (!record) return;
  const OverlayContext& context = uses_.context;
  auto& backdrop = context.assets.newImageRect(*windowView, assets::AssetClass::Icons,
                                               "top-secret", kBackdropWidth, kBackdropHeight);
  backdrop.x = originX;
  backdrop.y = originY;
  backdrop.alpha = kBackdropAlpha;

  // Data that is not an object is never asked for the key, and a missing or non-string couponId
  // leaves the field empty.
  const Json given = record->data.is_object() ? record->data.value("couponId", Json()) : Json();
  entry_ = std::make_unique<ui::TextEntry>(
      context.ui, context.keyboardFocus, context.random, *underFrame,
      ui::TextEntryOptions{.x = originX - kFieldLeftOfCentre,
                           .y = originY - height / 2 + kFieldBelowTop,
                           .width = kFieldWidth,
                           .height = kFieldHeight,
                           .font = std::string(fonts().calculator),
                           .fontSize = kFieldSize,
                           .maxBytes = kCouponMaxBytes,
                           .text = given.is_string() ? given.get<std::string>() : "",
                           .neonLabel = true},
      [this](const std::string& code) { handOver(code); });
  if (showsFollowRow()) buildFollowRow();
}

void SecretCodeOverlay::onEnter(const platform::SceneParams&) {
  const OverlayParamsRef& record = overlayParams();
  if (!record || !entry_) return;
  const Json& data = record->data;
  // The type of couponId decides, not its length: an empty string also brings the focus.
  if (data.is_object() && data.value("couponId", Json()).is_string()) entry_->focus();
  const bool fromMission = data.is_object() && data.value("fromMission", false);
  // doOnceTutorial is asked last. A screen without the row, or one opened from a mission, returns
  // before it and leaves the once-only flag alone.
  if (!follow_ || fromMission || !game().doOnceTutorial(kTutorialFlag)) return;
  // The point is given in the row's coordinates, but the arrow is placed in view(), a different
  // parent, so it is converted by way of content coordinates.
  const platform::Point below = view().contentToLocal(
      follow_->localToContent(platform::Point{0, kArrowBelowFollow}));
  fx::arrow(uses_.context.effects, view(), below.x, below.y, kTutorialText,
            {.transparent = true, .invert = true});
}

// Closes the field without releasing it; onExit does that, and a cleanUp after it finds no field
// and does nothing.
void SecretCodeOverlay::cleanUp() {
  if (entry_) entry_->close();
}

void SecretCodeOverlay::onExit() {
  cleanUp();
  // With the field gone, a confirmation or server reply that is still pending stops at its entry_
  // test, even if the overlay object itself is still alive.
  entry_.reset();
  Overlay::onExit();
}

// The developer-build flag decides when there is no A/B test, and also when the test gives
// something other than a boolean. With no test and developerBuild false, the row is left out.
bool SecretCodeOverlay::showsFollowRow() const {
  const Json fallback(uses_.developerBuild);
  const Json shown = uses_.abTest ? uses_.abTest->test(abtests::kShowCouponTwitter, fallback)
                                  : fallback;
  return shown.is_boolean() ? shown.get<bool>() : fallback.get<bool>();
}

void SecretCodeOverlay::buildFollowRow() {
  const OverlayContext& context = uses_.context;
  auto& row = underFrame->add<platform::Group>();
  row.x = originX;
  row.y = originY - height / 2 + kFollowBelowTop;
  auto& text = row.add<platform::Text>(platform::TextOptions{
      .text = L(kFollowText), .font = std::string(fonts().text), .fontSize = kFollowSize});
  text.setFillColor(hexColor(colors::white));
  for (const double side : {-1.0, 1.0}) {
    auto& bird = context.assets.newImageRect(row, assets::AssetClass::Icons, "twitter", kBirdSize,
                                             kBirdSize);
    bird.x = side * kBirdOffset;
    // The left bird, at x -175, is mirrored; the right one, at 175, keeps the picture's own
    // direction.
    if (side < 0) bird.xScale = -1;  // both face the text
  }
  ui::makeNeon(runtime().tweens(), row, context.random);
  follow_ = row;
  followTouch_ = ui::touchable(context.ui.services(), row,
                               [this](const platform::TouchEvent&) -> ui::TouchAnswer {
                                 // The field gives up the focus before the microblog is opened;
                                 // the row can outlive the field, hence the test.
                                 if (entry_) entry_->blur();
                                 game().openTwitterUser();
                                 return true;
                               });
}

// The focus is dropped before the length is judged, so neither a refused code nor a dialog leaves
// the field focused. Five bytes end here with settle and no message; six go on to the question.
void SecretCodeOverlay::handOver(const std::string& code) {
  entry_->blur();
  if (!isCouponLongEnough(code)) {
    entry_->settle();
    return;
  }
  // Declining shows the field again at once. After a yes it stays hidden during the request, so no
  // second code can be typed while the first is under way.
  entry_->show(false);
  // The callback holds its own copy of the code, because the reference may not outlast this call.
  // The capitals go into the question only.
  uses_.context.ui.confirm(L(kConfirmText, Json{{"id", couponShownAs(code)}}),
                           [this, code, alive = watch()](bool ok) {
                             if (!alive.alive() || !entry_) return;
                             if (!ok) {
                               entry_->show(true);
                               entry_->settle();
                               return;
                             }
                             tradeIn(code);
                           });
}

// The presence of the key isError in an object decides failure, whatever its value. Any other
// reply takes the success path.
void SecretCodeOverlay::tradeIn(const std::string& code) {
  game().tradeInCoupon(code, [this, alive = watch()](const Json& reply) {
    // The watch is tested first: entry_ is a member and may be read only while the overlay lives.
    // If either test fails, no alert is shown.
    if (!alive.alive() || !entry_) return;
    entry_->settle();
    const bool failed = reply.is_object() && reply.contains("isError");
    // Rewards, when the reply holds any, are granted already.
    if (!failed) entry_->setText("");
    uses_.context.ui.alert(L(failed ? kFailedText : kUnlockedText),
                           [this, alive](bool) {
                             if (alive.alive()) reshow();
                           });
  });
}

// The screen may have been left while the alert was up, so the field is tested once more.
void SecretCodeOverlay::reshow() {
  if (entry_) entry_->show(true);
}

void registerSecretCode(nav::ScreenRegistry& screens, const SecretCodeUses& uses) {
  // The factory keeps a copy of uses and gives each new screen its own. The copy holds abTest as a
  // bare pointer, so the test object must outlive the registration and its screens.
  screens.add(kSecretCodeName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<SecretCodeOverlay>(uses); });
}

}  // namespace vostrel::overlays
