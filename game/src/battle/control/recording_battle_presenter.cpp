/*
 * Turns every presentation call into a line of text in `calls` and decides when its completion
 * runs. Plain calls go through record(), which files the line and hands the completion to
 * complete() under the line's first word; that word is also what hold(), release(), heldCount()
 * and callsOf() match. Calls with a duration push their line themselves and use timed(), which
 * waits on the timers and, for camera moves, leaves a tween that can be cancelled. Both routes
 * watch `lifetime_`, so a completion still waiting when the presenter is destroyed is dropped.
 */
#include "battle/control/recording_battle_presenter.hpp"

#include <iomanip>
#include <sstream>
#include <utility>

namespace vostrel::battle {
namespace {

// Default stream formatting keeps the lines short: 1.2 stays "1.2" and -50.0 becomes "-50", where
// std::to_string would give "1.200000". It keeps six significant digits, so 1234567 reads
// "1.23457e+06".
std::string number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Six digits with leading zeros, so 0xff reads "0000ff".
std::string hex(std::uint32_t rgb) {
  std::ostringstream out;
  out << std::hex << std::setw(6) << std::setfill('0') << rgb;
  return out.str();
}

// A line without a space is its own first word: find() returns npos and substr() then takes the
// whole line.
std::string firstWord(const std::string& line) { return line.substr(0, line.find(' ')); }

}  // namespace

// The key is the word in the line, not the method's name: slideToken() is held as "slide",
// topSecretStamp() as "topSecret", fallIntoHole() as "fall".
void RecordingBattlePresenter::record(const std::string& line, Completion done) {
  calls.push_back(line);
  complete(firstWord(line), std::move(done));
}

void RecordingBattlePresenter::complete(const std::string& call, Completion done) {
  // Calls that nobody waits for pass an empty completion; they leave a line but nothing to hold or
  // schedule.
  if (!done) return;
  if (held_.contains(call)) {
    kept_[call].push_back(std::move(done));
    return;
  }
  // Deferring to the scheduler means the caller has returned before its completion runs, so a
  // chain of calls doesn't nest on one stack. `alive` is checked when the task runs, not when it
  // is queued.
  scheduler_.later([alive = lifetime_.watch(), done = std::move(done)] {
    if (alive.alive()) done();
  });
}

void RecordingBattlePresenter::release(const std::string& call) {
  // The hold has to end first, or complete() below would put each completion straight back into
  // `kept_`.
  held_.erase(call);
  auto it = kept_.find(call);
  if (it == kept_.end()) return;
  // The list is moved out and its entry erased before anything is passed on, so heldCount() is 0
  // as soon as release() returns, although the completions run later, in the order they were kept.
  std::vector<Completion> waiting = std::move(it->second);
  kept_.erase(it);
  for (Completion& done : waiting) complete(call, std::move(done));
}

std::size_t RecordingBattlePresenter::heldCount(const std::string& call) const {
  const auto it = kept_.find(call);
  return it == kept_.end() ? 0 : it->second.size();
}

std::vector<std::string> RecordingBattlePresenter::callsOf(const std::string& call) const {
  std::vector<std::string> out;
  for (const std::string& line : calls) {
    // The whole first word must match: "helpLine" doesn't find "helpLineOut" lines, while "bubble"
    // finds those of both bubbleText() and talkBubble().
    if (firstWord(line) == call) out.push_back(line);
  }
  return out;
}

// Runs `done` after `ms` on the timers. Holds are not looked at here, and `done` is called without
// a check for an empty one, so callers must pass a real completion.
void RecordingBattlePresenter::timed(int ms, Completion done, bool shake, bool camera) {
  auto handle = timers_.start(
      ms, [done = std::move(done)](const platform::TimerEvent&) { done(); }, 1,
      lifetime_.watch());
  // The two flags decide which cancel reaches the timer: `camera` for cancelCameraTweens(),
  // `shake` for cancelShakeTween(). With both false, as for fades and sparks, neither does.
  tweens_.push_back(Tween{handle, shake, camera});
}

void RecordingBattlePresenter::setViewShown(bool shown) {
  calls.push_back(std::string("view ") + (shown ? "shown" : "hidden"));
}
void RecordingBattlePresenter::setCoverShown(bool shown) {
  calls.push_back(std::string("cover ") + (shown ? "shown" : "removed"));
}
void RecordingBattlePresenter::setBackgroundColor(std::uint32_t rgb) {
  calls.push_back("background " + hex(rgb));
}
void RecordingBattlePresenter::setShieldCatching(bool catching) {
  calls.push_back(std::string("shield ") + (catching ? "catching" : "passing"));
}
void RecordingBattlePresenter::setPinchEnabled(bool enabled) {
  calls.push_back(std::string("pinch ") + (enabled ? "on" : "off"));
}
// The fade times appear only in the line: flash(0xffffff, 100, 200) gives "flash ffffff 100 200"
// and completes like any plain call, without waiting 300 ms.
void RecordingBattlePresenter::flash(std::uint32_t rgb, int inMs, int outMs, Completion done) {
  record("flash " + hex(rgb) + " " + std::to_string(inMs) + " " + std::to_string(outMs),
         std::move(done));
}
// Keeps the number of tokens, not their contents.
void RecordingBattlePresenter::placeTokens(const platform::Json& tokens, Completion placed) {
  record("placeTokens " + std::to_string(tokens.size()), std::move(placed));
}
void RecordingBattlePresenter::setTokenLayerShown(bool shown) {
  calls.push_back(std::string("tokenLayer ") + (shown ? "shown" : "hidden"));
}
// "showToken 1000000 7,3", "showToken 2147483647 side", with " behind" and " arrival".
void RecordingBattlePresenter::showToken(const TokenShown& token, Completion done) {
  std::string line = "showToken " + std::to_string(token.id) + " ";
  line += token.cell ? std::to_string(token.cell->x) + "," + std::to_string(token.cell->y) : "side";
  if (token.behind) line += " behind";
  // The side is named only for an arrival; a player's token shown without one gets no "player" in
  // its line.
  if (token.arrival) line += token.playerSide ? " arrival player" : " arrival";
  record(line, std::move(done));
}
// Completes after `ms` on the timers, so hold("fadeOutToken") has no effect on it.
void RecordingBattlePresenter::fadeOutToken(int id, int ms, Completion done) {
  calls.push_back("fadeOutToken " + std::to_string(id) + " " + std::to_string(ms));
  timed(ms, std::move(done), false, false);
}
void RecordingBattlePresenter::fadeHud(bool shown, int ms, Completion done) {
  calls.push_back(std::string("hud ") + (shown ? "shown " : "hidden ") + std::to_string(ms));
  // The one timed call that can be held, under "hud". The hold is read when the fade starts: a
  // held fade starts no timer, and release() completes it on the next tick whatever `ms` was.
  if (held_.contains("hud")) return complete("hud", std::move(done));
  timed(ms, std::move(done), false, false);
}
void RecordingBattlePresenter::drawHud(const HudHosts& hosts) {
  // The old HUD is destroyed before the new one is built; a plain assignment would construct the
  // new one while the old still existed.
  hud_.reset();
  // The HUD writes into the same `calls` list, so its lines stay in order with the scene's. Its
  // completions go to complete() directly, which adds no line but still obeys a hold on their
  // first word.
  hud_ = std::make_unique<RecordedHud>(
      hosts, [this](const std::string& line) { calls.push_back(line); },
      [this](const std::string& line, Completion done) { complete(firstWord(line), std::move(done)); });
}
void RecordingBattlePresenter::showBloodFilter() { calls.push_back("showBloodFilter"); }
void RecordingBattlePresenter::hideBloodFilter() { calls.push_back("hideBloodFilter"); }
void RecordingBattlePresenter::fadeTokens(std::optional<int> keepUnitId) {
  calls.push_back(keepUnitId ? "fadeTokens " + std::to_string(*keepUnitId) : "fadeTokens");
}
void RecordingBattlePresenter::unfadeTokens() { calls.push_back("unfadeTokens"); }
void RecordingBattlePresenter::showOrder(const platform::Json& order) {
  calls.push_back("showOrder " + order.dump());
}
// The weather spec is not part of the line.
void RecordingBattlePresenter::missionInfo(const platform::Json&, Completion closed) {
  record("missionInfo", std::move(closed));
}
void RecordingBattlePresenter::phaseBanner(const std::string& banner, Completion closed) {
  record("phaseBanner " + banner, std::move(closed));
}
void RecordingBattlePresenter::phaseBannerWithLabel(const std::string& banner,
                                                    const std::string& waveLabel,
                                                    Completion closed) {
  waveLabels.push_back(waveLabel);
  phaseBanner(banner, std::move(closed));
}
void RecordingBattlePresenter::startTvEffect() { calls.push_back("tvEffect on"); }
void RecordingBattlePresenter::endTvEffect() { calls.push_back("tvEffect off"); }

// Running tweens are left alone: their completions still come unless they are cancelled
// separately.
void RecordingBattlePresenter::setCameraPosition(CameraPoint at) {
  position_ = at;
  calls.push_back("setCamera " + number(at.x) + " " + number(at.y));
}

// Takes shakes as well, since tweenCamera() marks each of its tweens as `camera`. The camera stays
// at the last tween's goal, because `position_` was set when that tween began.
void RecordingBattlePresenter::cancelCameraTweens() {
  calls.push_back("cancelCamera");
  std::erase_if(tweens_, [this](const Tween& t) {
    if (!t.camera) return false;
    timers_.cancel(t.handle);
    return true;
  });
}

// Drops only the tweens that don't scale; a scaling camera move keeps its timer and still
// completes.
void RecordingBattlePresenter::cancelShakeTween() {
  calls.push_back("cancelShake");
  std::erase_if(tweens_, [this](const Tween& t) {
    if (!t.shake) return false;
    timers_.cancel(t.handle);
    return true;
  });
}

// A tween without a scale counts as a shake: its line reads "shake -50 -85 300" instead of "camera
// 1.2 -50 -85 300", and `scale_` keeps its value. cameraPosition() reports the goal from this
// moment, not after `ms`.
void RecordingBattlePresenter::tweenCamera(const CameraTween& tween, Completion done) {
  position_ = tween.to;
  if (tween.scales) scale_ = tween.scale;
  calls.push_back(std::string(tween.scales ? "camera " + number(tween.scale) + " " : "shake ") +
                  number(tween.to.x) + " " + number(tween.to.y) + " " + std::to_string(tween.ms));
  timed(tween.ms, std::move(done), !tween.scales, true);
}

// Nothing completes here, and the easing is not recorded.
void RecordingBattlePresenter::tweenStrip(double scale, int ms, CameraEase) {
  calls.push_back("strip " + number(scale) + " " + std::to_string(ms));
}

void RecordingBattlePresenter::restartWeather(const WeatherLook& look) {
  calls.push_back("weather " + std::to_string(look.weather) + " little " +
                  std::to_string(look.little) + " wind " + std::to_string(look.wind) + " dark " +
                  std::to_string(look.dark) + " moon " + std::to_string(look.moon) + " dusk " +
                  std::to_string(look.dusk));
}
void RecordingBattlePresenter::startWeather() { calls.push_back("startWeather"); }
void RecordingBattlePresenter::stopWeather() { calls.push_back("stopWeather"); }
void RecordingBattlePresenter::clearBackground() { calls.push_back("clearBackground"); }

// The quotes keep an empty text visible, as in "boost 2 '' grey".
void RecordingBattlePresenter::setBoostCounter(int kind, const BoostCounterLook& look) {
  calls.push_back("boost " + std::to_string(kind) + " '" + look.text + "' " +
                  (look.grey ? "grey" : "white"));
}
void RecordingBattlePresenter::scaleBoostIcon(int kind, double scale, int ms, Completion done) {
  calls.push_back("scaleBoost " + std::to_string(kind) + " " + number(scale) + " " +
                  std::to_string(ms));
  timed(ms, std::move(done), false, false);
}
void RecordingBattlePresenter::showHelpLine(const std::string& text, Completion done) {
  record("helpLine " + text, std::move(done));
}
void RecordingBattlePresenter::fadeOutHelpLine(Completion done) {
  record("helpLineOut", std::move(done));
}
void RecordingBattlePresenter::slideToken(int unitId, int i, int j, bool teleport,
                                          Completion done) {
  record("slide " + std::to_string(unitId) + " " + std::to_string(i) + "," + std::to_string(j) +
             (teleport ? " teleport" : ""),
         std::move(done));
}
void RecordingBattlePresenter::walkToken(const TokenWalk& walk, Completion done) {
  record("walk " + std::to_string(walk.unitId) + " " + std::to_string(walk.goal.x) + "," +
             std::to_string(walk.goal.y),
         std::move(done));
}
void RecordingBattlePresenter::fallIntoHole(int unitId, const std::string& message,
                                            Completion done) {
  record("fall " + std::to_string(unitId) + " " + message, std::move(done));
}
// The empty completion makes this a line only, so hold("zoomPostEffect") has nothing to keep.
void RecordingBattlePresenter::startZoomPostEffect() { record("zoomPostEffect start", {}); }
void RecordingBattlePresenter::endZoomPostEffect() { record("zoomPostEffect end", {}); }
void RecordingBattlePresenter::setTokenLook(int unitId, double alpha, double scale) {
  record("tokenLook " + std::to_string(unitId) + " " + number(alpha) + " " + number(scale), {});
}
void RecordingBattlePresenter::placeTokenOnGrid(int unitId, int i, int j) {
  record("gridPlace " + std::to_string(unitId) + " " + std::to_string(i) + "," +
             std::to_string(j),
         {});
}
// Unlike fadeOutToken(), this completes on the next tick; `ms` and `delayMs` are only written
// down, and the easing is left out.
void RecordingBattlePresenter::fadeToken(int unitId, double alpha, int ms, int delayMs,
                                         CameraEase, Completion done) {
  record("fadeToken " + std::to_string(unitId) + " " + number(alpha) + " " + std::to_string(ms) +
             " " + std::to_string(delayMs),
         std::move(done));
}

// The reward pop-ups complete on the next tick; their times are kept in the lines.
void RecordingBattlePresenter::openRewardBanner() { calls.push_back("rewardBanner open"); }
// Opening and closing share the word "rewardBanner", but only closing has a completion to hold.
void RecordingBattlePresenter::closeRewardBanner(Completion closed) {
  record("rewardBanner close", std::move(closed));
}
void RecordingBattlePresenter::cashGain(double amount, int ms, Completion closed) {
  record("cashGain " + number(amount) + " " + std::to_string(ms), std::move(closed));
}
void RecordingBattlePresenter::topSecretStamp(int ms, Completion closed) {
  record("topSecret " + std::to_string(ms), std::move(closed));
}
// "-" stands for an empty tint, so the time stays the fourth word when the icon's name has no
// spaces.
void RecordingBattlePresenter::gainIcon(const std::string& icon, const std::string& tint, int ms,
                                        Completion closed) {
  record("gainIcon " + icon + " " + (tint.empty() ? "-" : tint) + " " + std::to_string(ms),
         std::move(closed));
}
// A string is written bare; anything else is written as JSON.
void RecordingBattlePresenter::gainItem(const platform::Json& image, Completion closed) {
  record("gainItem " + (image.is_string() ? image.get<std::string>() : image.dump()),
         std::move(closed));
}
void RecordingBattlePresenter::gainBooster(Completion closed) {
  record("gainBooster", std::move(closed));
}
void RecordingBattlePresenter::bubbleText(int unitId, const std::string& text) {
  calls.push_back("bubble " + std::to_string(unitId) + " " + text);
}
// The first target that is set wins, in the order cell, screen, unit; with none of them the line
// reads "arrow none" and the key.
void RecordingBattlePresenter::pointArrow(const ArrowTarget& target, const std::string& textKey,
                                          Completion tapped) {
  std::string at = "none";
  if (target.cell) {
    at = "cell " + std::to_string(target.cell->x) + "," + std::to_string(target.cell->y);
  } else if (target.screen) {
    at = "screen " + number(target.screen->x) + "," + number(target.screen->y);
  } else if (target.unitId) {
    at = "unit " + std::to_string(*target.unitId);
  }
  record("arrow " + at + " " + textKey, std::move(tapped));
}
// A script without a text is recorded as "tutorial null".
void RecordingBattlePresenter::playTutorial(const platform::Json& script, Completion closed) {
  record("tutorial " + script.value("text", platform::Json()).dump(), std::move(closed));
}
// A missing `charId` is written as 0. For example, charId 4 with text "hi" and `isRight` set
// gives: storyBit 4 "hi" right.
void RecordingBattlePresenter::storyBit(const platform::Json& script, Completion closed) {
  record("storyBit " + std::to_string(script.value("charId", 0)) + " " +
             script.value("text", platform::Json()).dump() +
             (script.value("isRight", false) ? " right" : ""),
         std::move(closed));
}
// Shares its first word with bubbleText(), which has no completion, so hold("bubble") affects only
// this call.
void RecordingBattlePresenter::talkBubble(int unitId, const std::string& textKey,
                                          Completion done) {
  record("bubble " + std::to_string(unitId) + " " + textKey, std::move(done));
}

void RecordingBattlePresenter::Bar::refresh(double value) {
  owner_.calls.push_back("teamSync " + number(value));
}
// Goes through the owner's timed(), so the burst cannot be held and ends with the presenter's
// lifetime.
void RecordingBattlePresenter::Bar::playFullBurst(Completion refreshDue) {
  owner_.calls.push_back("teamSync burst");
  owner_.timed(TeamSync::kFullRefreshMs, std::move(refreshDue), false, false);
}
void RecordingBattlePresenter::syncBurst(int delayMs) {
  calls.push_back("syncBurst " + std::to_string(delayMs));
}
// Written as "big" or "small" with the head lift; the flight time is the same for both.
void RecordingBattlePresenter::syncSpark(const SyncSpark& spark, Completion arrived) {
  calls.push_back("syncSpark " + std::to_string(spark.unitId) + (spark.big ? " big " : " small ") +
                  number(spark.headLift));
  timed(kSparkFlightMs, std::move(arrived), false, false);
}
void RecordingBattlePresenter::setUnitLight(int unitId, const std::optional<std::string>& color) {
  calls.push_back("light " + std::to_string(unitId) + " " + color.value_or("default"));
}
void RecordingBattlePresenter::leaderCutIn(int unitId, Completion done) {
  record("leaderCutIn " + std::to_string(unitId), std::move(done));
}

}  // namespace vostrel::battle
