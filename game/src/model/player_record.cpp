/*
 * Keeps the player's JSON record together with a typed copy of what the game reads of it, so that
 * getters such as getCash need no type checks. Every change must leave the two in agreement:
 * setPlayer, update and edit read the facts anew, while setCash writes the one figure in both
 * places. Fields that are missing or of the wrong type turn into defaults or absent values.
 */
#include "model/player_record.hpp"

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/i18n.hpp"

namespace vostrel {
namespace {

// Null for a missing key and also for a record that is not an object, so callers need not check
// its type first.
const platform::Json* field(const platform::Json& record, const char* key) {
  if (!record.is_object()) return nullptr;
  const auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

std::optional<std::string> textField(const platform::Json& record, const char* key) {
  const platform::Json* value = field(record, key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// An account id as the server writes it: a whole number, 0 for anything else.
std::int64_t idField(const platform::Json& account) {
  const platform::Json* id = field(account, "id");
  if (!id || !id->is_number()) return 0;
  if (id->is_number_integer()) return id->get<std::int64_t>();
  // An id written as a float is cut toward zero, 7.9 to 7; the range check comes first because
  // casting a double outside int64 is undefined.
  const double value = id->get<double>();
  constexpr double kLargest = 9.0e18;  // well inside int64, beyond any account id
  if (!std::isfinite(value) || std::abs(value) > kLargest) return 0;
  return static_cast<std::int64_t>(value);
}

// Cash is whole; a figure written with a fraction loses it, one out of range counts as 0.
std::int64_t wholeCash(const platform::Json& cash) {
  if (cash.is_number_integer()) return cash.get<std::int64_t>();
  const double value = cash.get<double>();
  constexpr double kLargest = 9.0e18;
  if (!std::isfinite(value) || std::abs(value) > kLargest) return 0;
  // floor rounds down, not toward zero: 12.7 becomes 12, but -2.5 becomes -3.
  return static_cast<std::int64_t>(std::floor(value));
}

AccountFacts accountOf(const platform::Json& record) {
  AccountFacts facts;
  const platform::Json* account = field(record, "account");
  if (!account || !account->is_object()) return facts;
  facts.id = idField(*account);
  // A missing uuid or country turns into "", while the name and the network ids stay absent, so
  // that callers can tell none from an empty one.
  facts.uuid = textField(*account, "uuid").value_or("");
  facts.name = textField(*account, "name");
  facts.country = textField(*account, "country").value_or("");
  facts.gameCenterId = textField(*account, "gameCenterId");
  facts.googlePlayId = textField(*account, "googlePlayId");
  return facts;
}

}  // namespace

PlayerFacts PlayerFacts::of(const platform::Json& record) {
  PlayerFacts facts;
  const platform::Json* credits = field(record, "credits");
  if (const platform::Json* cash = credits ? field(*credits, "cash") : nullptr;
      cash && cash->is_number()) {
    facts.cash = wholeCash(*cash);
  }
  if (const platform::Json* noAds = credits ? field(*credits, "noAds") : nullptr;
      noAds && noAds->is_boolean()) {
    facts.noAds = noAds->get<bool>();
  }
  if (const platform::Json* agency = field(record, "agency"); agency && agency->is_object()) {
    for (const auto& [section, rank] : agency->items()) {
      // Agency entries that are not numbers are left out, so getSectionRank gives nothing for
      // them.
      if (rank.is_number()) facts.sectionRanks.emplace(section, rank.get<int>());
    }
  }
  facts.account = accountOf(record);
  return facts;
}

void PlayerRecord::setPlayer(platform::Json player) {
  // Anything but an object becomes an empty one, since update and setCash index record_ by key.
  record_ = player.is_object() ? std::move(player) : platform::Json::object();
  facts_ = PlayerFacts::of(record_);
}

void PlayerRecord::update(const platform::Json& newData) {
  if (newData.is_object()) {
    for (const auto& [key, value] : newData.items()) record_[key] = value;
  }
  facts_ = PlayerFacts::of(record_);
}

void PlayerRecord::edit(const std::function<void(platform::Json&)>& change) {
  change(record_);
  // The change may have replaced the whole value, and the key lookups elsewhere need an object.
  if (!record_.is_object()) record_ = platform::Json::object();
  facts_ = PlayerFacts::of(record_);
}

platform::Json PlayerRecord::getAgency() const {
  const platform::Json* agency = field(record_, "agency");
  return agency && agency->is_object() ? *agency : platform::Json::object();
}

std::optional<int> PlayerRecord::getSectionRank(std::string_view section) const {
  const auto it = facts_.sectionRanks.find(section);
  if (it == facts_.sectionRanks.end()) return std::nullopt;
  return it->second;
}

std::optional<std::int64_t> PlayerRecord::getAgencyRankCost(int rank) const {
  const data::AgencyRankTable* ranks = uses_.tables.agencyRanks();
  if (!ranks) return std::nullopt;
  return ranks->costToReach(rank);
}

// Writes facts_.cash directly instead of reading all facts again. That holds because no other fact
// changes: a credits value that was not an object had already given noAds as false. With cash at
// 100, removeCash(30) stores 70 and returns 100.
std::int64_t PlayerRecord::setCash(std::int64_t amount) {
  const std::int64_t before = getCash();
  if (!record_["credits"].is_object()) record_["credits"] = platform::Json::object();
  record_["credits"]["cash"] = amount;
  facts_.cash = amount;
  return before;
}

std::pair<std::int64_t, std::string> PlayerRecord::getPlayerId() const {
  return {facts_.account.id, facts_.account.uuid};
}

std::string PlayerRecord::getProfileUrl(std::optional<std::int64_t> charId) const {
  const std::int64_t id = charId.value_or(getPlayerId().first);
  return uses_.client.getServer() + "/profile.html?id=" + std::to_string(id);
}

CharacterRecord PlayerRecord::makeCharacter(int charId) const {
  CharacterRecord record;
  record.charId = charId;
  record.name = L("Name:" + std::to_string(charId));
  // Without the templates table the height keeps CharacterRecord's default.
  if (const data::CharacterTemplates* templates = uses_.tables.characters()) {
    record.height = templates->templateOf(charId).height;
  }
  return record;
}

}  // namespace vostrel
