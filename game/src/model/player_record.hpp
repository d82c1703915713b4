#pragma once
// The player's record as the game server last sent it, changed by the game between syncs and
// saved with the game, and the facts read of it: the cash, the agency's section ranks and
// their costs, the account and its profile page, the no-ads credit, and characters as built
// for play.
//
// The record is kept whole, fields the game does not read included, since it travels with the
// save state and later syncs replace it field by field; what is read is typed once, whenever
// the record changes.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/character_record.hpp"
#include "data/game_tables.hpp"
#include "platform/json.hpp"
#include "services/server_client/client.hpp"

namespace vostrel {

struct PlayerRecordUses {
  data::GameTables& tables;       // the rank costs and the characters' templates
  const pelkora::Client& client;  // the site the profile pages are on
};

// The account part of the record, with its defaults filled in.
struct AccountFacts {
  std::int64_t id = 0;  // 0 while the device has no account
  std::string uuid;     // "" while there is none
  std::optional<std::string> name;
  std::string country;  // two letters, derived by the server from the player's address
  std::optional<std::string> gameCenterId;
  std::optional<std::string> googlePlayId;
};

// What is read of the record, with the record's defaults filled in.
struct PlayerFacts {
  std::int64_t cash = 0;  // credits.cash, a whole number that may fall below 0
  bool noAds = false;  // credits.noAds
  std::map<std::string, int, std::less<>> sectionRanks;  // agency: each section's rank
  AccountFacts account;

  static PlayerFacts of(const platform::Json& record);
};

class PlayerRecord {
 public:
  explicit PlayerRecord(PlayerRecordUses uses) : uses_(uses) {}
  PlayerRecord(const PlayerRecord&) = delete;
  PlayerRecord& operator=(const PlayerRecord&) = delete;

  // Replaces the whole record.
  void setPlayer(platform::Json player);
  // Each top-level field of `newData` replaces the record's field of that name as a whole;
  // the others stay.
  void update(const platform::Json& newData);
  // Changes the record in place; the facts are read again afterwards.
  void edit(const std::function<void(platform::Json&)>& change);

  const platform::Json& player() const { return record_; }
  platform::Json getPlayerCopy() const { return record_; }
  const PlayerFacts& facts() const { return facts_; }

  std::int64_t getCash() const { return facts_.cash; }
  // Each stores the new cash in credits.cash and answers the cash before. Nothing stops the
  // cash from falling below 0: a server-booked cost is taken whatever the local figure says.
  std::int64_t setCash(std::int64_t amount);
  std::int64_t addCash(std::int64_t amount) { return setCash(getCash() + amount); }
  std::int64_t removeCash(std::int64_t amount) { return setCash(getCash() - amount); }
  bool isNoAds() const { return facts_.noAds; }
  // A copy of the agency record: the rank of each section under its name, and more.
  platform::Json getAgency() const;
  // That section's rank; nothing when the agency has no such section.
  std::optional<int> getSectionRank(std::string_view section) const;
  // The cash that agency rank costs (the game-data table "agencyRank"); nothing beyond the
  // table's end or without the table.
  std::optional<std::int64_t> getAgencyRankCost(int rank) const;
  // The account id (0 without an account) and uuid ("" without one).
  std::pair<std::int64_t, std::string> getPlayerId() const;
  const std::string& getIPCountry() const { return facts_.account.country; }
  // The game server's profile page of an agency; the player's own without an id.
  std::string getProfileUrl(std::optional<std::int64_t> charId = std::nullopt) const;

  // The character of that id, its name looked up; an id the characters table lacks takes the
  // record of character 0.
  CharacterRecord makeCharacter(int charId) const;

 private:
  PlayerRecordUses uses_;
  platform::Json record_ = platform::Json::object();
  PlayerFacts facts_;
};

}  // namespace vostrel
