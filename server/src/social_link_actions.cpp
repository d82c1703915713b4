// A social profile id belongs to the first account that synced with it. Another account
// syncing with the same id is offered that earlier account, and may switch to it later, but
// only with the very profile id and token it synced with: the switch hands out the earlier
// account's uuid, so it is bound to a sync that found it. The token is the desktop social
// network's proof of the profile id: signed with the game's key, fresh, and used by no other
// account. Without one the sync links nothing and names no account, and no switch is made.
#include "social_link_actions.hpp"

#include <string>

#include "platform/crypto.hpp"
#include "protocol/wire.hpp"
#include "json_fields.hpp"
#include "proof_checks.hpp"
#include "record_parts.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

constexpr std::string_view kProvider = "facebook";
// A sync that found another account's profile, kept as "account/digest of id and token".
constexpr std::string_view kClaim = "facebookClaim";
constexpr std::size_t kTextMax = 256;

std::optional<std::string> shortText(const Json& payload, std::string_view key) {
  const Json& value = fieldOf(payload, key);
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  if (text.empty() || text.size() > kTextMax) return std::nullopt;
  return text;
}

std::string claimKey(std::int64_t accountId, std::string_view profileId, std::string_view token) {
  // Only a digest: the token itself is never stored.
  return std::to_string(accountId) + "/" +
         platform::sha1Hex(std::string(profileId) + "\n" + std::string(token));
}

bool tokenProves(ActionContext& c, std::string_view profileId, std::string_view token,
                 std::string_view action) {
  return idProofHolds(c, protocol::kSocialProof, profileId, protocol::idProofOfToken(token),
                      std::string(action) + " of account " + std::to_string(c.accountId));
}

std::optional<Json> syncFacebook(ActionContext& c) {
  const std::optional<std::string> profileId = shortText(c.payload, "id");
  const std::optional<std::string> token = shortText(c.payload, "access_token");
  if (!profileId || !token) return std::nullopt;
  if (!tokenProves(c, *profileId, *token, "syncFacebook")) return std::nullopt;
  const std::optional<std::int64_t> owner = c.services.linkedAccount(kProvider, *profileId);
  if (!owner) {
    c.services.linkToAccount(kProvider, *profileId);
    return Json{{"old", Json::array()}};
  }
  if (*owner == c.accountId) return Json{{"old", Json::array()}};
  const std::string claim = claimKey(c.accountId, *profileId, *token);
  if (!c.services.linkedAccount(kClaim, claim)) c.services.linkToAccount(kClaim, claim);
  return Json{{"old", Json::array({Json{{"id", *owner}}})}};
}

std::optional<Json> switchAccount(ActionContext& c) {
  const std::optional<std::string> provider = shortText(c.payload, "provider");
  const std::optional<std::int64_t> switchId = protocol::wholeId(fieldOf(c.payload, "switchId"));
  const std::optional<std::string> profileId = shortText(c.payload, "fbId");
  const std::optional<std::string> token = shortText(c.payload, "access_token");
  if (provider != kProvider || !switchId || *switchId <= 0 || *switchId == c.accountId ||
      !profileId || !token) {
    return std::nullopt;
  }
  if (!tokenProves(c, *profileId, *token, "switchAccount")) return std::nullopt;
  if (c.services.linkedAccount(kProvider, *profileId) != switchId) return std::nullopt;
  if (!c.services.linkedAccount(kClaim, claimKey(c.accountId, *profileId, *token))) {
    return std::nullopt;
  }
  const std::optional<Json> earlier = c.services.otherPlayer(*switchId);
  if (!earlier) return std::nullopt;
  const Json& account = fieldOf(*earlier, "account");
  if (!account.is_object()) return std::nullopt;
  return account;
}

}  // namespace

void addSocialLinkActions(ActionTable& table) {
  table.add("user", "syncFacebook", syncFacebook);
  table.add("user", "switchAccount", switchAccount);
}

}  // namespace vostrel::server
