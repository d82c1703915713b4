/*
 * Plays a list of cues on a unit in order, and implements a presenter that writes its calls down
 * as text instead of drawing them. presentAll shares the list with presentFrom, which starts cues
 * through present and resumes from the completion of each awaited one. present picks the presenter
 * method from the type the cue holds. In the recording presenter, calls with a completion mostly
 * go through record, which stores the line at once and leaves the completion to the scheduler; the
 * others only store a line, and two of them also return a handle.
 */
#include "battle/units/unit_presenter.hpp"

#include <cstdio>
#include <memory>
#include <utility>

namespace vostrel::battle {

namespace {

// The word setLook writes into its line. The return after the switch covers a value outside the
// enum.
std::string lookName(Look look) {
  switch (look) {
    case Look::Normal: return "normal";
    case Look::Hidden: return "hidden";
    case Look::Illusion: return "illusion";
    case Look::KnockedOut: return "knockedOut";
  }
  return "normal";
}

// Starts cues from index `at` until one must be awaited, then stops and lets that cue's completion
// carry on. With A not awaited, B awaited and C awaited, A and B start in the same call, C starts
// when B completes, and done runs when C completes. An empty list runs done at once, and so does
// the end of the list after a last cue that is not awaited, without waiting for that cue.
void presentFrom(UnitPresenter& presenter, int unitId, std::shared_ptr<const Cues> cues,
                 std::size_t at, Completion done) {
  while (at < cues->size()) {
    // The index moves on before the lambda below copies it, so the completion resumes at the
    // following cue and does not repeat this one.
    const Cue& cue = (*cues)[at++];
    if (cue.awaited) {
      // The completion holds its own share of the list, which keeps the cues alive between calls.
      // The presenter is held only by reference and must outlive the whole sequence. A presenter
      // that completes inside the call makes this recurse once per awaited cue.
      present(presenter, unitId, cue, [&presenter, unitId, cues, at, done] {
        presentFrom(presenter, unitId, cues, at, done);
      });
      // The completion now owns the rest of the list; going on here would start later cues too
      // early and run done twice.
      return;
    }
    // An empty completion is passed, so nothing comes back to this walk from a cue that is not
    // awaited.
    present(presenter, unitId, cue, {});
  }
  done();
}

}  // namespace

// Chooses the branch at compile time from the type held, so done is moved into exactly one call.
// The last branch takes whatever the others do not name, now PowerUpCue; a new cue type needs a
// branch of its own before it.
void present(UnitPresenter& presenter, int unitId, const Cue& cue, Completion done) {
  std::visit(
      [&](const auto& what) {
        using T = std::decay_t<decltype(what)>;
        if constexpr (std::is_same_v<T, TextCue>) {
          presenter.displayMessage(unitId, what, std::move(done));
        } else if constexpr (std::is_same_v<T, IconCue>) {
          presenter.displayIcon(unitId, what, std::move(done));
        } else if constexpr (std::is_same_v<T, SheetCue>) {
          presenter.addSheet(unitId, what, std::move(done));
        } else if constexpr (std::is_same_v<T, EffectCue>) {
          presenter.displayEffect(unitId, what, std::move(done));
        } else if constexpr (std::is_same_v<T, Look>) {
          presenter.setLook(unitId, what, std::move(done));
        } else {
          presenter.renderPowerUp(unitId, what, std::move(done));
        }
      },
      cue.what);
}

// Takes the list by value and moves it into shared storage, so the caller's copy may go away while
// cues are still playing.
void presentAll(UnitPresenter& presenter, int unitId, Cues cues, Completion done) {
  presentFrom(presenter, unitId, std::make_shared<const Cues>(std::move(cues)), 0,
              std::move(done));
}

// The line is stored when the call is made, while done is handed to the scheduler and not run
// here. In a sequence of awaited cues the next line therefore appears only after the scheduler has
// run the previous completion. No duration is passed on, so the times in the lines below are
// written down and not waited for.
void RecordingUnitPresenter::record(std::string line, Completion done) {
  calls.push_back(std::move(line));
  scheduler_.later([done = std::move(done)] { done(); });
}

void RecordingUnitPresenter::fadePathLine(int unitId, Completion done) {
  record("fadePathLine " + std::to_string(unitId), std::move(done));
}
// Writes "setActive 4" or "setIdle 4" for unit 4; there is no completion to schedule.
void RecordingUnitPresenter::setActive(int unitId, bool active) {
  calls.push_back(std::string(active ? "setActive " : "setIdle ") + std::to_string(unitId));
}
void RecordingUnitPresenter::showSpinner(const SpinnerPlace&) { calls.push_back("showSpinner"); }
void RecordingUnitPresenter::hideSpinner() { calls.push_back("hideSpinner"); }
void RecordingUnitPresenter::removeToken(int unitId, Completion done) {
  record("removeToken " + std::to_string(unitId), std::move(done));
}
// The text is written as it stands, so a message with line breaks is still one entry in calls.
void RecordingUnitPresenter::displayMessage(int unitId, const TextCue& text, Completion done) {
  record("displayMessage " + std::to_string(unitId) + " " + text.text + " " + text.color,
         std::move(done));
}
// The motion is left out: a rising icon and a breaking shield with the same icon and colour give
// the same line.
void RecordingUnitPresenter::displayIcon(int unitId, const IconCue& icon, Completion done) {
  record("displayIcon " + std::to_string(unitId) + " " + icon.icon + " " + icon.color,
         std::move(done));
}
// Only the sheet and its tint are written; loops, speed, scales, delay and hold leave no trace in
// the line.
void RecordingUnitPresenter::addSheet(int unitId, const SheetCue& sheet, Completion done) {
  record("addSheet " + std::to_string(unitId) + " " + sheet.sheet + " " + sheet.tint,
         std::move(done));
}
void RecordingUnitPresenter::displayEffect(int unitId, const EffectCue& effect, Completion done) {
  // A rotation is added only when it is not 0, and std::to_string gives it six decimals: 90
  // degrees ends the line with "90.000000".
  record("displayEffect " + std::to_string(unitId) + " " + std::to_string(effect.effect) + " " +
             effect.color + (effect.rotation != 0 ? " " + std::to_string(effect.rotation) : ""),
         std::move(done));
}
void RecordingUnitPresenter::setLook(int unitId, Look look, Completion done) {
  record("setLook " + std::to_string(unitId) + " " + lookName(look), std::move(done));
}
void RecordingUnitPresenter::renderPowerUp(int unitId, const PowerUpCue& beam, Completion done) {
  record("renderPowerUp " + std::to_string(unitId) + " " + beam.color, std::move(done));
}

void RecordingUnitPresenter::playSheet(int unitId, const SheetPlay& sheet, Completion done) {
  record("playSheet " + std::to_string(unitId) + " " + sheet.sheet + " " + sheet.color +
             (sheet.normalBlend ? " normal" : ""),
         std::move(done));
}
void RecordingUnitPresenter::screenFlash(const FlashCue& flash, Completion done) {
  // The sound is added only when one is named. The flash's delayMs is not written, so two flashes
  // that differ only in delay look alike.
  record("screenFlash " + std::to_string(flash.ms) + " " + flash.color +
             (flash.sound.empty() ? "" : " " + flash.sound),
         std::move(done));
}
void RecordingUnitPresenter::itemPopup(int itemId, Completion done) {
  record("itemPopup " + std::to_string(itemId), std::move(done));
}
void RecordingUnitPresenter::fadeInEffect(int effectId, int ms, Completion done) {
  record("fadeInEffect " + std::to_string(effectId) + " " + std::to_string(ms), std::move(done));
}
void RecordingUnitPresenter::bubbleText(int unitId, const std::string& text, Completion done) {
  record("bubbleText " + std::to_string(unitId) + " " + text, std::move(done));
}
void RecordingUnitPresenter::zoomIn(std::optional<Cell> cell, int ms, Completion done) {
  // Cell 3,4 over 300 ms gives "zoomIn 3,4 300"; without a cell a dash takes its place, "zoomIn -
  // 300".
  record("zoomIn " +
             (cell ? std::to_string(cell->x) + "," + std::to_string(cell->y) : std::string("-")) +
             " " + std::to_string(ms),
         std::move(done));
}
void RecordingUnitPresenter::lunge(int unitId, Cell toward, Completion done) {
  record("lunge " + std::to_string(unitId) + " " + std::to_string(toward.x) + "," +
             std::to_string(toward.y),
         std::move(done));
}
void RecordingUnitPresenter::fadeInOut(const std::string& color, int inMs, int outMs,
                                       Completion done) {
  record("fadeInOut " + color + " " + std::to_string(inMs) + " " + std::to_string(outMs),
         std::move(done));
}
void RecordingUnitPresenter::playSound(const std::string& cue, Completion done) {
  record("playSound " + cue, std::move(done));
}
void RecordingUnitPresenter::displayHeal(int unitId, int amount, Completion done) {
  record("displayHeal " + std::to_string(unitId) + " " + std::to_string(amount), std::move(done));
}
void RecordingUnitPresenter::displayDamage(int unitId, int amount, const std::string& color,
                                           Completion done) {
  record("displayDamage " + std::to_string(unitId) + " " + std::to_string(amount) + " " + color,
         std::move(done));
}
void RecordingUnitPresenter::displayCombo(int unitId, int count, const std::string& color,
                                          Completion done) {
  record("displayCombo " + std::to_string(unitId) + " " + std::to_string(count) + " " + color,
         std::move(done));
}
void RecordingUnitPresenter::pause(int ms, Completion done) {
  record("pause " + std::to_string(ms), std::move(done));
}
void RecordingUnitPresenter::putOnStage(int unitId, const std::vector<int>& others,
                                        Completion done) {
  std::string line = "putOnStage " + std::to_string(unitId);
  // The other units follow in the order given; with none the line ends after the first id.
  for (int id : others) line += " " + std::to_string(id);
  record(std::move(line), std::move(done));
}
void RecordingUnitPresenter::closeStage(int unitId, Completion done) {
  record("closeStage " + std::to_string(unitId), std::move(done));
}
void RecordingUnitPresenter::alert(const std::string& text, Completion done) {
  record("alert " + text, std::move(done));
}

void RecordingUnitPresenter::displayBanner(int unitId, const TextCue& text, Completion done) {
  record("displayBanner " + std::to_string(unitId) + " " + text.text + " " + text.color,
         std::move(done));
}
void RecordingUnitPresenter::playSkillEffect(int unitId, const SkillEffectCue& effect,
                                             Completion done) {
  record("playSkillEffect " + std::to_string(unitId) + " " + effect.sheet + " " + effect.color +
             " x" + std::to_string(effect.loops),
         std::move(done));
}
// Returns a handle at once, for the caller to pass to hopIcon, fadeOutIcon or dismissIcon. The
// handle ends the line as "#5", so later lines can be matched to this icon.
int RecordingUnitPresenter::showTurningIcon(int unitId, const std::string& icon,
                                            const std::string& tint, int turnMs) {
  // Icons and looping sounds draw from the same counter, so an icon and a sound channel do not
  // share a number: after icon 5 the next loop gets 6.
  const int handle = nextHandle_++;
  calls.push_back("showTurningIcon " + std::to_string(unitId) + " " + icon + " " + tint + " " +
                  std::to_string(turnMs) + " #" + std::to_string(handle));
  return handle;
}
void RecordingUnitPresenter::dismissIcon(int handle, Completion done) {
  record("dismissIcon #" + std::to_string(handle), std::move(done));
}
void RecordingUnitPresenter::hopIcon(int handle, int toId, int delayMs, Completion arrived) {
  // Icon 5 sent to unit 12 after 300 ms reads "hopIcon #5>12 +300": the handle first, then the
  // target, then the delay.
  record("hopIcon #" + std::to_string(handle) + ">" + std::to_string(toId) + " +" +
             std::to_string(delayMs),
         std::move(arrived));
}
void RecordingUnitPresenter::fadeOutIcon(int handle, int delayMs, int ms, Completion gone) {
  record("fadeOutIcon #" + std::to_string(handle) + " +" + std::to_string(delayMs) + " " +
             std::to_string(ms),
         std::move(gone));
}
void RecordingUnitPresenter::playBladeDance(int unitId, int hits, Completion done) {
  record("playBladeDance " + std::to_string(unitId) + " " + std::to_string(hits), std::move(done));
}
// The channel is returned directly, and stopSound writes the same number, which pairs a loop's
// start with its end.
int RecordingUnitPresenter::playLoop(const std::string& cue) {
  const int channel = nextHandle_++;
  calls.push_back("playLoop " + cue + " #" + std::to_string(channel));
  return channel;
}
void RecordingUnitPresenter::stopSound(int channel) {
  calls.push_back("stopSound #" + std::to_string(channel));
}

void RecordingUnitPresenter::displayProjectile(int fromId, int toId,
                                               const ProjectileCue& projectile, Completion done) {
  record("displayProjectile " + std::to_string(fromId) + ">" + std::to_string(toId) + " " +
             (projectile.image.empty() ? "light" : projectile.image) + " " + projectile.color,
         std::move(done));
}
void RecordingUnitPresenter::startInvertPostEffect(const std::vector<SpinningImageCue>& images,
                                                   Completion done) {
  std::string line = "startInvertPostEffect";
  // Only the image names are written, in list order; an empty list leaves the bare call name.
  for (const SpinningImageCue& image : images) line += " " + image.image;
  record(std::move(line), std::move(done));
}
void RecordingUnitPresenter::endPostEffect(int delayMs, Completion done) {
  record("endPostEffect " + std::to_string(delayMs), std::move(done));
}

void RecordingUnitPresenter::tintOutline(int unitId, const std::string& color) {
  calls.push_back("tintOutline " + std::to_string(unitId) + " " + color);
}
void RecordingUnitPresenter::restoreOutline(int unitId) {
  calls.push_back("restoreOutline " + std::to_string(unitId));
}

void RecordingUnitPresenter::growToken(int unitId, double factor, int delayMs, int ms,
                                       Completion done) {
  char grown[32];
  // The %g format drops trailing zeros, so 1.5 is written "x1.5" and 2 is written "x2", where
  // std::to_string would give "1.500000". Its six significant digits, even with sign and exponent,
  // fit well within the 32 characters.
  std::snprintf(grown, sizeof grown, "%g", factor);
  record("growToken " + std::to_string(unitId) + " x" + grown + " after " +
             std::to_string(delayMs) + " over " + std::to_string(ms),
         std::move(done));
}

// Unlike showTurningIcon this gives no handle; the arrival completion is the caller's only link to
// the icon.
void RecordingUnitPresenter::lobIcon(int fromId, int toId, const std::string& icon,
                                     Completion arrived) {
  record("lobIcon " + std::to_string(fromId) + ">" + std::to_string(toId) + " " + icon,
         std::move(arrived));
}

}  // namespace vostrel::battle
