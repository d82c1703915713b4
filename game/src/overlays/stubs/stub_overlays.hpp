#pragma once
// Screens that were never built beyond a stand-in, each openable by name though nothing in the
// game opens them:
// - "menuWeather", the detailed weather: a dimmed screen and an alert saying it is to come;
//   the alert's tap, or a touch that ends on the screen (with the dimension cue), closes it,
//   and its exit hides the banner ad;
// - "missionConditions": three texts, closed by the first touch of any phase;
// - "missionDetail": a dimmed screen with the music muffled while it is open, closed by a touch
//   that ends on it;
// - "vungle", the video-ad network's test window (vungle_overlay.hpp).
// The first three have no frame: the keys leave them open and they hand nothing on.
#include "nav/full_screen_overlay.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "overlays/stubs/vungle_overlay.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"
#include "ui/tooltip.hpp"

namespace vostrel::overlays {

inline constexpr const char* kMenuWeatherName = "menuWeather";
inline constexpr const char* kMissionConditionsName = "missionConditions";
inline constexpr const char* kMissionDetailName = "missionDetail";

// A stub without a frame: it closes itself once, through the Game's fade.
class StubOverlay : public nav::FullScreenOverlay {
 public:
  explicit StubOverlay(const OverlayContext& context)
      : context_(context) {}

 protected:
  const OverlayContext& context() const { return context_; }
  void close();
  void resetClose() { closing_ = false; }

 private:
  OverlayContext context_;
  bool closing_ = false;
};

class MenuWeatherOverlay final : public StubOverlay {
 public:
  static constexpr const char* kTodoText = "TODO detailed weather for today";
  using StubOverlay::StubOverlay;

 protected:
  void createScene(const platform::SceneParams& params) override;
  void enterScene(const platform::SceneParams& params) override;
  void exitScene() override;
  void touch(const platform::TouchEvent& event) override;

 private:
  bool entered_ = false;
};

class MissionConditionsOverlay final : public StubOverlay {
 public:
  static constexpr const char* kValidText = "Hunter ID is Valid";
  static constexpr const char* kClockText = "05:00";
  static constexpr const char* kTouchText = "TOUCH SCREEN";
  using StubOverlay::StubOverlay;

 protected:
  void createScene(const platform::SceneParams& params) override;
  void enterScene(const platform::SceneParams& params) override;
  void exitScene() override { resetClose(); }
  void touch(const platform::TouchEvent& event) override;

 private:
  platform::Ref<platform::Group> texts_;
};

class MissionDetailOverlay final : public StubOverlay {
 public:
  using StubOverlay::StubOverlay;

 protected:
  void createScene(const platform::SceneParams& params) override;
  void enterScene(const platform::SceneParams& params) override;
  void exitScene() override;
  void touch(const platform::TouchEvent& event) override;

 private:
  bool entered_ = false;
  bool muffled_ = false;
};

struct StubOverlayUses {
  OverlayContext context;
  VungleUses vungle{};
};

void registerStubOverlays(nav::ScreenRegistry& screens, const StubOverlayUses& uses);

}  // namespace vostrel::overlays
