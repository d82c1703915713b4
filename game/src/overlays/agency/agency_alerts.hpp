#pragma once
// The agency and shop screens' shared answers to a request that went wrong and to a player
// short of cash. A failed request shows one standard alert for its kind (a change to a hero,
// or an item move or rank-up), unless the server refused it with a text key of its own, which
// is shown looked up. Short of cash, a player who has been to the item market once is offered
// the cash shop in the screen's place; before that only told.
#include <functional>
#include <optional>
#include <string>

#include "overlays/frame/base.hpp"
#include "platform/json.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays {

inline constexpr const char* kHeroRequestFailedText = "Error: cant do it at this time";
inline constexpr const char* kNetworkProblemText =
    "ERROR: there was a network problem, please try again";
inline constexpr const char* kNotEnoughCashText = "Not enough cash";
inline constexpr const char* kGetMoreCashText = "Not enough cash, do you want to get more?";
inline constexpr const char* kCashShopName = "shopCash";

enum class FailedRequest {
  Hero,          // a change to one of the player's heroes
  ItemOrRankUp,  // an item move, or a section's rank-up
};

// The text key of a server's refusal: the result's `error` when it is a non-empty text.
std::optional<std::string> refusalKey(const platform::Json& result);

// What the alert of a failed request says, looked up: the refusal's text, else the kind's.
std::string failureText(FailedRequest kind, const platform::Json& result = platform::Json());

// Shows failureText; onClosed runs once the alert is dismissed.
void alertFailure(ui::Ui& ui, FailedRequest kind, const platform::Json& result,
                  std::function<void()> onClosed = {});

// The player cannot pay: once the item market's first visit is behind them, a confirmation
// whose OK opens the cash shop in `overlay`'s place (closing the shop comes back to it); before
// that, a plain alert. Cancel and the alert end there.
void offerCashShop(Overlay& overlay, ui::Ui& ui);

}  // namespace vostrel::overlays
