/*
 * Holds the night and dusk coefficient tables and picks or blends their rows for a background.
 * Both tables are read through one lookup that falls back to the first row, so an unknown id still
 * gets a grade. backgroundGrade starts from the night row and mixes in a dusk entry when one is
 * asked for.
 */
#include "battle/rules/grading_tables.hpp"

#include <cstddef>

namespace vostrel {
namespace {

// One night row from its red, green and blue terms; alpha is always kept as it is.
constexpr Grade row(double r0, double r1, double r2, double r3, double g0, double g1, double g2,
                    double g3, double b0, double b1, double b2, double b3) {
  // The last four terms, 0, 1, 0, 0, make the output alpha equal to the input.
  return {r0, r1, r2, r3, g0, g1, g2, g3, b0, b1, b2, b3, 0, 1, 0, 0};
}

// Named because several ids share them: 12 and 16 use the first, 13 and 17 the second, and 14 and
// 18 to 25 the third.
constexpr Grade kRow12 = row(0, 0.2, 0, 0, 0, 0.22, 0, 0, 0, 0.5, 0, 0.06);
constexpr Grade kRow13 = row(0, 0.02, 0.16, 0, 0, 0, 0.22, 0.12, 0, 0.28, 0, 0.38);
constexpr Grade kRow14 = row(0, 0, 0.02, 0.18, 0, 0.36, 0, 0.06, 0, 0.68, 0, 0.48);
constexpr Grade kIdentity = row(0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0);

// By background id from 1.
constexpr std::array<Grade, kNightTableRows> kNight{
    row(0, 0.3, 0, 0, 0, 0, 0.06, 0.28, 0, 0.56, 0, 0.36),
    row(0, 0.18, 0, 0.12, 0, 0.26, 0.06, 0.22, 0, 0.5, 0, 0.26),
    row(0, 0, 0, 0.32, 0, 0.16, 0.3, 0, 0, 0.48, 0.28, 0),
    row(0, 0, 0.06, 0.22, 0, 0.12, 0.12, 0.02, 0, 0.32, 0.12, 0.4),
    row(0, 0.06, 0.12, 0, 0, 0.12, 0.18, 0.06, 0, 0.48, 0.1, 0.18),
    row(0, 0, 0.1, 0.2, 0, 0.22, 0, 0, 0, 0.3, 0.1, 0.38),
    row(0, 0, 0.08, 0.12, 0, 0.06, 0.3, 0.16, 0, 0.26, 0.36, 0),
    row(0, 0, 0, 0, 0, 0.18, 0.12, 0.3, 0, 0.42, 0.16, 0.26),
    row(0, 0.1, 0, 0.18, 0, 0.12, 0.1, 0.18, 0, 0.5, 0.38, 0.38),
    row(0, 0.06, 0.16, 0.1, 0, 0.18, 0, 0.28, 0, 0.42, 0, 0.36),
    kIdentity,
    kRow12,
    kRow13,
    kRow14,
    kIdentity,
    kRow12,
    kRow13,
    kRow14,
    kRow14, kRow14, kRow14, kRow14, kRow14, kRow14, kRow14,
};

struct DuskRow {
  Grade morning, evening;
};

// One row, for background 1; it serves every other id.
constexpr std::array<DuskRow, 1> kDusk{{{
    {0, 0.6, 0, 0.22, 0, 0.36, 0.18, 0, 0, 0.46, 0.36, 0.22, 0, 1, 0, 0},
    {0, 0.8, 0, 0, 0, 0.8, 0, 0, 0, 0.62, 0.18, 0.56, 0, 1, 0, 0},
}}};

template <class Table>
const auto& rowOf(const Table& table, int id) {
  // The sign is tested before the cast, since a negative id would turn into a huge unsigned
  // number. Id 25 reads index 24 of the night table; 0 and 26 both read index 0.
  const bool inTable = id >= 1 && static_cast<std::size_t>(id) <= table.size();
  return table[inTable ? static_cast<std::size_t>(id - 1) : 0];
}

}  // namespace

const Grade& nightRow(int backgroundId) { return rowOf(kNight, backgroundId); }

// The reference points into a constant table, so it stays valid for the whole run.
const Grade& duskEntry(int backgroundId, std::string_view key) {
  const DuskRow& r = rowOf(kDusk, backgroundId);
  return key == kDuskEvening ? r.evening : r.morning;
}

std::optional<Grade> backgroundGrade(int backgroundId, bool dark, const std::optional<std::string>& dusk) {
  if (!dark && !dusk) return std::nullopt;
  Grade grade = nightRow(backgroundId);
  if (dusk) {
    const Grade& d = duskEntry(backgroundId, *dusk);
    // For background 1 in the evening the linear red term is (0.3 + 0.8) / 2 = 0.55. Alpha stays
    // unchanged, as both sides hold 0, 1, 0, 0.
    for (std::size_t k = 0; k < grade.size(); ++k) grade[k] = (grade[k] + d[k]) / 2;
  }
  return grade;
}

}  // namespace vostrel
