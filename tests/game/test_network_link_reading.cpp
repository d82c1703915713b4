// The game-network link's readings: the player id of a login's answer, the link request, and
// which link the server's answer stands for.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "overlays/challenges/network_link_reading.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// The id is taken only from a record whose "playerID" is a non-empty text. The number 12345 is not
// turned into "12345", and an array holding a good id gives nothing, as it has no such key.
TEST(NetworkLinkReading, ALoginGivesItsIdOnlyAsATextThatIsNotEmpty) {
  struct Case {
    const char* name;
    // No value means the login failed, which is a different input from a login that answered with
    // an empty record.
    std::optional<Json> login;
    std::optional<std::string> id;
  } cases[] = {
      {"an id", Json{{"playerID", "g:12345"}}, "g:12345"},
      {"a failed login", std::nullopt, std::nullopt},
      {"an empty id", Json{{"playerID", ""}}, std::nullopt},
      {"a number", Json{{"playerID", 12345}}, std::nullopt},
      {"no id", Json::object(), std::nullopt},
      {"no record", Json::array({"g:12345"}), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(networkPlayerId(c.login), c.id) << c.name;
}

// The network kind picks the key: "gameCenterId" for GameCenter, "googlePlayId" for GooglePlay.
// Other login fields such as "alias" are left out, and without a proof in the login the request
// has no "networkProof" key, not even a null one.
TEST(NetworkLinkReading, TheRequestCarriesTheIdUnderThePlatformsKeyAndTheProofAsGiven) {
  const Json proven{{"playerID", "G:7"}, {"networkProof", {{"sig", "c2ln"}}}, {"alias", "Kai"}};
  EXPECT_EQ(networkLinkPayload(GameNetworkKind::GameCenter, "G:7", proven),
            (Json{{"gameCenterId", "G:7"}, {"networkProof", {{"sig", "c2ln"}}}}));
  EXPECT_EQ(networkLinkPayload(GameNetworkKind::GooglePlay, "g:7", Json{{"playerID", "g:7"}}),
            (Json{{"googlePlayId", "g:7"}}));
}

// An absent or null result is a new link, even when "g:1" is stored. Any other result counts as
// the stored link only if it is a record whose "linkId" is a text equal to the stored id. So the
// number 1 does not match a stored "1", and a bare "g:1" does not match "g:1".
TEST(NetworkLinkReading, AnAnswerIsANewLinkTheStoredOneOrAnotherAccounts) {
  struct Case {
    const char* name;
    Json reply;
    std::optional<std::string> stored;
    LinkAnswer answer;
  } cases[] = {
      {"no result", Json::object(), std::nullopt, LinkAnswer::NewLink},
      {"a null result", Json{{"result", nullptr}}, "g:1", LinkAnswer::NewLink},
      {"no record", Json::array(), std::nullopt, LinkAnswer::NewLink},
      {"the stored id", Json{{"result", {{"linkId", "g:1"}}}}, "g:1", LinkAnswer::StoredLink},
      {"another id", Json{{"result", {{"linkId", "g:2"}}}}, "g:1", LinkAnswer::Elsewhere},
      {"an account's number", Json{{"result", {{"linkId", 1}}}}, "1", LinkAnswer::Elsewhere},
      {"nothing stored", Json{{"result", {{"linkId", "g:1"}}}}, std::nullopt,
       LinkAnswer::Elsewhere},
      {"a result of no record", Json{{"result", "g:1"}}, "g:1", LinkAnswer::Elsewhere},
  };
  for (const Case& c : cases) EXPECT_EQ(linkAnswer(c.reply, c.stored), c.answer) << c.name;
}

}  // namespace
}  // namespace vostrel::overlays
