#pragma once
// The home map's icon bar along the bottom edge: the cash, the four boosts in a 2 x 2 block,
// and the entries to the market, the challenges, the V-Radar, the H.Q., the mail and the
// settings. It is built 96 points below its resting place and slides up with the weather band.
// A control acts on a tap only while `enabled` says so; a press lights its icon dark yellow.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "nav/scene_screen.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/geometry.hpp"
#include "ui/touchable.hpp"
#include "ui/ui.hpp"

namespace vostrel::scenes::home {

struct IconBarTaps {
  std::function<void()> boosts, market, challenges, radar, base, mail, settings;
};

struct IconBarUses {
  ui::Ui& ui;
  nav::SceneScreen& screen;  // owns the radar's and the badge's tweens
  std::function<bool()> enabled;
  std::function<bool()> shopOpen;  // the market rests purple while it is closed
  bool mailBadge = false;          // new messages at creation
  bool challengesShut = false;     // a developer's: the challenges rest purple
};

class IconBar {
 public:
  static constexpr double kRestAboveBottom = 35;
  static constexpr double kHiddenBelow = 96;  // below the resting place, until the band shows
  static constexpr int kBoosts = 4;
  // The boost kinds in their display order: top right, top left, bottom right, bottom left.
  static const std::array<int, kBoosts> kBoostOrder;

  static double restY(const platform::Bounds& screen) { return screen.yMax - kRestAboveBottom; }

  IconBar(IconBarUses uses, platform::Group& view, const platform::Bounds& screen, IconBarTaps taps);
  IconBar(const IconBar&) = delete;
  IconBar& operator=(const IconBar&) = delete;
  // The icons may outlive it on the screen (an exit's fade): their taps end here.
  ~IconBar();

  platform::Group& group() const { return *group_; }

  void setCash(const std::string& text);
  // White at 0.7 with screen blend.
  void showShopOpen();
  // Running: white, opaque, in colour; otherwise grey at 0.5, without colour.
  void setBoost(int kind, bool running);
  // Shows the radar's glow and sweep and starts them, once.
  void activateRadar();
  void removeMailBadge();

  // A control's touch area ("boosts", "market", "challenges", "radar", "base", "mail",
  // "settings") or a part ("cash", "mailBadge", "radarGlow", "radarSweep", "boost-attack", ...);
  // null for another name or once gone.
  platform::DisplayObject* part(std::string_view name) const;

 private:
  struct Control {
    std::string name;
    platform::DisplayObject* object = nullptr;
    ui::Touchable touch;
  };

  platform::Image& icon(platform::Group& parent, std::string_view id, double size, double x);
  void addControl(const std::string& name, platform::DisplayObject& object,
                  std::function<void()> onTap, std::function<void(bool pressed)> onPress);
  void restIcon(platform::Image& image) const;
  void restMarket() const;
  void buildCash(const platform::Bounds& screen);
  void buildBoosts(IconBarTaps& taps);
  void buildRadar(std::function<void()> onTap);
  void buildMail(std::function<void()> onTap);

  IconBarUses uses_;
  platform::Group* group_ = nullptr;
  platform::Text* cash_ = nullptr;
  platform::Image* market_ = nullptr;
  platform::Image* challenges_ = nullptr;
  platform::Group* radar_ = nullptr;
  platform::Image* radarGlow_ = nullptr;
  platform::Image* radarSweep_ = nullptr;
  bool radarActive_ = false;
  platform::Image* mailBadge_ = nullptr;
  std::array<platform::Image*, kBoosts> boosts_{};
  std::vector<Control> controls_;
};

}  // namespace vostrel::scenes::home
