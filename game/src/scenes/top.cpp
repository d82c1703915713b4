/*
 * Draws a gradient with three centred text lines over it and runs the login behind them.
 * createScene ends in logIn, and the answer lands in onLoggedIn: an error leads back to logIn
 * through the alert, an empty error string leaves for the home map. The Game's player id is read
 * anew at each try, so a retry takes the login path as soon as that id is above zero.
 */
#include "scenes/top.hpp"

#include <cstdint>
#include <memory>
#include <string>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "platform/display/paint.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"

namespace vostrel::scenes {
namespace {

constexpr std::uint32_t kSkyTop = 0x0B1026;
constexpr std::uint32_t kSkyBottom = 0x2A1A3F;
constexpr std::uint32_t kIdColour = 0xFFFFFF;

platform::Text& addLine(platform::Group& view, std::string_view text, std::string_view font,
                        double size, platform::Color colour) {
  auto& line = view.add<platform::Text>(platform::TextOptions{
      .text = std::string(text), .font = std::string(font), .fontSize = size,
      .align = platform::TextAlign::Center});
  line.setFillColor(colour);
  return line;
}

}  // namespace

// Zero and negative ids count as no account, the same test by which logIn chooses between logging
// in and creating.
std::string accountLine(std::int64_t id) {
  return id > 0 ? "Agent Id: " + std::to_string(id) : std::string();
}

void TopScene::createScene(const platform::SceneParams&) {
  const platform::Bounds screen = runtime().screenBounds();
  const platform::Point centre = screen.centre();

  auto& sky = view().add<platform::Rect>(screen.width(), screen.height());
  sky.x = centre.x;
  sky.y = centre.y;
  sky.setFill(platform::LinearGradient{.from = hexColor(kSkyTop), .to = hexColor(kSkyBottom)});

  auto& title = addLine(view(), kGameName, fonts().text, kTitleSize, hexColor(colors::yellow));
  title.x = centre.x;
  title.y = centre.y;

  auto& label = addLine(view(), kTopScene, fonts().text, kLabelSize, hexColor(colors::grey));
  label.x = centre.x;
  label.y = centre.y + kLabelGap;

  // Added even while its text is empty, so that onLoggedIn has a line to fill in after a first
  // start.
  idLine_ = &addLine(view(), accountLine(game()->getPlayerId().first), fonts().text,
                     kLabelSize, hexColor(kIdColour));
  idLine_->x = centre.x;
  idLine_->y = centre.y + kIdGap;
  // Last, because onLoggedIn writes through idLine_ without a null check; even an answer given
  // during the call finds the line set.
  logIn();
}

void TopScene::logIn() {
  Game& on = *game();
  // The screen's watch ends at its exit: an answer after that finds nothing to do.
  auto done = [this, alive = watch()](const std::string& err) {
    if (alive.alive()) onLoggedIn(err);
  };
  if (on.getPlayerId().first > 0) {
    on.loginAccount(std::move(done));
  } else {
    on.createAccount(std::move(done));
  }
}

void TopScene::onLoggedIn(const std::string& err) {
  if (!err.empty()) {
    platform::print("WARN", "top", "no login:", err);
    // The alert's answer is ignored: whichever it is, it starts the next try, and there is no
    // limit on tries.
    uses_.ui.alert(L("Network Error"), [this, alive = watch()](bool) {
      if (alive.alive()) logIn();
    });
    return;
  }
  idLine_->setText(accountLine(game()->getPlayerId().first));
  // Optional: calling an empty std::function would throw.
  if (uses_.initStore) uses_.initStore();
  game()->showAds(kTopScene);
  // The title just logged in, so the home map does not log in again.
  game()->gotoScene(std::string(kHomeScene), {.data = platform::Json{{"fromTop", true}}});
}

void registerTopScene(nav::ScreenRegistry& registry, const TitleUses& uses) {
  registry.add(std::string(kTopScene), nav::ScreenKind::Scene,
               [uses] { return std::make_unique<TopScene>(uses); });
}

}  // namespace vostrel::scenes
