/*
 * Turns a unit's numbers, kind and statuses into finished strings, colours and a block height,
 * without drawing anything. Each function works from its arguments alone and keeps no state, so
 * calls can come in any order. Whether numbers are open is decided apart from the formatting: the
 * line builders take the answer as a flag and swap in question marks when it is false.
 */
#include "battle/view/status_texts.hpp"

#include <algorithm>
#include <cmath>

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/i18n.hpp"

namespace vostrel::battle {

namespace {

constexpr int kFullRatio = 100;
// Sums to 60; the two status sections add their lines to it in statusBlockHeight.
constexpr double kBlockFixedHeight = 44 + 2 + 12 + 2;
constexpr double kStatusLineHeight = 14;

struct StatTexts {
  const char* open;
  const char* hidden;
};

StatTexts textsOf(PanelStat stat) {
  switch (stat) {
    case PanelStat::Attack: return {"Attack:  %(stat)3d", "Attack:  ???"};
    case PanelStat::Defense: return {"Defense: %(stat)3d", "Defense: ???"};
    case PanelStat::Speed: return {"Speed:   %(stat)3d", "Speed:   ???"};
  }
  return {"", ""};
}

}  // namespace

// The number shown drops its fraction, and the ratio is floored: 59 against a raw 50 gives 118%,
// in green. 100.4 against 100 floors to 100 and counts as unchanged, while 99.9 floors to 99 and
// turns red. A hidden stat still gets its ratio and colour; only the number is masked.
StatusLine statLine(PanelStat stat, bool open, double current, double raw) {
  const StatTexts texts = textsOf(stat);
  StatusLine line;
  line.text = open ? L(texts.open, platform::Json{{"stat", static_cast<int>(current)}})
                   : L(texts.hidden);
  // A raw value of 0 has no ratio to show; it reads as unchanged.
  const int ratio = raw != 0 ? static_cast<int>(std::floor(kFullRatio * current / raw)) : kFullRatio;
  if (ratio == kFullRatio) {
    line.color = open ? colors::yellow : colors::purpleWhite;
    return line;
  }
  line.text += " " + std::to_string(ratio) + "%";
  line.color = ratio > kFullRatio ? colors::green : colors::red;
  return line;
}

StatusLine hpLine(bool open, int hp, int hpMax, bool weak) {
  // The literal is split so that two question marks and a slash never stand together in the
  // source, which older C++ standards read as a trigraph for a backslash.
  if (!open) return {L("HP:    ????" "/????"), colors::purpleWhite};
  return {L("HP:    %(now)4d/%(max)4d", platform::Json{{"now", hp}, {"max", hpMax}}),
          weak ? colors::orange : colors::yellow};
}

double statusBlockHeight(std::size_t inherentCount, std::size_t temporaryCount) {
  // Three inherent and no temporary statuses give 60 + 42 + 14 = 116, the last 14 being the "-
  // None" line.
  const auto lines = [](std::size_t n) { return static_cast<double>(std::max<std::size_t>(1, n)); };
  return kBlockFixedHeight + kStatusLineHeight * lines(inherentCount) +
         kStatusLineHeight * lines(temporaryCount);
}

std::string statusNameLine(const std::string& name, bool leader) {
  return leader ? name + " [LEADER]" : name;
}

std::string statusKindLine(const StatusInfo::Kind& kind, bool illusion) {
  const char* name = "Organism";
  if (illusion) {
    name = "Illusion";
  } else if (kind.Human) {
    name = "Human";
  } else if (kind.Undead) {
    name = "Undead";
  } else if (kind.Artificial) {
    name = "Artificial";
  }
  return std::string("( ") + name + " )";
}

std::string statusTypeLine(int team) { return "TYPE: " + std::string(C::TEAM::NAMES(team)); }

std::vector<std::string> temporaryStatusLines(const std::map<std::string, platform::Json>& temp) {
  if (temp.empty()) return {"- None"};
  std::vector<std::string> lines;
  for (const auto& [name, turns] : temp) {
    std::string line = "- " + name;
    // A status whose value is not a number is listed by name alone, with no turn count.
    if (turns.is_number()) line += " (" + std::to_string(turns.get<int>()) + " x turns)";
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> inherentStatusLines(const std::map<std::string, bool>& inherent) {
  if (inherent.empty()) return {"- None"};
  std::vector<std::string> lines;
  for (const auto& entry : inherent) lines.push_back("- " + entry.first);
  return lines;
}

bool statsOpen(const Character& unit, bool devViewStats) {
  return devViewStats || unit.isPlayer();
}

}  // namespace vostrel::battle
