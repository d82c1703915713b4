/*
 * Runs a game network out of one local JSON object, which holds the player's record and the list
 * of completed identifiers. Each change reads the whole file, alters the object and writes it
 * back; only connected_ lives in memory. login() sets that flag, and loadLocalPlayer() and
 * loadAchievements() answer nullopt while it is false, whereas unlock() and reset() work on the
 * file either way. Callbacks run before the method returns, and an empty one is skipped.
 */
#include "services/desktop_game_network.hpp"

#include <utility>
#include <variant>

#include "platform/json.hpp"
#include "platform/log.hpp"

namespace vostrel::dorvex {
namespace {

using platform::Json;

constexpr const char* kCompleted = "completed";
constexpr const char* kPlayer = "player";
constexpr std::string_view kDesktopAlias = "Agent";
constexpr std::string_view kNoDeviceId = "noDeviceId";

}  // namespace

DesktopGameNetwork::DesktopGameNetwork(platform::Folders folders,
                                       DesktopGameNetworkOptions options)
    : folders_(std::move(folders)), options_(std::move(options)) {}

// Absent, undecodable and non-object content all come back as an empty object, so callers can
// index the result without a check.
Json DesktopGameNetwork::readFile() const {
  const std::optional<std::string> bytes =
      folders_.read(kDesktopGameNetworkFile, platform::Folder::Documents);
  if (!bytes) return Json::object();
  auto decoded = platform::decodeJson(*bytes);
  Json* state = std::get_if<Json>(&decoded);
  return state && state->is_object() ? std::move(*state) : Json::object();
}

// A failed write is logged here; of the callers, only reset() passes the result on.
bool DesktopGameNetwork::writeFile(const Json& state) const {
  const platform::FileStatus written = folders_.writeAtomic(
      kDesktopGameNetworkFile, platform::Folder::Documents, platform::encodeJson(state, true));
  if (!written) platform::print("WARN", "GameNetwork", written.error().message);
  return written.ok();
}

Json DesktopGameNetwork::player() const {
  // Device id "abc" gives the player id "desktop:abc"; an empty one gives "desktop:noDeviceId",
  // the same for every device without an id.
  const std::string device = options_.deviceId.empty() ? std::string(kNoDeviceId)
                                                       : options_.deviceId;
  return Json{{"playerID", std::string(kDesktopPlayerIdPrefix) + device},
              {"alias", std::string(kDesktopAlias)}};
}

void DesktopGameNetwork::login(std::function<void(bool ok)> done) {
  connected_ = !options_.refuseLogin;
  if (connected_) {
    Json state = readFile();
    state[kPlayer] = player();
    // The list is created only when it is missing or no array, so earlier unlocks survive each
    // login.
    if (!state[kCompleted].is_array()) state[kCompleted] = Json::array();
    (void)writeFile(state);
  }
  if (done) done(connected_);
}

void DesktopGameNetwork::loadLocalPlayer(std::function<void(std::optional<Json>)> done) {
  if (!done) return;
  if (!connected_) {
    done(std::nullopt);
    return;
  }
  Json loaded = player();
  const std::string id = loaded["playerID"].get<std::string>();
  // The proof is optional: when the signer returns nothing, the player is still delivered, just
  // without that field.
  if (const auto proof = options_.signer.proveId(protocol::kGameNetworkProof, id)) {
    loaded[std::string(protocol::kNetworkProofField)] = protocol::idProofRecord(*proof);
  }
  done(std::move(loaded));
}

Json DesktopGameNetwork::completed() const {
  const Json state = readFile();
  const Json& list = state.value(kCompleted, Json());
  return list.is_array() ? list : Json::array();
}

void DesktopGameNetwork::loadAchievements(std::function<void(std::optional<Json>)> done) {
  if (!done) return;
  if (!connected_) {
    done(std::nullopt);
    return;
  }
  Json list = Json::array();
  for (const Json& identifier : completed()) {
    // A file holding ["a"] yields one record with identifier "a" and isCompleted true.
    // Achievements not yet unlocked do not appear at all.
    list.push_back(Json{{"identifier", identifier}, {"isCompleted", true}});
  }
  done(std::move(list));
}

void DesktopGameNetwork::unlock(const std::string& identifier, std::function<void()> done) {
  Json state = readFile();
  // A reference into `state`, so what is pushed below is part of what writeFile() saves.
  Json& list = state[kCompleted];
  if (!list.is_array()) list = Json::array();
  // Unlocking twice keeps a single entry; `done` runs in both cases.
  bool known = false;
  for (const Json& entry : list) known = known || entry == Json(identifier);
  if (!known) list.push_back(identifier);
  (void)writeFile(state);
  if (done) done();
}

void DesktopGameNetwork::reset(std::function<void(bool ok)> done) {
  Json state = readFile();
  // Only the list is emptied; the player's record stays in the file.
  state[kCompleted] = Json::array();
  const bool ok = writeFile(state);
  if (done) done(ok);
}

void DesktopGameNetwork::showAchievements(std::function<void()> closed) {
  // The desktop has no screen of its own for them: the game's achievements screen is it.
  if (closed) closed();
}

}  // namespace vostrel::dorvex
