#pragma once
// A/B-test values: the server's switches for features, answered by test name with the
// default the asking code names. The record is the one the server sends and the saved state
// keeps: {"hash": text, "tests": {name: any JSON value}}.
//
// One instance lives with the game and survives reboots; the game restores it from the saved
// state, replaces it from each sync reply and sends its hash with every login.
#include <string>
#include <string_view>

#include "platform/json.hpp"

namespace vostrel {

// The tests the game asks, with their defaults (the review and coupon buttons show in
// developer builds only).
namespace abtests {
inline constexpr std::string_view kTopBanner = "topBanner";            // default 1
inline constexpr std::string_view kShowReviewSite = "showReviewSite";  // default: dev build
inline constexpr std::string_view kShowCouponTwitter = "showCouponTwitter";  // default: dev
}  // namespace abtests

class AbTest {
 public:
  AbTest();

  // Makes `record` the current one; null or an empty object resets to the default record.
  void update(const platform::Json& record);
  // The value under `name` (false and null stored values included), else `fallback`. A
  // record without a "tests" table answers every fallback.
  platform::Json test(std::string_view name, const platform::Json& fallback) const;
  // The current record itself; the saved state keeps a copy.
  const platform::Json& getSettings() const { return settings_; }
  // "" when the record has none.
  std::string getHash() const;

  // {"hash": "", "tests": {}}
  static platform::Json defaultSettings();

 private:
  platform::Json settings_;
};

}  // namespace vostrel
