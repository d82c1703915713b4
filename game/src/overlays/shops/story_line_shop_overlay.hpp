#pragma once
// "menuMissionShop" {kind}: the agents whose story lines the player can still get. Secret
// agents are only explained (the story's hints recruit them); premium agents' story lines are
// bought in the device's store, which unlocks the arc's key. The arc-selection list opens it
// with changeOverlay and gets nothing back; `kind` is kept and changes nothing.
#include <string>
#include <vector>

#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "overlays/shops/purchase_flow.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "services/store_catalogue.hpp"

namespace vostrel::overlays {

inline constexpr const char* kStoryLineShopName = "menuMissionShop";

struct StoryLineShopUses {
  OverlayContext context;
  // Whose product record a premium row sells: the desktop sells as the Apple store does.
  dorvex::StoreKind storeKind = dorvex::StoreKind::Apple;
};

class StoryLineShopOverlay : public Overlay {
 public:
  static constexpr const char* kTitle = "Scout Secret Agents";
  static constexpr const char* kAdsHintText =
      "HINT: Purchasing any Premium Agent will turn off ads permanently!";
  static constexpr const char* kArrivingText = "Even more Secret and Premium Agents arriving soon!";
  static constexpr const char* kPremiumLabel = "Premium\nAgent";
  static constexpr const char* kSecretLabel = "Secret\nAgent";
  static constexpr const char* kTutorialPrefix = "shopMission";
  static constexpr const char* kSecretText =
      "%(name)s is a Secret Agent, follow the hints in the story to recruit this agent!";
  static constexpr const char* kPurchaseQuestion = "Purchase %(name)s's story line?";
  static constexpr const char* kNotAvailableText = "sorry this Agent is not available at this time";
  static constexpr const char* kUnlockedText =
      "Agent %(name)s's story line has been unlocked. Clear the first mission so %(name)s can "
      "Join.";

  explicit StoryLineShopOverlay(StoryLineShopUses uses);

  // The arcs in row order; the closing row follows them.
  const platform::Json& arcs() const { return arcs_; }
  const std::vector<platform::Group*>& rows() const { return rows_; }

 protected:
  void onCreate(const platform::SceneParams& params) override;

 private:
  void makeMission(const platform::Json& arc, std::size_t slot);
  void makeClosingRow(std::size_t slot);
  void showCards(const platform::Json& arc);
  void answer(const platform::Json& arc);
  void purchase(const platform::Json& arc);
  void purchased(const std::string& name, const PurchaseResult& result);

  StoryLineShopUses uses_;
  platform::Json arcs_ = platform::Json::array();
  std::vector<platform::Group*> rows_;
  platform::Lifetime lifetime_;  // answers that come after the shop has gone do nothing
};

void registerStoryLineShop(nav::ScreenRegistry& screens, const StoryLineShopUses& uses);

}  // namespace vostrel::overlays
