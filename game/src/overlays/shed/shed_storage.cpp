/*
 * Gathers the Shed's used space, capacity and unit into one set of facts, words the benefit line
 * from them, and builds the red warning. Nothing here tests full(), so the caller reads the facts
 * and decides whether the warning is added.
 */
#include "overlays/shed/shed_storage.hpp"

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "model/agency.hpp"
#include "overlays/agency/section_benefits.hpp"
#include "overlays/shed/shed_units.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kFullSize = 12;
constexpr double kFullAboveBottom = 30;
constexpr double kFullWidth = 450;

}  // namespace

ShedStorageFacts readShedStorage(Game& game) {
  // shedMetric() may store the country's default, so reading the facts can also write a player
  // setting.
  return {.used = game.getShedSlotsUsed(),
          .capacity = getShedSlots(game.getAgencyRecord()),
          .metric = shedMetric(game)};
}

std::string storageLine(const AgencyRecord& agency, const ShedStorageFacts& facts) {
  // The capacity in the facts is not passed on, only the agency record. No line from the section
  // gives an empty string.
  return sectionBenefits("shed", agency,
                         ShedStorage{.used = static_cast<double>(facts.used), .metric = facts.metric})
      .first.value_or("");
}

platform::Text& addShedFullLine(Drawer& drawer, double x, double bottom) {
  auto& line = drawer.add<platform::Text>(platform::TextOptions{.text = L(kShedFullText),
                                                                .font = std::string(fonts().text),
                                                                .fontSize = kFullSize,
                                                                .width = kFullWidth,
                                                                .align = platform::TextAlign::Center});
  line.x = x;
  // y grows downwards: a bottom of 320 puts the line at 290.
  line.y = bottom - kFullAboveBottom;
  line.setFillColor(hexColor(colors::red));
  return line;
}

}  // namespace vostrel::overlays
