/*
 * Chooses an alert's words from the server's result in two steps, refusalKey and then failureText,
 * so both kinds of failure share one path through alertFailure. offerCashShop stands apart and
 * shares no state with them.
 */
#include "overlays/agency/agency_alerts.hpp"

#include <utility>

#include "core/i18n.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

std::optional<std::string> refusalKey(const platform::Json& result) {
  // A result that is not an object, such as an empty one, has no key to give, so the lookup below
  // runs on objects only.
  if (!result.is_object()) return std::nullopt;
  const auto error = result.find("error");
  if (error == result.end() || !error->is_string() || error->get<std::string>().empty())
    return std::nullopt;
  return error->get<std::string>();
}

std::string failureText(FailedRequest kind, const platform::Json& result) {
  if (const std::optional<std::string> key = refusalKey(result)) return L(*key);
  return L(kind == FailedRequest::Hero ? kHeroRequestFailedText : kNetworkProblemText);
}

void alertFailure(ui::Ui& ui, FailedRequest kind, const platform::Json& result,
                  std::function<void()> onClosed) {
  // The dialog's own answer is ignored. onClosed is empty by default, and calling an empty
  // std::function throws, hence the test.
  ui.alert(failureText(kind, result), [onClosed = std::move(onClosed)](bool) {
    if (onClosed) onClosed();
  });
}

void offerCashShop(Overlay& overlay, ui::Ui& ui) {
  if (!overlay.game().isShopMarketTutorialDone()) {
    ui.alert(L(kNotEnoughCashText));
    return;
  }
  // The answer may come after the screen has gone (a scene change under the dialog).
  ui.confirm(L(kGetMoreCashText), [&overlay, alive = overlay.lifetime().watch()](bool ok) {
    if (ok && alive.alive()) overlay.changeOverlay(kCashShopName);
  });
}

}  // namespace vostrel::overlays
