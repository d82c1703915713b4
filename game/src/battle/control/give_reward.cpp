// giveReward: one reward shown and booked under the reward banner, which closes before the
// caller hears back.
#include <string>
#include <utility>

#include "battle/control/mission_rewards.hpp"
#include "battle/units/character.hpp"
#include "core/i18n.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

using platform::Json;

constexpr const char* kSkillIcon = "skill";
constexpr const char* kSkillTint = "yellowDark";
constexpr const char* kXpIcon = "xp";
constexpr const char* kFilmIcon = "film";
constexpr const char* kFilmTint = "yellow";
constexpr int kIconOwnTime = 0;

Json nameFill(const std::string& name) { return Json{{"name", name}}; }

// The id of a kind already found present.
int idOf(const Json& reward, const char* key) { return rewardId(reward, key).value_or(0); }

}  // namespace

// Gives null when the reward names no charId, so callers test the result before they book anything
// on it.
Character* MissionRewards::receiverByCharId(const MissionReward& reward) const {
  const std::optional<int> charId = rewardId(reward, "charId");
  return charId ? uses_.host.getCharacterByCharId(*charId) : nullptr;
}

// Opens the banner, picks the branch by the reward's kind, and books before presenting. Each
// branch either passes `done` to its last presentation step or calls it directly when there is
// nothing to show; a branch that did neither would leave the banner open and the caller waiting.
// `character` matters to skill points alone; the other kinds that need a hero look it up by the
// reward's charId.
void MissionRewards::giveReward(Character* character, const MissionReward& reward,
                                Completion onComplete) {
  uses_.presenter.openRewardBanner();
  // The lambda holds `this`, so this object must outlive whatever presentation is still running.
  // The caller's completion goes to the banner's closing instead of being called here, which keeps
  // the two in order.
  Completion done = [this, onComplete] { uses_.presenter.closeRewardBanner(onComplete); };

  const std::optional<RewardKind> kind = rewardKind(reward);
  // A reward of no known kind still tells the player something, and the alert's end closes the
  // banner.
  if (!kind) {
    uses_.dialogs.alert(L(kMissingRewardText), done);
    return;
  }
  switch (*kind) {
    case RewardKind::Cash: {
      const double amount = reward.at("cash").get<double>();
      addRewardCash(amount);
      uses_.presenter.cashGain(amount, kCashCountMs, done);
      return;
    }
    case RewardKind::MissionKey: {
      const std::string key = reward.at("missionKey").get<std::string>();
      // A later key replaces the first one silently.
      if (!addRewardMissionKey(key)) {
        done();
        return;
      }
      stampThenAlert(L(kMissionKeyPrefix + key) + L(kMissionKeyNote), done);
      return;
    }
    case RewardKind::SkillPoint:
      // The hero passed in goes first; the reward's own charId is read only without one.
      giveSkillPoint(character ? character : receiverByCharId(reward), done);
      return;
    case RewardKind::Item: {
      // The reward carries just an id; the record built from it is what gets booked and what
      // supplies the image.
      const Json item = uses_.host.makeItem(Json{{"id", idOf(reward, "itemId")}});
      if (!item.is_object() || item.empty()) {
        // A null record in `items` would reach the server and the result overlay.
        platform::print("WARN", "reward item unknown", reward.at("itemId").dump());
        done();
        return;
      }
      addRewardItem(item);
      uses_.presenter.gainItem(item.value("image", Json()), done);
      return;
    }
    case RewardKind::Recruit: {
      const int charId = idOf(reward, "characterId");
      // When the booking is refused, the banner closes without announcing a recruit.
      if (!addRewardCharacter(charId)) {
        done();
        return;
      }
      // The hero's name comes from the text table, under the prefix followed by the charId, so no
      // unit has to be on the scene for it.
      const std::string name = L(kNamePrefix + std::to_string(charId));
      stampThenAlert(L(kRecruitText, nameFill(name)), done);
      return;
    }
    case RewardKind::SkillUnlock: {
      // Without a receiver there is neither a hero to book the unlock on nor a name for the
      // message, so the reward is logged and passed over.
      Character* receiver = receiverByCharId(reward);
      if (!receiver) {
        platform::log("WARN", "reward skill without a character");
        done();
        return;
      }
      const bool booked = addRewardSkillUnlock(*receiver, idOf(reward, "skillUnlock"));
      giveUnlock(receiver, booked, kSkillUnlockText, done);
      return;
    }
    case RewardKind::AlterUnlock: {
      Character* receiver = receiverByCharId(reward);
      if (!receiver) {
        platform::log("WARN", "reward alter without a character");
        done();
        return;
      }
      // The result of the booking decides whether giveUnlock announces anything.
      const bool booked = addRewardAlterUnlock(*receiver, idOf(reward, "alterUnlock"));
      giveUnlock(receiver, booked, kAlterUnlockText, done);
      return;
    }
    case RewardKind::XpBoost:
      uses_.presenter.gainIcon(kXpIcon, "", kIconOwnTime, done);
      return;
    case RewardKind::Booster:
      uses_.presenter.gainBooster(done);
      return;
    case RewardKind::SecretTape:
      uses_.host.setFoundSecretTape(reward.at("secretTape"));
      // The icon plays first and the alert follows from its completion; `done` travels with the
      // alert, so the banner stays until that ends.
      uses_.presenter.gainIcon(kFilmIcon, kFilmTint, kIconOwnTime, [this, done] {
        uses_.dialogs.alert(L(kSecretTapeText), done);
      });
      return;
  }
}

// Takes a null receiver, since neither the caller's hero nor the charId lookup is sure to give
// one. Both refusals still call `done`.
void MissionRewards::giveSkillPoint(Character* receiver, Completion done) {
  if (!receiver) {
    platform::log("WARN", "reward sp without a character");
    done();
    return;
  }
  if (receiver->state().isGuest) {
    // A guest is no hero of the player's: it books nothing, so it is told nothing.
    platform::log("WARN", "reward sp for a guest");
    done();
    return;
  }
  addRewardSkillPoints(*receiver, kSkillPointsPerReward);
  // The bubble text takes no completion; the icon that follows carries `done` and so sets when the
  // banner closes.
  uses_.presenter.bubbleText(receiver->getId(),
                             L(kSkillPointText, nameFill(receiver->state().name)));
  uses_.presenter.gainIcon(kSkillIcon, kSkillTint, kSkillIconMs, std::move(done));
}

// `receiver` must not be null once `booked` is true, because its name fills the message; both
// callers have tested it by then.
void MissionRewards::giveUnlock(Character* receiver, bool booked, const char* text,
                                Completion done) {
  if (!booked) {
    done();
    return;
  }
  stampThenAlert(L(text, nameFill(receiver->state().name)), std::move(done));
}

// The message is captured by copy: the reference may point to a caller's temporary that is gone
// when the stamp ends and the alert opens.
void MissionRewards::stampThenAlert(const std::string& message, Completion done) {
  uses_.presenter.topSecretStamp(kStampMs, [this, message, done] {
    uses_.dialogs.alert(message, done);
  });
}

}  // namespace vostrel::battle
