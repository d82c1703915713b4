#pragma once
// The player's allies: the register in the player record (`allies`: the other player's id as
// text -> the time the alliance was registered, ms; an entry of 0 or less is no ally), and
// the game server's lists of allies and of other players' public records.
#include <cstdint>
#include <functional>
#include <string>

#include "model/player_record.hpp"
#include "model/server_request.hpp"
#include "platform/json.hpp"

namespace vostrel {

struct AlliesUses {
  PlayerRecord& player;
  std::function<std::int64_t()> now;  // the synchronised clock, ms
  ServerRequest request;
};

class Allies {
 public:
  // The error text ("" on success) and the server's public records of the allies.
  using AlliesDone = std::function<void(const std::string& err, const platform::Json& allies)>;
  // The other player's public record, or {isError: the error}.
  using ProfileDone = std::function<void(const platform::Json& profile)>;

  static constexpr const char* kNoAllies = "no allies";
  static constexpr const char* kNoProfile = "no profile";

  explicit Allies(AlliesUses uses) : uses_(std::move(uses)) {}

  // Only the record's `id` is read: a positive whole number, or its decimal text. An id
  // registered before keeps its first time.
  void addAlly(const platform::Json& ally);
  void removeAlly(const platform::Json& ally);
  bool isAlly(std::int64_t otherId) const { return allyRegisteredTime(otherId) > 0; }
  int countAllies() const;
  std::int64_t allyRegisteredTime(std::int64_t otherId) const;

  // Fetches the mail first (its reply is not read), then the allies; "no allies" when the
  // server answers none.
  void getServerAllies(AlliesDone onComplete);
  void getOtherPlayer(std::int64_t otherId, ProfileDone onComplete);

 private:
  AlliesUses uses_;
};

}  // namespace vostrel
