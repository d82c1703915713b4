#pragma once
// "settingsTop", Game Settings: the player's name and agent id with the pen to Player Name, the
// language (a change is stored and reboots the game), the Celsius switch, the effect and music
// volumes, the secret-code stamp, the social-network icon and the info menu. Opened from a
// battle (fromMission) it leaves out the social icon and the first-visit narration, and passes
// fromMission on to the secret code and the info menu. A screen it opens replaces it and,
// closed, builds it again, so every value shows as stored. It hands nothing back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/storage.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "overlays/settings/settings_social.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"
#include "platform/widgets/slider.hpp"
#include "platform/widgets/switch.hpp"
#include "ui/touchable.hpp"

namespace vostrel::overlays {

inline constexpr const char* kGameSettingsName = "settingsTop";
inline constexpr const char* kPlayerNameName = "settingsName";
inline constexpr const char* kSecretCodeName = "supportCoupon";

// Stores the chosen language code where the start-up reads it; false when it could not.
using LanguageSaver = std::function<bool(const std::string& code)>;
// Saves it under the key the start-up reads; none: nothing is stored.
LanguageSaver languageSaverInto(Storage* storage);

struct GameSettingsUses {
  OverlayContext context;
  bool developerBuild = false;  // the build info's `dev`: the reboot label, the stamp always open
  std::vector<std::string> languages{"en"};  // the supported codes, in the build info's order
  SocialPages socialPages{};
  LanguageSaver saveLanguage{};
};

class GameSettingsOverlay : public Overlay {
 public:
  static constexpr const char* kTitle = "Game Settings";
  static constexpr const char* kRebootText = "[reboot]";
  static constexpr const char* kAgentIdText = "Agent Id: %(playerId)d";
  static constexpr const char* kLanguageText = "Language";
  static constexpr const char* kChooseLanguageText = "Choose Language";
  static constexpr const char* kCelsiusText = "Celsius";
  static constexpr const char* kSfxText = "SFX";
  static constexpr const char* kMusicText = "Music";
  static constexpr const char* kShedClosedText = "Clean up the Shed first";
  static constexpr const char* kTutorialFlag = "menu:settings:01";
  static constexpr double kStampTilt = 5;

  explicit GameSettingsOverlay(GameSettingsUses uses);

  // What the screen shows, for whoever looks at it; null before it is built or when left out.
  platform::Text* playerName() const { return playerName_.get(); }
  platform::Image* pen() const { return pen_.get(); }
  platform::Text* languageName() const { return languageName_.get(); }
  platform::Switch* celsius() const { return celsius_.get(); }
  platform::Slider* sfx() const { return sfx_.get(); }
  platform::Slider* music() const { return music_.get(); }
  platform::Image* stamp() const { return stamp_.get(); }
  bool stampOpen() const { return stampOpen_; }
  platform::Image* infoIcon() const { return info_.get(); }
  platform::Text* rebootLabel() const { return reboot_.get(); }
  const SocialButton* social() const { return social_.get(); }

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onEnter(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  bool fromMission() const;
  double top() const { return originY - height / 2; }
  void buildReboot();
  void buildPlayer();
  void buildLanguage();
  void buildCelsius();
  platform::Slider& buildVolume(const char* label, double y, double volume,
                                std::function<void(double)> apply);
  void buildStamp();
  void buildInfo();
  void chooseLanguage();
  void tellTutorial();
  void onTap(platform::DisplayObject& object, std::function<void()> action);

  GameSettingsUses uses_;
  platform::Ref<platform::Text> playerName_;
  platform::Ref<platform::Image> pen_;
  platform::Ref<platform::Text> languageName_;
  platform::Ref<platform::Switch> celsius_;
  platform::Ref<platform::Slider> sfx_;
  platform::Ref<platform::Slider> music_;
  platform::Ref<platform::Image> stamp_;
  bool stampOpen_ = false;
  platform::Ref<platform::Image> info_;
  platform::Ref<platform::Text> reboot_;
  std::unique_ptr<SocialButton> social_;
  std::vector<ui::Touchable> taps_;
};

void registerGameSettings(nav::ScreenRegistry& screens, const GameSettingsUses& uses);

}  // namespace vostrel::overlays
