/*
 * Joins the player record, the tutorial flags and the news into one part of the save state. Server
 * data goes into the record first and the tutorial flags are then read from it;
 * commitTutorialsLocally takes them the other way. Account changes go through the record's edit,
 * so the facts that the getters read are fresh at once.
 */
#include "model/player_model.hpp"

#include <utility>

#include "model/player_name.hpp"

namespace vostrel {
namespace {

constexpr std::string_view kGameCenter = "gameCenter";
constexpr std::string_view kGooglePlay = "googlePlay";

// Any kind but GameCenter gives the Google Play key, so None must be ruled out before; networkOf
// does that.
const char* accountKey(GameNetworkKind kind) {
  return kind == GameNetworkKind::GameCenter ? "gameCenterId" : "googlePlayId";
}

}  // namespace

// record_ and tutorial_ are built from uses_, not from the moved-from parameter, so uses_ must
// stay declared before them.
PlayerModel::PlayerModel(PlayerModelUses uses, const GameClock& clock)
    : uses_(std::move(uses)), record_(uses_.record), tutorial_(uses_.analytics), news_(clock) {}

void PlayerModel::updatePlayer(const platform::Json& newData) {
  record_.update(newData);
  const platform::Json& record = record_.player();
  // Reads the merged record, not newData: an update that brings only credits hands over the
  // stats.tutorial already stored.
  if (const auto stats = record.find("stats"); stats != record.end() && stats->is_object()) {
    if (const auto flags = stats->find("tutorial"); flags != stats->end()) {
      tutorial_.replaceFrom(*flags);
    }
  }
  const std::int64_t id = record_.getPlayerId().first;
  if (uses_.devPlayerId && id > 0) uses_.devPlayerId(id);
}

void PlayerModel::commitTutorialsLocally() {
  record_.edit([this](platform::Json& record) { tutorial_.commitInto(record); });
}

std::string PlayerModel::getDefaultPlayerName() const {
  return defaultPlayerName(uses_.networkAlias ? uses_.networkAlias() : std::string());
}

std::string PlayerModel::getPlayerName() const {
  const std::optional<std::string>& name = record_.facts().account.name;
  return name ? *name : getDefaultPlayerName();
}

std::optional<GameNetworkKind> PlayerModel::networkOf(
    std::optional<std::string_view> provider) const {
  // Only a missing provider falls back to the platform's own network; a named one counts on any
  // platform.
  if (!provider) {
    if (uses_.network == GameNetworkKind::None) return std::nullopt;
    return uses_.network;
  }
  if (*provider == kGameCenter) return GameNetworkKind::GameCenter;
  if (*provider == kGooglePlay) return GameNetworkKind::GooglePlay;
  return std::nullopt;
}

bool PlayerModel::hasAccountName() const { return record_.facts().account.name.has_value(); }

void PlayerModel::setAccountName(std::string name) {
  record_.edit([&](platform::Json& record) {
    platform::Json& account = record["account"];
    // Indexing makes a null entry when there is no account, and it has to be an object before a
    // name can be stored in it.
    if (!account.is_object()) account = platform::Json::object();
    account["name"] = std::move(name);
  });
}

std::optional<std::string> PlayerModel::getPlayerGameNetworkId(
    std::optional<std::string_view> provider) const {
  const std::optional<GameNetworkKind> kind = networkOf(provider);
  if (!kind) return std::nullopt;
  const AccountFacts& account = record_.facts().account;
  return *kind == GameNetworkKind::GameCenter ? account.gameCenterId : account.googlePlayId;
}

void PlayerModel::setPlayerGameNetworkId(std::string id, std::optional<std::string_view> provider) {
  const std::optional<GameNetworkKind> kind = networkOf(provider);
  if (!kind) return;
  record_.edit([&](platform::Json& record) {
    platform::Json& account = record["account"];
    if (!account.is_object()) account = platform::Json::object();
    account[accountKey(*kind)] = std::move(id);
  });
}

void PlayerModel::syncGameNetworkAccount(
    const std::function<void(const GameNetworkIds&)>& onComplete) {
  if (networkOffer_) {
    networkOffer_(onComplete);
  } else if (onComplete) {
    // Without an offer the callback runs before this call returns, so callers must be ready for
    // that.
    onComplete(GameNetworkIds::object());
  }
}

void PlayerModel::restore(const platform::Json& state) {
  tutorial_.restore(state);
  news_.restore(state);
  record_.setPlayer(platform::Json::object());
}

bool PlayerModel::ownsField(SaveField field) const {
  return field == SaveField::Player || tutorial_.ownsField(field) || news_.ownsField(field);
}

platform::Json PlayerModel::saveField(SaveField field) const {
  if (field == SaveField::Player) return record_.getPlayerCopy();
  if (tutorial_.ownsField(field)) return tutorial_.saveField(field);
  // Any field that is neither the player nor a tutorial one goes to the news, so ask ownsField
  // first.
  return news_.saveField(field);
}

}  // namespace vostrel
