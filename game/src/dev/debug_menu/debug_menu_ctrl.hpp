#pragma once
// The debug menu's model, one for the process: the "D" button on the stage, the tree of
// entries the overlay "debugMenu" draws a level at a time, the working values the entries
// edit, and the record of each battle's start and end for the clear-time alert.
//
// start builds the button and the tree once; finish takes them away again once every start has
// been finished, so the next start rebuilds them with fresh working values. The battle record and the clear-time switch outlive
// finish and every reboot of the game, as the controller does. Times are seconds of the loop
// clock since the application started.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dev_switches.hpp"
#include "core/random.hpp"
#include "dev/debug_menu/menu_entry.hpp"
#include "model/game.hpp"
#include "nav/debug_menu_ctrl.hpp"
#include "platform/display/group.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"
#include "ui/touchable.hpp"
#include "ui/ui.hpp"

namespace vostrel::dev {

inline constexpr std::string_view kDebugMenuName = "debugMenu";

struct DebugMenuUses {
  platform::Runtime& runtime;  // the stage the button stands on, the loop clock, the timers
  ui::Ui& ui;                  // the button's touch, the alerts
  Random& rules;               // the draws of a test battle's set-up
  // The process's current developer switches, and their replacement by a new record.
  std::function<const DevSwitches&()> switches;
  std::function<void(DevSwitches)> replaceSwitches;
};

// One battle: its mission, when it began and, once over, when it ended.
struct MissionTiming {
  std::string sid;
  double startTime = 0;
  std::optional<double> endTime{};
};

// What the entries edit besides the switches, set afresh by every start.
struct DebugMenuWorking {
  static constexpr double kNotificationSeconds = 10;
  static constexpr const char* kNotificationText = "debug notification";

  double localNotificationTime = kNotificationSeconds;
  std::string localNotificationText = kNotificationText;
  bool devTimeEnabled = false;
  CalendarTime devTimeInfo{};  // the local date and time the fixed clock is set from
  platform::Json devTeam;      // the test battle's hero ids by slot; null: none
  // devTeam of the switches is this very list: an edit is written there at once.
  bool teamStored = false;
  platform::Json devTeamSkillLevel;  // three skill ranks; null: none
};

class DebugMenu final : public nav::DebugMenuCtrl {
 public:
  static constexpr double kButtonRadius = 15;
  static constexpr double kButtonLeft = 20;    // the button's left edge from the screen's
  static constexpr double kButtonBottom = 8;   // its lower edge above the content's bottom
  static constexpr double kButtonAlpha = 0.5;
  static constexpr double kButtonTextSize = 16;
  static constexpr const char* kButtonText = "D";

  explicit DebugMenu(DebugMenuUses uses);
  ~DebugMenu() override;
  DebugMenu(const DebugMenu&) = delete;
  DebugMenu& operator=(const DebugMenu&) = delete;

  void start(Game& game) override;
  void finish() override;
  void sendMissionStart(const std::string& sid) override;
  double sendMissionEnd(const std::string& sid) override;
  bool isDispMissionClearTime() const override { return dispMissionClearTime_; }
  void setDispMissionClearTime(bool shown) { dispMissionClearTime_ = shown; }

  void addMenu(LevelKey parent, std::string text, LevelKey child = std::nullopt,
               DebugMenuEntryOptions options = {});
  // The level's entries in the order they were added; nullopt: the top level.
  std::vector<DebugMenuEntry> getMenuList(const LevelKey& parent) const;
  // The entry of that level and label; null when the tree has none.
  const DebugMenuEntry* findEntry(const LevelKey& parent, const std::string& label) const;

  bool initialized() const { return initialized_; }
  const std::vector<DebugMenuEntry>& debugMenuList() const { return list_; }
  const std::vector<MissionTiming>& missionResult() const { return missionResult_; }
  // The button; null while not built.
  platform::Group* button() const { return button_.get(); }
  // The started game; null while not built.
  Game* game() const { return game_; }
  DebugMenuWorking& working() { return working_; }
  const DebugMenuUses& uses() const { return uses_; }
  // Seconds of the loop clock.
  double now() const;

  // The current switches, and a switch replaced by a new record.
  const DevSwitches& switches() const { return uses_.switches(); }
  void setSwitch(std::string_view name, platform::Json value);
  // The hand-over of a change that left things as they were: a WARN of the row's label.
  static void warnIgnored(const std::string& label, const platform::Json& typed);
  // Runs after `ms` unless the controller goes first.
  void later(double ms, std::function<void()> action);

 private:
  void buildButton();
  void resetWorking(Game& game);

  DebugMenuUses uses_;
  Game* game_ = nullptr;
  platform::Ref<platform::Group> button_;
  ui::Touchable buttonTouch_;
  std::vector<DebugMenuEntry> list_;
  bool initialized_ = false;
  // The screens that started it and have not finished it yet. The next screen starts it
  // before the one it replaces exits: the menu stays until the last one finishes.
  int holders_ = 0;
  std::vector<MissionTiming> missionResult_;
  bool dispMissionClearTime_ = false;
  DebugMenuWorking working_;
  std::unique_ptr<platform::Lifetime> built_;  // the button's frame listener, until finish
  platform::Lifetime lifetime_;  // the timers, for the controller's life
};

}  // namespace vostrel::dev
