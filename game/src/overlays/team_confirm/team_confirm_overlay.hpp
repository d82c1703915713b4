#pragma once
// "menuMissionConfirm": the last screen before a battle. It shows the team that goes (slot 1
// the leader) after the mission's forced leader and guest, the team rating beside the danger
// class, the lounge boosts; a free slot's tap goes to the roster, the go button deploys.
// Opened with {editGhostTeam = true} it edits the ghost team instead. It is built afresh from
// its one parameter record after every trip (roster, shed, lounge).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "overlays/team_confirm/team_boost_bar.hpp"
#include "overlays/team_confirm/team_go.hpp"
#include "overlays/team_confirm/team_labels.hpp"
#include "overlays/team_confirm/team_rules.hpp"
#include "overlays/team_confirm/team_slots.hpp"
#include "platform/steps.hpp"
#include "text/kit.hpp"

namespace vostrel::overlays {

inline constexpr const char* kTeamConfirmName = "menuMissionConfirm";

struct TeamConfirmUses {
  OverlayContext context;
  typeloom::BitmapTextKit* kit = nullptr;  // the story bits' tap marker
  bool developerBuild = false;             // devGhostId counts only there
  std::optional<std::int64_t> devGhostId{};  // the build's stand-in rival, when set
};

class TeamConfirmOverlay : public Overlay, private TeamGoScreen {
 public:
  static constexpr const char* kRequiredText = "This Agent is required for this mission";
  static constexpr const char* kOnlyAllowsText = "This mission only allows ";
  static constexpr const char* kAgentsText = " agents";  // shown as it is
  static constexpr const char* kTrainerName = "agencyTrainer";
  static constexpr const char* kShedName = "agencyShed";
  static constexpr const char* kLoungeName = "agencyLounge";

  explicit TeamConfirmOverlay(TeamConfirmUses uses);
  ~TeamConfirmOverlay() override;

  // Taps count from here on: at once, or once the first visit's tutorial chain has ended.
  bool ready() const { return ready_; }
  bool editsGhostTeam() const { return ghost_; }
  const TeamSetup& setup() const { return setup_; }
  const TeamSlotBand* slots() const { return slots_.get(); }
  const TeamLabels& labels() const { return labels_; }
  const TeamBoostBar* boostBar() const { return boostBar_.get(); }
  const LeaderBonus* leaderBonus() const { return leaderBonus_.get(); }
  platform::DisplayObject* goButton() const { return goButton_.get(); }
  platform::DisplayObject* cancelButton() const { return cancelButton_.get(); }
  bool goDimmed() const { return goDimmed_; }
  // The tutorial chain of the first visit, while it runs.
  const platform::Steps* tutorial() const { return tutorial_.get(); }

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onEnter(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  void openShed(const std::string& action) override;
  void close() override;

  ui::Ui& ui() const { return uses_.context.ui; }
  dorvex::Audio& audio() const { return ui().services().audio; }
  platform::Tweens& tweens() const;

  void buildTeam(platform::Json& record);
  void buildLooks(const platform::Json* mission);
  void buildButtons();
  bool slotTouched(std::size_t index, const platform::TouchEvent& event);
  void openRoster(std::size_t index);
  void openLounge();
  void tapGo();
  void tapCancel();

  // The first visit's chain (ready at its end), the full shed's story bit, or ready at once.
  void startTutorials();
  void firstVisitChain();

  TeamConfirmUses uses_;
  bool ghost_ = false;
  bool hasMission_ = false;
  bool ready_ = false;
  bool muffled_ = false;
  bool goDimmed_ = false;
  TeamSetup setup_;
  std::unique_ptr<TeamGo> go_;
  std::unique_ptr<TeamSlotBand> slots_;
  TeamLabels labels_;
  std::unique_ptr<TeamBoostBar> boostBar_;
  std::unique_ptr<LeaderBonus> leaderBonus_;
  platform::Ref<platform::DisplayObject> goButton_;
  platform::Ref<platform::DisplayObject> cancelButton_;
  ui::Touchable goTouch_;
  ui::Touchable cancelTouch_;
  std::unique_ptr<platform::Steps> tutorial_;
};

void registerTeamConfirm(nav::ScreenRegistry& screens, const TeamConfirmUses& uses);

}  // namespace vostrel::overlays
