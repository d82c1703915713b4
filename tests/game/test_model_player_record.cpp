// The player record on its own: the facts the screens read (cash, agency, rank costs), the
// account and its profile page, the merge of new server data and the characters.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "data/spec_master.hpp"
#include "model/player_record.hpp"
#include "platform/events.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/net/http.hpp"
#include "platform/timer.hpp"
#include "services/server_client/client.hpp"
#include "services/server_client/synctime.hpp"
#include "support/capture.hpp"
#include "offline_client_rig.hpp"
#include "test_assets_tree.hpp"

namespace vostrel {
namespace {

using testing::OfflineClientRig;


using platform::Json;

// The rig is a base class, so the tree and client it provides are constructed before the members
// below, which take them in their initialisers.
class PlayerRecordTest : public ::testing::Test, protected OfflineClientRig {
 protected:
  // This body runs after the members are initialised, so the files appear when spec and tables
  // already exist. The tests therefore depend on the tables being read on use and not at
  // construction.
  PlayerRecordTest() {
    // A rank's cost is at index rank minus one: rank 2 costs 500, rank 3 costs 2500, and rank 4
    // lies past the end and has no cost.
    put("spec/agencyRank.json", "[0, 500, 2500]");
    put("spec/characters.json", R"({"0": {"height": 1}, "12": {"height": 1.3}})");
  }
  void put(const std::string& name, const std::string& text) {
    const auto file = tree.folders().base(platform::Folder::Resource) / name;
    // An ofstream creates no directories, so the spec folder has to exist before the file is
    // opened.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  SpecMaster spec{tree.folders()};
  // Shares the folders but reads from a root that put() doesn't fill, which gives bare a game
  // without data.
  SpecMaster noData{tree.folders(), {.root = "no-game-data"}};
  // Members are initialised in the order of their declaration: spec masters first, then the tables
  // built on them, then the records that use the tables. Keep that order when adding members.
  data::GameTables tables{spec};
  data::GameTables noTables{noData};
  PlayerRecord player{{.tables = tables, .client = client}};
  PlayerRecord bare{{.tables = noTables, .client = client}};
};

TEST_F(PlayerRecordTest, CashAndAgencyComeFromTheRecordWithDefaults) {
  // Before a record is set, cash is zero, the agency an empty object and a rank is absent, not
  // zero.
  EXPECT_EQ(player.getCash(), 0);
  EXPECT_EQ(player.getAgency(), Json::object());
  EXPECT_EQ(player.getSectionRank("shed"), std::nullopt);
  player.setPlayer({{"credits", {{"cash", 1200}}}, {"agency", {{"shed", 2}, {"head", 10}}}});
  EXPECT_EQ(player.getCash(), 1200);
  EXPECT_EQ(player.getSectionRank("shed"), 2);
  EXPECT_EQ(player.getSectionRank("lounge"), std::nullopt) << "a section the agency lacks";
  Json agency = player.getAgency();
  agency["shed"] = 9;
  EXPECT_EQ(player.getAgency()["shed"], 2) << "a copy";
  EXPECT_EQ(player.getSectionRank("shed"), 2);
}

// The typed view follows the record it was made from, and only that one.
TEST_F(PlayerRecordTest, ANewRecordReplacesTheFactsOfTheOldOne) {
  player.setPlayer({{"credits", {{"cash", 300}}}, {"agency", {{"shed", 2}}}});
  // setPlayer replaces the whole record, unlike update: cash falls from 300 to 0 since this one
  // has no credits. The text rank for shed must not leave the earlier 2 standing.
  player.setPlayer({{"agency", {{"trainer", 4}, {"shed", "high"}}}, {"items", {{"x", 1}}}});
  EXPECT_EQ(player.getCash(), 0) << "a record without credits has no cash";
  EXPECT_EQ(player.getSectionRank("trainer"), 4);
  EXPECT_EQ(player.getSectionRank("shed"), std::nullopt) << "a rank that is no number";
  EXPECT_EQ(player.player()["items"], (Json{{"x", 1}})) << "fields nobody reads yet stay";
}

TEST_F(PlayerRecordTest, RankCostsComeFromTheGameDataAndEndWithTheTable) {
  EXPECT_EQ(bare.getAgencyRankCost(2), std::nullopt) << "no game data at all";
  EXPECT_EQ(player.getAgencyRankCost(2), 500);
  EXPECT_EQ(player.getAgencyRankCost(3), 2500);
  EXPECT_EQ(player.getAgencyRankCost(4), std::nullopt);
}

// The ids are the record's account; the profile pages are on the client's server.
TEST_F(PlayerRecordTest, TheAccountComesFromTheRecordAndTheProfilePageFromTheClient) {
  EXPECT_EQ(player.getPlayerId(), (std::pair<std::int64_t, std::string>{0, ""}));
  pelkora::ClientOptions options;
  options.host = "game.example";
  options.port = "8443";
  options.ssl = true;
  // The profile address is put together from these options: ssl selects https, then come host and
  // port. The id is the record's unless the caller passes one, as with 99 below.
  client.init(options);
  player.setPlayer({{"account", {{"id", 4711}, {"uuid", "ABC"}, {"country", "DE"}}}});
  EXPECT_EQ(player.getPlayerId(), (std::pair<std::int64_t, std::string>{4711, "ABC"}));
  EXPECT_EQ(player.getIPCountry(), "DE");
  EXPECT_EQ(player.getProfileUrl(), "https://game.example:8443/profile.html?id=4711");
  EXPECT_EQ(player.getProfileUrl(99), "https://game.example:8443/profile.html?id=99");
}

// Account ids as a server might write them: only a whole number is an id.
TEST_F(PlayerRecordTest, AnAccountIdThatIsNoWholeNumberCountsAsNone) {
  struct Case {
    const char* name;
    Json account;
    std::int64_t id;
    std::string uuid;
  };
  // A float counts when its value is whole, so 4711.0 is 4711, while 1e300 doesn't fit 64 bits and
  // gives 0. The large id is 2^53 + 1, which a double can't hold, so it comes through intact only
  // if it is read as an integer.
  const Case cases[] = {
      {"no account", nullptr, 0, ""},
      {"an account that is no record", "4711", 0, ""},
      {"an id as text", {{"id", "4711"}, {"uuid", 12}}, 0, ""},
      {"a float id", {{"id", 4711.0}, {"uuid", "U"}}, 4711, "U"},
      {"an id past any account", {{"id", 1e300}}, 0, ""},
      {"a large id", {{"id", 9'007'199'254'740'993LL}}, 9'007'199'254'740'993LL, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null account stands for a record without that field. Since setPlayer replaces the record,
    // the id of one row can't leak into the next.
    player.setPlayer(c.account.is_null() ? Json::object() : Json{{"account", c.account}});
    EXPECT_EQ(player.getPlayerId(), (std::pair<std::int64_t, std::string>{c.id, c.uuid}));
  }
}

// New server data replaces whole top-level fields and leaves the others.
TEST_F(PlayerRecordTest, AnUpdateReplacesTheFieldsItCarriesAsAWhole) {
  player.setPlayer({{"account", {{"id", 1}, {"name", "Ann"}}},
                    {"credits", {{"cash", 500}, {"noAds", true}}},
                    {"serverOnly", {{"kept", 1}}}});
  player.update({{"account", {{"id", 2}}}});
  EXPECT_EQ(player.player()["account"], (Json{{"id", 2}})) << "no name left over";
  EXPECT_EQ(player.getCash(), 500);
  EXPECT_TRUE(player.isNoAds());
  EXPECT_EQ(player.player()["serverOnly"], (Json{{"kept", 1}}));
  // The new credits hold cash alone, so noAds falls back to false instead of keeping the earlier
  // true.
  player.update({{"credits", {{"cash", 7}}}});
  EXPECT_FALSE(player.isNoAds()) << "the new credits lack it";
  EXPECT_EQ(player.getCash(), 7);
}

TEST_F(PlayerRecordTest, ACharacterTakesItsHeightFromTheTableAndCharacterZeroOtherwise) {
  EXPECT_EQ(player.makeCharacter(12).height, 1.3);
  // Character 77 is not in the table: it borrows the height of character 0, which is 1, but keeps
  // its own id, and its name key is made from 77 as well.
  const CharacterRecord unknown = player.makeCharacter(77);
  EXPECT_EQ(unknown.charId, 77);
  EXPECT_EQ(unknown.height, 1);
  EXPECT_EQ(unknown.name, "Name:77") << "a missing text shows its key";
  // With no table there is no character 0 to borrow from either, so the height of 1 here is a
  // built-in default and not the table's value.
  EXPECT_EQ(bare.makeCharacter(12).height, 1) << "without game data";
}

}  // namespace
}  // namespace vostrel
