#include "model/player_record.hpp"

#include <cstdint>
#include <optional>

#include "core/i18n.hpp"

namespace vostrel {
namespace {

const platform::Json* field(const platform::Json& record, const char* key) {
  if (!record.is_object()) return nullptr;
  const auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

}  // namespace

PlayerFacts PlayerFacts::of(const platform::Json& record) {
  PlayerFacts facts;
  const platform::Json* credits = field(record, "credits");
  if (const platform::Json* cash = credits ? field(*credits, "cash") : nullptr;
      cash && cash->is_number()) {
    facts.cash = cash->get<double>();
  }
  if (const platform::Json* agency = field(record, "agency"); agency && agency->is_object()) {
    for (const auto& [section, rank] : agency->items()) {
      if (rank.is_number()) facts.sectionRanks.emplace(section, rank.get<int>());
    }
  }
  return facts;
}

void PlayerRecord::setPlayer(platform::Json player) {
  record_ = std::move(player);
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

std::optional<double> PlayerRecord::getAgencyRankCost(int rank) const {
  const data::AgencyRankTable* ranks = uses_.tables.agencyRanks();
  if (!ranks) return std::nullopt;
  const std::optional<std::int64_t> cost = ranks->costToReach(rank);
  if (!cost) return std::nullopt;
  return static_cast<double>(*cost);
}

std::pair<std::int64_t, std::string> PlayerRecord::getPlayerId() const {
  const pelkora::ClientOptions& account = uses_.client.options();
  return {account.id, account.uuid};
}

std::string PlayerRecord::getProfileUrl(std::optional<std::int64_t> charId) const {
  const std::int64_t id = charId.value_or(getPlayerId().first);
  return uses_.client.getServer() + "/profile.html?id=" + std::to_string(id);
}

bool PlayerRecord::doOnceTutorial(const std::string& name) {
  if (isTutorialDone(name)) return false;
  tutorial_[name] = true;
  uses_.analytics.logDesign("tutorial:" + name);
  return true;
}

bool PlayerRecord::isTutorialDone(std::string_view name) const {
  const auto it = tutorial_.find(name);
  return it != tutorial_.end() && it->second;
}

CharacterRecord PlayerRecord::makeCharacter(int charId) const {
  CharacterRecord record;
  record.charId = charId;
  record.name = L("Name:" + std::to_string(charId));
  if (const data::CharacterTemplates* templates = uses_.tables.characters()) {
    record.height = templates->templateOf(charId).height;
  }
  return record;
}

}  // namespace vostrel
