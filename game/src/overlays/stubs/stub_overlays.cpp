/*
 * Simple full-screen overlays that wait for a touch and then fade out through the shared
 * StubOverlay::close; the weather screen also closes when its alert does. Their createScene calls
 * resetClose before building anything. Two of them ignore touches until enterScene has set
 * entered_, and their exitScene clears it and undoes what the screen left behind. The registration
 * at the end ties each overlay's name to a factory.
 */
#include "overlays/stubs/stub_overlays.hpp"

#include <memory>
#include <string>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "model/game.hpp"
#include "overlays/stubs/dimmed_screen.hpp"
#include "platform/display/shapes.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"
#include "ui/typer_text.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kConditionsShadeAlpha = 0.5;
constexpr double kValidTypingMs = 1000;
constexpr double kValidFontSize = 28;
constexpr double kValidWidth = 320;
constexpr double kValidHeight = 45;
constexpr double kBigFontSize = 40;
constexpr double kClockAboveCentre = 160;
constexpr double kTouchBelowCentre = 100;
constexpr double kTouchBlinkMs = 3000;

platform::Text& calculatorText(platform::Group& layer, const std::string& text, double size,
                               std::uint32_t colour, platform::Point at) {
  auto& made = layer.add<platform::Text>(platform::TextOptions{.text = text,
                                                               .font = std::string(fonts().calculator),
                                                               .fontSize = size,
                                                               .align = platform::TextAlign::Center});
  made.x = at.x;
  made.y = at.y;
  made.setFillColor(hexColor(colour));
  return made;
}

}  // namespace

// Once closing_ is set further calls do nothing, so a touch and the closing alert together ask for
// one fade. The flag is set before fadeOverlay, so a call arriving during it is stopped too.
// Without a game the flag stays clear and a later call can still close.
void StubOverlay::close() {
  Game* opener = game();
  if (closing_ || !opener) return;
  closing_ = true;
  opener->fadeOverlay();
}

// --- menuWeather

void MenuWeatherOverlay::createScene(const platform::SceneParams&) {
  resetClose();
  entered_ = false;
  stubs::addDimmedScreen(view(), context().assets, runtime().screenBounds());
  // The alert may be answered after the overlay has gone; the watch keeps the callback off it
  // then.
  context().ui.alert(ui::Message(L(kTodoText)), [this, alive = watch()](bool) {
    if (alive.alive()) close();
  });
}

void MenuWeatherOverlay::enterScene(const platform::SceneParams&) { entered_ = true; }

void MenuWeatherOverlay::touch(const platform::TouchEvent& event) {
  // A touch that is lifted while the screen is still coming in does not close it, and one that is
  // held closes it only when lifted.
  if (!entered_ || event.phase != platform::TouchPhase::Ended) return;
  context().ui.services().audio.playDimension();
  close();
}

void MenuWeatherOverlay::exitScene() {
  entered_ = false;
  if (Game* opener = game()) opener->hideAds();
  resetClose();
}

// --- missionConditions

void MissionConditionsOverlay::createScene(const platform::SceneParams&) {
  resetClose();
  const platform::Bounds screen = runtime().screenBounds();
  // Black added changes nothing of the look; the layer is there to take the touches.
  auto& shade = view().add<platform::Rect>(screen.width(), screen.height());
  shade.x = screen.centre().x;
  shade.y = screen.centre().y;
  shade.setFillColor(hexColor(colors::black));
  shade.alpha = kConditionsShadeAlpha;
  shade.blendMode = platform::BlendMode::Add;
  // Left empty on purpose: enterScene fills it, so the typing starts when the screen is entered
  // and not when it is built.
  texts_ = view().add<platform::Group>();
}

void MissionConditionsOverlay::enterScene(const platform::SceneParams&) {
  platform::Group* layer = texts_.get();
  // The number of children tells whether the texts exist already. Entering again would otherwise
  // lay a second set over the first and start its animations as well.
  if (!layer || layer->numChildren() > 0) return;
  const platform::Point centre = runtime().screenBounds().centre();
  ui::typer(runtime().timers(), *layer,
            {.x = centre.x,
             .y = centre.y,
             .font = std::string(fonts().calculator),
             .fontSize = kValidFontSize,
             .width = kValidWidth,
             .height = kValidHeight,
             .align = platform::TextAlign::Center,
             .color = colors::white},
            {.text = L(kValidText), .time = kValidTypingMs});
  // y grows downwards: with the centre at 240 the clock stands at 80 and the touch prompt at 340.
  auto& clock = calculatorText(*layer, L(kClockText), kBigFontSize, colors::white,
                               {centre.x, centre.y - kClockAboveCentre});
  ui::makeNeon(runtime().tweens(), clock, context().random);
  auto& prompt = calculatorText(*layer, L(kTouchText), kBigFontSize, colors::yellow,
                                {centre.x, centre.y + kTouchBelowCentre});
  ui::blinker(runtime().tweens(), prompt, kTouchBlinkMs);
}

// Any phase closes, the first press included, and there is no wait for enterScene. The later
// phases of the same touch stop at the guard in close().
void MissionConditionsOverlay::touch(const platform::TouchEvent&) { close(); }

// --- missionDetail

void MissionDetailOverlay::createScene(const platform::SceneParams&) {
  resetClose();
  entered_ = false;
  stubs::addDimmedScreen(view(), context().assets, runtime().screenBounds());
  context().ui.services().audio.muffleMusic();
  // Remembers that the music was muffled here, so exitScene undoes it once and leaves the music
  // alone if createScene has not run since.
  muffled_ = true;
}

void MissionDetailOverlay::enterScene(const platform::SceneParams&) { entered_ = true; }

void MissionDetailOverlay::touch(const platform::TouchEvent& event) {
  if (entered_ && event.phase == platform::TouchPhase::Ended) close();
}

void MissionDetailOverlay::exitScene() {
  entered_ = false;
  if (muffled_) context().ui.services().audio.unmuffleMusic();
  muffled_ = false;
  resetClose();
}

void registerStubOverlays(nav::ScreenRegistry& screens, const StubOverlayUses& uses) {
  // Though `context` is a reference, capturing it by name copies the OverlayContext, so the
  // factories do not depend on `uses` after this call.
  const OverlayContext& context = uses.context;
  screens.add(kMenuWeatherName, nav::ScreenKind::Overlay,
              [context] { return std::make_unique<MenuWeatherOverlay>(context); });
  screens.add(kMissionConditionsName, nav::ScreenKind::Overlay,
              [context] { return std::make_unique<MissionConditionsOverlay>(context); });
  screens.add(kMissionDetailName, nav::ScreenKind::Overlay,
              [context] { return std::make_unique<MissionDetailOverlay>(context); });
  screens.add(kVungleName, nav::ScreenKind::Overlay, [context, vungle = uses.vungle] {
    return std::make_unique<VungleOverlay>(context, vungle);
  });
}

}  // namespace vostrel::overlays
