#include "battle/control/token_ids.hpp"

#include "platform/log.hpp"

namespace vostrel::battle {

int TokenIds::assign(std::optional<int> given) {
  // The wave token's id is never handed to another token.
  if (given && (used_.contains(*given) || *given == kWaveTokenId)) {
    platform::print("WARN", "dupe tokenId", *given);
    given.reset();
  }
  const int id = given ? *given : serial_++;
  used_.insert(id);
  return id;
}

}  // namespace vostrel::battle
