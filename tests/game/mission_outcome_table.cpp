/*
 * Keeps a JSON table of battle endings on disk and holds fresh results against it. A row built by
 * outcomeRow goes to expectPinnedOutcome, which stores it through recordOutcome when rewriting is
 * on, then looks up the row of the same sid and seed and expects the two to be equal. Processes
 * share the file, so reading takes a shared flock, while rewriting holds an exclusive one from its
 * read to its write. Rows are sorted before writing, so the order in which cases finish does not
 * shape the text.
 */
#include "mission_outcome_table.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "played_mission.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

const std::filesystem::path kTable =
    std::filesystem::path(VOSTREL_TEST_DATA_DIR) / "mission_outcomes.json";

// Win and loss are settled first, so a win on the last allowed turn is still "win". With neither,
// a limit of 50 gives "turn limit" at turn 50 and "stopped" at turn 12.
std::string outcomeName(const PlayedMission& played, int turnLimit) {
  if (played.outcome == battle::MissionOutcome::Complete) return "win";
  if (played.outcome == battle::MissionOutcome::Failure) return "loss";
  return played.turn >= turnLimit ? "turn limit" : "stopped";
}

Json parsedTable(const std::string& text) {
  if (text.empty()) return Json::array();
  // The false turns off exceptions: text that does not parse gives a discarded value, which is no
  // array and so becomes an empty table.
  Json table = Json::parse(text, nullptr, false);
  return table.is_array() ? table : Json::array();
}

// The sid and seed together identify a row; recordOutcome replaces by this test and pinnedOutcome
// finds by it.
bool sameCase(const Json& a, const Json& b) {
  return a.value("sid", "") == b.value("sid", "") && a.value("seed", 0) == b.value("seed", 0);
}

// "beta.9" before "beta.10": runs of digits compare by their value.
bool naturallyBefore(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) &&
        std::isdigit(static_cast<unsigned char>(b[j]))) {
      std::size_t iEnd = i, jEnd = j;
      while (iEnd < a.size() && std::isdigit(static_cast<unsigned char>(a[iEnd]))) ++iEnd;
      while (jEnd < b.size() && std::isdigit(static_cast<unsigned char>(b[jEnd]))) ++jEnd;
      const unsigned long x = std::stoul(a.substr(i, iEnd - i));
      const unsigned long y = std::stoul(b.substr(j, jEnd - j));
      // For "beta.9" and "beta.10" the runs are 9 and 10, so the first comes before. Equal values,
      // such as "07" and "7", move past both runs and the comparison goes on.
      if (x != y) return x < y;
      i = iEnd;
      j = jEnd;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  // One string ran out first, so the one with less left comes first; equal strings give false, as
  // a sort needs.
  return a.size() - i < b.size() - j;
}

// The row's fields in the order a reader looks for them: the case, then how it ended.
std::string rowText(const Json& row) {
  // ordered_json keeps the order of insertion, where plain Json would sort the keys by name. A
  // field must be in the list below to reach the file.
  nlohmann::ordered_json ordered;
  for (const char* key : {"sid", "seed", "outcome", "turn", "heroesStanding", "units", "effects"}) {
    if (row.contains(key)) ordered[key] = row[key];
  }
  return ordered.dump();
}

// One row a line, so a moved outcome is one line of the diff.
std::string tableText(Json table) {
  std::vector<Json> rows(table.begin(), table.end());
  std::ranges::sort(rows, [](const Json& a, const Json& b) {
    const std::string sa = a.value("sid", ""), sb = b.value("sid", "");
    if (sa != sb) return naturallyBefore(sa, sb);
    return a.value("seed", 0) < b.value("seed", 0);
  });
  std::string text = "[\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    text += "  " + rowText(rows[i]) + (i + 1 < rows.size() ? ",\n" : "\n");
  }
  return text + "]\n";
}

// Reads from the start whatever the descriptor's position, and stops at the end of the file or at
// a read error.
std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  ::lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

bool writeAll(int fd, const std::string& text) {
  // Emptied first, so a shorter table leaves no tail of the old one behind.
  if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) return false;
  for (std::size_t done = 0; done < text.size();) {
    // write may take fewer bytes than asked, so the loop goes on from what is done.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

Json outcomeRow(const std::string& sid, std::uint32_t seed, const PlayedMission& played,
                int turnLimit, bool withBoard) {
  Json row{{"sid", sid},
           {"seed", seed},
           {"outcome", outcomeName(played, turnLimit)},
           {"turn", played.turn},
           {"heroesStanding", played.heroesStanding}};
  if (!withBoard) return row;
  Json units = Json::object();
  for (const UnitAtEnd& unit : played.units) {
    // Keyed by unit id, for example {"3": [4, 7], "5": "down"}; the cell is read only for a
    // standing unit.
    units[std::to_string(unit.id)] =
        unit.standing ? Json::array({unit.cell->x, unit.cell->y}) : Json("down");
  }
  std::vector<int> effects = played.effectIds;
  // Sorted so that the order in which the effects are held at the end cannot make two equal boards
  // differ.
  std::ranges::sort(effects);
  row["units"] = units;
  row["effects"] = effects;
  return row;
}

std::string describeOutcome(const Json& row) {
  std::ostringstream text;
  text << row.value("outcome", "?") << " at turn " << row.value("turn", 0) << " with "
       << row.value("heroesStanding", 0) << " heroes standing";
  if (row.contains("units")) text << ", units " << row["units"].dump();
  if (row.contains("effects")) text << ", effects " << row["effects"].dump();
  return text.str();
}

// Read under a shared lock, so a case rewriting its row is never seen half written.
Json pinnedOutcomes() {
  const int fd = ::open(kTable.c_str(), O_RDONLY | O_CLOEXEC);
  // A table that cannot be opened reads as empty, so a lookup finds no row.
  if (fd < 0) return Json::array();
  ::flock(fd, LOCK_SH);
  const std::string text = readAll(fd);
  ::flock(fd, LOCK_UN);
  ::close(fd);
  return parsedTable(text);
}

std::optional<Json> pinnedOutcome(const std::string& sid, std::uint32_t seed) {
  const Json key{{"sid", sid}, {"seed", seed}};
  // The file is read anew on each call, so a row recorded just before is found.
  for (const Json& row : pinnedOutcomes()) {
    if (sameCase(row, key)) return row;
  }
  return std::nullopt;
}

// Being set is what counts, whatever the variable's value.
bool rewritingOutcomes() { return std::getenv("VOSTREL_UPDATE_OUTCOMES") != nullptr; }

void recordOutcome(const Json& row) {
  // Creates the file if needed; its empty text then reads as a table without rows.
  const int fd = ::open(kTable.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << "cannot open " << kTable;
  // Waits for the other processes. Without the lock over both read and write, two cases could
  // start from the same table and the later write would drop the other's row.
  if (::flock(fd, LOCK_EX) != 0) {
    ::close(fd);
    FAIL() << "cannot lock " << kTable;
  }
  Json table = parsedTable(readAll(fd));
  Json kept = Json::array();
  // Leaves out the old row of this case, so the table keeps one row for each sid and seed.
  for (const Json& old : table) {
    if (!sameCase(old, row)) kept.push_back(old);
  }
  kept.push_back(row);
  const bool written = writeAll(fd, tableText(kept));
  ::flock(fd, LOCK_UN);
  ::close(fd);
  // Checked after unlocking and closing, because a failed ASSERT returns at once and would leave
  // the descriptor open.
  ASSERT_TRUE(written) << "cannot write " << kTable;
}

void expectPinnedOutcome(const Json& row) {
  // A failure inside recordOutcome ends that call alone; the comparison below still runs.
  if (rewritingOutcomes()) recordOutcome(row);
  const std::string name = row.value("sid", "") + " seed " + std::to_string(row.value("seed", 0));
  const std::optional<Json> pinned = pinnedOutcome(row.value("sid", ""), row.value("seed", 0));
  ASSERT_TRUE(pinned.has_value()) << name << " has no row in " << kTable;
  // Compares whole rows, so a row pinned with its board does not equal one built without it.
  EXPECT_EQ(*pinned, row) << name << ": the outcome moved: it was " << describeOutcome(*pinned)
                          << ", it is " << describeOutcome(row);
}

}  // namespace vostrel::testing
