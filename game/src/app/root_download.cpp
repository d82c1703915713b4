// The application start's download: the advice on a first start, the image download behind
// the progress display, then the splash's fade, the first save and the game's setup.
#include <optional>
#include <string>

#include "app/composition_root.hpp"
#include "app/saved_state.hpp"
#include "app/start_files.hpp"
#include "core/i18n.hpp"
#include "core/root.hpp"
#include "platform/log.hpp"
#include "util/patches_app.hpp"

namespace vostrel::app {
namespace {

constexpr std::string_view kAdvice =
    "We recommend playing in an area \nwith a stable internet connection.\nConnection speeds "
    "may vary \ndepending on connection quality.";
constexpr std::string_view kAdviceJa =
    "通信環境の良いところで通信を行って下さい。\n通信状況により時間がかかる場合があります。";
constexpr std::string_view kConnectionLost =
    "Network connection was lost.\nWe will try to restart where we left off";
constexpr int kComplete = 100;

// A state without a number under this key counts as version 0, the same as a first start.
double downloadVersionOf(const platform::Json& state) {
  const auto found = state.find("downloadComplete");
  return found != state.end() && found->is_number() ? found->get<double>() : 0;
}

}  // namespace

// The advice is shown only when the stored version is below this build's: with build version 5, a
// stored 0 asks first and a stored 5 starts at once.
void CompositionRoot::beginDownload() {
  progress_ = std::make_unique<ProgressDisplay>(runtime_, assets_);
  const double last = downloadVersionOf(startState_);
  startState_["downloadComplete"] = last;
  download_ = std::make_unique<StartupDownload>(
      http_,
      ImageDownloadServices{http_, runtime_.timers(), folders_, device_.shell(),
                            streams_.cosmetic},
      info_.api, &audio_);
  // May run much later, after the alert and a timer, so it checks again that the run is alive and
  // the download still exists.
  auto start = [this, last, alive = run_->watch()] {
    if (!alive.alive() || !download_) return;
    download_->download(last, [this](int rate, bool ok, std::optional<double> version) {
      onDownloadReport(rate, ok, version);
    });
  };
  if (last >= info_.version) {
    start();
    return;
  }
  ui_.alert(std::string(deviceLanguage() == "ja" ? kAdviceJa : kAdvice),
            [this, start, alive = run_->watch()](bool) {
              if (!alive.alive()) return;
              runtime_.timers().start(
                  kDownloadAfterAdviceMs, [start](const platform::TimerEvent&) { start(); }, 1,
                  run_->watch());
            });
}

// Handles a report in one of three ways: a failure leads to an alert and a reboot, a rate below
// 100 updates the display, and 100 fades the splash and starts the game. At 99 the display still
// only moves.
void CompositionRoot::onDownloadReport(int rate, bool ok, std::optional<double> version) {
  if (!session_ || !progress_) return;
  platform::print("INFO", "download", "report", rate, ok ? "ok" : "failed");
  // The game takes the version from any report that brings one, a failed one included; startState_
  // takes it only at completion.
  if (version) session_->game().setDownloadComplete(*version);
  if (!ok) {
    progress_->show();
    device_.alerts().show(
        {.title = "Error",
         .message = std::string(kConnectionLost),
         .buttons = {"OK"},
         .textField = std::nullopt},
        [this, alive = run_->watch()](const platform::device::AlertResult&) {
          // The alert can outlast the run, so both the run and the session are checked before the
          // reboot is asked for.
          if (!alive.alive() || !session_) return;
          progress_.reset();
          session_->game().reboot();
        });
    return;
  }
  if (rate < kComplete) {
    progress_->show(rate);
    return;
  }
  if (version) startState_["downloadComplete"] = *version;
  progress_->hide();
  splash_->dropCard();
  splash_->fadeOut([this, alive = run_->watch()] {
    if (!alive.alive()) return;
    // The display is kept until the fade has ended; only then do the save and the setup begin.
    progress_.reset();
    storeFirstState();
  });
}

// The state with its new download version is stored before the game starts from it; a state
// that cannot be stored ends the app once the player has read so.
void CompositionRoot::storeFirstState() {
  const StorageResult saved = storage_.save(kSaveStateKey, startState_, {.backup = true});
  if (!saved) {
    platform::print("ERROR", "can't save state", saved.error());
    failedSave(saved.error());
    return;
  }
  setupGame(std::move(startState_));
  // The state was moved into the setup, so the member is given a known empty value again.
  startState_ = platform::Json::object();
  useLaunchArguments();
  if (info_.isIOS()) device_.shell().setBadge(0);
  push_.init({.onNotification = [this](const platform::Json& event) {
    // The session is looked up at each notification, as a reboot destroys it; an event that
    // arrives while there is none is dropped.
    if (session_) session_->game().addTask({{"type", "notification"}, {"data", event}});
  }});
  gc_.full();
}

// The next start reports the failure (the mark), after this alert has ended the app.
void CompositionRoot::failedSave(const std::string& error) {
  ui_.alert(L("Error: could not save state correctly"), [this, error](bool) {
    // An empty error text is stored as true, so the mark still says that a save failed. If the
    // mark cannot be written, that is logged and the app ends all the same.
    const StorageResult marked = storage_.save(
        kSaveStateFailedFile, error.empty() ? platform::Json(true) : platform::Json(error));
    if (!marked) platform::print("ERROR", "storage", marked.error());
    killApp(runtime_, info_.isSimulator());
  });
}

}  // namespace vostrel::app
