#pragma once
// Every service request the game sends, by service and action. The server answers nothing
// else; the developer actions only when it runs for developers.
#include <array>
#include <string_view>

namespace protocol {

struct CatalogueEntry {
  std::string_view service;
  std::string_view action;
  bool developerOnly = false;  // sent by developer builds and the simulator only
};

inline constexpr std::array<CatalogueEntry, 53> kCatalogue{{
    {"user", "sync"},
    {"user", "collectVideo"},
    {"user", "updateName"},
    {"user", "getMessages"},
    {"user", "getAllies"},
    {"user", "getOther"},
    {"user", "collectCoupon"},
    {"user", "collectBonusRouletteReward"},
    {"user", "buyBoost"},
    {"user", "syncFacebook"},
    {"user", "switchAccount"},
    {"user", "agencyUpgrade"},
    {"user", "relocate"},
    {"user", "unlockSkill"},
    {"user", "unlockKey"},
    {"user", "collectEarnings"},
    {"user", "collectLoginBonus"},
    {"user", "addGameNetworkAccount"},
    {"user", "sendAllyRequest"},
    {"user", "removeAlly"},
    {"user", "setAgencyHead"},
    {"user", "buySkillRank"},
    {"user", "buyItemSlot"},
    {"user", "setAlterMode"},
    {"user", "devGetExperiencePoints", true},
    {"user", "devGetSkillPoints", true},
    {"user", "sendMessage"},
    {"user", "clearMessage"},
    {"user", "acceptAllyRequest"},
    {"user", "reportMessage"},
    {"user", "startMission"},
    {"user", "updateGhostTeam"},
    {"user", "endMission"},
    {"user", "retryMission"},
    {"shop", "creditsPurchase"},
    {"shop", "fakePurchase", true},
    {"shop", "followTwitterPurchase"},
    {"shop", "followFacebookPurchase"},
    {"shop", "sharePurchase"},
    {"shop", "marketView"},
    {"shop", "marketPurchase"},
    {"shop", "marketSell"},
    {"shop", "equipItem"},
    {"shop", "unequipItem"},
    {"shop", "unequipManyItems"},
    {"shop", "craftItem"},
    {"location", "geocode"},
    {"location", "get"},
    {"weather", "get"},
    {"ranking", "add"},
    {"ranking", "today"},
    {"ranking", "last"},
    {"ranking", "collectRewards"},
}};

// The entry of (service, action), or null when the game sends no such request.
const CatalogueEntry* findRequest(std::string_view service, std::string_view action);

}  // namespace protocol
