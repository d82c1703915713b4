#pragma once
// Every service request the game sends, by service and action, with the payload keys its
// senders put into the body and the reply fields they read. The server answers nothing else;
// the developer actions only when it runs for developers. The client refuses a pair or a
// payload key not listed here before anything is sent.
#include <array>
#include <string_view>

namespace protocol {

// Field names written as one text, separated by blanks, so that each row of the table stays
// one line.
class FieldList {
 public:
  constexpr FieldList() = default;
  constexpr FieldList(const char* words) : words_(words) {}

  bool contains(std::string_view name) const;
  bool empty() const { return words_.empty(); }
  // Calls f(name) for each name, in the order written.
  template <typename F>
  void forEach(F&& f) const {
    std::string_view rest = words_;
    while (!rest.empty()) {
      const std::size_t blank = rest.find(' ');
      const std::string_view name = rest.substr(0, blank);
      if (!name.empty()) f(name);
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
  }

 private:
  std::string_view words_;
};

// What the sender makes of the reply's `result`.
enum class ResultUse {
  Fields,    // reads the listed fields
  Whole,     // hands the whole result on (after reading the listed fields, if any)
  Presence,  // only whether a result came: none is a refusal
  Nothing,   // reads nothing
};

// How the payload's keys are known.
enum class PayloadKeys {
  Listed,  // only the listed keys
  Open,    // another service's record travels whole (the social profile): any key not
           // beginning with "$", besides the listed ones
};

struct CatalogueEntry {
  std::string_view service;
  std::string_view action;
  FieldList payload;
  FieldList reads;
  ResultUse result = ResultUse::Fields;
  bool developerOnly = false;  // sent by developer builds and the simulator only
  PayloadKeys keys = PayloadKeys::Listed;
};

// A position as the location service hands it out.
inline constexpr const char* kPositionKeys =
    "lat lng city cityDetail region regionDetail country countryCode noChange";
// A store's purchase receipt; `signature` is the store's over the purchase, which the server
// checks before it books anything.
inline constexpr const char* kReceiptKeys =
    "target productId state receipt signature identifier date errorType errorMsg "
    "originalReceipt originalIdentifier originalDate";

inline constexpr std::array<CatalogueEntry, 53> kCatalogue{{
    {"user", "sync",
     "ab specHash missionHash tutorial progress achievements dailyChallenges achievementRewards "
     "dailyChallengeRewards",
     "msgs ab news player spec"},
    {"user", "collectVideo", "reward", "reward"},
    {"user", "updateName", "name", "", ResultUse::Presence},
    {"user", "getMessages", "clearAll", "msgs"},
    {"user", "getAllies", "", "allies"},
    {"user", "getOther", "otherId", "", ResultUse::Whole},
    {"user", "collectCoupon", "coupon", "reward rewards"},
    {"user", "collectBonusRouletteReward", "playInfo", "reward", ResultUse::Whole},
    {"user", "buyBoost", "boost", "duration"},
    {"user", "syncFacebook", "access_token", "old", ResultUse::Fields, false, PayloadKeys::Open},
    {"user", "switchAccount", "provider switchId fbId access_token", "", ResultUse::Whole},
    {"user", "agencyUpgrade", "section", "rank cost"},
    {"user", "relocate", "location", "", ResultUse::Whole},
    {"user", "unlockSkill", "charId skill", "character"},
    {"user", "unlockKey", "key", "", ResultUse::Nothing},
    {"user", "collectEarnings", "earnings", "earnings"},
    {"user", "collectLoginBonus", "loginBonus", "earnings"},
    // `networkProof` {salt, timestamp, signature}: the network's proof of the id, without
    // which the server links nothing (account creation's clientData carries it too).
    {"user", "addGameNetworkAccount", "googlePlayId gameCenterId networkProof", "linkId"},
    {"user", "sendAllyRequest", "otherId", "error"},
    {"user", "removeAlly", "otherId", "error"},
    {"user", "setAgencyHead", "charId", "", ResultUse::Nothing},
    {"user", "buySkillRank", "charId skill", "character cash"},
    {"user", "buyItemSlot", "charId", "character"},
    {"user", "setAlterMode", "charId alterId", "character"},
    {"user", "devGetExperiencePoints", "charId xp", "character", ResultUse::Fields, true},
    {"user", "devGetSkillPoints", "charId sp", "character", ResultUse::Fields, true},
    {"user", "sendMessage", "otherId msg", "", ResultUse::Nothing},
    {"user", "clearMessage", "msg", "reward"},
    {"user", "acceptAllyRequest", "otherId", "error", ResultUse::Whole},
    {"user", "reportMessage", "otherId msg", "", ResultUse::Nothing},
    {"user", "startMission", "mission team boosts ghostId", "mission"},
    {"user", "updateGhostTeam", "ghostTeam", "team"},
    {"user", "endMission", "rewards team failure missionKey missionId isDebugTest", "rewards"},
    {"user", "retryMission", "missionId cash danger", "", ResultUse::Presence},
    {"shop", "creditsPurchase", kReceiptKeys, "credits progress", ResultUse::Whole},
    {"shop", "fakePurchase", "productId", "", ResultUse::Whole, true},
    {"shop", "followTwitterPurchase", "", "cash"},
    {"shop", "followFacebookPurchase", "", "cash"},
    {"shop", "sharePurchase", "tag", "cash"},
    {"shop", "marketView", "target shopId", "", ResultUse::Whole},
    {"shop", "marketPurchase", "marketId item", "item credits"},
    {"shop", "marketSell", "item", "cash"},
    {"shop", "equipItem", "charId slots item", "", ResultUse::Nothing},
    {"shop", "unequipItem", "item", "", ResultUse::Nothing},
    {"shop", "unequipManyItems", "itemList", "", ResultUse::Nothing},
    {"shop", "craftItem", "item cost components", "", ResultUse::Nothing},
    {"location", "geocode", "lat lng", "town locality region country code"},
    {"location", "get", kPositionKeys, "list turf problem"},
    {"weather", "get", kPositionKeys, "detail summary"},
    {"ranking", "add", "points", "", ResultUse::Nothing},
    {"ranking", "today", "today", "", ResultUse::Nothing},
    {"ranking", "last", "", "", ResultUse::Nothing},
    {"ranking", "collectRewards", "", "", ResultUse::Nothing},
}};

// The entry of (service, action), or null when the game sends no such request.
const CatalogueEntry* findRequest(std::string_view service, std::string_view action);

// Whether the entry's senders may put `key` into the body. No key beginning with "$" is ever
// one: the client writes those into the signed query.
bool payloadKeyListed(const CatalogueEntry& entry, std::string_view key);

}  // namespace protocol
