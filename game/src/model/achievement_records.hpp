#pragma once
// The player's progress on achievements and daily challenges: one record per id
// ({unlocked, reward, count}, daily ones also the local date of their last write), the records
// changed since the last login sync (unsent), the rewards earned but not yet granted, the
// unlock pop-ups and the texts the achievement and challenge screens show.
//
// The four maps live in the kept save fields, so the login sync and the save state carry them
// as they stand. An unsent record is written together with its copy in the records map, so the
// two never differ.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/kept_save_fields.hpp"
#include "platform/json.hpp"
#include "services/server_client/synctime.hpp"

namespace vostrel {

// The key of the player's wish to be logged in to the game network, kept with the records.
inline constexpr std::string_view kGameNetworkLoggedInKey = "isLoggedIn";
inline constexpr std::string_view kDailyChallengesKey = "dailyChallenges";

struct AchievementRecordsUses {
  KeptSaveFields& kept;
  // The game-data tables "achievements" and "dailyChallenges" (lists of rows); null when
  // there are none.
  std::function<platform::Json()> achievementRows;
  std::function<platform::Json()> dailyRows;
  // The local date of the synchronised clock now.
  std::function<pelkora::CalendarTime()> today;
  // The login has lapsed: the next check logs in again and carries the change.
  std::function<void()> lapseLogin{};
  // Hands an unlock to the game network; the answer is true when the network showed its own
  // banner. Left empty: never reported.
  std::function<void(int id, std::function<void(bool reported)>)> reportUnlock{};
  // Shows one unlock pop-up, calling back once it has gone.
  std::function<void(const std::string& text, std::function<void()> done)> showPopup{};
  // Grants a reward list on the device (developer builds' local rewards).
  std::function<void(const platform::Json& rewards)> grantRewards{};
  // Shows the local reward texts one after the other.
  std::function<void(const std::vector<std::string>& texts)> showRewardTexts{};
  bool skipAchievement = false;  // the build setting: unlocks and counts change nothing
};

class AchievementRecords {
 public:
  explicit AchievementRecords(AchievementRecordsUses uses);
  AchievementRecords(const AchievementRecords&) = delete;
  AchievementRecords& operator=(const AchievementRecords&) = delete;

  // --- achievements ---
  // The "achievements" row whose id is the number the text reads as; null when none.
  platform::Json getAchievementMasterById(const std::string& id) const;
  // The records map itself, with the logged-in wish.
  const platform::Json& getAchievementAll() const;
  // A record never seen is made the default one, and so becomes unsent.
  platform::Json getAchievement(const std::string& id);
  // Shallow merge of data into the record (the default one for null data), which becomes
  // unsent.
  void setAchievement(const std::string& id, const platform::Json& data = platform::Json());
  std::int64_t getAchievementCount(const std::string& id);
  std::int64_t addAchievementCount(const std::string& id, std::int64_t amount,
                                   std::optional<std::int64_t> max = std::nullopt);
  void setAchievementCount(const std::string& id, std::int64_t amount);
  bool isAchievementUnlocked(const std::string& id);
  void unlockAchievement(const std::string& id);
  std::string getAchievementTitleText(const std::string& id) const;

  // --- daily challenges ---
  platform::Json getChallengesMasterById(int type, const std::string& id) const;
  // As getAchievement; a record last written on another local day starts again.
  platform::Json getDailyChallenge(const std::string& id);
  void setDailyChallenge(const std::string& id, const platform::Json& data = platform::Json());
  std::int64_t getDailyChallengeCount(const std::string& id);
  std::int64_t addDailyChallengeCount(const std::string& id, std::int64_t amount,
                                      std::optional<std::int64_t> max = std::nullopt);
  bool isDailyChallengeUnlocked(const std::string& id);
  void unlockDailyChallenge(const std::string& id);
  std::string getDailyChallengeTitleText(const std::string& id) const;

  // --- rewards ---
  std::string getRewardMessageCore(const platform::Json& reward) const;
  std::string getAchievementRewardText(const platform::Json& rewards) const;
  std::string getDailyChallengeRewardText(const platform::Json& rewards) const;
  // Unlocked records without their reward, unsent ones first, each id once: {id, rewards, msg}.
  platform::Json getUngainedAchivementRewards() const;
  platform::Json getUngainedDailyChallengeRewards() const;
  // Developer builds' local rewards: grants each entry's rewards and marks its record; the
  // number of entries granted.
  int getAchievementRewards(const platform::Json& list);

  // --- the player record and the game network ---
  // The unsent records written into the record's achievements (when it has stats), the unsent
  // one winning; the record maps become copies of the result. The unsent sets stay.
  void commitInto(platform::Json& record);
  // The server's achievements (a player record's) become the records, the unsent ones laid
  // over them: a change made while a sync was under way is not in its reply.
  void replaceFrom(const platform::Json& serverAchievements);
  void setGameNetworkLoggedIn(bool flag);
  // The wish from the records, else from the unsent ones.
  bool gameNetworkLoggedInWish() const;

  // Plays the pop-up queue, one at a time.
  void playUnlockFx();
  const std::deque<std::string>& popupQueue() const { return popups_; }

 private:
  platform::Json record(SaveField records, SaveField unsent, const std::string& id);
  void write(SaveField records, SaveField unsent, const std::string& id,
             const platform::Json& data, bool stamp);
  platform::Json ungained(SaveField records, SaveField unsent, bool daily) const;
  platform::Json rowOf(const std::function<platform::Json()>& rows, const std::string& id) const;
  platform::Json timeTable() const;

  AchievementRecordsUses uses_;
  std::deque<std::string> popups_;
  bool busy_ = false;
};

}  // namespace vostrel
