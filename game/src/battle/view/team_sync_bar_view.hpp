#pragma once
// The team-sync bar at the top centre of the battle screen: a purple trough whose gradient
// fill grows with the gauge, the percentage (or "USE" at full) at its right end, glows that
// pulse, and the full-bar burst. It shows what the gauge's rules tell it (TeamSyncPresenter);
// its touches go to the bar's rules (TeamSyncBar), the tool tip and sounds to its hooks.
#include <cstdint>
#include <functional>
#include <string>

#include "assets/asset_manager.hpp"
#include "battle/control/team_sync.hpp"
#include "battle/control/team_sync_bar.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/input.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"

namespace vostrel::battle {

// The screen-wide looks of the burst and the press handling, from the display presenter.
struct TeamSyncBarHooks {
  // A full-screen flash in the colour, in over `inMs`, out over `outMs`.
  std::function<void(std::uint32_t rgb, int inMs, int outMs)> flash{};
  // Effect sheet 11 played once backwards at the screen centre at twice its size.
  std::function<void()> burst{};
  std::function<void()> click{};
  // The bar's tool tip near the touch's x (content units), and closing it.
  std::function<void(double touchX)> showTip{};
  std::function<void()> hideTip{};
};

struct TeamSyncBarContext {
  assets::AssetManager& assets;
  platform::Tweens& tweens;
  platform::Timers& timers;
  TeamSyncBarHooks hooks{};
  // Keeps a pressed touch on the part it began on; without it a finger that leaves is not seen.
  platform::TouchInput* touches = nullptr;
};

// The label: the whole percentage right-aligned in two places (" 5%", "55%"), "USE" when full.
std::string teamSyncLabel(double value);
// The fill's horizontal offset from the bar's centre for a value, in the trough's mirrored
// frame: 260 x (1 - r) - 10.
double teamSyncFillOffset(double value);

class TeamSyncBarView final : public platform::Group, public TeamSyncPresenter {
 public:
  static constexpr double kBackWidth = 304, kBackHeight = 70;
  static constexpr double kClipWidth = 300, kClipHeight = 80;
  static constexpr double kMaskScale = 0.4;
  static constexpr double kMarkerX = -120;  // where sparks fly to
  static constexpr double kLabelX = 120;
  static constexpr double kLabelSize = 22;
  static constexpr double kTouchWidth = 30, kTouchHeight = 50;
  static constexpr int kFillMs = 500;
  static constexpr int kBurstFlashMs = 150;  // the yellow flash, then the full look as late again

  explicit TeamSyncBarView(TeamSyncBarContext context);
  ~TeamSyncBarView() override;

  // --- TeamSyncPresenter
  void refresh(double value) override;
  void playFullBurst(Completion refreshDue) override;

  // Routes the label's, the left end's and the trough's touches to the bar's rules, which
  // outlive the view.
  void connectTouches(TeamSyncBar& rules);

  // The marker sparks fly to (120 left of the centre).
  platform::DisplayObject& marker() { return *marker_; }
  platform::Text& label() { return *label_; }
  platform::Group& labelHolder() { return *labelHolder_; }
  platform::Rect& fill() { return *fill_; }
  platform::Image& fullGlow() { return *fullGlow_; }
  platform::Rect& leftEnd() { return *leftEnd_; }
  platform::Group& trough() { return *trough_; }

 private:
  void build();
  void showFilling(double ratio);
  void showFull();
  // The object's alpha between 1 and `low`, one cosine period every `periodMs`, without end.
  void pulse(platform::DisplayObject& object, double low, int periodMs);
  void stopFullLooks();
  void letGo();
  void closeTip();
  // Whether the content point lies where the trough's mask shows it.
  bool onMask(platform::Point content) const;
  bool onPart(BarPart part, const platform::TouchEvent& event);

  TeamSyncBarContext context_;
  TeamSyncBar* rules_ = nullptr;
  platform::Group* trough_ = nullptr;  // the masked copy of the back, holding the fill
  platform::Image* troughBack_ = nullptr;
  platform::Rect* fill_ = nullptr;
  platform::Group* borderGlowGroup_ = nullptr;
  platform::Image* borderGlow_ = nullptr;
  platform::Image* gainGlow_ = nullptr;
  platform::Image* fullGlow_ = nullptr;
  platform::Group* labelHolder_ = nullptr;
  platform::Text* label_ = nullptr;
  platform::Rect* leftEnd_ = nullptr;
  platform::DisplayObject* marker_ = nullptr;
  bool full_ = false;
  bool pressed_ = false;
  bool tipOpen_ = false;  // a press on the full bar's label or left end, not yet let go
  platform::Lifetime alive_;
};

// The bar built on top of `parent`, at the top centre of the screen.
TeamSyncBarView& drawTeamSyncBar(platform::Group& parent, TeamSyncBarContext context);

}  // namespace vostrel::battle
