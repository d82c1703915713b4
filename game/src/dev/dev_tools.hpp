#pragma once
// What the developer tools keep of the running game, in developer builds only: the player's
// account id, which the console and the debug menu show and send with their requests.
#include <cstdint>
#include <optional>

namespace vostrel::dev {

class DevTools {
 public:
  void setPlayerId(std::int64_t id) { playerId_ = id; }
  // Nothing until a game with an account told it.
  const std::optional<std::int64_t>& playerId() const { return playerId_; }

 private:
  std::optional<std::int64_t> playerId_;
};

}  // namespace vostrel::dev
