#pragma once
// The battle's token ids: every unit and board effect on the board has a distinct one. Heroes
// arrive with theirs (1 to n in team order); every other token takes the next serial id. The
// wave token's id lies above every other and is never entered.
#include <climits>
#include <optional>
#include <set>

namespace vostrel::battle {

// Written as this number wherever the token is stored (JSON has no infinity).
inline constexpr int kWaveTokenId = INT_MAX;

class TokenIds {
 public:
  static constexpr int kFirstSerialId = 1000000;

  // The id the token keeps: its own when free, else the next serial id (a taken one is logged
  // as "WARN" "dupe tokenId"). The id is entered as used.
  int assign(std::optional<int> given);
  void free(int id) { used_.erase(id); }
  bool isUsed(int id) const { return used_.contains(id); }
  int nextSerialId() const { return serial_; }

 private:
  std::set<int> used_;
  int serial_ = kFirstSerialId;
};

}  // namespace vostrel::battle
