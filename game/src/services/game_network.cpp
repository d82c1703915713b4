/*
 * Logging in is a chain of callbacks: the backend signs in, loadPlayer fetches and stores the
 * player record, syncGameNetwork pushes missing unlocks, and only then does the caller hear.
 * Achievements are named by number; identifierOf turns that into the network's own id from the
 * rows init kept, so init must come before any unlock or sync that is to report something. Whether
 * the player is signed in is asked of the backend each time, while player_ is a cached record that
 * can exist without a sign-in.
 */
#include "services/game_network.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "core/i18n.hpp"
#include "platform/log.hpp"
#include "util/xstring.hpp"

namespace vostrel::dorvex {
namespace {

using platform::Json;

constexpr std::string_view kNetworkName = "Game Network";
constexpr std::string_view kNotLoggedIn = "Not logged in to %(gnName)s";
constexpr std::string_view kNoLeaderboards = "No active leaderboards at this time";
constexpr std::string_view kCantLogin = "Can't Login %(gnName)s";

// Ids may come as numbers or as text; any other type gives nothing.
std::optional<double> numberOf(const Json& id) {
  if (id.is_number()) return id.get<double>();
  if (id.is_string()) return xstring::toNumber(id.get<std::string>());
  return std::nullopt;
}

}  // namespace

bool GN::init(const Json& specs, const GameNetworkInit& options) {
  if (uses_.skipAchievement) return false;
  // Set ahead of the check below, so a later init can bring new rows, though its storage and login
  // options are ignored. Anything but an array leaves no rows, and then no unlock finds an id.
  specs_ = specs.is_array() ? specs : Json::array();
  if (initialised_) return true;
  initialised_ = true;
  storage_ = options.storage;
  if (storage_) {
    const StorageRead read = storage_->load(kGameNetworkPlayerKey);
    if (read.loaded()) player_ = read.value;
  }
  if (options.login && !isLoggedIn()) login(options.achievementsData);
  return true;
}

// Without an alert function the text is dropped but closed runs at once, so a login or view that
// waits for it still goes on.
void GN::alert(const std::string& text, std::function<void()> closed) {
  if (uses_.alert) {
    uses_.alert(text, std::move(closed));
  } else if (closed) {
    closed();
  }
}

std::string GN::notLoggedInText() const {
  return L(kNotLoggedIn, Json{{"gnName", getNetworkName()}});
}

void GN::loadPlayer(std::function<void(const Json&)> done) {
  uses_.backend.loadLocalPlayer([this, done = std::move(done)](std::optional<Json> answer) {
    // A failed load hands on an empty object and leaves player_ and the stored record alone. The
    // login that asked still counts as a success.
    if (!answer || !answer->is_object()) {
      done(Json::object());
      return;
    }
    player_ = std::move(*answer);
    if (storage_) {
      const StorageResult saved = storage_->save(kGameNetworkPlayerKey, player_);
      if (!saved) platform::print("WARN", "GN", "can't keep the player:", saved.error());
    }
    done(player_);
  });
}

void GN::login(const Json& achievementsData, PlayerDone onComplete) {
  const auto complete = [onComplete](const std::optional<Json>& player) {
    if (onComplete) onComplete(player);
  };
  if (isLoggedIn()) {
    // To the caller, nothing means a failed login, so a signed-in player with no known record is
    // passed as an empty object.
    complete(player_.is_null() ? Json::object() : player_);
    return;
  }
  uses_.backend.login([this, achievementsData, complete](bool ok) {
    if (!ok) {
      // The failure is passed on only after the player has closed the alert.
      alert(L(kCantLogin, Json{{"gnName", getNetworkName()}}),
            [complete] { complete(std::nullopt); });
      return;
    }
    loadPlayer([this, achievementsData, complete](const Json& player) {
      // The player is copied into the callback because the sync may answer after this reference
      // has ended.
      syncGameNetwork(achievementsData, [complete, player] { complete(player); });
    });
  });
}

// player_ and the stored record stay, so getPlayerId and getPlayerName can still answer after a
// logout.
void GN::logout() {
  if (uses_.backend.connected()) uses_.backend.logout();
}

bool GN::isLoggedIn() const { return uses_.backend.connected(); }

std::string GN::getNetworkName() const { return L(kNetworkName); }

std::optional<std::string> GN::getPlayerId() const {
  // value() throws on anything but an object, hence the first test. The second covers both a
  // missing key and a value of another type, so the get below cannot throw.
  if (!player_.is_object() || !player_.value("playerID", Json()).is_string()) return std::nullopt;
  return player_["playerID"].get<std::string>();
}

std::optional<std::string> GN::getPlayerName() const {
  if (!player_.is_object() || !player_.value("alias", Json()).is_string()) return std::nullopt;
  return player_["alias"].get<std::string>();
}

void GN::showAchievements(std::function<void()> onComplete) {
  const auto complete = [onComplete] {
    if (onComplete) onComplete();
  };
  if (uses_.skipAchievement) {
    complete();
  } else if (!isLoggedIn()) {
    // Tested before the simulator case, so a developer build also shows this alert when signed
    // out.
    alert(notLoggedInText(), complete);
  } else if (uses_.simulator) {
    complete();
  } else {
    uses_.backend.showAchievements(complete);
  }
}

void GN::showLeaderboards(std::function<void()> onComplete) {
  const auto complete = [onComplete] {
    if (onComplete) onComplete();
  };
  if (uses_.skipAchievement) {
    complete();
    return;
  }
  alert(isLoggedIn() ? L(kNoLeaderboards) : notLoggedInText(), complete);
}

void GN::newScore(std::string_view /*name*/, double /*score*/, std::function<void()> onComplete) {
  if (isLoggedIn()) return;
  alert(notLoggedInText(), [onComplete] {
    if (onComplete) onComplete();
  });
}

std::optional<std::string> GN::identifierOf(double id) const {
  for (const Json& entry : specs_) {
    // An id that numberOf cannot read is unequal to every number, so its row is skipped. The first
    // matching row decides: if it has no usable id for this platform, the search ends without one.
    if (!entry.is_object() || numberOf(entry.value("id", Json())) != id) continue;
    const Json& platforms = entry.value("platforms", Json());
    if (!platforms.is_object()) return std::nullopt;
    const Json& identifier = platforms.value(std::string(kGameNetworkPlatform), Json());
    if (!identifier.is_string() || identifier.get<std::string>().empty()) return std::nullopt;
    return identifier.get<std::string>();
  }
  return std::nullopt;
}

void GN::unlockAchievement(const Json& id, double /*percent*/,
                           std::function<void(bool reported)> onComplete) {
  if (uses_.skipAchievement) return;
  const auto complete = [onComplete](bool reported) {
    if (onComplete) onComplete(reported);
  };
  if (!isLoggedIn()) {
    complete(false);
    return;
  }
  const std::optional<double> number = numberOf(id);
  // A row this network has no id for is not reported, and says so at once: a push waiting
  // for its answer would otherwise never complete.
  const std::optional<std::string> identifier =
      number ? identifierOf(*number) : std::optional<std::string>();
  if (!identifier) {
    complete(false);
    return;
  }
  uses_.backend.unlock(*identifier, [complete] { complete(true); });
}

void GN::syncGameNetwork(const Json& playerAchievements, std::function<void()> onComplete) {
  const auto complete = [onComplete] {
    if (onComplete) onComplete();
  };
  if (uses_.simulator || !playerAchievements.is_object()) {
    complete();
    return;
  }
  uses_.backend.loadAchievements([this, playerAchievements, complete](std::optional<Json> answer) {
    if (!answer || !answer->is_array()) {
      complete();
      return;
    }
    // Holds answer by reference, which works because it is called only inside this callback. An
    // achievement the network does not list counts as not completed.
    const auto completedOnNetwork = [&answer](const std::string& identifier) {
      for (const Json& entry : *answer) {
        if (entry.is_object() && entry.value("identifier", Json()) == Json(identifier)) {
          return entry.value("isCompleted", false) == true;
        }
      }
      return false;
    };
    std::vector<double> push;
    for (const auto& [key, record] : playerAchievements.items()) {
      // Only an unlocked value of exactly true passes. With {"3": {"unlocked": true}, "4":
      // {"unlocked": false}} just 3 is considered, and it is pushed if its row has an id that the
      // network does not show as completed.
      if (!record.is_object() || record.value("unlocked", Json()) != true) continue;
      const std::optional<double> id = xstring::toNumber(key);
      if (!id) continue;
      const std::optional<std::string> identifier = identifierOf(*id);
      if (!identifier || completedOnNetwork(*identifier)) continue;
      push.push_back(*id);
    }
    if (push.empty()) {
      complete();
      return;
    }
    // Shared, because the answers may outlive this function. The total is fixed before the first
    // unlock is sent, so answers that arrive inside the loop cannot complete it early. Refused
    // unlocks count too: with three pushes, the third answer calls complete, whatever each one
    // said.
    auto answered = std::make_shared<std::size_t>(0);
    const std::size_t total = push.size();
    for (const double id : push) {
      unlockAchievement(id, 100, [answered, total, complete](bool) {
        if (++*answered == total) complete();
      });
    }
  });
}

void GN::devResetAchievements(std::function<void(bool ok)> onComplete) {
  uses_.backend.reset([onComplete](bool ok) {
    if (onComplete) onComplete(ok);
  });
}

void GN::resetAllAchievements(std::function<void()> onComplete) {
  // Only Game Center resets them all; elsewhere there is nothing to wait for.
  if (onComplete) onComplete();
}

}  // namespace vostrel::dorvex
