#pragma once
// The home map's three mission bars, in a group turned by -2 degrees: "Assignments",
// "Duvi Daru" and the locked "CO-OP Play". Each is a strip of two purple panels with a label
// and two globes cut to the strip's height; its contents wait to the side, the label unseen,
// until open() slides them in. The strip reaches past both screen edges, so whatever waits to
// the side is out of sight without a clip. A bar acts on a tap only while `enabled` says so; a press lights its label and
// panel.
#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "nav/scene_screen.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/geometry.hpp"
#include "ui/touchable.hpp"
#include "ui/ui.hpp"

namespace vostrel::scenes::home {

struct MissionBarTaps {
  std::function<void()> story;
  std::function<void()> duviDaru;
  std::function<void()> coop;
};

class MissionBars {
 public:
  static constexpr double kTurn = -2;      // degrees
  static constexpr double kLowered = 2;
  static constexpr double kHeight = 54;
  static constexpr double kOverhang = 10;  // the strip is the screen's width and this
  static constexpr double kAside = 160;    // where the contents wait before open()
  static constexpr double kLabelSize = 32;
  static constexpr int kBars = 3;

  MissionBars(ui::Ui& ui, platform::Group& view, const platform::Bounds& screen,
              std::function<bool()> enabled, MissionBarTaps taps);
  MissionBars(const MissionBars&) = delete;
  MissionBars& operator=(const MissionBars&) = delete;
  // The bars may outlive it on the screen (an exit's fade): their taps end here.
  ~MissionBars();

  // Slides the contents in and fades the labels in; then the globes start pulsing. Once.
  void open(nav::SceneScreen& screen);
  bool opened() const { return opened_; }

  // "story", "duviDaru" or "coop": its touch area; null for another name.
  platform::DisplayObject* touchArea(std::string_view name) const;
  platform::Text* label(std::string_view name) const;

 private:
  struct Bar {
    std::string_view name;
    platform::Group* content = nullptr;
    platform::Rect* area = nullptr;
    platform::Text* label = nullptr;
    platform::Image* sharpPanel = nullptr;
    platform::Image* softPanel = nullptr;
    platform::DisplayObject* glowingGlobe = nullptr;
    double restX = 0;
    ui::Touchable touch;
  };
  struct Look;

  void build(ui::Ui& ui, platform::Group& group, const platform::Bounds& screen, const Look& look,
             Bar& bar, std::function<void()> onTap);
  const Bar* find(std::string_view name) const;

  std::function<bool()> enabled_;
  std::shared_ptr<const platform::Texture> globe_;  // the globe's middle, the strip's height
  std::array<Bar, kBars> bars_{};
  bool opened_ = false;
};

}  // namespace vostrel::scenes::home
