#pragma once
// The mini-game's field as creation builds it, and what play changes on it: the backdrop, the
// finger path's layer, the rays and clock bars, the clock, the skill list with each row's combo
// icons, the Intoxicate line; then the layers the entry and play fill, in drawing order. During
// play it runs the clock's look and lights the skill rows as the trackers report.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "overlays/battle/minigame/skill_combo_tracker.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"
#include "platform/timer.hpp"

namespace vostrel::overlays {

class MinigameOverlay;

// One row of the skill list; a locked row (rank 0 or below) is drawn nothing but keeps its slot.
struct FieldSkillRow {
  platform::Ref<platform::Group> group{};  // null: no row drawn
  platform::Ref<platform::Text> name{};
  platform::Ref<platform::Image> icon{};                 // the yellow (or grey) skill icon
  std::vector<platform::Ref<platform::Image>> combo{};  // the kind icons, in combo order
  bool usable = false;
};

class FieldLook {
 public:
  explicit FieldLook(MinigameOverlay& overlay) : overlay_(overlay) {}

  // Creation steps 2 to 6, in the overlay's view.
  void build();

  // The layers, bottom to top: the finger path (additive, under the rays), then above the skill
  // list the blades, the spheres, the marks (order strip, "+" scores, the one-shot effects) and
  // the intro. Valid from build() to exit.
  platform::Group& pathLayer() const { return *pathLayer_; }
  platform::Group& bladeLayer() const { return *bladeLayer_; }
  platform::Group& sphereLayer() const { return *sphereLayer_; }
  platform::Group& markLayer() const { return *markLayer_; }
  platform::Group& introLayer() const { return *introLayer_; }

  // Play has started: the three bright rays turn from white to red over `maxTimeMs` (also in
  // no-clock mode).
  void startRays(double maxTimeMs);
  // After a frame of play with the clock running: the bars' width, the two texts, orange and
  // 1.1 at 2 s or less, red and 1.2 at 1 s or less.
  void showClock(double timeMs, double maxTimeMs);
  // One tracker's change on its row: icons lit, popped or put out, the name's pop; an
  // activation's highlight, white flash and bubble.
  void showProgress(const TrackerProgress& progress);

  // --- the end of play
  // The clock digits and the two clock bars turn grey and stay so; the rays stop reddening.
  void fadeTime();
  // The rows of `slots` (skills not activated) dim to 0.3.
  void dimRows(const std::vector<std::size_t>& slots);
  // The skill list comes to the front of the overlay's view.
  void raiseSkillList();

  // --- what tests and the end of play read
  const std::vector<FieldSkillRow>& skillRows() const { return rows_; }
  platform::Text* amnesiaLine() const { return amnesia_.get(); }
  platform::Text* intoxicateLine() const { return intoxicate_.get(); }
  platform::Text* clockSeconds() const { return seconds_.get(); }  // null in no-clock mode
  platform::Text* clockFraction() const { return fraction_.get(); }
  // The top and middle bands' bright rays, whose width is the time left.
  const std::vector<platform::Ref<platform::DisplayObject>>& clockBars() const { return bars_; }
  // The three bright rays that turn red over the play.
  const std::vector<platform::Ref<platform::DisplayObject>>& brightRays() const { return bright_; }
  // The newest activation's bubble while it shows; null before and once it has gone.
  platform::Group* activationBubble() const { return bubble_.get(); }

 private:
  void buildBackdrop();
  void buildRays();
  void buildClock();
  void buildSkillList();
  void addSkillRow(std::size_t slot, std::size_t drawn, const ComboSkill& skill);
  void buildIntoxicateLine();
  // A kind icon lit: full alpha, popping from scale 3.
  void lightIcon(platform::Image& icon, double popMs);
  void showActivation(const FieldSkillRow& row, const std::string& name);
  double screenTop() const;

  MinigameOverlay& overlay_;
  platform::Ref<platform::Group> pathLayer_, bladeLayer_, sphereLayer_, markLayer_, introLayer_;
  std::vector<FieldSkillRow> rows_;
  platform::Ref<platform::Text> amnesia_, intoxicate_, seconds_, fraction_;
  std::vector<platform::Ref<platform::DisplayObject>> bars_, bright_;
  platform::Ref<platform::Group> bubble_;
  int clockStage_ = 0;  // 0 yellow, 1 orange, 2 red, 3 grey (play is over)
  std::vector<platform::TimerHandle> barsReddening_;  // the clock bars' change toward red
};

}  // namespace vostrel::overlays
