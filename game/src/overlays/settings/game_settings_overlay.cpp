/*
 * Builds the settings window piece by piece from stored values and wires each control to its
 * effect. A frame and a parameter record come first; without the record only the titled frame is
 * built and no narration starts. Volume and Celsius changes are stored at once, while a language
 * change goes through the injected saver and then reboots the game. Taps are routed through one
 * helper whose handles live in a shared list, emptied on each build and on exit. Whether the
 * window was opened from a battle is read from the record whenever it is needed.
 */
#include "overlays/settings/game_settings_overlay.hpp"

#include <string>
#include <utility>

#include "core/colors.hpp"
#include "core/defines_progress.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "model/user_settings.hpp"
#include "overlays/battle/story_telling.hpp"
#include "overlays/settings/settings_rules.hpp"
#include "platform/log.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// The info icon's target, opened by name with the fromMission flag.
constexpr const char* kInfoMenuOverlay = "supportTop";

// From the window's left edge, or from its top edge.
constexpr double kLeftColumn = 22;
constexpr double kNameY = 67, kAgentIdY = 93;
constexpr double kNameSize = 22, kSmallSize = 14, kLabelSize = 18, kLanguageSize = 22;
constexpr double kPenX = 230, kPenY = 77, kPenSize = 34;
constexpr double kLanguageX = 345, kLanguageLabelY = 61, kLanguageNameY = 87;
constexpr double kCelsiusY = 135, kSfxY = 180, kMusicY = 223;
constexpr double kControlX = 120;  // the switch's left edge and the sliders' start
// Also enters the sliders' x, because they are placed by their centre: 120 + 150 / 2 puts it 195
// from the window's left edge.
constexpr double kSliderWidth = 150;
constexpr double kStampX = 355, kStampY = 155, kStampWidth = 130, kStampHeight = 65;
constexpr double kSocialX = 355, kSocialY = 223;
constexpr double kBackdropSize = 260, kBackdropAlpha = 0.08;
// In the bottom bar, from the window's bottom left and right corners.
constexpr double kInfoX = 30, kBarY = 20, kInfoSize = 30, kRebootX = 60;

std::vector<Narration> narrations() {
  return {{60, false, {"settingsTop:10"}},
          {10, true, {"settingsTop:30"}},
          {60, false, {"settingsTop:40", "settingsTop:50"}},
          {10, true, {"settingsTop:60"}}};
}

platform::Text& label(platform::Group& into, const std::string& text, double size, double x,
                      double y) {
  auto& shown = into.add<platform::Text>(
      platform::TextOptions{.text = text, .font = std::string(fonts().text), .fontSize = size});
  shown.setFillColor(hexColor(colors::white));
  // With the anchor at 0, x is the text's left edge, so labels of different lengths line up in one
  // column. Texts made without this helper keep their default anchor.
  shown.anchorX = 0;
  shown.x = x;
  shown.y = y;
  return shown;
}

}  // namespace

GameSettingsOverlay::GameSettingsOverlay(GameSettingsUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

bool GameSettingsOverlay::fromMission() const {
  const OverlayParamsRef& record = overlayParams();
  // value() works only on an object, so the type is tested first. No record, other data or a
  // missing key all count as not coming from a battle.
  return record && record->data.is_object() && record->data.value("fromMission", false);
}

void GameSettingsOverlay::onCreate(const platform::SceneParams&) {
  // Tap handles and the social button of an earlier build go first, so none of them is left beside
  // the objects made below.
  taps_.clear();
  social_.reset();
  buildFrame({.title = L(kTitle)});
  if (!overlayParams()) return;
  auto& backdrop = uses_.context.assets.newImageRect(*windowView, assets::AssetClass::Icons,
                                                     "gears", kBackdropSize, kBackdropSize);
  backdrop.x = originX;
  backdrop.y = originY;
  backdrop.alpha = kBackdropAlpha;

  if (uses_.developerBuild) buildReboot();
  buildPlayer();
  buildLanguage();
  buildCelsius();
  dorvex::Audio& audio = uses_.context.ui.services().audio;
  // The audio's current volume is the fallback for a setting not yet stored. A stored value that
  // is no number shows the slider at volume 0 but does not change the audio by itself.
  const Json sound = game().getSetting(user_setting::kSoundVolume, audio.getSoundVolume());
  sfx_ = buildVolume(kSfxText, kSfxY, sound.is_number() ? sound.get<double>() : 0,
                     [this](double volume) {
                       // Two steps are needed: the first changes what is heard now, the second
                       // what the next build of this screen shows.
                       uses_.context.ui.services().audio.setSoundVolume(volume);
                       game().setSetting(user_setting::kSoundVolume, volume);
                     });
  const Json music = game().getSetting(user_setting::kMusicVolume, audio.getMusicVolume());
  music_ = buildVolume(kMusicText, kMusicY, music.is_number() ? music.get<double>() : 0,
                       [this](double volume) {
                         uses_.context.ui.services().audio.setMusicVolume(volume);
                         game().setSetting(user_setting::kMusicVolume, volume);
                       });
  buildStamp();
  if (!fromMission()) {
    // originX and originY are the window's centre, so half the width back from it is the left edge
    // that the kSocialX offset counts from.
    const double left = originX - width / 2;
    social_ = std::make_unique<SocialButton>(game(), uses_.context.ui, uses_.context.assets,
                                             uses_.context.random, *underFrame,
                                             left + kSocialX, top() + kSocialY, uses_.socialPages);
  }
  buildInfo();
}

void GameSettingsOverlay::onEnter(const platform::SceneParams&) {
  // Tested before the once-only flag is asked for, so a visit from a battle leaves the narration
  // for the first visit outside one.
  if (!overlayParams() || fromMission()) return;
  if (game().doOnceTutorial(kTutorialFlag)) tellTutorial();
}

void GameSettingsOverlay::onExit() {
  // The handlers capture `this`, so they are dropped before the base class runs its own exit.
  taps_.clear();
  social_.reset();
  Overlay::onExit();
}

void GameSettingsOverlay::onTap(platform::DisplayObject& object, std::function<void()> action) {
  // The returned handle must be kept: taps_ holds it until the next onCreate or onExit. The
  // actions passed in capture `this` without a watch, so they rely on that clearing.
  taps_.push_back(ui::touchable(uses_.context.ui.services(), object,
                                [action = std::move(action)](const platform::TouchEvent&)
                                    -> ui::TouchAnswer {
                                  action();
                                  return true;
                                }));
}

void GameSettingsOverlay::buildReboot() {
  // Offsets here run inward from the bottom right corner: in a window 480 wide the label sits at
  // originX + 240 - 60, which is originX + 180.
  const double right = originX + width / 2;
  const double bottom = originY + height / 2;
  // In the bottom bar, which lies over underFrame.
  auto& reboot = windowGroup()->add<platform::Text>(platform::TextOptions{
      .text = L(kRebootText), .font = std::string(fonts().text), .fontSize = kLabelSize});
  reboot.setFillColor(hexColor(colors::red));
  reboot.x = right - kRebootX;
  reboot.y = bottom - kBarY;
  reboot_ = reboot;
  onTap(reboot, [this] { game().reboot(); });
}

void GameSettingsOverlay::buildPlayer() {
  const double left = originX - width / 2;
  playerName_ = label(*underFrame, game().getPlayerName(), kNameSize, left + kLeftColumn, top() + kNameY);
  // The JSON key must match the placeholder's name in kAgentIdText, and only the first part of the
  // player id is shown.
  auto& agentId = label(*underFrame, L(kAgentIdText, Json{{"playerId", game().getPlayerId().first}}),
                        kSmallSize, left + kLeftColumn, top() + kAgentIdY);
  agentId.setFillColor(hexColor(colors::grey));
  auto& pen = uses_.context.assets.newImageRect(*underFrame, assets::AssetClass::Icons, "pen",
                                                kPenSize, kPenSize);
  pen.x = left + kPenX;
  pen.y = top() + kPenY;
  pen_ = pen;
  onTap(pen, [this] { changeOverlay(kPlayerNameName); });
}

void GameSettingsOverlay::buildLanguage() {
  const double left = originX - width / 2;
  auto& heading = underFrame->add<platform::Text>(platform::TextOptions{
      .text = L(kLanguageText), .font = std::string(fonts().text), .fontSize = kSmallSize});
  heading.setFillColor(hexColor(colors::grey));
  heading.x = left + kLanguageX;
  heading.y = top() + kLanguageLabelY;
  // The language code itself is the text key, here as in the chooser, so each supported code needs
  // an entry in the texts.
  auto& name = underFrame->add<platform::Text>(
      platform::TextOptions{.text = L(i18n::texts().getLanguage()),
                            .font = std::string(fonts().calculator),
                            .fontSize = kLanguageSize});
  name.setFillColor(hexColor(colors::yellow));
  name.x = left + kLanguageX;
  name.y = top() + kLanguageNameY;
  languageName_ = name;
  onTap(name, [this] { chooseLanguage(); });
}

void GameSettingsOverlay::chooseLanguage() {
  std::vector<std::string> names;
  // Names are added in the order of the codes, with none left out, because the answer is turned
  // back into a code by position alone.
  for (const std::string& code : uses_.languages) names.push_back(L(code));
  if (names.empty()) return;
  uses_.context.ui.select(L(kChooseLanguageText), names, [this, alive = watch()](int option) {
    if (!alive.alive()) return;
    // Sounds for every answer that arrives while the overlay lives, even one that then changes
    // nothing.
    uses_.context.ui.services().audio.playButtonPressClick();
    // Options count from 1: with two languages, 2 picks index 1, while 0 or 3 is dropped before it
    // can index the list.
    if (option < 1 || option > static_cast<int>(uses_.languages.size())) return;
    const std::string& code = uses_.languages[static_cast<std::size_t>(option - 1)];
    // Choosing the language already in use neither stores anything nor reboots.
    if (code == i18n::texts().getLanguage()) return;
    // A missing saver and a failed save are treated alike: a warning is logged and the reboot
    // follows in both cases.
    if (!uses_.saveLanguage || !uses_.saveLanguage(code)) {
      platform::print("WARN", "settings", "the language was not stored:", code);
    }
    game().reboot();
  });
}

void GameSettingsOverlay::buildCelsius() {
  const double left = originX - width / 2;
  label(*underFrame, L(kCelsiusText), kLabelSize, left + kLeftColumn, top() + kCelsiusY);
  // Until the player has chosen, the country decides the default. A stored value that is not a
  // boolean shows as off.
  const Json stored =
      game().getSetting(user_setting::kCelsius, celsiusByCountry(game().getIPCountry()));
  static const platform::SwitchStyle kStyle{};
  auto& box = underFrame->add<platform::Switch>(runtime(), kStyle, platform::SwitchKind::Checkbox,
                                                stored.is_boolean() && stored.get<bool>());
  // The box is placed by its centre, so half its size is added to bring its left edge to
  // kControlX.
  box.x = left + kControlX + kStyle.checkboxSize / 2;
  box.y = top() + kCelsiusY;
  box.changed.add(
      [this](bool on) {
        uses_.context.ui.services().audio.playClick();
        game().setSetting(user_setting::kCelsius, on);
      },
      watch());
  celsius_ = box;
}

platform::Slider& GameSettingsOverlay::buildVolume(const char* text, double y, double volume,
                                                   std::function<void(double)> apply) {
  const double left = originX - width / 2;
  label(*underFrame, L(text), kLabelSize, left + kLeftColumn, top() + y);
  static const platform::SliderStyle kStyle{.width = kSliderWidth};
  // The slider has its own integer scale: sliderValue() converts a volume for showing, and
  // sliderVolume() converts back on release, so `apply` receives a volume and never a slider
  // position.
  auto& slider = underFrame->add<platform::Slider>(runtime(), kStyle, sliderValue(volume));
  slider.x = left + kControlX + kSliderWidth / 2;
  slider.y = top() + y;
  // Only the release counts: moving alone changes nothing.
  slider.released.add([apply = std::move(apply)](int value) { apply(sliderVolume(value)); },
                      watch());
  return slider;
}

void GameSettingsOverlay::buildStamp() {
  const double left = originX - width / 2;
  auto& stamp = uses_.context.assets.newImageRect(*underFrame, assets::AssetClass::Icons,
                                                  "top-secret", kStampWidth, kStampHeight);
  stamp.x = left + kStampX;
  stamp.y = top() + kStampY;
  stamp.rotation = kStampTilt;
  // Decided once for each build; the tint and the tap handler both use this result, so they cannot
  // disagree while the window is open.
  stampOpen_ = uses_.developerBuild || game().isMissionCleared(C::MISSIONS::OPEN_SHED);
  if (!stampOpen_) stamp.setFillColor(hexColor(colors::purpleLight));
  stamp_ = stamp;
  onTap(stamp, [this] {
    // A closed stamp still takes the tap, to tell the player what is needed, and the window stays
    // open.
    if (!stampOpen_) {
      uses_.context.ui.alert(L(kShedClosedText));
      return;
    }
    changeOverlay(kSecretCodeName, makeOverlayParams(Json{{"fromMission", fromMission()}}));
  });
}

void GameSettingsOverlay::buildInfo() {
  const double left = originX - width / 2;
  const double bottom = originY + height / 2;
  // Added to windowGroup() and not underFrame for the same reason as the reboot label: the bottom
  // bar would cover it.
  auto& info = uses_.context.assets.newImageRect(*windowGroup(), assets::AssetClass::Icons, "info",
                                                 kInfoSize, kInfoSize);
  info.x = left + kInfoX;
  info.y = bottom - kBarY;
  info_ = info;
  onTap(info, [this] {
    // The flag is passed on because this window is replaced, and its record with it.
    changeOverlay(kInfoMenuOverlay, makeOverlayParams(Json{{"fromMission", fromMission()}}));
  });
}

void GameSettingsOverlay::tellTutorial() {
  const OverlayContext& context = uses_.context;
  tellNarrations({.game = &game(),
                  .ui = &context.ui,
                  .effects = &context.effects,
                  .kit = context.kit,
                  .visit = watch()},
                 narrations());
}

LanguageSaver languageSaverInto(Storage* storage) {
  // The pointer is captured as it is, so the storage must outlive the saver. A null one gives
  // false, which the chooser logs as a language not stored.
  return [storage](const std::string& code) {
    return storage && storage->save(i18n::kLanguageStorageKey, code).ok();
  };
}

void registerGameSettings(nav::ScreenRegistry& screens, const GameSettingsUses& uses) {
  // The factory keeps its own copy of `uses` and makes a new overlay from it at each call, so no
  // state passes from one showing to the next.
  screens.add(kGameSettingsName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<GameSettingsOverlay>(uses); });
}

}  // namespace vostrel::overlays
