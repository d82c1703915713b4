#pragma once
// The news: the ticker text kept from the last sync, and the local day of the year on which
// the news page was last shown, so that the home map shows it once a day.
#include <optional>
#include <string>

#include "model/game_clock.hpp"
#include "model/save_state.hpp"
#include "platform/json.hpp"

namespace vostrel {

class News final : public SaveStatePart {
 public:
  explicit News(const GameClock& clock) : clock_(clock) {}
  News(const News&) = delete;
  News& operator=(const News&) = delete;

  // Empty in a new game.
  const std::string& getNewsTicker() const { return ticker_; }
  // The server's news text, set apart from what scrolls beside it by a blank on each side.
  void setNewsText(const std::string& text) { ticker_ = " " + text + " "; }

  // The news page was shown today (the game clock's local day of the year).
  void didSeeNews();
  // Not shown yet today; true on a first start. The day of the year alone counts, so the
  // same day a year later reads as seen.
  bool needSeeNews() const;

  void restore(const platform::Json& state);
  bool ownsField(SaveField field) const override;
  platform::Json saveField(SaveField field) const override;

 private:
  int today() const;

  const GameClock& clock_;
  std::string ticker_;
  std::optional<int> topLast_;  // day of the year, 1 to 366
};

}  // namespace vostrel
