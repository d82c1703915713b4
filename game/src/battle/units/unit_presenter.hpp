#pragma once
// What the headless unit asks of its display. Every call takes a completion, called exactly
// once when the display is done; the null presenter calls it at once.
#include <optional>
#include <string>
#include <vector>

#include "battle/units/skill_cues.hpp"
#include "battle/units/status_cues.hpp"
#include "core/grid_geometry.hpp"
#include "util/completion.hpp"
#include "util/scheduler.hpp"

namespace vostrel::battle {

// Where the spinner of a thinking unit stands: its scale, and its centre's distance from the
// visible screen's right and bottom edges.
struct SpinnerPlace {
  double scale = 0.5;
  int fromRight = 50;
  int fromBottom = 35;
};

class UnitPresenter {
 public:
  virtual ~UnitPresenter() = default;
  // Fades out the unit's drawn path line and removes it.
  virtual void fadePathLine(int unitId, Completion done) = 0;
  // The acting unit: its outline in its side's colour, its light raised and its cell's marker
  // lit; idle again, all of that back and its path line faded. Takes effect at once.
  virtual void setActive(int unitId, bool active) = 0;
  // Takes the unit's token out of the display.
  virtual void removeToken(int unitId, Completion done) = 0;

  // Status looks and effects over the unit's token.
  virtual void displayMessage(int unitId, const TextCue& text, Completion done) = 0;
  virtual void displayIcon(int unitId, const IconCue& icon, Completion done) = 0;
  virtual void addSheet(int unitId, const SheetCue& sheet, Completion done) = 0;
  virtual void displayEffect(int unitId, const EffectCue& effect, Completion done) = 0;
  virtual void setLook(int unitId, Look look, Completion done) = 0;
  virtual void renderPowerUp(int unitId, const PowerUpCue& beam, Completion done) = 0;

  // A sprite sheet of the effects library played once on the unit (the blasts among them).
  virtual void playSheet(int unitId, const SheetPlay& sheet, Completion done) = 0;
  // A full-screen flash, with its sound.
  virtual void screenFlash(const FlashCue& flash, Completion done) = 0;
  // The item pop-up showing that item's image.
  virtual void itemPopup(int itemId, Completion done) = 0;
  // A board effect fading in from transparent to opaque.
  virtual void fadeInEffect(int effectId, int ms, Completion done) = 0;
  // A bubble text over the unit; done when it has gone.
  virtual void bubbleText(int unitId, const std::string& text, Completion done) = 0;

  // The damage resolution's and the skill pipeline's looks.
  // Zooms the battle view onto the cell over `ms` (a zoom still running completes first);
  // without a cell, done at once.
  virtual void zoomIn(std::optional<Cell> cell, int ms, Completion done) = 0;
  // The token moves half-way toward the cell's centre and back.
  virtual void lunge(int unitId, Cell toward, Completion done) = 0;
  // A full-screen flash fading in over `inMs` and out over `outMs`.
  virtual void fadeInOut(const std::string& color, int inMs, int outMs, Completion done) = 0;
  virtual void playSound(const std::string& cue, Completion done) = 0;
  virtual void displayHeal(int unitId, int amount, Completion done) = 0;
  virtual void displayDamage(int unitId, int amount, const std::string& color,
                             Completion done) = 0;
  // "Combo " and the count over the unit.
  virtual void displayCombo(int unitId, int count, const std::string& color, Completion done) = 0;
  // A pause of the presentation's pace.
  virtual void pause(int ms, Completion done) = 0;
  // Puts the unit on stage with the others (token ids); closeStage completes whether or not
  // a stage was open.
  virtual void putOnStage(int unitId, const std::vector<int>& others, Completion done) = 0;
  virtual void closeStage(int unitId, Completion done) = 0;
  // A developer alert.
  virtual void alert(const std::string& text, Completion done) = 0;
  // The toolkit's spinner, which also shields the screen from touches, while a unit's AI
  // thinks; hiding it with none shown does nothing.
  virtual void showSpinner(const SpinnerPlace& place) = 0;
  virtual void hideSpinner() = 0;

  // The attack skills' looks.
  // The skill's banner: a large message over the acting unit.
  virtual void displayBanner(int unitId, const TextCue& text, Completion done) = 0;
  virtual void playSkillEffect(int unitId, const SkillEffectCue& effect, Completion done) = 0;
  // An icon over the unit, tinted, turning a full circle every `turnMs` until it is dismissed;
  // returns its handle.
  virtual int showTurningIcon(int unitId, const std::string& icon, const std::string& tint,
                              int turnMs) = 0;
  // Shrinks the icon to half, fades it out over 500 ms and removes it.
  virtual void dismissIcon(int handle, Completion done) = 0;
  // The turning icon flies on from where it is to the unit, a few points off its centre
  // (500 ms, in-out cubic), starting `delayMs` from now; `arrived` on landing, also when the
  // icon or the unit is gone.
  virtual void hopIcon(int handle, int toId, int delayMs, Completion arrived) = 0;
  // The turning icon fades out over `ms`, starting `delayMs` from now, and is removed; `gone`
  // then, also when it was gone already.
  virtual void fadeOutIcon(int handle, int delayMs, int ms, Completion gone) = 0;
  // The blade that dances over the unit for `hits` rounds, spins off and fades; done when
  // it has gone.
  virtual void playBladeDance(int unitId, int hits, Completion done) = 0;
  // A sound cue repeated until stopped; returns its channel.
  virtual int playLoop(const std::string& cue) = 0;
  virtual void stopSound(int channel) = 0;
  // Done when the projectile arrives.
  virtual void displayProjectile(int fromId, int toId, const ProjectileCue& projectile,
                                 Completion done) = 0;
  // Inverts the battle view's colours, gives every token its full alpha back and lays the
  // images over it; done once the images have faded in. It runs until endPostEffect.
  virtual void startInvertPostEffect(const std::vector<SpinningImageCue>& images,
                                     Completion done) = 0;
  // Ends the post effect `delayMs` from now; done then, also when none runs.
  virtual void endPostEffect(int delayMs, Completion done) = 0;
  // Tints the token's outline with the palette colour, keeping the alpha of its own colour;
  // restoreOutline gives the outline its own colour back. Both take effect at once.
  virtual void tintOutline(int unitId, const std::string& color) = 0;
  virtual void restoreOutline(int unitId) = 0;

  // The monster skills' looks.
  // Grows the token, its scale with it, by `factor` over `ms` after `delayMs` (out-circ).
  virtual void growToken(int unitId, double factor, int delayMs, int ms, Completion done) = 0;
  // Pops the icon over one unit at half size, spinning a turn a second, and lobs it in 500 ms
  // at the other, a few points off; there it fades out over 1000 ms. Done on arrival.
  virtual void lobIcon(int fromId, int toId, const std::string& icon, Completion arrived) = 0;
};

// Shows one cue through the call of its kind.
void present(UnitPresenter& presenter, int unitId, const Cue& cue, Completion done);
// Shows the cues in order; an awaited cue holds the next until it is done. Then `done`.
void presentAll(UnitPresenter& presenter, int unitId, Cues cues, Completion done);

class NullUnitPresenter : public UnitPresenter {
 public:
  void fadePathLine(int, Completion done) override { done(); }
  void setActive(int, bool) override {}
  void removeToken(int, Completion done) override { done(); }
  void displayMessage(int, const TextCue&, Completion done) override { done(); }
  void displayIcon(int, const IconCue&, Completion done) override { done(); }
  void addSheet(int, const SheetCue&, Completion done) override { done(); }
  void displayEffect(int, const EffectCue&, Completion done) override { done(); }
  void setLook(int, Look, Completion done) override { done(); }
  void renderPowerUp(int, const PowerUpCue&, Completion done) override { done(); }
  void playSheet(int, const SheetPlay&, Completion done) override { done(); }
  void screenFlash(const FlashCue&, Completion done) override { done(); }
  void itemPopup(int, Completion done) override { done(); }
  void fadeInEffect(int, int, Completion done) override { done(); }
  void bubbleText(int, const std::string&, Completion done) override { done(); }
  void zoomIn(std::optional<Cell>, int, Completion done) override { done(); }
  void lunge(int, Cell, Completion done) override { done(); }
  void fadeInOut(const std::string&, int, int, Completion done) override { done(); }
  void playSound(const std::string&, Completion done) override { done(); }
  void displayHeal(int, int, Completion done) override { done(); }
  void displayDamage(int, int, const std::string&, Completion done) override { done(); }
  void displayCombo(int, int, const std::string&, Completion done) override { done(); }
  void pause(int, Completion done) override { done(); }
  void putOnStage(int, const std::vector<int>&, Completion done) override { done(); }
  void closeStage(int, Completion done) override { done(); }
  void alert(const std::string&, Completion done) override { done(); }
  void showSpinner(const SpinnerPlace&) override {}
  void hideSpinner() override {}
  void displayBanner(int, const TextCue&, Completion done) override { done(); }
  void playSkillEffect(int, const SkillEffectCue&, Completion done) override { done(); }
  int showTurningIcon(int, const std::string&, const std::string&, int) override { return 0; }
  void dismissIcon(int, Completion done) override { done(); }
  void hopIcon(int, int, int, Completion arrived) override { arrived(); }
  void fadeOutIcon(int, int, int, Completion gone) override { gone(); }
  void playBladeDance(int, int, Completion done) override { done(); }
  int playLoop(const std::string&) override { return 0; }
  void stopSound(int) override {}
  void displayProjectile(int, int, const ProjectileCue&, Completion done) override { done(); }
  void startInvertPostEffect(const std::vector<SpinningImageCue>&, Completion done) override {
    done();
  }
  void endPostEffect(int, Completion done) override { done(); }
  void tintOutline(int, const std::string&) override {}
  void restoreOutline(int) override {}
  void growToken(int, double, int, int, Completion done) override { done(); }
  void lobIcon(int, int, const std::string&, Completion arrived) override { arrived(); }
};

// Keeps every call as a line ("fadePathLine 3", "displayMessage 3 Sleep purpleDark") and
// completes it on the scheduler's next tick, as a drawn display would some frames later.
class RecordingUnitPresenter : public UnitPresenter {
 public:
  explicit RecordingUnitPresenter(Scheduler& scheduler) : scheduler_(scheduler) {}

  void fadePathLine(int unitId, Completion done) override;
  void setActive(int unitId, bool active) override;
  void removeToken(int unitId, Completion done) override;
  void displayMessage(int unitId, const TextCue& text, Completion done) override;
  void displayIcon(int unitId, const IconCue& icon, Completion done) override;
  void addSheet(int unitId, const SheetCue& sheet, Completion done) override;
  void displayEffect(int unitId, const EffectCue& effect, Completion done) override;
  void setLook(int unitId, Look look, Completion done) override;
  void renderPowerUp(int unitId, const PowerUpCue& beam, Completion done) override;
  void playSheet(int unitId, const SheetPlay& sheet, Completion done) override;
  void screenFlash(const FlashCue& flash, Completion done) override;
  void itemPopup(int itemId, Completion done) override;
  void fadeInEffect(int effectId, int ms, Completion done) override;
  void bubbleText(int unitId, const std::string& text, Completion done) override;
  void zoomIn(std::optional<Cell> cell, int ms, Completion done) override;
  void lunge(int unitId, Cell toward, Completion done) override;
  void fadeInOut(const std::string& color, int inMs, int outMs, Completion done) override;
  void playSound(const std::string& cue, Completion done) override;
  void displayHeal(int unitId, int amount, Completion done) override;
  void displayDamage(int unitId, int amount, const std::string& color, Completion done) override;
  void displayCombo(int unitId, int count, const std::string& color, Completion done) override;
  void pause(int ms, Completion done) override;
  void putOnStage(int unitId, const std::vector<int>& others, Completion done) override;
  void closeStage(int unitId, Completion done) override;
  void alert(const std::string& text, Completion done) override;
  void showSpinner(const SpinnerPlace& place) override;
  void hideSpinner() override;
  void displayBanner(int unitId, const TextCue& text, Completion done) override;
  void playSkillEffect(int unitId, const SkillEffectCue& effect, Completion done) override;
  int showTurningIcon(int unitId, const std::string& icon, const std::string& tint,
                      int turnMs) override;
  void dismissIcon(int handle, Completion done) override;
  void hopIcon(int handle, int toId, int delayMs, Completion arrived) override;
  void fadeOutIcon(int handle, int delayMs, int ms, Completion gone) override;
  void playBladeDance(int unitId, int hits, Completion done) override;
  int playLoop(const std::string& cue) override;
  void stopSound(int channel) override;
  void displayProjectile(int fromId, int toId, const ProjectileCue& projectile,
                         Completion done) override;
  void startInvertPostEffect(const std::vector<SpinningImageCue>& images,
                             Completion done) override;
  void endPostEffect(int delayMs, Completion done) override;
  void tintOutline(int unitId, const std::string& color) override;
  void restoreOutline(int unitId) override;
  void growToken(int unitId, double factor, int delayMs, int ms, Completion done) override;
  void lobIcon(int fromId, int toId, const std::string& icon, Completion arrived) override;

  std::vector<std::string> calls;

 private:
  void record(std::string line, Completion done);
  Scheduler& scheduler_;
  int nextHandle_ = 1;
};

}  // namespace vostrel::battle
