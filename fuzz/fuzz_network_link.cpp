// What the agency challenges' link to the game network reads: the network's login answer (the
// player's id and proof) and the game server's answer to "user" "addGameNetworkAccount".
//
// The first byte picks the platform (bit 0: Game Center, else Google Play) and whether this
// account carries a network id already (bit 1); the rest is JSON text (unfolded, see
// fuzz_support.hpp) of {login, reply, stored}, each part whatever its shape (a `stored` that
// is no text is none).
//
// Nothing throws. An id read of a login is its `playerID`, a text that is not empty. The link
// request holds that id under the platform's key and the login's proof when it has one, and
// nothing else. An answer without a result is a new link; one that names the stored id, that
// link; anything else another account's.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "fuzz_support.hpp"
#include "overlays/challenges/network_link_reading.hpp"
#include "platform/json.hpp"
#include "platform/log.hpp"
#include "protocol/proofs.hpp"

namespace {

using platform::Json;
using vostrel::fuzz::check;
namespace overlays = vostrel::overlays;

constexpr std::uint8_t kGameCenterBit = 1;
constexpr std::uint8_t kStoredBit = 2;

const Json& part(const Json& input, const char* name) {
  static const Json kNone;
  if (!input.is_object()) return kNone;
  const auto found = input.find(name);
  return found == input.end() ? kNone : *found;
}

void login(vostrel::GameNetworkKind kind, const Json& answer) {
  const std::optional<Json> player =
      answer.is_null() ? std::nullopt : std::optional<Json>(answer);
  const std::optional<std::string> id = overlays::networkPlayerId(player);
  if (!id) return;
  check(!id->empty() && part(answer, "playerID") == Json(*id), "the id is the login's own");
  const Json payload = overlays::networkLinkPayload(kind, *id, answer);
  const std::string proof(protocol::kNetworkProofField);
  const bool proven = answer.contains(proof);
  check(payload.is_object() && payload.size() == (proven ? 2U : 1U), "the request holds no more");
  check(payload.value(overlays::networkIdKey(kind), Json()) == Json(*id),
        "the id travels under the platform's key");
  if (proven) check(payload[proof] == answer[proof], "the proof travels as given");
}

void answer(const Json& reply, const std::optional<std::string>& stored) {
  const Json& result = part(reply, "result");
  switch (overlays::linkAnswer(reply, stored)) {
    case overlays::LinkAnswer::NewLink:
      check(result.is_null(), "a new link has no result");
      break;
    case overlays::LinkAnswer::StoredLink:
      check(stored && part(result, "linkId") == Json(*stored), "the result names the stored id");
      break;
    case overlays::LinkAnswer::Elsewhere:
      check(!result.is_null(), "another account's link has a result");
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::setLogEnabled(false);
  vostrel::fuzz::Input input(data, size);
  const std::uint8_t options = input.byte();
  const auto decoded = platform::decodeJson(vostrel::fuzz::unfold(input.rest()));
  if (!std::holds_alternative<Json>(decoded)) return 0;
  const Json& json = std::get<Json>(decoded);
  const vostrel::GameNetworkKind kind = (options & kGameCenterBit)
                                            ? vostrel::GameNetworkKind::GameCenter
                                            : vostrel::GameNetworkKind::GooglePlay;
  std::optional<std::string> stored;
  if (options & kStoredBit) {
    const Json& text = part(json, "stored");
    if (text.is_string()) stored = text.get<std::string>();
  }
  login(kind, part(json, "login"));
  answer(part(json, "reply"), stored);
  return 0;
}
