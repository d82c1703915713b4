// The request catalogue: which pairs the game sends, and which keys each may carry.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "protocol/catalogue.hpp"

namespace protocol {
namespace {

// Copies each name, since forEach hands out views. Order and repeats are kept: the duplicate check
// below compares this count with that of a set, and the last test compares the order.
std::vector<std::string> namesOf(const FieldList& list) {
  std::vector<std::string> names;
  list.forEach([&](std::string_view name) { names.emplace_back(name); });
  return names;
}

// The answer depends on the pair found, not on whether some other pair lists the key. "nam", "name
// " and the empty key show that a whole name must match: a plain substring search over the list's
// text would accept "nam" inside "name".
TEST(ProtocolCatalogue, PayloadKeysAreCheckedAgainstThePairsOwnList) {
  struct Case {
    const char* service;
    const char* action;
    const char* key;
    bool listed;
  } cases[] = {
      {"user", "sync", "tutorial", true},
      {"user", "sync", "dailyChallengeRewards", true},
      {"user", "sync", "player", false},  // a reply field, never sent
      {"user", "updateName", "name", true},
      {"user", "updateName", "nam", false},  // a prefix of a listed key
      {"user", "updateName", "name ", false},
      {"user", "updateName", "", false},
      {"user", "updateName", "$r", false},
      {"user", "getAllies", "otherId", false},  // sent with no payload at all
      {"ranking", "last", "points", false},
      {"user", "endMission", "isDebugTest", true},  // the last of its list
      {"shop", "creditsPurchase", "receipt", true},
      {"shop", "creditsPurchase", "originalDate", true},
      {"shop", "creditsPurchase", "signature", true},  // the store's, checked by the server
      {"user", "addGameNetworkAccount", "networkProof", true},
      {"weather", "get", "countryCode", true},
      {"location", "geocode", "city", false},
      {"user", "syncFacebook", "first_name", true},  // the social profile travels whole
      {"user", "syncFacebook", "access_token", true},
      {"user", "syncFacebook", "$sig", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.service) + " " + c.action + " [" + c.key + "]");
    // A null entry ends the whole test here, before it is dereferenced, so the cases after it
    // don't run.
    const CatalogueEntry* entry = findRequest(c.service, c.action);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(payloadKeyListed(*entry, c.key), c.listed);
  }
}

TEST(ProtocolCatalogue, EveryPairIsListedOnceWithPlainFieldNames) {
  std::set<std::pair<std::string_view, std::string_view>> pairs;
  for (const CatalogueEntry& entry : kCatalogue) {
    SCOPED_TRACE(std::string(entry.service) + " " + std::string(entry.action));
    EXPECT_TRUE(pairs.emplace(entry.service, entry.action).second) << "listed twice";
    // Compares addresses, not contents: the lookup must return this very element of kCatalogue. If
    // a pair stood there twice, one of the two would fail here as well.
    EXPECT_EQ(findRequest(entry.service, entry.action), &entry);
    for (const FieldList* list : {&entry.payload, &entry.reads}) {
      const std::vector<std::string> names = namesOf(*list);
      // A set drops repeats, so the sizes differ when a name is listed twice: "name name" would
      // give two names but a set of one.
      EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
      for (const std::string& name : names) {
        EXPECT_FALSE(name.starts_with('$')) << name;
        // Walking the list and searching it must agree, so each name that forEach yields is also
        // found by contains.
        EXPECT_TRUE(list->contains(name));
      }
    }
    if (entry.result == ResultUse::Nothing || entry.result == ResultUse::Presence) {
      EXPECT_TRUE(entry.reads.empty()) << "reads no field";
    }
  }
  EXPECT_EQ(findRequest("user", "getMail"), nullptr) << "the test program's own, not the game's";
  // Matching is case-sensitive: "user" with "sync" is listed, "User" is not.
  EXPECT_EQ(findRequest("User", "sync"), nullptr);
}

TEST(ProtocolCatalogue, AListReadsItsNamesInOrder) {
  // The double blank and the trailing one must not yield empty names: three names come out, not
  // five.
  const FieldList list = "ab  specHash missionHash ";
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"ab", "specHash", "missionHash"}));
  EXPECT_FALSE(list.contains(""));
  EXPECT_TRUE(namesOf(FieldList()).empty());
}

}  // namespace
}  // namespace protocol
