#pragma once
// The skill and item tables of a design text, transcribed so the game's own rows can be
// checked against them field by field. Constant members stay names ("NOT_ALLY"); a written
// "\n" in a quoted text becomes a line break. Each reader notes what it cannot read and goes
// on with the rest.
#include <string_view>
#include <vector>

#include "markdown.hpp"
#include "problems.hpp"
#include "tables.hpp"

namespace mdtables::skills {

// Every transcription, in a fixed order, each written as <name>.json:
//   monster_attack_skills  the monster attack skills' rows, in the text's order
//   hero_attack_skills     the hero attack skills' rows with what their value means
//   items                  the item kinds and the environment pseudo-items
//   item_skills            the item skills' input tables, picks, area grenades and passives
std::vector<Transcript> transcribe(std::string_view markdown, Problems& problems);

// The readers, each over every table of the text.
platform::Json monsterRows(const std::vector<Section>& sections, const std::vector<Table>& tables,
                           Problems& problems);
platform::Json heroRows(const std::vector<Table>& tables, Problems& problems);
platform::Json itemTables(const std::vector<Table>& tables, Problems& problems);
platform::Json itemSkillTables(const std::vector<Table>& tables, Problems& problems);

}  // namespace mdtables::skills
