/*
 * Builds the debug menu for its first holder and takes it down with the last. start puts the
 * button on the stage and lets the menu builders fill list_, a flat list in which each entry names
 * its parent level; getMenuList and findEntry pick a level out of it by that key. The button opens
 * the overlay through game_, which is set only between start and the last finish. Mission timings
 * and switch changes go through the same object.
 */
#include "dev/debug_menu/debug_menu_ctrl.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "dev/debug_menu/menu_builders.hpp"
#include "dev/debug_menu/typed_value.hpp"
#include "nav/overlay_params.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/log.hpp"

namespace vostrel::dev {
namespace {

constexpr double kMsPerSecond = 1000;

}  // namespace

DebugMenu::DebugMenu(DebugMenuUses uses) : uses_(std::move(uses)) {}

DebugMenu::~DebugMenu() {
  // Dropping the count to 0 first makes finish tear down however many holders are left.
  holders_ = 0;
  finish();
}

double DebugMenu::now() const { return uses_.runtime.now() / kMsPerSecond; }

void DebugMenu::start(Game& game) {
  // Counted even when the menu is already built, so two starts need two calls of finish. The game
  // of the first start stays in use; a later holder's is ignored.
  ++holders_;
  if (initialized_) return;
  game_ = &game;
  // A fresh lifetime for each build ties the frame listener to this button, and finish ends it by
  // resetting built_.
  built_ = std::make_unique<platform::Lifetime>();
  buildButton();
  list_.clear();
  resetWorking(game);
  setRootMenu(*this);
  setAchievementMenu(*this);
  setEnviromentMenu(*this);
  setStartMissionMenu(*this);
  setCharacterMenu(*this);
  setMissionResult(*this);
  setNotificationMenu(*this);
  setSystemMenu(*this);
  setChallengeMenu(*this);
  setCommonInputFieldMenu(*this);
  initialized_ = true;
}

void DebugMenu::finish() {
  // The count stops at 0, so an extra call cannot cancel out a later start.
  if (holders_ > 0) --holders_;
  if (holders_ > 0) return;
  buttonTouch_.removeTouchListener();
  if (platform::Group* shown = button_.get()) shown->removeSelf();
  button_ = {};
  built_.reset();
  list_.clear();
  game_ = nullptr;
  initialized_ = false;
}

void DebugMenu::buildButton() {
  const platform::Bounds screen = uses_.runtime.screenBounds();
  auto& button = uses_.runtime.stage().add<platform::Group>();
  // The group's position is the disc's centre, so adding the radius leaves kButtonLeft as the gap
  // between the screen's edge and the disc.
  button.x = screen.xMin + kButtonLeft + kButtonRadius;
  button.y = screen.yMax - kButtonBottom - kButtonRadius;
  auto& disc = button.add<platform::Circle>(kButtonRadius);
  disc.setFillColor(hexColor(colors::black, kButtonAlpha));
  auto& letter = button.add<platform::Text>(platform::TextOptions{
      .text = kButtonText, .font = std::string(fonts().text), .fontSize = kButtonTextSize});
  letter.setFillColor(hexColor(colors::green));
  button_ = button;
  buttonTouch_ = uses_.ui.touchable(
      button, {.onClick = [this](const platform::TouchEvent&) -> ui::TouchAnswer {
        // Reads game_ at the time of the click rather than capturing the game, as finish sets it
        // to null.
        if (game_) game_->showOverlay(std::string(kDebugMenuName),
                                      makeOverlayParams(platform::Json{{"parent", nullptr}}));
        return true;
      }});
  // It stands on the stage over whatever scene comes in.
  uses_.runtime.events().frame.add(
      [this](const platform::FrameEvent&) {
        if (platform::Group* shown = button_.get()) shown->toFront();
      },
      built_->watch());
}

void DebugMenu::resetWorking(Game& game) {
  working_ = DebugMenuWorking{};
  working_.devTimeInfo = game.getTimeAsTable();
  const DevSwitches& current = switches();
  // Only a list is taken over; a switch that is on with another kind of value leaves the fresh
  // defaults, and teamStored stays unset.
  if (current.on("devTeam") && current["devTeam"].is_array()) {
    working_.devTeam = current["devTeam"];
    working_.teamStored = true;
  }
  if (current.on("devTeamSkillLevel") && current["devTeamSkillLevel"].is_array()) {
    working_.devTeamSkillLevel = current["devTeamSkillLevel"];
  }
}

void DebugMenu::addMenu(LevelKey parent, std::string text, LevelKey child,
                        DebugMenuEntryOptions options) {
  list_.push_back(DebugMenuEntry{.parent = std::move(parent),
                                 .text1 = std::move(text),
                                 .options = std::move(options),
                                 .child = std::move(child)});
}

// Gives copies in the order they were added, so the order of the builders' calls is the order
// within a level.
std::vector<DebugMenuEntry> DebugMenu::getMenuList(const LevelKey& parent) const {
  std::vector<DebugMenuEntry> level;
  for (const DebugMenuEntry& entry : list_) {
    if (entry.parent == parent) level.push_back(entry);
  }
  return level;
}

// The first match wins when a label repeats within a level. The pointer leads into list_ and must
// not be kept past a finish that clears it.
const DebugMenuEntry* DebugMenu::findEntry(const LevelKey& parent, const std::string& label) const {
  for (const DebugMenuEntry& entry : list_) {
    if (entry.parent == parent && entry.text1 == label) return &entry;
  }
  return nullptr;
}

void DebugMenu::sendMissionStart(const std::string& sid) {
  missionResult_.push_back(MissionTiming{.sid = sid, .startTime = now()});
}

double DebugMenu::sendMissionEnd(const std::string& sid) {
  // Only the latest start can be ended: after starts of "a" and then "b", ending "a" gives 0 and
  // leaves its end time unset.
  if (missionResult_.empty() || missionResult_.back().sid != sid) return 0;
  MissionTiming& last = missionResult_.back();
  last.endTime = now();
  // In seconds, as now() converts from milliseconds: a start at 10 and an end at 25 give 15.
  return *last.endTime - last.startTime;
}

void DebugMenu::setSwitch(std::string_view name, platform::Json value) {
  // `with` yields the switches with this one changed, and the whole set is handed over.
  uses_.replaceSwitches(switches().with(name, std::move(value)));
}

void DebugMenu::warnIgnored(const std::string& label, const platform::Json& typed) {
  platform::print("WARN", "debugMenu", label + ": not a value it takes, nothing changed: " +
                                           typed.dump());
}

void DebugMenu::later(double ms, std::function<void()> action) {
  uses_.runtime.timers().start(
      ms, [action = std::move(action)](const platform::TimerEvent&) { action(); }, 1,
      lifetime_.watch());
}

}  // namespace vostrel::dev
