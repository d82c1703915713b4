#pragma once
// What the start-up shows before the first scene: the splash (a plain title card in a group at
// the content centre) and the download's progress display (a text and a gauge bar 120 below
// the centre, hidden until a report below 100 comes).
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "assets/asset_manager.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/texture.hpp"
#include "platform/display/text.hpp"
#include "platform/runtime.hpp"
#include "ui/gauge_bar.hpp"

namespace vostrel::app {

// "Updating Assets: %2d %%": the rate right-aligned in two characters.
std::string progressText(int rate);

// The day's cover picture: its file name in the temporary folder ("354coverImage.png", the
// day of the UTC year from 1) and the query that names the day and the UTC hour ("r=354.13").
struct CoverDay {
  std::string fileName;
  std::string query;
};
CoverDay coverDay(std::int64_t unixSeconds);

class Splash {
 public:
  static constexpr double kFadeDelayMs = 1500;
  static constexpr double kFadeMs = 500;

  explicit Splash(platform::Runtime& runtime);
  Splash(const Splash&) = delete;
  Splash& operator=(const Splash&) = delete;
  ~Splash();

  // Fades the card out after the delay; onFaded once it is gone. A splash already gone (a
  // reboot's start) fades nothing and calls onFaded after the same time.
  void fadeOut(std::function<void()> onFaded);
  bool shown() const { return group_ != nullptr; }

  // The day's cover picture over the card, fading in. Shown before the fade only.
  void showCover(std::shared_ptr<const platform::Texture> picture);
  bool coverShown() const { return cover_ != nullptr; }
  // With the cover shown the card goes first, so the cover alone fades out.
  void dropCard();

  static constexpr double kCoverWidth = 580;
  static constexpr double kCoverHeight = 320;
  static constexpr double kCoverFadeInMs = 1000;

 private:
  platform::Runtime& runtime_;
  platform::Group* group_ = nullptr;
  platform::DisplayObject* card_ = nullptr;
  platform::DisplayObject* title_ = nullptr;
  platform::DisplayObject* cover_ = nullptr;
  platform::Lifetime lifetime_;
};

class ProgressDisplay {
 public:
  static constexpr double kBelowCentre = 120;
  static constexpr double kTextSize = 20;
  static constexpr double kBarBelowText = 25;
  static constexpr std::uint32_t kBarColour = 0xEA5506;

  ProgressDisplay(platform::Runtime& runtime, assets::AssetManager& assets);
  ProgressDisplay(const ProgressDisplay&) = delete;
  ProgressDisplay& operator=(const ProgressDisplay&) = delete;
  ~ProgressDisplay();

  void show(int rate);
  void show() { group_->isVisible = true; }
  void hide() { group_->isVisible = false; }
  bool visible() const { return group_->isVisible; }
  std::string text() const;

 private:
  platform::Group* group_;
  platform::Text* text_;
  ui::GaugeBar* bar_;
};

}  // namespace vostrel::app
