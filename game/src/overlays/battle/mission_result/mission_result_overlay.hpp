#pragma once
// "missionResult": the full-screen summary that closes a won or lost battle. It plays one timed
// sequence (the verdict, the cash, each hero's experience and level-ups, the skill points, the
// health bonus, the items, a recruited agent), books the cash, the heroes' capped records, the
// items and the recruit into the Game, and closes on the first tap after the sequence.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nav/full_screen_overlay.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/battle/mission_result/result_health_panel.hpp"
#include "overlays/battle/mission_result/result_hero_row.hpp"
#include "overlays/battle/mission_result/result_items.hpp"
#include "overlays/battle/mission_result/result_plan.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/audio/play_options.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "text/kit.hpp"

namespace vostrel::overlays {

inline constexpr const char* kMissionResultName = "missionResult";

// A stamp comes in this long after its mark, and its cue sounds a little later.
inline constexpr double kStampInAfterMarkMs = 2500;
inline constexpr double kStampCueAfterMarkMs = 2750;
inline constexpr double kTapSignFadeMs = 500;

struct MissionResultUses {
  OverlayContext context;
  typeloom::BitmapTextKit* kit = nullptr;  // the tap sign's label; none: no tap sign
};

class MissionResultOverlay : public nav::FullScreenOverlay {
 public:
  explicit MissionResultOverlay(MissionResultUses uses);
  ~MissionResultOverlay() override;

  // The cancel operation: a finished tap.
  void doCancel();

  // --- what tests read
  // The sequence has ended and no tap has closed the screen yet.
  bool isDone() const { return isDone_; }
  // What the screen was built from; null when it was opened without a Game.
  const ResultPlan* plan() const { return plan_ ? &*plan_ : nullptr; }
  std::string titleText() const;
  platform::Color titleColor() const;
  std::string cashText() const;
  platform::Color cashColor() const;
  double cashAlpha() const;
  const ResultHealthPanel* healthPanel() const { return health_.get(); }
  std::size_t rowCount() const { return rows_.size(); }
  const ResultHeroRow& row(std::size_t index) const { return *rows_.at(index); }
  // The items' row, from the items phase on.
  const ResultItems* items() const { return items_.get(); }
  platform::Group* tapSign() const { return tapSign_.get(); }
  bool alertUp() const { return alertUp_; }
  // The recruit's alert while it is up.
  ui::ToolTipWindow* recruitAlert() const { return alertUp_ ? alert_.get() : nullptr; }

 protected:
  void createScene(const platform::SceneParams& params) final;
  void exitScene() final;
  void touch(const platform::TouchEvent& event) override;

 private:
  ui::Ui& ui() const { return uses_.context.ui; }
  dorvex::Audio& audio() const { return uses_.context.ui.services().audio; }
  void after(double delayMs, std::function<void()> step);
  ResultTween ownTween();

  void buildRows();
  void schedule();
  void countCash();
  void countHealth();
  void experiencePhase();
  void barsPhase();
  void flySkillPoints();
  void doneRewards();
  void welcomeRecruit();
  void showTapSign();
  void close();

  MissionResultUses uses_;
  std::optional<ResultPlan> plan_;
  platform::Ref<platform::Text> title_;
  platform::Ref<platform::Text> cash_;
  std::unique_ptr<ResultHealthPanel> health_;
  std::vector<std::unique_ptr<ResultHeroRow>> rows_;
  std::unique_ptr<ResultItems> items_;
  platform::Ref<platform::Group> tapSign_;
  platform::Ref<ui::ToolTipWindow> alert_;
  platform::Channel healthBeep_{};
  bool isDone_ = false;
  bool alertUp_ = false;
};

void registerMissionResult(nav::ScreenRegistry& screens, const MissionResultUses& uses);

}  // namespace vostrel::overlays
