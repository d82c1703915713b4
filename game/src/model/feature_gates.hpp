#pragma once
// Whether a mission is cleared, and the features its first clear opens: the game leaves
// tutorial mode after the first tutorial mission, and the radar, the cash shop and the shed
// open after missions of their own (the C::MISSIONS ids).
#include <string_view>

#include "model/kept_save_fields.hpp"
#include "model/player_record.hpp"

namespace vostrel {

// A developer build's switches that open features at once.
struct FeatureGateOptions {
  bool devCashShop = false;
  bool devShed = false;
};

class FeatureGates {
 public:
  FeatureGates(const PlayerRecord& player, const KeptSaveFields& kept,
               FeatureGateOptions options = {})
      : player_(player), kept_(kept), options_(options) {}

  // Cleared once the mission's progress record has the time of its first success ("i"). The
  // unsent record, when there is one, is the newer and is read first; else the player
  // record's progress.m.
  bool isMissionCleared(std::string_view sid) const;

  // Until the first tutorial mission is cleared: no ads, no achievement rules.
  bool isTutorialMode() const;
  bool canUseVRadar() const;
  bool canUseShop() const;
  bool canUseShed() const;

 private:
  const PlayerRecord& player_;
  const KeptSaveFields& kept_;
  FeatureGateOptions options_;
};

}  // namespace vostrel
