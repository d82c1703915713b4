#pragma once
// The scene's presentation for tests and headless runs. Null: every call done at once, the
// camera kept where it was set. Recording: every call kept as a line ("phaseBanner
// phaseBannerStart", "camera 1.2 -50 -85 300"); a plain call completes on the scheduler's next
// tick, a tween after its time on the timers, and a cancelled tween never. A camera tween moves
// the layer at once to where it goes, as a display would have it part-way. Calls named in
// hold() keep their completions until release().
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/control/battle_hud_recording.hpp"
#include "battle/control/battle_presenter.hpp"
#include "platform/lifetime.hpp"
#include "platform/timer.hpp"
#include "util/scheduler.hpp"

namespace vostrel::battle {

class NullBattlePresenter : public BattlePresenter {
 public:
  void setViewShown(bool) override {}
  void setCoverShown(bool) override {}
  void setBackgroundColor(std::uint32_t) override {}
  void setShieldCatching(bool) override {}
  void setPinchEnabled(bool) override {}
  void flash(std::uint32_t, int, int, Completion done) override { done(); }
  void placeTokens(const platform::Json&, Completion placed) override { placed(); }
  void setTokenLayerShown(bool) override {}
  void showToken(const TokenShown&, Completion done) override { done(); }
  void fadeOutToken(int, int, Completion done) override { done(); }
  void fadeHud(bool, int, Completion done) override { done(); }
  // The HUD's rules over views that complete on the next tick, so a battle's turns do not pile
  // up on one stack.
  void drawHud(const HudHosts& hosts) override {
    hud_.reset();
    hud_ = std::make_unique<RecordedHud>(hosts, nullptr, nullptr);
  }
  HudRules* hud() override { return hud_ ? &hud_->rules() : nullptr; }
  void showBloodFilter() override {}
  void hideBloodFilter() override {}
  void fadeTokens(std::optional<int>) override {}
  void unfadeTokens() override {}
  void showOrder(const platform::Json&) override {}
  void missionInfo(const platform::Json&, Completion closed) override { closed(); }
  void phaseBanner(const std::string&, Completion closed) override { closed(); }
  void startTvEffect() override {}
  void endTvEffect() override {}
  CameraPoint cameraPosition() const override { return position_; }
  void setCameraPosition(CameraPoint at) override { position_ = at; }
  void cancelCameraTweens() override {}
  void tweenCamera(const CameraTween& tween, Completion done) override {
    position_ = tween.to;
    done();
  }
  void cancelShakeTween() override {}
  void tweenStrip(double, int, CameraEase) override {}
  void restartWeather(const WeatherLook&) override {}
  void startWeather() override {}
  void stopWeather() override {}
  void clearBackground() override {}
  void setBoostCounter(int, const BoostCounterLook&) override {}
  void scaleBoostIcon(int, double, int, Completion done) override { done(); }
  void showHelpLine(const std::string&, Completion done) override { done(); }
  void fadeOutHelpLine(Completion done) override { done(); }
  void slideToken(int, int, int, bool, Completion done) override { done(); }
  void walkToken(const TokenWalk&, Completion done) override { done(); }
  void fallIntoHole(int, const std::string&, Completion done) override { done(); }
  void openRewardBanner() override {}
  void closeRewardBanner(Completion closed) override { closed(); }
  void cashGain(double, int, Completion closed) override { closed(); }
  void topSecretStamp(int, Completion closed) override { closed(); }
  void gainIcon(const std::string&, const std::string&, int, Completion closed) override {
    closed();
  }
  void gainItem(const platform::Json&, Completion closed) override { closed(); }
  void gainBooster(Completion closed) override { closed(); }
  void bubbleText(int, const std::string&) override {}
  void startZoomPostEffect() override {}
  void endZoomPostEffect() override {}
  void setTokenLook(int, double, double) override {}
  void placeTokenOnGrid(int, int, int) override {}
  void fadeToken(int, double, int, int, CameraEase, Completion done) override { done(); }
  void pointArrow(const ArrowTarget&, const std::string&, Completion tapped) override {
    tapped();
  }
  void playTutorial(const platform::Json&, Completion closed) override { closed(); }
  void storyBit(const platform::Json&, Completion closed) override { closed(); }
  void talkBubble(int, const std::string&, Completion done) override { done(); }
  TeamSyncPresenter& teamSyncBarView() override { return bar_; }
  CameraPoint teamSyncAnchor() const override { return {}; }
  void syncBurst(int) override {}
  void syncSpark(const SyncSpark&, Completion arrived) override { arrived(); }
  void setUnitLight(int, const std::optional<std::string>&) override {}
  void leaderCutIn(int, Completion done) override { done(); }

 private:
  class Bar final : public TeamSyncPresenter {
   public:
    void refresh(double) override {}
    void playFullBurst(Completion refreshDue) override { refreshDue(); }
  };
  Bar bar_;
  CameraPoint position_;
  std::unique_ptr<RecordedHud> hud_;
};

class RecordingBattlePresenter : public BattlePresenter {
 public:
  RecordingBattlePresenter(Scheduler& scheduler, platform::Timers& timers)
      : scheduler_(scheduler), timers_(timers) {}

  void setViewShown(bool shown) override;
  void setCoverShown(bool shown) override;
  void setBackgroundColor(std::uint32_t rgb) override;
  void setShieldCatching(bool catching) override;
  void setPinchEnabled(bool enabled) override;
  void flash(std::uint32_t rgb, int inMs, int outMs, Completion done) override;
  void placeTokens(const platform::Json& tokens, Completion placed) override;
  void setTokenLayerShown(bool shown) override;
  void showToken(const TokenShown& token, Completion done) override;
  void fadeOutToken(int id, int ms, Completion done) override;
  void fadeHud(bool shown, int ms, Completion done) override;
  // The HUD's views keep their lines ("status panel 3", "menu column in lit", "strip icon 7
  // slot 10"); their completions run on the next tick, and hold("status") keeps them.
  void drawHud(const HudHosts& hosts) override;
  HudRules* hud() override { return hud_ ? &hud_->rules() : nullptr; }
  // "showBloodFilter", "hideBloodFilter"; "fadeTokens 3" (3 kept), "fadeTokens", "unfadeTokens".
  void showBloodFilter() override;
  void hideBloodFilter() override;
  void fadeTokens(std::optional<int> keepUnitId) override;
  void unfadeTokens() override;
  void showOrder(const platform::Json& order) override;
  void missionInfo(const platform::Json& weatherSpec, Completion closed) override;
  void phaseBanner(const std::string& banner, Completion closed) override;
  // Kept as the plain banner's line; the label goes to `waveLabels`.
  void phaseBannerWithLabel(const std::string& banner, const std::string& waveLabel,
                            Completion closed) override;
  void startTvEffect() override;
  void endTvEffect() override;
  CameraPoint cameraPosition() const override { return position_; }
  void setCameraPosition(CameraPoint at) override;
  void cancelCameraTweens() override;
  void tweenCamera(const CameraTween& tween, Completion done) override;
  void cancelShakeTween() override;
  void tweenStrip(double scale, int ms, CameraEase ease) override;
  void restartWeather(const WeatherLook& look) override;
  void startWeather() override;
  void stopWeather() override;
  void clearBackground() override;
  void setBoostCounter(int kind, const BoostCounterLook& look) override;
  void scaleBoostIcon(int kind, double scale, int ms, Completion done) override;
  void showHelpLine(const std::string& text, Completion done) override;
  void fadeOutHelpLine(Completion done) override;
  void slideToken(int unitId, int i, int j, bool teleport, Completion done) override;
  void walkToken(const TokenWalk& walk, Completion done) override;
  void fallIntoHole(int unitId, const std::string& message, Completion done) override;
  void openRewardBanner() override;
  void closeRewardBanner(Completion closed) override;
  void cashGain(double amount, int ms, Completion closed) override;
  void topSecretStamp(int ms, Completion closed) override;
  void gainIcon(const std::string& icon, const std::string& tint, int ms,
                Completion closed) override;
  void gainItem(const platform::Json& image, Completion closed) override;
  void gainBooster(Completion closed) override;
  void bubbleText(int unitId, const std::string& text) override;
  void startZoomPostEffect() override;
  void endZoomPostEffect() override;
  void setTokenLook(int unitId, double alpha, double scale) override;
  void placeTokenOnGrid(int unitId, int i, int j) override;
  void fadeToken(int unitId, double alpha, int ms, int delayMs, CameraEase ease,
                 Completion done) override;
  // "arrow cell 3,2 key", "arrow screen 100,40 key", "arrow unit 7 key".
  void pointArrow(const ArrowTarget& target, const std::string& textKey,
                  Completion tapped) override;
  void playTutorial(const platform::Json& script, Completion closed) override;
  // "storyBit <charId> <text as JSON>" with " right" when the speaker stands on the right.
  void storyBit(const platform::Json& script, Completion closed) override;
  void talkBubble(int unitId, const std::string& textKey, Completion done) override;
  // "teamSync 55" for each refresh, "teamSync burst" for the full-bar burst, whose full look is
  // due after TeamSync::kFullRefreshMs on the timers.
  TeamSyncPresenter& teamSyncBarView() override { return bar_; }
  // The bar's anchor is wherever the test puts it (`syncAnchor`).
  CameraPoint teamSyncAnchor() const override { return syncAnchor; }
  // "syncBurst 400".
  void syncBurst(int delayMs) override;
  // "syncSpark 3 big 40" or "syncSpark 3 small 15"; arrives after the flight's time
  // (kSparkFlightMs) on the timers.
  void syncSpark(const SyncSpark& spark, Completion arrived) override;
  // "light 3 yellowDark", "light 3 default".
  void setUnitLight(int unitId, const std::optional<std::string>& color) override;
  void leaderCutIn(int unitId, Completion done) override;

  // A spark's grow (150 ms) and flight (500 ms).
  static constexpr int kSparkFlightMs = 650;
  CameraPoint syncAnchor;
  // The wave label of each labelled banner, in order ("" for a banner shown without one).
  std::vector<std::string> waveLabels;

  // Keeps the completions of that call (its first word) until released.
  void hold(const std::string& call) { held_.insert(call); }
  // Stops holding the call and completes what it kept, on the next tick.
  void release(const std::string& call);
  std::size_t heldCount(const std::string& call) const;
  // The lines starting with the word.
  std::vector<std::string> callsOf(const std::string& call) const;
  double cameraScale() const { return scale_; }

  std::vector<std::string> calls;

 private:
  void record(const std::string& line, Completion done);
  void complete(const std::string& call, Completion done);
  void timed(int ms, Completion done, bool shake, bool camera);

  class Bar final : public TeamSyncPresenter {
   public:
    explicit Bar(RecordingBattlePresenter& owner) : owner_(owner) {}
    void refresh(double value) override;
    void playFullBurst(Completion refreshDue) override;

   private:
    RecordingBattlePresenter& owner_;
  };
  Bar bar_{*this};

  struct Tween {
    platform::TimerHandle handle;
    bool shake = false;
    bool camera = false;
  };
  Scheduler& scheduler_;
  platform::Timers& timers_;
  platform::Lifetime lifetime_;
  std::set<std::string> held_;
  std::map<std::string, std::vector<Completion>> kept_;
  std::vector<Tween> tweens_;
  CameraPoint position_;
  double scale_ = 0.95;
  std::unique_ptr<RecordedHud> hud_;  // last: it goes first, before the lifetime it completes through
};

}  // namespace vostrel::battle
