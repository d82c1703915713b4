#pragma once
// The player model: the player record with its account (ids, name, game-network ids), the
// tutorial flags and the news. It writes the save state's "player", "tutorial",
// "dirtyTutorial", "news" and "newsTopLast" and restores them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/news.hpp"
#include "model/player_record.hpp"
#include "model/save_state.hpp"
#include "model/tutorial_flags.hpp"
#include "platform/json.hpp"
#include "services/analytics.hpp"

namespace vostrel {

// The achievement and leaderboard service of the platform the game runs on.
enum class GameNetworkKind { None, GameCenter, GooglePlay };

// The game-network ids a new account is tied to: "gameCenterId" or "googlePlayId", or none.
using GameNetworkIds = platform::Json;

struct PlayerModelUses {
  dorvex::Analytics& analytics;  // the first sight of each tutorial
  PlayerRecordUses record;
  GameNetworkKind network = GameNetworkKind::None;
  // The player's alias on the achievement service; none without one.
  std::function<std::string()> networkAlias{};
  // Developer builds only: the developer tools learn the player's id.
  std::function<void(std::int64_t)> devPlayerId{};
};

class PlayerModel final : public SaveStatePart {
 public:
  PlayerModel(PlayerModelUses uses, const GameClock& clock);
  PlayerModel(const PlayerModel&) = delete;
  PlayerModel& operator=(const PlayerModel&) = delete;

  PlayerRecord& record() { return record_; }
  const PlayerRecord& record() const { return record_; }
  TutorialFlags& tutorial() { return tutorial_; }
  const TutorialFlags& tutorial() const { return tutorial_; }
  News& news() { return news_; }
  const News& news() const { return news_; }

  // New server data: each top-level field replaces the record's as a whole, and the tutorial
  // flags follow the record's stats.tutorial when it has one.
  void updatePlayer(const platform::Json& newData);
  // The tutorial flags set so far go into the record, which the save state carries and a
  // later updatePlayer reads again.
  void commitTutorialsLocally();

  std::string getDefaultPlayerName() const;
  // The name of the account, else the default name.
  std::string getPlayerName() const;
  // Whether the account carries a name of its own.
  bool hasAccountName() const;
  // Stores the account's name (only after the server took it, or as the fallback name).
  void setAccountName(std::string name);
  // "gameCenter" or "googlePlay"; without a provider the platform's own network. Nothing for
  // an unknown provider or a platform without a network.
  std::optional<std::string> getPlayerGameNetworkId(
      std::optional<std::string_view> provider = std::nullopt) const;
  void setPlayerGameNetworkId(std::string id,
                              std::optional<std::string_view> provider = std::nullopt);
  // Offers the game-network login before an account is made, so that the server can tie the
  // account to the network's id. With no network to log in to, no ids, at once.
  void syncGameNetworkAccount(const std::function<void(const GameNetworkIds&)>& onComplete);
  using NetworkLoginOfferFn = std::function<void(std::function<void(const GameNetworkIds&)>)>;
  // What asks the question and logs in; none: no offer.
  void setNetworkLoginOffer(NetworkLoginOfferFn offer) { networkOffer_ = std::move(offer); }
  GameNetworkKind networkKind() const { return uses_.network; }

  // The tutorial flags and the news of a stored save state, and an empty record: the stored
  // record comes through updatePlayer after them, so that flags it holds win.
  void restore(const platform::Json& state);
  bool ownsField(SaveField field) const override;
  platform::Json saveField(SaveField field) const override;

 private:
  std::optional<GameNetworkKind> networkOf(std::optional<std::string_view> provider) const;

  PlayerModelUses uses_;
  PlayerRecord record_;
  TutorialFlags tutorial_;
  News news_;
  NetworkLoginOfferFn networkOffer_;
};

}  // namespace vostrel
