/*
 * Builds the screen for finding another agent by id and runs one search at a time. Typed text, a
 * scanned code and an id from the record meet in search, which reads the id, turns away the
 * player's own, asks for confirmation and looks the profile up. searching_ is raised at the start
 * of search and lowered by endSearch, and while it is up fromField and scan do nothing. Callbacks
 * that can outlast the visit hold a watch on lifetime_ and check it before touching the screen.
 */
#include "overlays/allies/find_agents_overlay.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/allies/agent_ids.hpp"
#include "overlays/allies/own_qr_code.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/display/texture.hpp"
#include "platform/log.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr double kLeftColumn = 110;  // the left column's centre, left of the window's centre
constexpr double kHeadingBelowTop = 68;
constexpr double kHeadingSize = 14;
constexpr double kFieldBelowTop = 100;
constexpr double kFieldWidth = 170, kFieldHeight = 34, kFieldSize = 22;
constexpr double kFrameMargin = 8;  // the dark frame around the pulsing one
constexpr double kMagnifierSide = 32;
constexpr double kMagnifierGap = 30;  // its centre from the field's right edge
constexpr double kButtonsBelowTop = 170;
constexpr double kButtonGap = 110;  // between the two buttons' centres
constexpr double kButtonWidth = 100, kButtonHeight = 50, kButtonRadius = 8, kButtonSize = 14;
constexpr double kAppStoreBelowTop = 228;
constexpr double kQrRight = 115;  // the code's centre, right of the window's centre
constexpr double kQrBelowTop = 140;
constexpr double kSquareSide = 180, kSquareRadius = 12;
constexpr double kOwnIdGap = 14;  // below the square
constexpr double kOwnIdSize = 14;
// The alpha at which the fade ends, not a duration; the time is kQrFadeMs.
constexpr double kFadeIn = 1;

// Shows the string exactly as handed over, so a caller that wants it translated passes it through
// L first. The position is relative to the group: 0, 0 puts a button's caption on the button's own
// origin.
platform::Text& words(platform::Group& into, const std::string& text, double size, double x,
                      double y, std::uint32_t colour = colors::white) {
  auto& shown = into.add<platform::Text>(platform::TextOptions{
      .text = text, .font = std::string(fonts().text), .fontSize = size, .align = platform::TextAlign::Center});
  shown.x = x;
  shown.y = y;
  shown.setFillColor(hexColor(colour));
  return shown;
}

}  // namespace

FindAgentsOverlay::FindAgentsOverlay(AllyScreensUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

// Without a record only the empty frame is built, and entry_ stays null. The profile address is
// fetched before the QR code is built because that code encodes it. A search for a given id comes
// last, when the field it blurs and settles already exists.
void FindAgentsOverlay::onCreate(const platform::SceneParams&) {
  entry_.reset();
  searching_ = false;
  buildFrame({.title = L(kTitle)});
  const OverlayParamsRef& record = overlayParams();
  if (!record) return;
  profileUrl_ = game().getProfileUrl();
  std::optional<std::string> given;
  if (record->data.is_object() && record->data.contains("allyId")) {
    given = agentIdText(record->data["allyId"]);
    record->data.erase("allyId");  // the way back from the profile does not search again
  }
  words(*underFrame, kHeading, kHeadingSize, originX - kLeftColumn, originY - height / 2 + kHeadingBelowTop);
  buildEntry(given.value_or(""));
  const double buttonsY = originY - height / 2 + kButtonsBelowTop;
  // The two centres lie 165 and 55 left of the window's centre; with buttons 100 wide that leaves
  // 10 free between them.
  scanner_ = button(kScannerText, originX - kLeftColumn - kButtonGap / 2, buttonsY, [this] { scan(); });
  share_ = button(kShareText, originX - kLeftColumn + kButtonGap / 2, buttonsY, [this] { shareId(); });
  buildOwnCode();
  if (showsAppStore()) buildAppStoreRow();
  if (given) search(*given);
}

void FindAgentsOverlay::buildEntry(const std::string& text) {
  const OverlayContext& context = uses_.context;
  // Shifted left by half the gap to make room for the magnifier. The field's centre is 125 left of
  // the window's centre and its right edge 40 left, so the magnifier's centre lands 10 left.
  const double x = originX - kLeftColumn - kMagnifierGap / 2;
  const double y = originY - height / 2 + kFieldBelowTop;
  auto& frame = underFrame->add<platform::Rect>(kFieldWidth + 2 * kFrameMargin,
                                                kFieldHeight + 2 * kFrameMargin);
  frame.setFillColor(hexColor(colors::black, 0.0));
  frame.setStrokeColor(hexColor(colors::purpleDark));
  frame.strokeWidth = 2;
  frame.x = x;
  frame.y = y;
  entry_ = std::make_unique<ui::TextEntry>(
      context.ui, context.keyboardFocus, context.random, *underFrame,
      ui::TextEntryOptions{.x = x,
                           .y = y,
                           .width = kFieldWidth,
                           .height = kFieldHeight,
                           .font = std::string(fonts().calculator),
                           .fontSize = kFieldSize,
                           .maxBytes = kAgentIdFieldChars,
                           .text = text},
      [this](const std::string& typed) { fromField(typed); });
  // The magnifier stands in for the entry's label and does what a tap on it does.
  if (platform::Text* label = entry_->enterLabel()) label->isVisible = false;
  auto& look = context.assets.newImageRect(*underFrame, assets::AssetClass::Icons, "look",
                                           kMagnifierSide, kMagnifierSide);
  look.x = x + kFieldWidth / 2 + kMagnifierGap;
  look.y = y;
  magnifier_ = platform::Ref<platform::DisplayObject>(&look);
  context.ui.touchable(look, {.onClick = [this](const platform::TouchEvent&) -> ui::TouchAnswer {
                         // The handler tests the field first because onExit drops it.
                         if (!entry_) return true;
                         if (entry_->hasFocus()) {
                           entry_->blur();
                         } else {
                           entry_->focus();
                         }
                         return true;
                       }});
}

platform::Group& FindAgentsOverlay::button(const std::string& text, double x, double y,
                                           std::function<void()> onTap) {
  auto& group = underFrame->add<platform::Group>();
  group.x = x;
  group.y = y;
  auto& back = group.add<platform::RoundedRect>(kButtonWidth, kButtonHeight, kButtonRadius);
  back.setFillColor(hexColor(colors::purplePanel, 0.8));
  back.setStrokeColor(hexColor(colors::purpleLight));
  back.strokeWidth = 1;
  words(group, text, kButtonSize, 0, 0);
  // The handler keeps its own copy of the action and runs it only while the visit lasts, since the
  // action itself captures the bare screen pointer.
  uses_.context.ui.touchable(
      group, {.onClick = [onTap = std::move(onTap),
                          alive = lifetime_.watch()](const platform::TouchEvent&) -> ui::TouchAnswer {
        if (alive.alive()) onTap();
        return true;
      }});
  return group;
}

// The white square and the id are drawn before the picture is tried, so they remain when there is
// no code to show. A null folders pointer, a file that can't be made and a file that can't be
// loaded all end in the same log line.
void FindAgentsOverlay::buildOwnCode() {
  const double x = originX + kQrRight;
  const double y = originY - height / 2 + kQrBelowTop;
  auto& square = underFrame->add<platform::RoundedRect>(kSquareSide, kSquareSide, kSquareRadius);
  square.setFillColor(hexColor(colors::white, 0.9));
  square.x = x;
  square.y = y;
  const std::int64_t agentId = game().getPlayerId().first;
  words(*underFrame, std::string(kOwnIdText) + std::to_string(agentId), kOwnIdSize, x,
        y + kSquareSide / 2 + kOwnIdGap);

  const std::optional<std::string> file =
      uses_.folders ? ownQrFile(*uses_.folders, agentId, profileUrl_) : std::nullopt;
  std::shared_ptr<platform::Texture> texture = file ? platform::Texture::fromFile(*file) : nullptr;
  if (!texture) {
    platform::print("WARN", kQrDownloadFailed);
    return;
  }
  auto& picture = underFrame->add<platform::Image>(std::move(texture), kQrShownSide, kQrShownSide);
  picture.x = x;
  picture.y = y;
  // Multiplying leaves the square's own tint where the code is white and darkens it only where the
  // modules are black.
  picture.blendMode = platform::BlendMode::Multiply;
  picture.alpha = 0;
  runtime().tweens().to(picture, {{platform::Property::Alpha, kFadeIn}}, {.time = kQrFadeMs});
  qrPicture_ = picture;
  uses_.context.ui.touchable(picture,
                             {.onClick = [this](const platform::TouchEvent&) -> ui::TouchAnswer {
                               if (entry_) entry_->blur();
                               game().openWebSite(profileUrl_, kQrTag);
                               return true;
                             }});
}

// The developer build flag is the answer without an A/B test and also when the test yields
// something other than a boolean: the text "yes" in a build that is not a developer build hides
// the row.
bool FindAgentsOverlay::showsAppStore() const {
  const Json fallback(uses_.developerBuild);
  const Json shown = uses_.abTest ? uses_.abTest->test(abtests::kShowReviewSite, fallback) : fallback;
  return shown.is_boolean() ? shown.get<bool>() : uses_.developerBuild;
}

void FindAgentsOverlay::buildAppStoreRow() {
  auto& row = underFrame->add<platform::Group>();
  row.x = originX - kLeftColumn;
  row.y = originY - height / 2 + kAppStoreBelowTop;
  words(row, L(kAppStoreText), kButtonSize, 0, 0, colors::yellow);
  appStore_ = row;
  uses_.context.ui.touchable(row, {.onClick = [this](const platform::TouchEvent&) -> ui::TouchAnswer {
                               if (entry_) entry_->blur();
                               game().openAppStore();
                               return true;
                             }});
}

void FindAgentsOverlay::fromField(const std::string& text) {
  if (searching_) {
    // The search under way took the keyboard: its own end settles the field.
    return;
  }
  search(text);
}

void FindAgentsOverlay::search(const std::string& text) {
  // Raised before the blur below, so that text handed over by the field on losing focus is dropped
  // in fromField and doesn't start a second search.
  searching_ = true;
  // The keyboard goes before any answer, so the enter key answers the dialog, not the field.
  if (entry_) entry_->blur();
  ui::Ui& ui = uses_.context.ui;
  const AgentIdReading reading = readAgentId(text);
  switch (reading.kind) {
    case AgentIdKind::Invalid:
      // The search stays open until the alert is closed, which keeps the field and the scanner
      // quiet behind it.
      ui.alert(Json(L(kInvalidText)), [this, alive = lifetime_.watch()](bool) {
        if (alive.alive()) endSearch();
      });
      return;
    case AgentIdKind::TooShort:
      // Too few digits end the search at once and without a message; the text stays for the player
      // to complete.
      endSearch();
      return;
    case AgentIdKind::Agent:
      break;
  }
  // Compared before the question is asked, so the player's own id never reaches the lookup. The
  // field is emptied before the search ends.
  if (reading.id == game().getPlayerId().first) {
    ui.alert(Json(L(kOwnIdAlert)), [this, alive = lifetime_.watch()](bool) {
      if (!alive.alive()) return;
      if (entry_) entry_->setText("");
      endSearch();
    });
    return;
  }
  confirmSearch(reading.id);
}

// Nothing is requested until the player agrees. Declining ends the search and leaves the typed id
// in the field.
void FindAgentsOverlay::confirmSearch(std::int64_t id) {
  uses_.context.ui.confirm(Json(L(kSearchQuestion, Json{{"id", id}})),
                           [this, id, alive = lifetime_.watch()](bool ok) {
                             if (!alive.alive()) return;
                             if (ok) {
                               lookUp(id);
                             } else {
                               endSearch();
                             }
                           });
}

void FindAgentsOverlay::lookUp(std::int64_t id) {
  game().getOtherPlayer(id, [this, alive = lifetime_.watch()](const Json& profile) {
    if (!alive.alive()) return;
    // Ended before the reply is judged, so a failed lookup and a found profile both release the
    // field. A reply that is not an object, is empty or carries "isError" counts as not found.
    endSearch();
    if (!profile.is_object() || profile.empty() || profile.contains("isError")) {
      uses_.context.ui.alert(Json(L(kNotFoundText)));
      return;
    }
    changeOverlay(kAgencyProfileName, makeOverlayParams(Json{{"player", profile}}));
  });
}

// Each way a search can finish during the visit has to come through here; a path that skipped it
// would leave searching_ up, and typing and scanning would go on being ignored.
void FindAgentsOverlay::endSearch() {
  searching_ = false;
  if (entry_) entry_->settle();
}

// A missing scanner and one that is not available get the same message as a scan that returns no
// code.
void FindAgentsOverlay::scan() {
  if (searching_) return;
  if (entry_) entry_->blur();
  platform::device::QrScanner* scanner = uses_.context.qrScanner;
  if (!scanner || !scanner->available()) {
    uses_.context.ui.alert(Json(L(kScannerProblemText)));
    return;
  }
  scanner->scan([this, alive = lifetime_.watch()](const std::optional<std::string>& code) {
    if (alive.alive()) scanned(code);
  });
}

void FindAgentsOverlay::scanned(const std::optional<std::string>& code) {
  if (!code) {
    uses_.context.ui.alert(Json(L(kScannerProblemText)));
    return;
  }
  const std::optional<std::string> id = scannedAgentId(*code);
  // The field shows the scanned id before the search starts, and the id then passes the same
  // checks as a typed one. A code without an id empties the field.
  if (entry_) entry_->setText(id.value_or(""));
  search(id.value_or(""));
}

void FindAgentsOverlay::shareId() {
  if (!entry_) return;
  // The field is hidden while the sharing is under way and shown again on completion whatever the
  // outcome, as both results are ignored.
  entry_->show(false);
  game().shareMessage({.message = L(kShareMessage),
                       .url = profileUrl_,
                       .tag = kShareTag,
                       .onComplete = [this, alive = lifetime_.watch()](bool, const std::string&) {
                         if (alive.alive() && entry_) entry_->show(true);
                       }});
}

// Closes the field but keeps the object, because onExit calls this again before releasing it.
void FindAgentsOverlay::cleanUp() {
  if (entry_) entry_->close();
}

// The field is closed before it is destroyed, and the base class leaves last.
void FindAgentsOverlay::onExit() {
  cleanUp();
  entry_.reset();
  Overlay::onExit();
}

}  // namespace vostrel::overlays
