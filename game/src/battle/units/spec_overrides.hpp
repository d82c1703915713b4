#pragma once
// The token spec's own fields over the character record: a mission token may spell out any
// record field (`range`, `height`, `lethal` ...), not only those construction reads by type.
#include "battle/units/unit_game_model.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

// Every record field that `rest` gives with a value of the field's kind replaces the record's;
// other values leave the field as the record has it.
void overrideRecordFields(UnitRecord& record, const platform::Json& rest);

}  // namespace vostrel::battle
