#pragma once
// The sheet's name bar: the hero's full name ("GUEST - " before another agency's hero), the
// level, and on an editable sheet the experience bar and the experience tooltip.
#include <memory>
#include <string>

#include "data/character_record.hpp"
#include "overlays/character/sheet_press_tip.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/tween.hpp"

namespace vostrel::overlays {

struct SheetContext;

inline constexpr const char* kGuestPrefix = "GUEST - ";

std::string sheetHeroName(const CharacterRecord& hero, bool isGuest);
// "Level: 42", " (Max)" after it at the top level.
std::string sheetLevelText(const CharacterRecord& hero);
// How full the experience bar stands, 0 to 1; 0 at the top level.
double sheetXpRatio(const CharacterRecord& hero);
// The experience tooltip's text.
std::string sheetXpTipText(const CharacterRecord& hero);

class SheetNameBar {
 public:
  static constexpr double kXpBarLength = 265;
  static constexpr double kXpGrowMs = 500;
  static constexpr double kTilt = -2;

  SheetNameBar(SheetContext& sheet, platform::Group& into);

  platform::Text* name() const { return name_.get(); }
  platform::Text* level() const { return level_.get(); }
  platform::Rect* xpBar() const { return xpBar_.get(); }  // null on a read-only sheet
  const PressTip* xpTip() const { return xpTip_.get(); }  // null on a read-only sheet
  void closeTip();

 private:
  platform::Ref<platform::Text> name_;
  platform::Ref<platform::Text> level_;
  platform::Ref<platform::Rect> xpBar_;
  std::unique_ptr<PressTip> xpTip_;
};

}  // namespace vostrel::overlays
