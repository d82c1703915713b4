#pragma once
// The tutorial, the scene "tutorial": the new player's briefing between the intro film and the
// first battle. It types four briefing texts, the first at entry and each further one after a
// tap, asks the player to keep the location service on, updates the position, marks the intro
// as done and starts the first story mission in the battle scene. A tap counts only once the
// tap marker of the step before has faded in, so taps during the typing and the fades do
// nothing. The title music plays from entry to exit.
#include <functional>
#include <optional>
#include <string_view>

#include "fx/effects.hpp"
#include "fx/tutorial_cards.hpp"
#include "model/local_conditions.hpp"
#include "nav/scene_screen.hpp"
#include "nav/screen_registry.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/display/touch_event.hpp"
#include "platform/signal.hpp"
#include "scenes/tutorial/briefing_steps.hpp"
#include "text/kit.hpp"
#include "ui/ui.hpp"

namespace vostrel::scenes {

inline constexpr std::string_view kTutorialScene = "tutorial";

struct TutorialUses {
  ui::Ui& ui;
  fx::Effects& effects;                    // the film, the tap marker, the tutorial cards
  typeloom::BitmapTextKit* kit = nullptr;  // the tap marker's label; none: no marker is shown
};

class TutorialScene final : public nav::SceneScreen {
 public:
  static constexpr double kMarkerFadeMs = 500;
  static constexpr double kMarkerFromLeft = 40;
  static constexpr double kMarkerBelowCentre = 120;
  static constexpr double kMarkerTurn = -10;
  static constexpr double kLastTextFadeMs = 1500;  // the briefing's last text, at the notice
  static constexpr double kNoticeDelayMs = 100;    // from the cards to the location notice
  static constexpr double kNoticeBelowCentre = 80;

  explicit TutorialScene(TutorialUses uses) : uses_(uses) {}

  // --- for the tests ---
  int progress() const { return progress_; }
  bool ready() const { return ready_; }
  platform::Text* typerText() const { return typerText_.get(); }
  platform::Group* tapMarker() const { return tap_.get(); }

 protected:
  void createScene(const platform::SceneParams& params) override;
  void enterScene(const platform::SceneParams& params) override;
  void exitScene() override;
  void destroyScene() override;

 private:
  bool touched(const platform::TouchEvent& event);
  // The next step, as a tap that ended while the scene was ready.
  void countTap();
  void brief(const tutorial::BriefingStep& step);
  void type(const tutorial::BriefingStep& step);
  void showMarker();
  // Fades the marker out; the text's flicker stops and it fades over `textFadeMs`, then `next`.
  void clearStep(double textFadeMs, std::function<void()> next);
  void noticeLocation();
  void locationConfirmed();
  void positioned(const GeoAnswer& answer);
  void openFirstMission();
  void stopListening();

  TutorialUses uses_;
  int progress_ = 0;
  bool ready_ = false;
  platform::Ref<platform::Text> typerText_;
  platform::Ref<platform::Group> tap_;
  platform::Ref<fx::TutorialCards> cards_;
  std::optional<platform::ListenerId> touchListener_;
};

void registerTutorialScene(nav::ScreenRegistry& registry, const TutorialUses& uses);

}  // namespace vostrel::scenes
