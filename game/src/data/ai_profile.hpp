#pragma once
// The AI profiles of the "ai" table, keyed by C::AI::TYPES: how strongly a unit run by the AI
// weighs each kind of action. A server copy may leave rows or fields out; those take the
// shipped table's values (each one noted), since the AI reads every field without a default.
#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "data/data_error.hpp"
#include "platform/json.hpp"

namespace vostrel::data {

struct AiProfile {
  static constexpr int kTargetTypes = 7;  // C::AI::TARGET_TYPE, from 1

  double focusPoint = 0;
  double focusHpRatio = 0;  // 0..1
  std::optional<double> needsFocusFactor;
  double assistPoint = 0;
  std::optional<double> needsAssistFactor;
  double moveTargetPoint = 0;
  double throwPoint = 0;
  std::array<double, kTargetTypes> target{};  // [type - 1]: the base weight of that target
  double trapEffect = 0;
  // Optional switches; an absent one is 0.
  double boardEffect = 0;
  double longRange = 0;
  double ignoreExplosive = 0;
  double crossFire = 0;
  double ambush = 0;

  // The weight of a C::AI::TARGET_TYPE; 0 for a type outside the group.
  double point(int targetType) const;
  // The fixed values of the VARMINT row, played when no table has the id asked for.
  static AiProfile varmint();
};

class AiProfiles {
 public:
  static constexpr std::string_view kTable = "ai";

  // Every row must be complete: the table as it ships.
  static std::variant<AiProfiles, DataError> load(const platform::Json& table);
  // A copy that may leave rows or fields out: they come from `shipped`, each noted in
  // `filled`. A field of the wrong kind, or one missing from a row the shipped table lacks,
  // refuses the copy.
  static std::variant<AiProfiles, DataError> load(const platform::Json& table,
                                                  const AiProfiles& shipped,
                                                  std::vector<DataError>& filled);

  const AiProfile* find(int id) const;
  // The row of that id, else the VARMINT row, else VARMINT's fixed values.
  const AiProfile& profile(int id) const;
  const std::map<int, AiProfile>& rows() const { return rows_; }

 private:
  explicit AiProfiles(std::map<int, AiProfile> rows) : rows_(std::move(rows)) {}

  std::map<int, AiProfile> rows_;
  AiProfile varmint_ = AiProfile::varmint();
};

}  // namespace vostrel::data
