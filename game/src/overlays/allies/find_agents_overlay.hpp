#pragma once
// "alliesAdd", Find Allies: looks another agent up by id and opens that agency's profile in its
// place (closing the profile comes back here). The id comes from the field (9 digits at most),
// from a scanned QR code (the digits after its first "id="), or from the record's `allyId`,
// which is taken out of the record when it is used so that the way back from the profile does
// not search again. One search runs at a time; the field hands nothing over meanwhile. The
// screen also shows the player's own agent id with the QR code of their profile page, shares
// that page, and, where the A/B test "showReviewSite" says so, links to the app store.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "overlays/allies/ally_screens.hpp"
#include "overlays/frame/base.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "ui/text_entry.hpp"

namespace vostrel::overlays {

class FindAgentsOverlay : public Overlay {
 public:
  static constexpr const char* kTitle = "Find Allies";
  static constexpr const char* kHeading = "Find other Agents by Id";
  static constexpr const char* kScannerText = "Open QR\nScanner";
  static constexpr const char* kShareText = "Share My Id";
  static constexpr const char* kOwnIdText = "My Agent Id:";
  static constexpr const char* kAppStoreText = "Visit App Store";
  static constexpr const char* kShareMessage = "Join me in the fight to protect our home!";
  static constexpr const char* kShareTag = "profile";
  static constexpr const char* kQrTag = "myqr";
  static constexpr const char* kInvalidText =
      "This ID has invalid characters.\nId should consist of only numbers.";
  static constexpr const char* kOwnIdAlert = "That is your Id Agent!";
  static constexpr const char* kSearchQuestion = "Search for Agent %(id)";
  static constexpr const char* kNotFoundText = "Can't find profile for hunter at this time";
  static constexpr const char* kScannerProblemText =
      "There was a problem with the QR-Code or your reader";
  static constexpr double kQrShownSide = 180;
  static constexpr double kQrFadeMs = 500;

  explicit FindAgentsOverlay(AllyScreensUses uses);

  ui::TextEntry* entry() const { return entry_.get(); }
  // Whether a search is under way.
  bool searching() const { return searching_; }
  // The own QR picture once shown; null while the square stays empty.
  platform::Image* qrPicture() const { return qrPicture_.get(); }
  platform::Group* scannerButton() const { return scanner_.get(); }
  platform::Group* shareButton() const { return share_.get(); }
  platform::DisplayObject* magnifier() const { return magnifier_.get(); }
  // Null when the A/B test leaves the row out.
  platform::Group* appStoreRow() const { return appStore_.get(); }

  void cleanUp() override;

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  void buildEntry(const std::string& text);
  platform::Group& button(const std::string& words, double x, double y, std::function<void()> onTap);
  void buildOwnCode();
  void buildAppStoreRow();
  bool showsAppStore() const;

  void fromField(const std::string& text);
  void search(const std::string& text);
  void confirmSearch(std::int64_t id);
  void lookUp(std::int64_t id);
  void endSearch();
  void scan();
  void scanned(const std::optional<std::string>& code);
  void shareId();

  AllyScreensUses uses_;
  std::unique_ptr<ui::TextEntry> entry_;
  bool searching_ = false;
  std::string profileUrl_;
  platform::Ref<platform::Image> qrPicture_;
  platform::Ref<platform::Group> scanner_;
  platform::Ref<platform::Group> share_;
  platform::Ref<platform::DisplayObject> magnifier_;
  platform::Ref<platform::Group> appStore_;
  platform::Lifetime lifetime_;  // answers and dialogs that end after the visit do nothing
};

}  // namespace vostrel::overlays
