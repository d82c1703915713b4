/*
 * Walks a name's leading blanks to find something visible, then stores the name in the player's
 * account object; a refusal returns before the record is touched.
 */
#include "update_name.hpp"

#include <string>

namespace vostrel::server {

namespace {

using platform::Json;

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

}  // namespace

bool acceptablePlayerName(std::string_view name) {
  // The limit counts bytes: five three-byte characters fit (15), six do not (18).
  if (name.empty() || name.size() > kPlayerNameMaxBytes) return false;
  std::string_view rest = name;
  while (!rest.empty()) {
    // Taken off as three bytes at once, since its first byte alone would pass for a visible
    // character.
    if (rest.starts_with(kIdeographicSpace)) {
      rest.remove_prefix(kIdeographicSpace.size());
    } else if (kWhiteSpace.find(rest.front()) != std::string_view::npos) {
      rest.remove_prefix(1);
    } else {
      return true;
    }
  }
  return false;
}

std::optional<Json> userUpdateName(ActionContext& context) {
  const auto it = context.payload.find("name");
  if (it == context.payload.end() || !it->is_string() ||
      !acceptablePlayerName(it->get_ref<const std::string&>())) {
    context.services.warn("updateName of account " + std::to_string(context.accountId) +
                          ": not a player name, refused");
    return std::nullopt;
  }
  Json& account = context.player["account"];
  // A missing key arrives here as null and becomes an object too.
  if (!account.is_object()) account = Json::object();
  account["name"] = *it;
  return true;
}

}  // namespace vostrel::server
