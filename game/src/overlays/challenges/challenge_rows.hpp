#pragma once
// The row both challenge lists show for one entry: two lines in the body font, green once the
// entry is unlocked and yellow before. Line 1 is the name, a blank, the progress "(n/m)" for an
// entry that takes more than one step, then blanks and "[UNLOCKED]" for an unlocked one; line 2
// is the description, blanks and the reward. The blanks push the status and the reward toward
// the row's right end: as many as the line's width in the font's average advance holds beyond
// the text before them, counted in bytes (so a name in a multi-byte script gets fewer than it
// would need), and none once the text fills the line.
//
// An entry travels in the screens' parameters as its game-data row with the player's state laid
// over it: `unlocked`, `count` and `maxCount`.
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

#include "model/challenge.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr const char* kUnlockedStatusText = "[UNLOCKED]";
inline constexpr const char* kUnlockedCounterText = "unlocked";
inline constexpr double kTitleLineSize = 14;
inline constexpr double kDetailLineSize = 12;
// The frame's window width less the row's margins, read at the two lines' sizes: 43 and 50
// blanks' room beyond the text.
inline constexpr int kTitleLineRoom = 2 * (450 - 30) / 14 - 17;
inline constexpr int kDetailLineRoom = 2 * (450 - 30) / 12 - 20;

// One entry as the parameters carry it.
platform::Json entryRecord(const ChallengeEntry& entry);
std::vector<platform::Json> entryRecords(const std::vector<ChallengeEntry>& entries);
platform::Json entryList(const std::vector<ChallengeEntry>& entries);

// What a row reads of a record. Only `unlocked` true counts as unlocked; a lock count that is
// missing or not a number counts as 1.
bool isUnlockedEntry(const platform::Json& record);
std::int64_t entryCount(const platform::Json& record);
std::int64_t entryMaxCount(const platform::Json& record);
// The id as the texts' keys end: a number in decimal, a text as it is.
std::string entryIdText(const platform::Json& record);

// The records of a list parameter, unlocked ones first, each group by ascending id (a record
// without a numeric id after those with one, in the order given). Anything not an object is
// left out.
std::vector<platform::Json> unlockedFirst(const platform::Json& list);
// The number of unlocked records.
std::size_t unlockedCount(const std::vector<platform::Json>& records);

// `count` blanks; none for a count of 0 or less.
std::string blanks(int count);

struct ChallengeRowTexts {
  std::string title;   // line 1
  std::string detail;  // line 2
  bool unlocked = false;
};

struct ChallengeWords {
  std::string name;
  std::string description;
  std::string reward;
};

ChallengeRowTexts challengeRowTexts(const ChallengeWords& words, const platform::Json& record);

// The "(n/m)" of the counter and of the progress.
std::string progressText(std::int64_t count, std::int64_t maxCount);

// The two lines of a row, into the row's left part (its centre is the row's centre).
struct ChallengeRowLines {
  platform::Text* title = nullptr;
  platform::Text* detail = nullptr;
};
ChallengeRowLines drawChallengeRow(platform::Group& into, const ChallengeRowTexts& texts);

}  // namespace vostrel::overlays
