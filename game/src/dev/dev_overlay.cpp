/*
 * Opens one named overlay on the first frame on which the game can take it. The parameters are
 * decoded once, in the constructor, and a refusal there means that no frame listener is added.
 * Otherwise each frame asks afresh for the current game and its screens, since both can be null or
 * change, until a single attempt sets finished_.
 */
#include "dev/dev_overlay.hpp"

#include <utility>
#include <variant>

#include "nav/navigation.hpp"
#include "nav/overlay_params.hpp"
#include "platform/log.hpp"

namespace vostrel::dev {
namespace {

constexpr std::string_view kLog = "dev overlay";

std::string knownOverlays(const nav::ScreenRegistry& screens) {
  std::string names;
  for (const nav::ScreenEntry& entry : screens.entries()) {
    if (entry.kind != nav::ScreenKind::Overlay) continue;
    if (!names.empty()) names += ", ";
    names += entry.name;
  }
  return names;
}

}  // namespace

std::string checkDevOverlay(bool releaseBuild) {
  return releaseBuild ? "--overlay is for developer builds only" : "";
}

std::optional<platform::Json> devOverlayParams(const std::optional<std::string>& params) {
  if (!params) return platform::Json::object();
  auto decoded = platform::decodeJson(*params);
  if (const auto* error = std::get_if<platform::JsonError>(&decoded)) {
    platform::print("ERROR", std::string(kLog),
                    "--overlay-params is not JSON: " + error->message + ", nothing opens");
    return std::nullopt;
  }
  platform::Json& record = std::get<platform::Json>(decoded);
  // Valid JSON is not enough: [1] decodes without an error and is refused here, while {"id": 1}
  // passes.
  if (!record.is_object()) {
    platform::print("ERROR", std::string(kLog),
                    "--overlay-params must be a JSON object, not " + std::string(record.type_name()) +
                        ", nothing opens");
    return std::nullopt;
  }
  // record is a reference into decoded, so without the move the whole record would be copied into
  // the result.
  return std::move(record);
}

DevOverlayOpener::DevOverlayOpener(DevOverlayAsk ask, DevOverlayUses uses)
    : name_(std::move(ask.name)), params_(devOverlayParams(ask.params)), uses_(std::move(uses)) {
  if (!params_) {
    finished_ = true;
    return;
  }
  uses_.runtime.events().frame.add([this](const platform::FrameEvent&) { onFrame(); },
                                   lifetime_.watch());
}

void DevOverlayOpener::onFrame() {
  if (finished_) return;
  Game* game = uses_.game();
  if (!game || !ready(*game)) return;
  // Set before the lookup, so that an unknown name is logged once and not on every frame. The
  // listener stays registered and returns at its first line from now on.
  finished_ = true;
  const nav::ScreenRegistry* screens = uses_.screens();
  const nav::ScreenEntry* entry = screens ? screens->find(name_) : nullptr;
  if (!entry || entry->kind != nav::ScreenKind::Overlay) {
    platform::print("ERROR", std::string(kLog),
                    "--overlay: no overlay named \"" + name_ + "\"; known: " +
                        (screens ? knownOverlays(*screens) : std::string()));
    return;
  }
  open(*game);
}

// A scene change would fade the overlay away again as soon as it opened.
bool DevOverlayOpener::ready(const Game& game) const {
  return game.loggedIn() && uses_.scenes.idle() &&
         !uses_.ui.isShowShield(nav::Navigation::kSceneShield);
}

void DevOverlayOpener::open(Game& game) {
  platform::print("SYSTEM", std::string(kLog), "opens", name_);
  // params_ holds a value here, because only a constructor that got one registers the frame
  // listener leading to this call.
  game.showOverlay(name_, makeOverlayParams(*params_));
}

}  // namespace vostrel::dev
