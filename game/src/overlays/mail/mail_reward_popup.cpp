#include "overlays/mail/mail_reward_popup.hpp"

#include <cstdint>

#include "core/defines_core.hpp"
#include "fx/cash_popup.hpp"
#include "fx/reward_popups.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kBoostIconPrefix = "boost-";

const Json* member(const Json& record, const char* key) {
  if (!record.is_object()) return nullptr;
  const auto found = record.find(key);
  return found == record.end() || found->is_null() ? nullptr : &*found;
}

}  // namespace

MailGiftKind mailGiftKind(const Json& reward) {
  // The entry's first field of the ones a reward can hold decides, as the grant does.
  if (member(reward, "cash")) return MailGiftKind::Cash;
  if (member(reward, "entryBoost")) return MailGiftKind::Boost;
  if (member(reward, "item")) return MailGiftKind::Item;
  return MailGiftKind::None;
}

std::optional<std::string> mailBoostIcon(const Json& reward) {
  const Json* kind = member(reward, "entryBoost");
  if (!kind || !kind->is_number_integer()) return std::nullopt;
  // Read whole: narrowed to an int first, a far-off number would wrap onto a kind (one above
  // the signed 64-bit range wraps to a negative number, which no kind is).
  const auto number = kind->get<std::int64_t>();
  const std::int64_t first = C::BOOSTS::KINDS::ATTACK;
  if (number < first || number >= first + static_cast<std::int64_t>(C::BOOSTS::kNames.size())) {
    return std::nullopt;
  }
  return kBoostIconPrefix + std::string(C::BOOSTS::NAMES(static_cast<int>(number)));
}

void showMailGift(fx::Effects& effects, ui::Ui& ui, const Game& game, const Json& reward) {
  switch (mailGiftKind(reward)) {
    case MailGiftKind::Cash: {
      const Json& cash = *member(reward, "cash");
      if (!cash.is_number()) return;
      fx::cash(effects, ui, {.init = 0, .cash = cash.get<double>(), .touch = true});
      return;
    }
    case MailGiftKind::Boost:
      if (const std::optional<std::string> icon = mailBoostIcon(reward)) {
        fx::gainIcon(effects, ui, {.icon = *icon, .touch = true});
      }
      return;
    case MailGiftKind::Item:
      if (const std::optional<ItemRecord> item =
              game.makeItem(InventoryEntry::fromJson(*member(reward, "item")))) {
        fx::gainItem(effects, ui, {.image = item->image, .touch = true});
      }
      return;
    case MailGiftKind::None:
      return;
  }
}

}  // namespace vostrel::overlays
