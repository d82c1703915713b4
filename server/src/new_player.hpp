#pragma once
// The record a new account starts with: two agents (10 and 20) in the team, every agency
// section at rank 1, no cash, nothing played. The game's own defaults agree.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/json.hpp"

namespace vostrel::server {

struct NewAccount {
  std::int64_t id = 0;
  std::string uuid;
  std::optional<std::string> name;
  std::string country;
  std::optional<std::string> gameCenterId;
  std::optional<std::string> googlePlayId;
};

platform::Json newPlayerRecord(const NewAccount& account);

}  // namespace vostrel::server
