#pragma once
// "agencyShed": The Shed, the agency's item store. Lists every item the player owns, worn ones
// included, against the Shed's storage, and carries the Shed's section rank. In view mode a
// touched item goes to the Training Room to pick a hero for it, and a closing row opens the
// sell mode; in sell mode a touch sells the item; in equip mode a touch puts it on the hero
// given by `charId` (swapping out what has to make room). Nothing changes locally before the
// server has answered; after a sale the Shed rebuilds itself, after an equip or unequip (or
// its failure) it closes. The sort key is stored at every close.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/character_record.hpp"
#include "data/item_record.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/agency/section_rank_up.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/base_drawer.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "overlays/frame/sorted_list.hpp"
#include "overlays/shed/item_row.hpp"
#include "overlays/shed/shed_actions.hpp"
#include "overlays/shed/shed_mode.hpp"
#include "overlays/shed/shed_storage.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

inline constexpr const char* kShedViewTitle = "The Shed";
inline constexpr const char* kShedSellTitle = "Sell Surplus";
inline constexpr const char* kShedEquipTitle = "Equip (%(name)s)";
inline constexpr const char* kSellSurplusRow = "Sell Surplus";
inline constexpr const char* kUnequipSlotRow = "Unequip Slot";
inline constexpr const char* kShedSection = "shed";
inline constexpr const char* kTrainerName = "agencyTrainer";
inline constexpr double kShedCashCueGapMs = 500;
inline constexpr int kShedCashCues = 3;

struct ShedUses {
  OverlayContext context;
};

class ShedOverlay : public Overlay {
 public:
  struct Row {
    ItemRecord item;
    std::optional<ItemRecord> dupe;  // equip mode: what the hero wears of the item's kind
    ActionLabel label;
    platform::Ref<platform::Group> row;
    ItemRowParts parts;
  };

  explicit ShedOverlay(ShedUses uses);

  ShedMode mode() const { return mode_; }
  const std::optional<CharacterRecord>& hero() const { return hero_; }
  const std::vector<Row>& rows() const { return rows_; }
  SortedList* list() const { return list_.get(); }
  SectionRankUp* rankUp() const { return rankUp_.get(); }
  Drawer* storageDrawer() const { return drawer_; }
  const ShedStorageFacts& storage() const { return storage_; }
  // The "Sell Surplus" or "Unequip Slot" row; null when the mode has none.
  platform::Group* closingRow() const { return closingRow_.get(); }
  platform::Text* fullLine() const { return fullLine_.get(); }

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  struct Narration {
    int speaker = 0;
    std::vector<std::string> keys;
  };

  platform::Json params() const;
  std::string title() const;
  void readHero(const platform::Json& record);
  void startNarrations();
  void tellInTurn(std::vector<Narration> narrations);
  void buildStorage();
  void buildList();
  void buildRow(Row& row, std::size_t slot);
  void buildClosingRow(std::size_t slot);
  void placeClosingRow();

  void touchItem(std::size_t index);
  // Selling (shed_selling.cpp).
  void askToSell(const ItemRecord& item);
  void sell(const ItemRecord& item);
  void sold(const ItemRecord& item, const std::string& err, const platform::Json& result);
  void playCashCues();
  // Equipping (shed_equipping.cpp).
  void touchToEquip(const Row& row);
  void offerSwap(const std::string& question, const ItemRecord& out, const ItemRecord& in);
  void equip(const ItemRecord& item);
  void swap(const ItemRecord& out, const ItemRecord& in);
  void takeOff(const ItemRecord& item, std::function<void()> then);
  void unequipSlot();
  // The failure alert of an equip or unequip; the Shed closes once it is dismissed.
  void failedMove(const platform::Json& result);

  ShedUses uses_;
  ShedMode mode_ = ShedMode::View;
  std::optional<CharacterRecord> hero_;
  std::optional<ItemRecord> itemSelected_;
  ShedStorageFacts storage_;
  std::vector<Row> rows_;
  std::unique_ptr<SortedList> list_;
  std::unique_ptr<SectionRankUp> rankUp_;
  Drawer* drawer_ = nullptr;
  platform::Ref<platform::Text> fullLine_;
  platform::Ref<platform::Group> closingRow_;
  std::string storedKey_;  // the key stored at the close, kept should the list be gone
};

void registerShed(nav::ScreenRegistry& screens, const ShedUses& uses);

}  // namespace vostrel::overlays
