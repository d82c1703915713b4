/*
 * Turns a hero record into twelve lines of finished text. One table row describes each stat: its
 * text keys, how to read the base and the bonus, the bonus format and the lowest total. sheetStats
 * walks the table once and changes no shared state, so a new stat is a new row rather than a new
 * branch.
 */
#include "overlays/character/sheet_stats.hpp"

#include <algorithm>
#include <functional>

#include "core/i18n.hpp"
#include "util/xstring.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

struct StatRow {
  const char* key;       // the base label's text key
  const char* totalKey;  // the total's text key (the accuracy's is a place narrower)
  // labelValues files the value under this name, so it has to match the placeholder in both keys
  // exactly.
  const char* field;     // the key's placeholder
  std::function<double(const CharacterRecord&)> base;
  std::function<double(const ItemBonuses&)> bonus;
  const char* bonusFormat;  // a placeholder "bonus" in printf's form
  const char* bonusSuffix;
  double lowestTotal;
};

// Built on the first call and kept from then on, so the reference stays good. The order is the
// sheet's order, and the first kSheetLargeStats rows come out large; a row put in among them
// pushes speed into small type. kSheetStatCount has to change along with the number of rows.
const std::vector<StatRow>& statRows() {
  static const std::vector<StatRow> rows{
      {"Attack:  %(attack)3d", "Attack:  %(attack)3d", "attack",
       [](const CharacterRecord& h) { return h.attack; },
       [](const ItemBonuses& b) { return b.attackBonus; }, "%(bonus)+3d", "", 1},
      {"Defense: %(defense)3d", "Defense: %(defense)3d", "defense",
       [](const CharacterRecord& h) { return h.defense; },
       [](const ItemBonuses& b) { return b.defenseBonus; }, "%(bonus)+3d", "", 1},
      {"Health:  %(health)3d", "Health:  %(health)3d", "health",
       [](const CharacterRecord& h) { return h.health; },
       [](const ItemBonuses& b) { return b.healthBonus; }, "%(bonus)+3d", "", 1},
      {"Speed:   %(speed)3d", "Speed:   %(speed)3d", "speed",
       [](const CharacterRecord& h) { return h.speed; },
       [](const ItemBonuses& b) { return b.speedBonus; }, "%(bonus)+3d", "", 1},
      {"Move:       %(movement)-2d", "Move:       %(movement)-2d", "movement",
       [](const CharacterRecord& h) { return h.movement; },
       [](const ItemBonuses& b) { return b.movementBonus; }, "%(bonus)+2d", "", 1},
      {"Flow:    %(minigameTime)1.2f", "Flow:    %(minigameTime)1.2f", "minigameTime",
       [](const CharacterRecord& h) { return h.minigameTime; },
       [](const ItemBonuses& b) { return b.minigameTimeBonus; }, "%(bonus)+1.2f", "", 0},
      {"Lethal:    %(lethal)-2d", "Lethal:    %(lethal)-2d", "lethal",
       [](const CharacterRecord& h) { return h.lethal; },
       [](const ItemBonuses& b) { return b.lethalBonus; }, "%(bonus)+2d", "", 0},
      {"Pierce:    %(piercing)-2d", "Pierce:    %(piercing)-2d", "piercing",
       [](const CharacterRecord& h) { return h.piercing; },
       [](const ItemBonuses& b) { return b.piercingBonus; }, "%(bonus)+2d", "", 0},
      {"Accuracy: %(accuracy)-3d", "Accuracy: %(accuracy)-2d", "accuracy",
       [](const CharacterRecord& h) { return h.accuracy; },
       [](const ItemBonuses& b) { return b.accuracyBonus; }, "%(bonus)+3d", "", 0},
      {"Cover:    %(coverRatio)-2d%", "Cover:    %(coverRatio)-2d%", "coverRatio",
       [](const CharacterRecord& h) { return h.coverRatio; },
       [](const ItemBonuses& b) { return b.coverRatioBonus; }, "%(bonus)+d", "%", 0},
      {"Reach: %(range)2d %(kind)s", "Reach: %(range)2d %(kind)s", "range",
       [](const CharacterRecord& h) { return h.range; },
       [](const ItemBonuses& b) { return b.rangeBonus; }, "%(bonus)+3d", "", 0},
      {"Support:    %(supportRange)-2d", "Support:    %(supportRange)-2d", "supportRange",
       [](const CharacterRecord& h) { return h.supportRange; },
       [](const ItemBonuses& b) { return b.supportRangeBonus; }, "%(bonus)+3d", "", 1},
  };
  return rows;
}

constexpr const char* kRangedKind = "[R]";
constexpr const char* kMeleeKind = "[M]";

Json labelValues(const StatRow& row, const CharacterRecord& hero, double value) {
  Json values{{row.field, value}};
  // Given for each row, though of these keys just the reach text has a place for it.
  values["kind"] = hero.ranged ? kRangedKind : kMeleeKind;
  return values;
}

}  // namespace

std::vector<SheetStatLine> sheetStats(const CharacterRecord& hero) {
  std::vector<SheetStatLine> lines;
  const std::vector<StatRow>& rows = statRows();
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const StatRow& row = rows[k];
    const double base = row.base(hero);
    const double bonus = row.bonus(hero.bonuses);
    // With an attack of 5 and a bonus of -8 the sum is -3, so the total is held at 1. The base
    // text still says 5 and the bonus text the full -8.
    const double total = std::max(base + bonus, row.lowestTotal);
    SheetStatLine line;
    line.baseText = L(row.key, labelValues(row, hero, base));
    line.totalText = L(row.totalKey, labelValues(row, hero, total));
    // The plus in the format gives a positive bonus its sign, and the suffix is joined on after
    // formatting: a cover bonus of 5 reads +5%.
    line.bonusText = xstring::interpolate(row.bonusFormat, Json{{"bonus", bonus}}) + row.bonusSuffix;
    // Taken from the bonus itself, so it can be -1 even where the lowest total keeps the total
    // equal to the base.
    line.bonusSign = bonus > 0 ? 1 : (bonus < 0 ? -1 : 0);
    line.large = static_cast<int>(k) < kSheetLargeStats;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace vostrel::overlays
