#pragma once
// The pop-up of the gift a message brought, shown when Read Message is left; the gift itself
// was granted when the message was opened. Each pop-up waits for a tap.
#include <optional>
#include <string>

#include "fx/effects.hpp"
#include "model/game.hpp"
#include "platform/json.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays {

enum class MailGiftKind { None, Cash, Boost, Item };

// The kind of pop-up a reward entry gets: a character or a mission key gets none.
MailGiftKind mailGiftKind(const platform::Json& reward);
// "boost-" and the boost kind's name; nothing for a kind without a name.
std::optional<std::string> mailBoostIcon(const platform::Json& reward);

// Shows it; nothing for a reward without a pop-up (or an item the tables lack).
void showMailGift(fx::Effects& effects, ui::Ui& ui, const Game& game, const platform::Json& reward);

}  // namespace vostrel::overlays
