#pragma once
// The desktop's game network: a local one, kept in a file under the data root. Logging in
// succeeds at once unless the setting refuses it (for tests); the player's id comes from the
// device id, and the unlocked achievements persist in the file across runs. The loaded player
// carries the network's proof of its id (`networkProof`), made at each load, which the game
// server checks before the id links or recovers an account.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.hpp"
#include "services/desktop_proofs.hpp"
#include "services/game_network.hpp"

namespace vostrel::dorvex {

inline constexpr std::string_view kDesktopGameNetworkFile = "game_network.json";
inline constexpr std::string_view kDesktopPlayerIdPrefix = "desktop:";

struct DesktopGameNetworkOptions {
  std::string deviceId;
  bool refuseLogin = false;  // the setting that makes every login fail
  ProofSigner signer{};      // without a key the player has no proof
};

class DesktopGameNetwork final : public GameNetworkBackend {
 public:
  DesktopGameNetwork(platform::Folders folders, DesktopGameNetworkOptions options);

  void login(std::function<void(bool ok)> done) override;
  void logout() override { connected_ = false; }
  bool connected() const override { return connected_; }
  void loadLocalPlayer(std::function<void(std::optional<platform::Json>)> done) override;
  void loadAchievements(std::function<void(std::optional<platform::Json>)> done) override;
  void unlock(const std::string& identifier, std::function<void()> done) override;
  void reset(std::function<void(bool ok)> done) override;
  void showAchievements(std::function<void()> closed) override;

  // The identifiers the file holds as completed.
  platform::Json completed() const;

 private:
  platform::Json readFile() const;
  bool writeFile(const platform::Json& state) const;
  platform::Json player() const;

  platform::Folders folders_;
  DesktopGameNetworkOptions options_;
  bool connected_ = false;
};

}  // namespace vostrel::dorvex
