#pragma once
// The side menu's rules: the look button switching between the close view and the whole
// field, the column of buttons shown with the field (eye, settings, exit, developer result)
// that acts only once fully faded in, the touch mark the order strip's shield reads, the
// mission-type icon and the wave counter. The view draws and fades; the scene does the rest.
#include <string>
#include <utility>
#include <vector>

#include "platform/json.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

enum class MenuButton { Look, Eye, Settings, Exit, Developer, MissionType };

// The wave counter's text: the wave, a slash and the total (the first objective's `waves`
// when set, else the number of the mission's waves).
std::string waveCounterText(int wave, const platform::Json& objectives, int waveLast);
// The picture of the mission-type icon in the portrait class: 2 rush, 1 survival, 0 else.
int missionTypePicture(const platform::Json& objectives);

class SideMenuView {
 public:
  virtual ~SideMenuView() = default;
  // The column fades in over kFadeMs from the look button down to its places, lit, with the
  // exit greyed when quitting is not allowed; `shown` runs when it is fully shown. Each
  // completion runs once: at the end of its fade, or at once when the other fade replaces it.
  virtual void fadeColumnIn(bool exitLit, Completion shown) = 0;
  virtual void fadeColumnOut(Completion hidden) = 0;
  // The look icon: yellow while the field is shown, purple otherwise.
  virtual void setLookFocusing(bool focusing) = 0;
  virtual void wiggle() = 0;
  virtual void stopWiggle() = 0;
  virtual void setWaveCounter(const std::string& text, bool visible) = 0;
};

// What the menu asks of the battle scene.
class SideMenuHost {
 public:
  virtual ~SideMenuHost() = default;
  // The camera: the whole field, or the close view on the acting unit (when there is one).
  virtual void cameraZoomOut() = 0;
  virtual void cameraZoomInOnCurrent() = 0;
  virtual void unfadeTokens() = 0;
  virtual void switchFadeTokens() = 0;
  virtual void restartZoomTimer() = 0;
  // An inspection opened from the order strip: whether one is open, hiding the status panel,
  // and closing it once the panel has slid out.
  virtual bool isInspecting() const = 0;
  virtual void hideStatus(Completion slidOut) = 0;
  virtual void closeInspection() = 0;
  virtual bool canQuit() const = 0;
  virtual void retireMission() = 0;
  // The overlay "settingsTop" in its battle form.
  virtual void openSettings() = 0;
  virtual void renderMissionInfo(Completion closed) = 0;
  virtual bool isDeveloperBuild() const = 0;
  // Asks `question` with `choices`; the pick counts from 1.
  virtual void select(const std::string& question, const std::vector<std::string>& choices,
                      BasicCompletion<int> picked) = 0;
  virtual void forceResult(bool complete) = 0;
  // Ends the waiting hero's turn with a skip; nothing when no hero waits for its command.
  virtual void skipWaitingHero() = 0;
  virtual int wave() const = 0;
  virtual int waveLast() const = 0;
  virtual const platform::Json& objectives() const = 0;
  virtual bool isPvP() const = 0;
};

class SideMenu {
 public:
  static constexpr double kFadeMs = 300;
  static constexpr const char* kForceQuestion = "complete mission?";

  SideMenu(SideMenuView& view, SideMenuHost& host) : view_(view), host_(host) {}
  SideMenu(const SideMenu&) = delete;
  SideMenu& operator=(const SideMenu&) = delete;

  void touch(MenuButton button);

  bool isFocusing() const { return focusing_; }
  // Whether the column is fully shown, so its buttons act.
  bool isColumnShown() const { return columnShown_; }
  // The wave counter from the scene's current wave.
  void updateMenu();
  void zoomOut();
  void zoomIn();
  void wiggle() { view_.wiggle(); }
  void stopWiggle() { view_.stopWiggle(); }
  // The touch mark a button left; reading clears it.
  bool isInstanceShield() { return std::exchange(touchMark_, false); }

 private:
  // Hides the status panel and closes an open inspection once it has slid out; then `next`.
  void closeInspection(Completion next = {});
  void askForcedResult();

  SideMenuView& view_;
  SideMenuHost& host_;
  bool focusing_ = false;
  bool columnShown_ = false;
  unsigned fade_ = 0;  // counts fades, so only the latest can mark the column shown
  bool touchMark_ = false;
};

}  // namespace vostrel::battle
