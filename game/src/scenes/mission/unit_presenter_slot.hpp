/*
 * Forwards every presenter call through to(), which picks the target afresh each time, so swapping
 * the presenter takes effect with the very next call. Arguments and return values pass through
 * unchanged, and completions are moved on. The slot itself keeps no queue, no handles and no
 * record of unfinished work, so a change of presenter carries nothing over from the old one to the
 * new.
 */
#pragma once
// The unit presenter the battle's units and skills keep for the whole screen: it hands every
// call to the drawn presenter of the battle now on screen, or, between battles and before the
// board is drawn, to a null presenter that completes at once. The registry's skills hold their
// presenter from the start, while each battle draws on layers of its own.
#include <optional>
#include <string>
#include <vector>

#include "battle/units/unit_presenter.hpp"

namespace vostrel::scenes {

// Whoever holds a reference to this object never needs to learn that the battle changed. The price
// is that every method of the interface needs its own forwarding override here, and a new one has
// to go through to() as well, or it will miss the drawn presenter.
class UnitPresenterSlot final : public battle::UnitPresenter {
 public:
  // The presenter must outlive its time in the slot; nullptr empties the slot.
  void fill(battle::UnitPresenter* drawn) { drawn_ = drawn; }
  // Compares the pointer only. It is false before the first fill and after fill(nullptr), and true
  // does not prove that the presenter is still alive; that is up to whoever filled the slot.
  bool filled() const { return drawn_ != nullptr; }

  // The completion is moved along, so after the call the receiving presenter alone holds it and
  // decides when it runs. The slot never calls one itself, here or in the methods below.
  void fadePathLine(int unitId, Completion done) override { to().fadePathLine(unitId, std::move(done)); }
  // Takes no completion, so the caller has nothing to wait for and goes on as soon as the call
  // returns.
  void setActive(int unitId, bool active) override { to().setActive(unitId, active); }
  void removeToken(int unitId, Completion done) override { to().removeToken(unitId, std::move(done)); }
  void displayMessage(int unitId, const battle::TextCue& text, Completion done) override {
    to().displayMessage(unitId, text, std::move(done));
  }
  void displayIcon(int unitId, const battle::IconCue& icon, Completion done) override {
    to().displayIcon(unitId, icon, std::move(done));
  }
  void addSheet(int unitId, const battle::SheetCue& sheet, Completion done) override {
    to().addSheet(unitId, sheet, std::move(done));
  }
  void displayEffect(int unitId, const battle::EffectCue& effect, Completion done) override {
    to().displayEffect(unitId, effect, std::move(done));
  }
  void setLook(int unitId, battle::Look look, Completion done) override {
    to().setLook(unitId, look, std::move(done));
  }
  void renderPowerUp(int unitId, const battle::PowerUpCue& beam, Completion done) override {
    to().renderPowerUp(unitId, beam, std::move(done));
  }
  void playSheet(int unitId, const battle::SheetPlay& sheet, Completion done) override {
    to().playSheet(unitId, sheet, std::move(done));
  }
  void screenFlash(const battle::FlashCue& flash, Completion done) override {
    to().screenFlash(flash, std::move(done));
  }
  void itemPopup(int itemId, Completion done) override { to().itemPopup(itemId, std::move(done)); }
  void fadeInEffect(int effectId, int ms, Completion done) override {
    to().fadeInEffect(effectId, ms, std::move(done));
  }
  void bubbleText(int unitId, const std::string& text, Completion done) override {
    to().bubbleText(unitId, text, std::move(done));
  }
  // An empty cell is passed on as it is; what a zoom without a cell means is left to the
  // presenter.
  void zoomIn(std::optional<Cell> cell, int ms, Completion done) override {
    to().zoomIn(cell, ms, std::move(done));
  }
  void lunge(int unitId, Cell toward, Completion done) override {
    to().lunge(unitId, toward, std::move(done));
  }
  void fadeInOut(const std::string& color, int inMs, int outMs, Completion done) override {
    to().fadeInOut(color, inMs, outMs, std::move(done));
  }
  void playSound(const std::string& cue, Completion done) override { to().playSound(cue, std::move(done)); }
  void displayHeal(int unitId, int amount, Completion done) override {
    to().displayHeal(unitId, amount, std::move(done));
  }
  void displayDamage(int unitId, int amount, const std::string& color, Completion done) override {
    to().displayDamage(unitId, amount, color, std::move(done));
  }
  void displayCombo(int unitId, int count, const std::string& color, Completion done) override {
    to().displayCombo(unitId, count, color, std::move(done));
  }
  void pause(int ms, Completion done) override { to().pause(ms, std::move(done)); }
  // The list is passed by reference, so a presenter that needs it after returning has to take its
  // own copy.
  void putOnStage(int unitId, const std::vector<int>& others, Completion done) override {
    to().putOnStage(unitId, others, std::move(done));
  }
  void closeStage(int unitId, Completion done) override { to().closeStage(unitId, std::move(done)); }
  void alert(const std::string& text, Completion done) override { to().alert(text, std::move(done)); }
  // Showing and hiding are routed separately: hideSpinner goes to the presenter in the slot at
  // that time, which need not be the one that showed the spinner.
  void showSpinner(const battle::SpinnerPlace& place) override { to().showSpinner(place); }
  void hideSpinner() override { to().hideSpinner(); }
  void displayBanner(int unitId, const battle::TextCue& text, Completion done) override {
    to().displayBanner(unitId, text, std::move(done));
  }
  void playSkillEffect(int unitId, const battle::SkillEffectCue& effect, Completion done) override {
    to().playSkillEffect(unitId, effect, std::move(done));
  }
  int showTurningIcon(int unitId, const std::string& icon, const std::string& tint,
                      int turnMs) override {
    // The handle comes from the presenter in the slot now, or from the null one when the slot is
    // empty. It is handed back later through dismissIcon, hopIcon or fadeOutIcon, and it has
    // meaning only for the presenter that issued it.
    return to().showTurningIcon(unitId, icon, tint, turnMs);
  }
  void dismissIcon(int handle, Completion done) override { to().dismissIcon(handle, std::move(done)); }
  void hopIcon(int handle, int toId, int delayMs, Completion arrived) override {
    to().hopIcon(handle, toId, delayMs, std::move(arrived));
  }
  void fadeOutIcon(int handle, int delayMs, int ms, Completion gone) override {
    to().fadeOutIcon(handle, delayMs, ms, std::move(gone));
  }
  void playBladeDance(int unitId, int hits, Completion done) override {
    to().playBladeDance(unitId, hits, std::move(done));
  }
  // Works like the icon handles: the channel number is returned untranslated, and stopSound passes
  // it to whichever presenter is in the slot by then.
  int playLoop(const std::string& cue) override { return to().playLoop(cue); }
  void stopSound(int channel) override { to().stopSound(channel); }
  void displayProjectile(int fromId, int toId, const battle::ProjectileCue& projectile,
                         Completion done) override {
    to().displayProjectile(fromId, toId, projectile, std::move(done));
  }
  void startInvertPostEffect(const std::vector<battle::SpinningImageCue>& images,
                             Completion done) override {
    to().startInvertPostEffect(images, std::move(done));
  }
  void endPostEffect(int delayMs, Completion done) override { to().endPostEffect(delayMs, std::move(done)); }
  void tintOutline(int unitId, const std::string& color) override { to().tintOutline(unitId, color); }
  void restoreOutline(int unitId) override { to().restoreOutline(unitId); }
  void growToken(int unitId, double factor, int delayMs, int ms, Completion done) override {
    to().growToken(unitId, factor, delayMs, ms, std::move(done));
  }
  void lobIcon(int fromId, int toId, const std::string& icon, Completion arrived) override {
    to().lobIcon(fromId, toId, icon, std::move(arrived));
  }

 private:
  // Always yields a usable target, so no forwarding method needs a null test. If presenter A took
  // a fade and the slot is then emptied, A still holds that fade's completion, while the next call
  // goes to null_.
  battle::UnitPresenter& to() { return drawn_ ? *drawn_ : null_; }
  // Borrowed, never deleted here. The owner has to empty or refill the slot before destroying the
  // presenter, as the next call would otherwise go through a dangling pointer.
  battle::UnitPresenter* drawn_ = nullptr;
  // Held by value, so the fallback lives exactly as long as the slot and is there before the first
  // fill.
  battle::NullUnitPresenter null_;
};

}  // namespace vostrel::scenes
