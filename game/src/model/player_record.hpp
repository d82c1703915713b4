#pragma once
// The player's record as the game server last sent it, and the facts the screens read of it:
// the cash, the agency's section ranks and their costs, the account and its profile page, the
// one-time tutorials, and characters as built for play.
//
// The record is kept whole, fields the game does not read yet included, since it travels with
// the save state and later syncs replace it field by field; what is read is typed once, when
// the record is handed over.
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
#include "services/analytics.hpp"
#include "services/server_client/client.hpp"

namespace vostrel {

struct PlayerRecordUses {
  dorvex::Analytics& analytics;    // a one-time tutorial's design event
  data::GameTables& tables;        // the rank costs and the characters' templates
  const pelkora::Client& client;   // the account, and the site its profile pages are on
};

// What is read of the record, with the record's defaults filled in.
struct PlayerFacts {
  double cash = 0;  // credits.cash
  std::map<std::string, int, std::less<>> sectionRanks;  // agency: each section's rank

  static PlayerFacts of(const platform::Json& record);
};

class PlayerRecord {
 public:
  explicit PlayerRecord(PlayerRecordUses uses) : uses_(uses) {}
  PlayerRecord(const PlayerRecord&) = delete;
  PlayerRecord& operator=(const PlayerRecord&) = delete;

  // The whole record (its credits, its agency, ...); the player model fills it.
  void setPlayer(platform::Json player);
  const platform::Json& player() const { return record_; }
  const PlayerFacts& facts() const { return facts_; }

  double getCash() const { return facts_.cash; }
  // A copy of the agency record: the rank of each section under its name, and more.
  platform::Json getAgency() const;
  // That section's rank; nothing when the agency has no such section.
  std::optional<int> getSectionRank(std::string_view section) const;
  // The cash that agency rank costs (the game-data table "agencyRank"); nothing beyond the
  // table's end or without the table.
  std::optional<double> getAgencyRankCost(int rank) const;
  // The account id (0 without an account) and uuid ("" without one).
  std::pair<std::int64_t, std::string> getPlayerId() const;
  // The game server's profile page of an agency; the player's own without an id.
  std::string getProfileUrl(std::optional<std::int64_t> charId = std::nullopt) const;

  // True the first time for a name, and marks it done; false ever after.
  bool doOnceTutorial(const std::string& name);
  bool isTutorialDone(std::string_view name) const;

  // The character of that id, its name looked up; an id the characters table lacks takes the
  // record of character 0.
  CharacterRecord makeCharacter(int charId) const;

 private:
  PlayerRecordUses uses_;
  platform::Json record_ = platform::Json::object();
  PlayerFacts facts_;
  std::map<std::string, bool, std::less<>> tutorial_;  // flag name -> seen
};

}  // namespace vostrel
