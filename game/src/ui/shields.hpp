#pragma once
// Shields: named full-screen touch blockers shown while something runs (a scene change, an
// overlay, a server request, a dialog). One name means one shield, whoever shows it: showing a
// name that is shown returns that shield, and the first hide of a name hides it for everyone.
//
// A name is registered from its show until its hide begins; the shield then fades out
// unregistered, so a new show of the name makes a new shield while the old one finishes.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/display/shapes.hpp"
#include "platform/display/touch_event.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"

namespace vostrel::ui {

inline constexpr std::string_view kDefaultShield = "default_shield";

using ShieldEvent = std::variant<platform::TouchEvent, platform::TapEvent>;

// A full-screen rectangle, hit-testable even when fully transparent. Callers may keep their
// own things on it in userData (the Game object keeps its overlay's completion there).
class Shield final : public platform::Rect {
 public:
  Shield(std::string shieldName, double width, double height)
      : platform::Rect(width, height), name_(std::move(shieldName)) {
    name = name_;
  }

  bool drawsAsPlainRect() const override { return true; }
  const std::string& shieldName() const { return name_; }
  // True from the moment its hide begins; its touch hook is no longer called then.
  bool isHiding() const { return hiding_; }

 private:
  friend class Shields;
  std::string name_;
  bool hiding_ = false;
  std::function<void(const ShieldEvent&)> onTouch_;
};

struct ShieldOptions {
  std::string name = std::string(kDefaultShield);
  // Given: that colour, blended "add" at alpha 0.5 by default. Not given: black, "multiply",
  // 0.2 (a default shield darkens the screen by a fifth).
  std::optional<platform::Color> color{};
  std::optional<platform::BlendMode> blendMode{};
  std::optional<double> alpha{};
  std::function<void(const ShieldEvent&)> onTouch{};  // every touch and tap it takes
  bool ignoreTouch = false;                           // touches pass through it to what lies below
  double time = 300;                                  // ms of the fade-in; 0 shows it at once
  std::function<void()> onComplete{};                 // when the fade-in ends
};

struct HideShieldOptions {
  std::string name = std::string(kDefaultShield);
  double time = 300;                   // ms of the fade-out
  std::function<void()> onComplete{};  // after the fade and the removal; at once if none shown
};

class Shields {
 public:
  explicit Shields(platform::Runtime& runtime) : runtime_(runtime) {}
  // The shields it put on the stage go with it.
  ~Shields();
  Shields(const Shields&) = delete;
  Shields& operator=(const Shields&) = delete;

  // A shield of that name already shown is returned as it is, every option ignored. A new
  // one goes into `group` when given, else stays on top of the stage.
  Shield& showShield(platform::Group* group = nullptr, ShieldOptions options = {});
  Shield& showShield(ShieldOptions options) { return showShield(nullptr, std::move(options)); }
  // The shield being hidden, or null when none of that name is shown.
  Shield* hideShield(HideShieldOptions options = {});
  void hideAllShield();
  bool isShowShield(std::string_view name) const;
  // Hides whatever a previous run left shown; errors there are ignored. Run at every start.
  void init();

 private:
  Shield* registered(std::string_view name) const;
  bool onTouch(Shield& shield, const ShieldEvent& event);

  platform::Runtime& runtime_;
  std::map<std::string, platform::Ref<Shield>, std::less<>> registry_;
  platform::Lifetime lifetime_;  // silences the shields' touch listeners when this goes
};

}  // namespace vostrel::ui
