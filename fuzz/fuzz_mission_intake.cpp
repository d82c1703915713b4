// A saved or server-sent mission state read by the battle's set-up: any JSON, with or without
// committed rewards.
//
// The first byte says whether the rest is also handed in as the committed rewards; the rest is
// the state's JSON text (unfolded, see fuzz_support.hpp).
//
// The set-up never throws; it answers a battle on a board of positive size whose token list
// begins with the wave token when it has one, or a set-up error naming its field; the start
// cells of any area are cells of the board's 9 x 5 grid or none.
#include <cstdint>
#include <string>
#include <variant>

#include "battle/control/mission_intake.hpp"
#include "fuzz_support.hpp"
#include "platform/json.hpp"
#include "platform/log.hpp"

namespace {

using platform::Json;
using vostrel::fuzz::check;

constexpr int kColumns = 9, kRows = 5;

void checkCells(const std::vector<vostrel::Cell>& cells) {
  for (const vostrel::Cell& cell : cells) {
    check(cell.x >= 1 && cell.x <= kColumns && cell.y >= 1 && cell.y <= kRows,
          "a start cell lies on the board");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::setLogEnabled(false);
  vostrel::fuzz::Input input(data, size);
  const bool withRewards = (input.byte() & 1) != 0;
  const auto decoded = platform::decodeJson(vostrel::fuzz::unfold(input.rest()));
  if (!std::holds_alternative<Json>(decoded)) return 0;
  const Json& state = std::get<Json>(decoded);

  const vostrel::battle::IntakeContext context{
      .developerBuild = true,
      .isCleared = [](const std::string&) { return false; },
      .trainingTeamSync = 0,
      .text = [](const std::string& key) { return key; }};
  const auto result =
      vostrel::battle::processMissionState(state, withRewards ? state : Json(), context);
  if (const auto* intake = std::get_if<vostrel::battle::MissionIntake>(&result)) {
    check(intake->terrainWidth > 0 && intake->terrainHeight > 0, "the board has a size");
    for (std::size_t k = 0; k < intake->tokens.size(); ++k) {
      check(intake->tokens[k].spec.is_object() || k == 0, "every token is a record");
    }
  } else {
    check(!std::get<vostrel::battle::SetupError>(result).field.empty(),
          "a set-up error names its field");
  }
  if (state.is_object() && state.contains("mission") && state["mission"].is_object()) {
    const Json& mission = state["mission"];
    checkCells(vostrel::battle::startPositions(mission.value("startArea", Json())));
    checkCells(vostrel::battle::enemyStartPositions(mission.value("enemyStartArea", Json())));
  }
  return 0;
}
