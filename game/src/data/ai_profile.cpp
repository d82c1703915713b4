/*
 * Reads the AI table into one profile per id and picks the profile to play. Both load overloads go
 * through readRows, which runs a ProfileReader over each row; whether a shipped table is passed
 * decides if a gap is filled and noted or refuses the table. The first error ends the read, so a
 * caller gets either a whole set of rows or one DataError.
 */
#include "data/ai_profile.hpp"

#include <string>

#include "core/defines_battle.hpp"
#include "data/record_reader.hpp"

namespace vostrel::data {
namespace {

// Notes on filled gaps travel as DataError values in the `filled` list; they do not make the load
// fail.
constexpr std::string_view kFilled = "missing; the shipped value is used";
constexpr std::string_view kRowFilled = "missing; the shipped row is used";
constexpr std::string_view kPointKey = "point";

// Reads one row; `fallback` (the shipped row) stands in for each missing required field.
class ProfileReader {
 public:
  ProfileReader(const std::string& id, const platform::Json& row, const AiProfile* fallback,
                std::vector<DataError>* filled)
      : id_(id), row_(row), reader_(AiProfiles::kTable, id, row), fallback_(fallback),
        filled_(filled) {}

  std::optional<DataError> read(AiProfile& p) {
    required("focusPoint", p.focusPoint, &AiProfile::focusPoint);
    required("focusHpRatio", p.focusHpRatio, &AiProfile::focusHpRatio, Bounds::between(0, 1));
    required("assistPoint", p.assistPoint, &AiProfile::assistPoint);
    required("moveTargetPoint", p.moveTargetPoint, &AiProfile::moveTargetPoint);
    required("throwPoint", p.throwPoint, &AiProfile::throwPoint);
    required("trapEffect", p.trapEffect, &AiProfile::trapEffect);
    p.needsFocusFactor = reader_.find<double>("needsFocusFactor");
    p.needsAssistFactor = reader_.find<double>("needsAssistFactor");
    p.boardEffect = reader_.read("boardEffect", 0.0);
    p.longRange = reader_.read("longRange", 0.0, Bounds::atLeast(0));
    p.ignoreExplosive = reader_.read("ignoreExplosive", 0.0);
    p.crossFire = reader_.read("crossFire", 0.0);
    p.ambush = reader_.read("ambush", 0.0);
    // The optional reads above are not checked one by one; an error from any field of the row
    // surfaces here, before the targets are read.
    if (reader_.error()) return reader_.error();
    return readTargets(p);
  }

 private:
  // `member` names in the shipped row the same field that `out` refers to in the new one. A field
  // that is absent is filled, while one that is present but refused leaves an error in reader_ and
  // is never replaced by the shipped value.
  void required(std::string_view key, double& out, double AiProfile::*member,
                const Bounds& bounds = {}) {
    if (reader_.error()) return;
    if (const auto value = reader_.find<double>(key, bounds)) {
      out = *value;
    } else if (!reader_.error()) {
      fillOrFail(key, out, fallback_ ? &(fallback_->*member) : nullptr);
    }
  }

  // `shipped` is null both in the strict load and when the shipped table has no row of this id; in
  // either case the gap becomes an error. With a shipped focusHpRatio of 0.5, a row without that
  // field gets 0.5 and one note.
  void fillOrFail(std::string_view key, double& out, const double* shipped) {
    if (!shipped) {
      reader_.fail(key, "missing");
      return;
    }
    out = *shipped;
    if (filled_) filled_->push_back({std::string(AiProfiles::kTable), id_, std::string(key),
                                     std::string(kFilled)});
  }

  std::optional<DataError> readTargets(AiProfile& p) {
    const auto it = row_.find("target");
    // A null "target" counts as absent, so all seven weights then go to fillOrFail.
    const bool absent = it == row_.end() || it->is_null();
    if (!absent && !it->is_object())
      return DataError{std::string(AiProfiles::kTable), id_, "target", "expected an object"};
    for (int type = 1; type <= AiProfile::kTargetTypes; ++type) {
      const std::string typeKey = std::to_string(type);
      // The full path, such as "target.3.point", so that a message or note tells which of the
      // seven weights it means.
      const std::string key = "target." + typeKey + "." + std::string(kPointKey);
      double& out = p.target[static_cast<std::size_t>(type - 1)];
      const platform::Json* entry = nullptr;
      if (!absent) {
        const auto e = it->find(typeKey);
        if (e != it->end() && !e->is_null()) entry = &*e;
      }
      if (entry) {
        // The entry is read by its own RecordReader, whose errors do not reach reader_; they are
        // returned here under the full path.
        RecordReader inner(AiProfiles::kTable, id_, *entry);
        const auto point = inner.find<double>(kPointKey);
        if (inner.error())
          return DataError{std::string(AiProfiles::kTable), id_, key, inner.error()->message};
        // An entry without a point falls through to the fill below, just like a missing entry.
        if (point) {
          out = *point;
          continue;
        }
      }
      const double* shipped =
          fallback_ ? &fallback_->target[static_cast<std::size_t>(type - 1)] : nullptr;
      fillOrFail(key, out, shipped);
      if (reader_.error()) return reader_.error();
    }
    return std::nullopt;
  }

  // References to the caller's key and row: a reader must not outlive them, and readRows uses each
  // one only as a temporary within its loop pass.
  const std::string& id_;
  const platform::Json& row_;
  RecordReader reader_;
  const AiProfile* fallback_;
  std::vector<DataError>* filled_;
};

std::variant<std::map<int, AiProfile>, DataError> readRows(const platform::Json& table,
                                                           const AiProfiles* shipped,
                                                           std::vector<DataError>* filled) {
  const std::string name(AiProfiles::kTable);
  if (!table.is_object()) return DataError{name, "", "", "expected an object keyed by AI type"};
  std::map<int, AiProfile> rows;
  for (const auto& [key, row] : table.items()) {
    const std::optional<int> id = idFromKey(key);
    if (!id) return DataError{name, key, "", "expected an AI type, a whole number of at least 0"};
    if (!row.is_object()) return DataError{name, key, "", "expected an object"};
    AiProfile profile;
    const AiProfile* fallback = shipped ? shipped->find(*id) : nullptr;
    // One bad row refuses the whole table; notes already added to `filled` by earlier rows stay
    // there.
    if (auto error = ProfileReader(key, row, fallback, filled).read(profile)) return *error;
    rows.insert_or_assign(*id, profile);
  }
  // Shipped rows come after the table's own, so they add only the ids it left out. Their note has
  // an empty field name, which tells a whole row from a single field.
  if (shipped) {
    for (const auto& [id, profile] : shipped->rows()) {
      if (rows.contains(id)) continue;
      rows.emplace(id, profile);
      if (filled) filled->push_back({name, std::to_string(id), "", std::string(kRowFilled)});
    }
  }
  return rows;
}

}  // namespace

double AiProfile::point(int targetType) const {
  if (targetType < 1 || targetType > kTargetTypes) return 0;
  return target[static_cast<std::size_t>(targetType - 1)];
}

AiProfile AiProfile::varmint() {
  // Fields not set below keep their default: throwPoint, for one, stays 0.
  AiProfile p;
  p.focusPoint = 25;
  p.focusHpRatio = 0.5;
  p.needsFocusFactor = 3;
  p.assistPoint = 100;
  p.needsAssistFactor = 3;
  p.moveTargetPoint = 100;
  // By target type from 1: point(1) is 1000, point(5) is 500, and types 6 and 7 weigh nothing.
  p.target = {1000, 1000, 100, 200, 500, 0, 0};
  p.ignoreExplosive = 1;
  return p;
}

std::variant<AiProfiles, DataError> AiProfiles::load(const platform::Json& table) {
  auto rows = readRows(table, nullptr, nullptr);
  if (auto* error = std::get_if<DataError>(&rows)) return std::move(*error);
  return AiProfiles(std::move(std::get<std::map<int, AiProfile>>(rows)));
}

std::variant<AiProfiles, DataError> AiProfiles::load(const platform::Json& table,
                                                     const AiProfiles& shipped,
                                                     std::vector<DataError>& filled) {
  // Filled values are copied out of `shipped`, so the result does not depend on it afterwards.
  auto rows = readRows(table, &shipped, &filled);
  if (auto* error = std::get_if<DataError>(&rows)) return std::move(*error);
  return AiProfiles(std::move(std::get<std::map<int, AiProfile>>(rows)));
}

const AiProfile* AiProfiles::find(int id) const {
  const auto it = rows_.find(id);
  return it == rows_.end() ? nullptr : &it->second;
}

const AiProfile& AiProfiles::profile(int id) const {
  if (const AiProfile* row = find(id)) return *row;
  if (const AiProfile* row = find(C::AI::TYPES::VARMINT)) return *row;
  // A member rather than a local, so the returned reference stays valid as long as this object
  // does.
  return varmint_;
}

}  // namespace vostrel::data
