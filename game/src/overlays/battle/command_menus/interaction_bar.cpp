// The bar that opens over the button row from its right-hand button: a full-screen catcher and
// a strip, with the interactions (or the focus menu's items) on it. A tap beside its buttons
// closes it, so it can be opened any number of times until a button answers.
#include <array>
#include <utility>

#include "core/defines_battle.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"
#include "overlays/battle/command_menus/frame_controls.hpp"
#include "overlays/battle/command_menus/menu_brief.hpp"
#include "platform/display/shapes.hpp"
#include "platform/easing.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using platform::Property;

// One button of the bar: its picture, the skill number sent as the answer, and the test the hero
// must pass against the target for the button to appear.
struct Interaction {
  const char* image;
  int skill;  // C::SKILLS
  bool (OverlayUnit::*test)(const OverlayUnit& target) const;
  bool assistOnly;
};

// In the bar's order, right to left.
constexpr std::array<Interaction, 7> kInteractions{{
    {"throw-button", C::SKILLS::SWING, &OverlayUnit::canSwing, false},
    {"push-button", C::SKILLS::PUSH, &OverlayUnit::canPush, false},
    {"rush-button", C::SKILLS::RUSH, &OverlayUnit::canRush, false},
    {"use-button", C::SKILLS::USE, &OverlayUnit::canUse, true},
    {"drag-button", C::SKILLS::DRAG, &OverlayUnit::canDrag, false},
    {"pull-button", C::SKILLS::PULL, &OverlayUnit::canPull, false},
    {"swap-button", C::SKILLS::SWAP, &OverlayUnit::canSwap, false},
}};

constexpr double kOpenerLight = 90;
constexpr double kOpenMs = 250;
constexpr double kClosedScale = 0.01;
constexpr double kRowFadeMs = 150;
constexpr double kCloseMs = 150;
constexpr double kShutScale = 0.1;
constexpr double kStripHeight = 102;
constexpr double kTallStripHeight = 150;
constexpr const char* kStripImage = "phaseBannerBack";
constexpr double kButtonSize = 55;
// Half of kStep. The two must change together, or the row of buttons is no longer centred.
constexpr double kHalfStep = 35;
constexpr double kStep = 70;
constexpr double kChosenScale = 2;
constexpr double kChosenMs = 500;
constexpr const char* kObjectsTutorial = "rules:objects:02";
constexpr const char* kObjectsStory = "menuMissionAttack:90";

// Keeps the "use-button" row to the menu whose right-hand button is InteractionsWithUse; the other
// rows pass for every variant.
bool offered(const Interaction& interaction, const MenuVariant& variant) {
  return !interaction.assistOnly || variant.right == MenuRightButton::InteractionsWithUse;
}

}  // namespace

// Besides returning the count, this stores it for fillInteractions, which centres its row on it,
// so it has to run before the bar is filled. It starts from 0 each time, so repeated calls do not
// add up.
int FrameControls::countInteractions() {
  interactions_ = 0;
  const OverlayUnit& hero = menu_.hero();
  for (const Interaction& interaction : kInteractions) {
    if (offered(interaction, menu_.variant()) && (hero.*interaction.test)(menu_.target()))
      ++interactions_;
  }
  return interactions_;
}

// Builds nothing yet: openBar runs `fill` once the strip is in place and `firstOpen` after the
// opening tweens have started. Both callbacks capture `this`, so the controls must outlive the
// content.
BarContent FrameControls::interactionBar() {
  return {.fill = [this](platform::Group& bar) { fillInteractions(bar); },
          .firstOpen = [this] { tellObjectsTutorial(); }};
}

void FrameControls::fillInteractions(platform::Group& bar) {
  const OverlayUnit& hero = menu_.hero();
  platform::Tweens& tweens = menu_.runtime().tweens();
  // Centred on the count taken when the menu was built.
  double x = (interactions_ - 1) * kHalfStep;
  for (const Interaction& interaction : kInteractions) {
    // The same two tests as in countInteractions. If they differed, the row would hold more or
    // fewer buttons than it was centred for. A skipped interaction leaves no gap, because x moves
    // only after a button is made.
    if (!offered(interaction, menu_.variant()) || !(hero.*interaction.test)(menu_.target())) continue;
    platform::Image& button = menu_.assets().newImageRect(bar, assets::AssetClass::Icons,
                                                          interaction.image, kButtonSize, kButtonSize);
    button.x = x;
    button.setFillColor(hexColor(colors::green));
    button.blendMode = platform::BlendMode::Add;
    ui::makeNeon(tweens, button, menu_.random());
    platform::Ref<platform::DisplayObject> chosen(button);
    barPressable(button, [this, chosen, skill = interaction.skill] {
      platform::DisplayObject* pressed = chosen.get();
      // The claim is tried last, so a button that has gone or a menu that has committed does not
      // use up the answer.
      if (!pressed || menu_.commit().committed() || !menu_.claimAnswer()) return;
      barButtonChosen(*pressed);
      menu_.deliverAnswer(platform::Json{{"interaction", skill}});
    });
    // Three buttons stand at 70, 0 and -70, the first in the table furthest right; a single one
    // stands at 0.
    x -= kStep;
  }
}

void FrameControls::tellObjectsTutorial() {
  Game* game = menu_.game();
  // Without the tap marker the story is not told, and its flag stays for a later opening.
  if (!game || !menu_.uses().kit || !game->doOnceTutorial(kObjectsTutorial)) return;
  tellStory(menu_, menu_.hero().charId(), false, {kObjectsStory});
}

// Returns false and changes nothing when the bar is already open or the menu has committed or
// answered. Otherwise it keeps references to the opener, the bar and the catcher, which closeBar
// and the listener functions look up again later.
bool FrameControls::openBar(platform::DisplayObject& button, BarContent content) {
  if (!menu_.commit().openBar()) return false;
  barOpener_ = button;
  pressBurst(button, kOpenerLight, BurstTint::Green, true);

  const MenuLayout& layout = menu_.layout();
  const platform::Bounds screen = menu_.runtime().screenBounds();
  platform::Group& bar = menu_.view().add<platform::Group>();
  bar.x = layout.centre;
  bar.y = layout.rowY;
  bar.yScale = kClosedScale;
  bar.alpha = 0;
  bar_ = bar;
  auto& catcher = bar.add<platform::Rect>(screen.width(), screen.height());
  // The catcher is a child of the bar, so the bar's own position is taken off to centre it on the
  // screen. With the screen's centre at y 160 and the row at 280, it sits at -120.
  catcher.x = screen.centre().x - layout.centre;
  catcher.y = screen.centre().y - layout.rowY;
  // Not drawn, yet still hit-testable, so it can receive taps across the whole screen.
  catcher.isVisible = false;
  catcher.isHitTestable = true;
  barCatcher_ = catcher;
  menu_.assets().newImageRect(bar, assets::AssetClass::Base, kStripImage, screen.width(),
                              layout.tall ? kTallStripHeight : kStripHeight);
  if (content.fill) content.fill(bar);

  // The catcher gets its listener only when this tween ends, so a tap during the 250 ms of opening
  // does not close the bar.
  menu_.tweenTo(bar, {{Property::YScale, 1}, {Property::Alpha, 1}},
                {.time = kOpenMs,
                 .easing = platform::easing::inQuad,
                 .onComplete = [this](platform::DisplayObject&) { listenToBar(); }});
  // The fade starts after 150 ms and ends at 300 ms, 50 ms after the bar has reached full height.
  if (platform::Group* row = row_.get())
    menu_.tweenTo(*row, {{Property::Alpha, 0}}, {.time = kRowFadeMs, .delay = kRowFadeMs});
  // Called at every opening. Holding it to one time is up to the callback, as tellObjectsTutorial
  // does with its tutorial flag.
  if (content.firstOpen) content.firstOpen();
  return true;
}

void FrameControls::listenToBar() {
  platform::DisplayObject* catcher = barCatcher_.get();
  // The menu may have been answered while the bar was still opening; then the catcher stays
  // without a listener.
  if (!catcher || menu_.commit().answered()) return;
  barListener_ = catcher->touch.add([this](const platform::TouchEvent& event) {
    if (event.phase == platform::TouchPhase::Ended) closeBar();
    return true;
  });
}

// Can be called twice, or before listening began: without a stored listener nothing is removed,
// and the reset also runs when the catcher has gone.
void FrameControls::stopListeningToBar() {
  if (platform::DisplayObject* catcher = barCatcher_.get(); catcher && barListener_)
    catcher->touch.remove(*barListener_);
  barListener_.reset();
}

void FrameControls::closeBar() {
  // Done first, so a second tap during the closing tween does not start the closing again.
  stopListeningToBar();
  platform::Group* bar = bar_.get();
  // With no bar left there is no tween to clear the open mark at its end, so it is cleared here;
  // otherwise the bar could not be opened again.
  if (!bar) {
    menu_.commit().closeBar();
    return;
  }
  platform::Tweens& tweens = menu_.runtime().tweens();
  if (platform::DisplayObject* opener = barOpener_.get()) {
    // The press burst's 500 ms fade may still be running and would pull the opener back towards
    // scale 2 and alpha 0.
    tweens.cancel(*opener);
    opener->xScale = opener->yScale = 1;
    menu_.tweenTo(*opener, {{Property::Alpha, 1}}, {.time = kCloseMs});
  }
  if (platform::Group* row = row_.get()) {
    // An early close can come while the row's fade-out is still running, which would work against
    // this fade-in.
    tweens.cancel(*row);
    menu_.tweenTo(*row, {{Property::Alpha, 1}}, {.time = kCloseMs, .easing = platform::easing::inQuad});
  }
  tweens.cancel(*bar);
  menu_.tweenTo(*bar, {{Property::YScale, kShutScale}, {Property::Alpha, 0}},
                {.time = kCloseMs,
                 .easing = platform::easing::inQuad,
                 .onComplete = [this](platform::DisplayObject& shut) {
                   // The open mark is cleared last, after the 150 ms, so a new bar cannot open
                   // while the old one is shrinking, and it starts with an empty touch list.
                   shut.removeSelf();
                   barTouches_.clear();
                   menu_.commit().closeBar();
                 }});
}

// Kept apart from the menu's own touch list, because these handles go each time the bar closes
// while the menu's stay.
void FrameControls::barPressable(platform::DisplayObject& button, std::function<void()> released) {
  barTouches_.push_back(press(button, std::move(released), false));
}

// Silences the catcher, the bar's buttons and the menu's own elements, so nothing else can be
// pressed while the chosen button grows and fades. The bar's open mark is left set.
void FrameControls::barButtonChosen(platform::DisplayObject& button) {
  stopListeningToBar();
  for (ui::Touchable& touchable : barTouches_) touchable.removeTouchListener();
  menu_.commit().removeTouches();
  // The neon effect from fillInteractions would otherwise keep running against the fade.
  menu_.runtime().tweens().cancel(button);
  menu_.tweenTo(button,
                {{Property::XScale, kChosenScale}, {Property::YScale, kChosenScale}, {Property::Alpha, 0}},
                {.time = kChosenMs});
}

}  // namespace vostrel::overlays
