/*
 * Expands an agent's short stored base into a full record with level, stats, skills, texts and
 * items, and reduces a record to a base again. `makeCharacter` settles the form and the level,
 * takes the template from `getCharacterTemplate`, then overwrites and adds what belongs to this
 * agent. Skills pass through two stages: `getSkillTemplate` leaves a text key in `description`,
 * and the describe functions replace it with the text once the rank is known, so they must run
 * once per skill. Tables, registry and development options come in through `uses_`.
 */
#include "model/characters.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/defines_progress.hpp"
#include "core/i18n.hpp"
#include "model/item_records.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr std::array<int, CharacterBase::kSkillCount> kDevSkillBase{0, 0, -1, -1, -1};
constexpr std::string_view kChooseKey = "ChooseQuote:A:";

std::string text(const std::string& key) { return L(key); }

// The key's text, or "" when the table has none.
std::string textOrEmpty(const std::string& key) {
  const i18n::Lookup found = i18n::texts().tryLocalize(key);
  return found.found ? found.text : "";
}

bool empty(const SkillTemplate& skill) { return !skill.is_object() || skill.empty(); }

std::optional<std::int64_t> wholeField(const Json& json, std::string_view key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_number()) return std::nullopt;
  if (it->is_number_integer()) return it->get<std::int64_t>();
  const double value = it->get<double>();
  if (!std::isfinite(value) || std::abs(value) > 9.0e15) return std::nullopt;
  return static_cast<std::int64_t>(std::ceil(value));
}

CharacterQuotes quotesOf(const std::string& q) {
  CharacterQuotes quotes;
  const std::array<std::string, 3> abc{"A:", "B:", "C:"};
  for (std::size_t i = 0; i < 3; ++i) {
    quotes.choose[i] = text("ChooseQuote:" + abc[i] + q);
    quotes.start[i] = text("StartQuote:" + abc[i] + q);
    quotes.win[i] = text("WinQuote:" + abc[i] + q);
  }
  for (std::size_t i = 0; i < 2; ++i) quotes.fail[i] = text("FailQuote:" + abc[i] + q);
  return quotes;
}

// The skill's rank-dependent description: its text with the rank's value filled in.
void describeRanked(SkillTemplate& skill, int rank) {
  skill["rank"] = rank;
  // Locked and unlearned skills (-1 and 0) show the value of rank 1, at index 0; rank 3 reads
  // index 2. A list too short for the rank leaves `val` null.
  const int r = std::max(1, rank);
  const std::string key = skill.value("description", std::string());
  skill["descriptionRaw"] = key;
  Json val;
  if (const auto values = skill.find("values"); values != skill.end() && values->is_array() &&
                                                 static_cast<int>(values->size()) >= r) {
    val = (*values)[static_cast<std::size_t>(r - 1)];
  }
  skill["description"] = L(key, Json{{"val", val}, {"rank", r}});
}

void describeInnate(SkillTemplate& skill) {
  if (empty(skill)) return;
  skill["description"] = textOrEmpty(skill.value("description", std::string()));
}

}  // namespace

int skillLevelOf(const std::array<int, CharacterBase::kSkillCount>& ranks) {
  // Sums the ranks gained above the first: {3, 2, 1, 0, -1} gives 2 + 1 = 3.
  int level = 0;
  for (const int rank : ranks)
    if (rank > 1) level += rank - 1;
  return level;
}

// The table holds totals, so a step is the difference of two neighbours; a level outside the table
// costs 0.
std::int64_t CharacterBuilder::xpStep(const data::XpTable& table, int level) const {
  if (level < 1 || level > table.topLevel()) return 0;
  return table.xpToReach(level) - (level > 1 ? table.xpToReach(level - 1) : 0);
}

// Adds up steps until the sum passes `xp`. With totals 0, 100 and 250, an xp of 120 gives level 2
// with 100 behind it and 250 ahead, and exactly 250 reaches level 3. At the cap both bounds are
// the same total. Without a table the level is 1.
LevelInfo CharacterBuilder::getLevel(std::optional<std::int64_t> xp) const {
  if (!xp) return {};
  LevelInfo info{1, *xp, 0};
  const data::XpTable* table = uses_.tables.xp();
  if (!table) return info;
  const int cap = std::min(C::LEVELS::MAX, table->topLevel());
  std::int64_t sum = 0;
  for (int l = 1; l <= cap; ++l) {
    sum += xpStep(*table, l);
    if (sum > *xp) {
      info.nextXp = sum;
      return info;
    }
    info = {l, sum, sum};
  }
  return {cap, sum, sum};
}

SkillTemplate CharacterBuilder::getSkillTemplate(int skillId, const SkillTemplate& parent) const {
  // The table goes first, and the registry is asked when the table has no object for the id; 0
  // stands for no skill.
  const auto lookup = [this](int id) -> Json {
    if (id == 0) return Json();
    Json spec = uses_.skillTable ? uses_.skillTable(id) : Json();
    if (spec.is_object()) return spec;
    if (uses_.registry) {
      if (const Json* registered = uses_.registry->specOf(id); registered && registered->is_object())
        return *registered;
    }
    return Json();
  };
  int id = skillId;
  Json spec = lookup(id);
  if (spec.is_null() && parent.is_object()) {
    if (const auto parentId = parent.find("id"); parentId != parent.end() && parentId->is_number_integer()) {
      // An id that leads nowhere, 0 included, inherits the parent's skill. From here `id` is the
      // parent's, so the name and description keys are the parent's too.
      id = parentId->get<int>();
      spec = lookup(id);
    }
  }
  if (spec.is_null()) return Json::object();
  const std::string key = std::to_string(id);
  Json skill{{"id", id},
             {"name", textOrEmpty("SkillName:" + key)},
             {"description", "SkillDescription:" + key}};
  for (const auto& [field, value] : spec.items()) skill[field] = value;
  return skill;
}

CharacterRecord CharacterBuilder::getCharacterTemplate(int charId) const {
  CharacterRecord record;
  const data::CharacterTemplates* templates = uses_.tables.characters();
  if (templates) static_cast<data::CharacterTemplate&>(record) = templates->templateOf(charId);
  record.charId = charId;
  if (!record.released && uses_.alert)
    uses_.alert(std::string(kUnreleasedAlert) + std::to_string(charId));
  const std::string id = std::to_string(charId);
  record.name = text("Name:" + id);
  record.fullName = text("FullName:" + id);
  record.description = text("Description:" + id);

  CharacterRecord parent;
  // A parent id equal to the agent's own counts as none, since following it would recurse without
  // end. The parent is built first in the same way, so its skills have already fallen back on its
  // own parent.
  const bool hasParent = record.parentId && *record.parentId != charId;
  if (hasParent) parent = getCharacterTemplate(*record.parentId);
  const auto ofParent = [&](const SkillTemplate& skill) {
    return hasParent ? skill : SkillTemplate(Json::object());
  };
  for (std::size_t i = 0; i < record.skills.size(); ++i)
    record.skillInfo.skills[i] =
        getSkillTemplate(record.skills[i], ofParent(parent.skillInfo.skills[i]));
  SkillInfo& info = record.skillInfo;
  const SkillInfo& from = parent.skillInfo;
  info.leader = getSkillTemplate(record.leader, ofParent(from.leader));
  info.moveAbility = getSkillTemplate(record.moveAbility, ofParent(from.moveAbility));
  info.focusAbility = getSkillTemplate(record.focusAbility, ofParent(from.focusAbility));
  info.assistAbility = getSkillTemplate(record.assistAbility, ofParent(from.assistAbility));
  info.reactiveAbility = getSkillTemplate(record.reactiveAbility, ofParent(from.reactiveAbility));
  info.defaultAbility = getSkillTemplate(record.defaultAbility, ofParent(from.defaultAbility));

  // A template without a head ability gets the texts of "no id"; the screens show the key.
  const std::string head = record.headAbilityId ? std::to_string(*record.headAbilityId) : "";
  record.headAbility = text("HeadAbility_" + head);
  record.headDescription = text("HeadDescription_" + head);

  // One key stands for the whole set: if the first choosing quote exists under the agent's id, all
  // quotes use that id, otherwise the parent's if there is one.
  const bool ownQuotes = i18n::texts().tryLocalize(std::string(kChooseKey) + id).found;
  const std::string q = ownQuotes || !record.parentId ? id : std::to_string(*record.parentId);
  record.quotes = quotesOf(q);
  return record;
}

CharacterRecord CharacterBuilder::makeCharacter(const CharacterBase& base) const {
  // The chosen form must also be in the agent's list. Agent 100 with `alterSet` 3 and list [2, 3]
  // takes the template of 103; with list [2] it keeps that of 100.
  const bool alternate =
      base.alterSet > 0 && std::ranges::find(base.alterList, base.alterSet) != base.alterList.end();
  const std::optional<int> alterId =
      alternate ? std::optional<int>(base.charId + base.alterSet) : std::nullopt;

  const DevTeamOptions dev = uses_.devNow ? uses_.devNow() : uses_.dev;
  std::int64_t xp = base.xp;
  int level = static_cast<int>(wholeField(base.extra, "level").value_or(0));
  if (dev.teamLevel) {
    level = *dev.teamLevel;
    // Clearing the experience leads a forced level into the branch below, which derives the
    // experience from the level.
    xp = 0;
  }
  LevelInfo levels;
  if (xp == 0 && level > 0) {
    // A spawn spec, a mission's guest or leader: experience half-way into its level.
    const data::XpTable* table = uses_.tables.xp();
    levels.level = level;
    levels.prevXp = table ? table->xpToReach(std::min(level, table->topLevel())) : 0;
    levels.nextXp =
        level < C::LEVELS::MAX && table ? levels.prevXp + xpStep(*table, level + 1) : 0;
    // For level 2 between totals 100 and 250 this gives (100 + 250 + 1) / 2 = 175, which
    // `getLevel` reads as level 2 again.
    xp = (levels.prevXp + levels.nextXp + 1) / 2;
  } else {
    levels = getLevel(xp);
  }

  CharacterRecord record = getCharacterTemplate(alterId.value_or(base.charId));
  // The template may be the form's, so the agent's own id goes back in here; the form's id stays
  // in `visualId`.
  record.charId = base.charId;
  record.visualId = alterId.value_or(base.charId);
  record.alterCharId = alterId;
  record.alterSet = base.alterSet;
  record.alterList = base.alterList;
  record.level = levels.level;
  record.prevXp = levels.prevXp;
  record.nextXp = levels.nextXp;
  record.xp = xp;
  record.playerId = wholeField(base.extra, "playerId");
  if (const auto danger = wholeField(base.extra, "danger"))
    record.danger = static_cast<int>(*danger);
  record.sp = base.sp;
  record.skillRanks = base.skillRanks;
  if (dev.skillLevels) {
    // The listed ranks are laid over this base, so {4, 3} gives {4, 3, -1, -1, -1}. `skillLevel`
    // is taken afterwards and comes to 3 + 2 = 5.
    record.skillRanks = kDevSkillBase;
    for (std::size_t i = 0; i < record.skillRanks.size() && i < dev.skillLevels->size(); ++i)
      record.skillRanks[i] = (*dev.skillLevels)[i];
  }
  record.skillLevel = skillLevelOf(record.skillRanks);
  record.slots = base.slots;
  const int baseSlots = record.baseSlots.value_or(0);
  record.maxSlots = baseSlots + 2;
  // With 1 base slot and 1 bought, 2 are open out of at most 3.
  record.openSlots = base.slots + baseSlots;
  // The record's own `attack` and the like hide the template's level ranges of the same name; this
  // reference reaches the ranges.
  const data::CharacterTemplate& ranges = record;
  record.attack = ranges.attack.atLevel(record.level);
  record.defense = ranges.defense.atLevel(record.level);
  record.speed = ranges.speed.atLevel(record.level);
  record.health = ranges.health.atLevel(record.level);
  record.isGuest = base.isGuest;
  record.isLocked = base.locked;
  record.skillUseTable = base.skillUseTable;

  const data::ItemTable* items = uses_.tables.items();
  for (const InventoryEntry& entry : base.items) {
    std::optional<ItemRecord> item = makeItem(items, entry);
    if (!item) continue;
    item->charId = base.charId;
    record.items.push_back(std::move(*item));
  }
  applyItemBonuses(record);

  for (std::size_t i = 0; i < record.skillInfo.skills.size(); ++i) {
    SkillTemplate& skill = record.skillInfo.skills[i];
    if (!empty(skill)) describeRanked(skill, record.skillRanks[i]);
  }
  SkillInfo& info = record.skillInfo;
  for (SkillTemplate* innate : {&info.leader, &info.moveAbility, &info.focusAbility,
                                &info.assistAbility, &info.reactiveAbility, &info.defaultAbility})
    describeInnate(*innate);
  return record;
}

std::variant<CharacterBase, std::string> characterToBase(const Json& info) {
  if (!info.is_object()) return std::string("no characterInfo");
  Json complete = info;
  const auto stats = info.find("stats");
  // A value at the top level wins over the one in `stats`. The iterators point into `info` and not
  // into the copy, so adding keys to `complete` does not disturb them.
  for (const char* key : {"xp", "sp"}) {
    if (complete.contains(key) || stats == info.end() || !stats->is_object()) continue;
    if (const auto inStats = stats->find(key); inStats != stats->end()) complete[key] = *inStats;
  }
  // Left in, `stats` would land in the base's `extra` and be written back with it.
  complete.erase("stats");
  return CharacterBase::fromComplete(complete);
}

// Carries typed fields alone: `extra` stays empty, so unknown fields, `level`, `playerId` and
// `danger` are not passed on. A record built from a bare level returns with the half-way
// experience instead, 175 in the example for level 2.
CharacterBase characterToBase(const CharacterRecord& record) {
  CharacterBase base;
  base.charId = record.charId;
  base.xp = record.xp;
  base.sp = record.sp;
  base.skillRanks = record.skillRanks;
  base.slots = record.slots;
  for (const ItemRecord& item : record.items) base.items.push_back({item.id, item.charId});
  base.isGuest = record.isGuest;
  base.locked = record.isLocked;
  base.skillUseTable = record.skillUseTable;
  base.alterCharId = record.alterCharId;
  base.alterSet = record.alterSet;
  base.alterList = record.alterList;
  return base;
}

}  // namespace vostrel
