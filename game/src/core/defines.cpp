/*
 * Holds the constant lookups that need work at run time: matching names across letter case,
 * raising the error for unknown keys and building a JSON reward.
 */
#include "core/defines.hpp"

#include <cctype>
#include <stdexcept>
#include <string>

namespace vostrel::C {

namespace detail {

void missing(std::string_view key) {
  throw std::out_of_range("Non-existing property (" + std::string(key) + ") on read-only table");
}

// The temporary text outlives the call, and the exception carries its own copy of the key.
void missing(long key) { missing(std::to_string(key)); }

}  // namespace detail

// Folds the name to upper case because kNames is spelled so: "hero" becomes "HERO" and gives 11.
std::optional<int> TEAM::byName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& entry : kNames) {
    if (entry.value == upper) return entry.key;
  }
  return std::nullopt;
}

namespace {

// Keyed by member name; a kind's value is its name in lower case.
constexpr std::array<detail::Entry<std::string_view, std::string_view>, 11> kDamageColors{{
    {"NORMAL", "white"},
    {"SERIOUS", "redDark"},
    {"ACID", "greenSick"},
    {"FIRE", "orangeRed"},
    {"ICE", "cyan"},
    {"SONIC", "purpleWhite"},
    {"ELECTRIC", "yellow"},
    {"ORGANIC", "green"},
    {"PSYCHIC", "pink"},
    {"HEAL", "greenGlow"},
    {"OBJECT", "grey"},
}};

// A new kind needs an entry here and its upper-case name in kDamageColors; lacking either, COLORS
// throws for its value.
constexpr std::array<std::string_view, 9> kDamageKinds{
    DAMAGE::KINDS::NORMAL, DAMAGE::KINDS::SERIOUS,  DAMAGE::KINDS::ACID,
    DAMAGE::KINDS::FIRE,   DAMAGE::KINDS::ICE,      DAMAGE::KINDS::SONIC,
    DAMAGE::KINDS::ELECTRIC, DAMAGE::KINDS::ORGANIC, DAMAGE::KINDS::PSYCHIC};

}  // namespace

// Member names match directly. "fire" matches no key, is found among the kinds, and as "FIRE"
// gives "orangeRed"; "heal" is no kind, so it throws although "HEAL" works.
std::string_view DAMAGE::COLORS(std::string_view kindOrName) {
  for (const auto& entry : kDamageColors) {
    if (entry.key == kindOrName) return entry.value;
  }
  for (std::string_view kind : kDamageKinds) {
    if (kind != kindOrName) continue;
    std::string name(kind);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The view returned points at the table's literal, not at the local name.
    return detail::lookup(kDamageColors, std::string_view(name));
  }
  detail::missing(kindOrName);
}

const platform::Json& DROPS::VIDEO::A_RANK() {
  // Built once, on the first call, and shared by reference afterwards.
  static const platform::Json reward = {{"secretTape", {{"rank", "A"}}}};
  return reward;
}

}  // namespace vostrel::C
