// The game's setup, once the start-up download is done: the saved state restored, the device
// services and the game-server client started with their notices, the listeners installed,
// and the first scene opened. The services live with the process, so their starts are here.
#include <optional>
#include <string>
#include <utility>

#include "app/composition_root.hpp"
#include "app/dev_options.hpp"
#include "core/i18n.hpp"
#include "model/first_scene.hpp"
#include "model/outside_links.hpp"
#include "platform/log.hpp"

namespace vostrel::app {
namespace {

constexpr double kMaintenanceSpinnerMs = 3000;
constexpr double kMaintenanceRetryMs = 5000;
constexpr std::string_view kSoundVolume = "soundVolume";
constexpr std::string_view kMusicVolume = "musicVolume";

// A stored value of another type counts as missing instead of raising in the conversion.
double numberOr(const platform::Json& value, double fallback) {
  return value.is_number() ? value.get<double>() : fallback;
}

}  // namespace

// The order matters: the state is restored before the player's id and the volumes are read from
// the game, and the listeners are installed before the first scene is opened.
void CompositionRoot::setupGame(platform::Json state) {
  Game& game = session_->game();
  game.loggedIn(false);
  game.restoreSaveState(state);
  const auto [id, uuid] = game.getPlayerId();
  startDeviceServices(game);
  dorvex::Audio& audio = audio_;
  // The current volume serves twice: it is passed along as the setting's default, and used again
  // when what comes back is not a number.
  audio.setSoundVolume(
      numberOr(game.getSetting(kSoundVolume, audio.getSoundVolume()), audio.getSoundVolume()));
  audio.setMusicVolume(
      numberOr(game.getSetting(kMusicVolume, audio.getMusicVolume()), audio.getMusicVolume()));
  if (id > 0) analytics_.setUserId(id);
  game.activateScreenTouchEffect();
  startServerClient(id, uuid);
  gameNetwork_.start(game, storage_);
  game.listen();
  setUp_ = true;
  openFirstScene(game);
}

// Starts the client with the build's server address and the restored player's id and uuid, then
// installs the handlers for maintenance and for a newer version. Each handler keeps its own copy
// of links, since the local one ends with this method.
void CompositionRoot::startServerClient(std::int64_t id, const std::string& uuid) {
  pelkora::ClientOptions options;
  options.host = info_.api.host;
  options.port = info_.api.port;
  options.ssl = info_.api.ssl;
  options.password = info_.api.apiKey;
  options.reloginTime = info_.api.reloginTime;
  options.id = id;
  options.uuid = uuid;
  options.meta = {{"appId", info_.appId},
                  {"version", info_.version},
                  {"platformName", info_.platformName},
                  {"arch", info_.arch},
                  {"model", info_.model},
                  {"os", info_.os},
                  {"osVersion", info_.osVersion},
                  {"engineVersion", info_.engineVersion},
                  {"lang", i18n::texts().getLanguage()},
                  {"client", info_.clientId}};
  options.debugLog.on = info_.dev();
  client_.init(std::move(options));

  const OutsideLinkUses links{ui_, analytics_, client_, device_.urls(), info_};
  // The resend is carried through the dialog and the timer, so the request goes out again 5000 ms
  // after the player's choice. Both choices lead to that retry; the second one opens the events
  // page first.
  client_.setMaintenanceHandler([this, links](pelkora::Client::Resend resend) {
    // The spinner is hidden after 3000 ms, whether or not the player has answered by then.
    runtime_.timers().start(
        kMaintenanceSpinnerMs, [this](const platform::TimerEvent&) { ui_.hideSpinner(); }, 1,
        run_->watch());
    ui_.select(L("Sorry we are updating our servers, should be done in a moment"),
               {L("Wait"), L("Learn more")},
               [this, links, resend = std::move(resend)](int choice) {
                 if (choice == 2) openEventsPage(links, "maintenance");
                 runtime_.timers().start(
                     kMaintenanceRetryMs,
                     [resend](const platform::TimerEvent&) { resend(); }, 1, run_->watch());
               });
  });
  // The request that met the new version stays unanswered: only the store is offered.
  client_.setNewClientVersionHandler([this, links](const pelkora::Client::Resend&) {
    ui_.alert(L("V-Ostrel has been updated"), L("go to the store"),
              [links](bool) { openAppStore(links); });
  });
}

// The developer's test mission with the current team, its draws from the rules stream.
std::optional<std::string> CompositionRoot::setupDevMission(Game& game, const std::string& sid) {
  MissionTeam team;
  for (const TeamSlot& slot : game.getTeam()) {
    // An empty slot stays in the list as nullopt, so the members behind it keep their positions.
    team.push_back(slot ? std::optional(characterToBase(*slot)) : std::nullopt);
  }
  return game.setupMission(platform::Json{{"sid", sid}, {"isDebugTest", true}}, team,
                           streams_.rules);
}

// Gathers the saved mission, the tutorial mode and the developer switches for chooseFirstScene and
// acts on its answer: a test mission is set up first, a plain scene opens after its delay, and
// otherwise the player is asked about the saved mission.
void CompositionRoot::openFirstScene(Game& game) {
  // Used below only if the switch is on and holds a string; otherwise the choice gets an empty
  // name.
  const platform::Json& startScene = info_.switches["devStartScene"];
  const FirstScene first = chooseFirstScene(
      {.missionState = game.getMissionState(),
       .tutorialMode = game.isTutorialMode(),
       .devStartScene = info_.devOn("devStartScene") && startScene.is_string()
                            ? startScene.get<std::string>()
                            : std::string(),
       .devQuitMission = info_.isSimulator() && info_.devOn("devQuitMission"),
       .devMission = devMissionOf(devRecord_.info())});
  if (first.clearMission) game.clearMissionState();
  // The callback holds the game by reference and fires later, so the run's watch goes with the
  // timer. The name is moved in, as the parameter is gone by then.
  auto open = [this, &game](std::string scene, double delayMs, bool black) {
    runtime_.timers().start(
        delayMs,
        [&game, scene = std::move(scene), black](const platform::TimerEvent&) {
          SceneOptions options;
          if (black) options.color = platform::Color::black();
          game.gotoScene(scene, std::move(options));
        },
        1, run_->watch());
  };
  // The test mission is tried only when a scene is to be opened; if the player is to be asked
  // about a saved mission, it is passed over.
  if (first.kind == FirstScene::Kind::Open && !first.devMission.empty()) {
    // A sid without a usable mission file has no battle to open: the title opens instead.
    if (const auto error = setupDevMission(game, first.devMission)) {
      platform::print("ERROR", "devMission", first.devMission + ": " + *error);
      open("top", first.delayMs, false);
      return;
    }
  }
  if (first.kind == FirstScene::Kind::Open) {
    open(first.scene, first.delayMs, first.blackFade);
    return;
  }
  // A copy, taken before the prompt and held by its callback, so Continue puts back the state as
  // it was when the question was asked.
  const platform::Json saved = game.getMissionState();
  ui_.select(L("Found Saved Progress") + "\n\"" + L(first.missionName) + "\"",
             {L("Retire"), L("Continue")}, [&game, saved, open](int choice) {
               // Choices count from 1, so 2 is Continue. Any other answer clears the saved mission
               // and goes to the title.
               if (choice == 2) {
                 game.setMissionState(saved);
                 open("mission", kAfterChoiceDelayMs, false);
               } else {
                 game.clearMissionState();
                 open("top", kAfterChoiceDelayMs, false);
               }
             });
}

}  // namespace vostrel::app
