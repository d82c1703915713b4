#pragma once
// The device's game network, which mirrors the game's own achievements: it logs the player
// in, caches the network's local player (kept under "gn_player" so that the last known one is
// there before any login), reports each unlock, pushes the local unlocks the network lacks and
// opens the network's own achievements view. There are no leaderboards.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/storage.hpp"
#include "platform/json.hpp"

namespace vostrel::dorvex {

// The network itself. Answers may come later, on the game's thread.
class GameNetworkBackend {
 public:
  virtual ~GameNetworkBackend() = default;
  virtual void login(std::function<void(bool ok)> done) = 0;
  virtual void logout() = 0;
  virtual bool connected() const = 0;
  // The signed-in player's record ({playerID, alias, ...}); nothing on an error.
  virtual void loadLocalPlayer(std::function<void(std::optional<platform::Json>)> done) = 0;
  // The player's achievements on the network ([{identifier, isCompleted}]); nothing on an
  // error.
  virtual void loadAchievements(std::function<void(std::optional<platform::Json>)> done) = 0;
  virtual void unlock(const std::string& identifier, std::function<void()> done) = 0;
  // Resets the player's achievements; the network's answer.
  virtual void reset(std::function<void(bool ok)> done) = 0;
  virtual void showAchievements(std::function<void()> closed) = 0;
};

inline constexpr std::string_view kGameNetworkPlayerKey = "gn_player";
// The platform key of an achievement row's ids that this build's network reads.
inline constexpr std::string_view kGameNetworkPlatform = "GooglePlay";

struct GameNetworkUses {
  GameNetworkBackend& backend;
  // A localised alert; `closed` runs when the player closes it.
  std::function<void(const std::string& text, std::function<void()> closed)> alert{};
  bool skipAchievement = false;  // the build setting: the network is not used at all
  bool simulator = false;        // developer builds: no sync, no achievements view
};

struct GameNetworkInit {
  vostrel::Storage* storage = nullptr;
  bool login = false;  // the player was logged in in an earlier run
  platform::Json achievementsData = platform::Json();
};

class GN {
 public:
  using PlayerDone = std::function<void(const std::optional<platform::Json>& player)>;

  explicit GN(GameNetworkUses uses) : uses_(std::move(uses)) {}
  GN(const GN&) = delete;
  GN& operator=(const GN&) = delete;

  // Keeps the achievement rows ({id, platforms}); the first call also takes the storage,
  // reads the cached player and logs in when asked to. False with skipAchievement on.
  bool init(const platform::Json& specs, const GameNetworkInit& options);
  // On success the player record, after the local unlocks were pushed; nothing on failure.
  void login(const platform::Json& achievementsData, PlayerDone onComplete = {});
  void logout();
  bool isLoggedIn() const;
  std::string getNetworkName() const;
  std::optional<std::string> getPlayerId() const;
  std::optional<std::string> getPlayerName() const;
  void showAchievements(std::function<void()> onComplete);
  void showLeaderboards(std::function<void()> onComplete);
  void newScore(std::string_view name, double score, std::function<void()> onComplete);
  // `reported` true: the network took the unlock and shows its own banner.
  void unlockAchievement(const platform::Json& id, double percent,
                         std::function<void(bool reported)> onComplete);
  void syncGameNetwork(const platform::Json& playerAchievements, std::function<void()> onComplete);
  void devResetAchievements(std::function<void(bool ok)> onComplete);
  void resetAllAchievements(std::function<void()> onComplete);

  const platform::Json& player() const { return player_; }

 private:
  void alert(const std::string& text, std::function<void()> closed);
  std::string notLoggedInText() const;
  void loadPlayer(std::function<void(const platform::Json&)> done);
  // The row's id on this network; nothing when the row or its id is missing.
  std::optional<std::string> identifierOf(double id) const;

  GameNetworkUses uses_;
  platform::Json specs_ = platform::Json::array();
  vostrel::Storage* storage_ = nullptr;
  platform::Json player_;  // null until one is known
  bool initialised_ = false;
};

}  // namespace vostrel::dorvex
