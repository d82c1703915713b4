#pragma once
// The sheet's skill rows: the hero's first three skills, each with its name (a press shows the
// skill's tooltip), five pips for its rank and an add icon, and on an editable sheet the
// next-rank line with the hero's free points over the next rank's price, and the guidance arrow
// at the first purchase. A touch on a row runs the purchase checks; a confirmed purchase shields
// the screen, flies the points into the new pip and, once the last has burst, asks the server.
//
// The block is a group of the sheet's display: it lives as long as the sheet's view, and its
// timers run under the sheet's owner, so closing the sheet mid-flight sends nothing.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "overlays/character/sheet_context.hpp"
#include "overlays/character/skill_purchase.hpp"
#include "overlays/character/skill_tip.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr int kSheetSkillRows = 3;
inline constexpr const char* kSkillRankUpShield = "skillRankUp";
inline constexpr const char* kSkillUpTutorial = "training:skillUp:01";
inline constexpr const char* kSkillUpArrowText = "characterInfo:10";
inline constexpr const char* kLockedSkillName = "LOCKED";
inline constexpr const char* kSkillLockedLabel = "- SKILL LOCKED -";
inline constexpr const char* kNextRankText = "Next Rank: %(sp)/%(cost) SP";

class SkillBlock final : public platform::Group {
 public:
  explicit SkillBlock(const SheetContext& sheet);
  ~SkillBlock() override;

  // Draws the rows, the next-rank line and the arrow; the block must be in the display.
  void build();

  // The purchase a touch on row `index` (0 to 2) runs.
  void touchRow(int index);

  const SkillPrice& price() const { return price_; }
  bool canBuy() const { return canBuy_; }
  bool purchaseUnderWay() const { return busy_; }
  // What a touch on the row hits: its pips, add icon and lock text.
  platform::DisplayObject* rowArea(int index) const;
  platform::Text* rowName(int index) const;
  platform::Image* addIcon(int index) const;  // null for a locked skill
  // The two next-rank labels (the steady one first) and the pool; null on a read-only sheet.
  platform::Text* nextRankLabel(int copy) const;
  platform::Image* poolIcon() const;
  const SkillTip* tip(int index) const;

 private:
  struct Row {
    platform::Ref<platform::DisplayObject> area;
    platform::Ref<platform::Text> name;
    platform::Ref<platform::Image> add;
    std::array<platform::Point, 5> pips{};
    std::unique_ptr<SkillTip> tip;
  };

  bool editable() const { return sheet_.isEditable && !sheet_.isGuest; }
  SkillPurchaseFacts factsFor(int index) const;
  void reckonPrice();
  void buildRow(int index);
  void buildNextRank();
  void showArrow();
  void setNextRankText(std::int64_t sp);
  void quietNextRank();

  void confirmPurchase(int index);
  void startPurchase(int index);
  void send(int index);
  void onReply(int index, const std::optional<BoughtRank>& bought, const platform::Json& result);
  void failed(const platform::Json& result);

  SheetContext sheet_;
  SkillPrice price_;
  bool canBuy_ = false;
  bool busy_ = false;  // from the purchase's OK to the server's answer
  std::array<Row, kSheetSkillRows> rows_{};
  platform::Ref<platform::Text> nextRank_[2];
  platform::Ref<platform::Image> pool_;
};

// Builds the block into `into` (its origin the block's top left).
SkillBlock& buildSkillRows(SheetContext& sheet, platform::Group& into);

}  // namespace vostrel::overlays
